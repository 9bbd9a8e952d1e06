#include "model/doc_comment.h"

#include <gtest/gtest.h>

#include "model/run_state.h"
#include "snippet.h"
#include "support/program_state.h"

namespace scrivane {
namespace {

class DocCommentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ResetRun();
  }
};

struct FindCase {
  const char* source;
  int start;
  bool found;
};

TEST_F(DocCommentTest, FindDocCommentFollowsTheCodeRule) {
  const FindCase cases[] = {
      {"x: Integer;\n{* doc }", 1, true},
      // Blank lines and lines of ordinary comments are passed over.
      {"x: Integer;\n\n{ plain }\n(* old *) // more\n  {* doc }", 1, true},
      // A line of code ends the search, even with a comment after it.
      {"x: Integer;\ny: Integer;\n{* doc }", 1, false},
      // The comment on the declaration's own line is never the one found.
      {"x: Integer; {* doc }\ny: Integer;", 1, false},
      // The opener must start the trimmed line.
      {"x: Integer;\n  a := 1; {* doc }", 1, false},
      // A line that begins the comment wins even when code follows it.
      {"x: Integer;\n{* doc } y: Integer;", 1, true},
      // The opener is looked for in the raw text, even inside an ordinary
      // comment that spans lines.
      {"x: Integer;\n{ starts\n{* inside }", 1, true},
      {"x: Integer;\n\n", 1, false},
      {"x: Integer;", 5, false},
      {"{* doc }", -3, true},
      {"", 0, false},
  };
  for (const FindCase& c : cases) {
    auto unit = UnitFromText(c.source);
    EXPECT_EQ(FindDocComment(*unit, c.start), c.found) << c.source;
  }
}

struct CollectCase {
  const char* source;
  int start;
  const char* lines;  // joined with "|"
  bool bang;
};

TEST_F(DocCommentTest, CollectCommentTrimsFirstAndLastLines) {
  const CollectCase cases[] = {
      {"x;\n{*   One line.   }", 1, "One line.", false},
      {"x;\n{*}", 1, "", false},
      {"x;\n{*!Important }", 1, "Important", true},
      // Only the blanks before "!" go; what follows it is not trimmed again.
      {"x;\n{* !  Spaced\nnext }", 1, "  Spaced|next", true},
      {"x;\n{*! }", 1, "", true},
      // Continuation lines keep their indentation; the closing line is cut
      // at "}" and trimmed.
      {"x;\n  {* First\n     indented\n\n   last line  } trailing", 1,
       "First|     indented||last line", false},
      // Found after a blank line and an ordinary comment.
      {"x;\n\n{ plain }\n{* Doc }", 1, "Doc", false},
      // A comment that is never closed takes every line to the end.
      {"x;\n{* Open\n  more\nend.", 1, "Open|  more|end.", false},
      // Code first: nothing.
      {"x;\ny;\n{* Doc }", 1, "", false},
      {"x;", 1, "", false},
  };
  for (const CollectCase& c : cases) {
    auto unit = UnitFromText(c.source);
    TTextList target;
    target.Append("stale");
    bool bang = CollectComment(target, *unit, c.start);
    EXPECT_EQ(Joined(target), c.lines) << c.source;
    EXPECT_EQ(bang, c.bang) << c.source;
  }
}

TEST_F(DocCommentTest, CollectCommentAtNeedsTheOpenerAtTheIndex) {
  TTextList lines;
  lines.AssignText("  X: Integer;\n  {*!About X\n    more\n    last }\n\n  {* Y }", false);
  TTextList target;
  EXPECT_TRUE(CollectCommentAt(target, lines, 1));
  EXPECT_EQ(Joined(target), "About X|    more|last");
  // No scan: a blank line at the index finds nothing, even before a comment.
  target.Append("stale");
  EXPECT_FALSE(CollectCommentAt(target, lines, 4));
  EXPECT_EQ(target.Count(), 0);
  EXPECT_FALSE(CollectCommentAt(target, lines, 0));
  EXPECT_EQ(target.Count(), 0);
  EXPECT_FALSE(CollectCommentAt(target, lines, 99));
  EXPECT_FALSE(CollectCommentAt(target, lines, -1));
  EXPECT_EQ(target.Count(), 0);
}

TEST_F(DocCommentTest, TheSpecialCharacterComesFromTheSettings) {
  Program().settings.SpecialChar = '#';
  EXPECT_EQ(DocCommentOpener(), "{#");
  auto unit = UnitFromText("x;\n{* not ours }\n{# ours }");
  EXPECT_FALSE(BeginsDocComment(unit->Lines.ItemText(1)));
  EXPECT_TRUE(BeginsDocComment("   {# ours }"));
  TTextList target;
  // "{*" is now an ordinary comment and is passed over.
  CollectComment(target, *unit, 1);
  EXPECT_EQ(Joined(target), "ours");
}

TEST_F(DocCommentTest, HoldsCodeLooksAtTheCleanedLine) {
  auto unit = UnitFromText("  { only a comment }  \n\t\nx := 'a{';\n(* a *) y");
  EXPECT_FALSE(HoldsCode(*unit, 0));
  EXPECT_FALSE(HoldsCode(*unit, 1));
  EXPECT_TRUE(HoldsCode(*unit, 2));
  EXPECT_TRUE(HoldsCode(*unit, 3));
  EXPECT_FALSE(HoldsCode(*unit, 4));
}

}  // namespace
}  // namespace scrivane
