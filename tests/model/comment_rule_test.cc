#include "model/comment_rule.h"

#include <gtest/gtest.h>

#include "snippet.h"

namespace scrivane {
namespace {

bool Follows(TSourceUnit& unit, int start, DeclShape shape = DeclShape::kPlain) {
  TTextList lines;
  return CommentFrom(unit, start, shape, '*', lines);
}

struct FindCase {
  const char* source;
  int start;
  bool found;
};

TEST(CommentRule, TheCommentIsFoundByTheCodeRule) {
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
      // A line of code is a line whose text is not all comment or blank.
      {"x;\n  { only a comment }  \n\t\n{* doc }", 1, true},
      {"x;\nx := 'a{';\n{* doc }", 1, false},
      {"x;\n(* a *) y\n{* doc }", 1, false},
      {"x: Integer;", 5, false},
      {"{* doc }", -3, true},
      {"", 0, false},
  };
  for (const FindCase& c : cases) {
    auto unit = UnitFromText(c.source);
    EXPECT_EQ(Follows(*unit, c.start), c.found) << c.source;
  }
}

struct CollectCase {
  const char* source;
  int start;
  const char* lines;  // joined with "|"
  bool bang;
};

TEST(CommentRule, TheCommentsLinesAreTrimmedAtItsEnds) {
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
    bool bang = true;
    CommentFrom(*unit, c.start, DeclShape::kPlain, '*', target, &bang);
    EXPECT_EQ(Joined(target), c.lines) << c.source;
    EXPECT_EQ(bang, c.bang) << c.source;
  }
}

TEST(CommentRule, ACommentAtALineNeedsTheOpenerThere) {
  TTextList lines;
  lines.AssignText("  X: Integer;\n  {*!About X\n    more\n    last }\n\n  {* Y }", false);
  TTextList target;
  EXPECT_TRUE(CommentAtLine(lines, 1, '*', target));
  EXPECT_EQ(Joined(target), "About X|    more|last");
  // No scan: a blank line at the index finds nothing, even before a comment.
  target.Append("stale");
  EXPECT_FALSE(CommentAtLine(lines, 4, '*', target));
  EXPECT_EQ(target.Count(), 0);
  EXPECT_FALSE(CommentAtLine(lines, 0, '*', target));
  EXPECT_EQ(target.Count(), 0);
  EXPECT_FALSE(CommentAtLine(lines, 99, '*', target));
  EXPECT_FALSE(CommentAtLine(lines, -1, '*', target));
  EXPECT_EQ(target.Count(), 0);
}

TEST(CommentRule, TheSpecialCharacterComesFromTheSettings) {
  auto unit = UnitFromText("x;\n{* not ours }\n{# ours }");
  EXPECT_FALSE(BeginsDocComment(unit->Lines.ItemText(1), '#'));
  EXPECT_TRUE(BeginsDocComment("   {# ours }", '#'));
  TTextList target;
  // "{*" is now an ordinary comment and is passed over.
  EXPECT_TRUE(CommentFrom(*unit, 1, DeclShape::kPlain, '#', target));
  EXPECT_EQ(Joined(target), "ours");
}

// A routine's comment counts until the search passes the line after a ")";
// its lines are those at the code rule's stop, empty when code comes first.
TEST(CommentRule, ARoutinesCommentMayFollowItsDirectives) {
  const struct {
    const char* source;
    bool found;
    const char* lines;
  } cases[] = {
      {"procedure P;\n{* doc }", true, "doc"},
      {"procedure P;\n  overload;\n{* doc }", true, ""},
      {"procedure P(A: Integer);\n  overload;\n{* doc }", false, ""},
      {"procedure P;\nprocedure Q;\n{* doc }", true, ""},
  };
  for (const auto& c : cases) {
    auto unit = UnitFromText(c.source);
    TTextList lines;
    EXPECT_EQ(CommentFrom(*unit, 1, DeclShape::kRoutine, '*', lines), c.found) << c.source;
    EXPECT_EQ(Joined(lines), c.lines) << c.source;
  }
}

// The search starts after the line of the declaration's last code: the end
// position of a field without ";" lies on the "end" of its type.
TEST(CommentRule, TheSearchStartsAfterTheLastCodeOfTheDeclaration) {
  auto unit = UnitFromText("  G: Integer\n  {* G doc. }\nend;\n{* Tasks. }");
  TTextList lines;
  EXPECT_EQ(LineAfterDeclaration(*unit, TSourcePos{0, 2}), 1);
  EXPECT_TRUE(DescribingComment(*unit, TSourcePos{0, 2}, DeclShape::kPlain, '*', lines));
  EXPECT_EQ(Joined(lines), "G doc.");
  // With its ";" the declaration ends on its own line.
  auto ended = UnitFromText("  G: Integer;\nend;\n{* Tasks. }");
  EXPECT_EQ(LineAfterDeclaration(*ended, TSourcePos{13, 0}), 1);
  EXPECT_FALSE(DescribingComment(*ended, TSourcePos{13, 0}, DeclShape::kPlain, '*', lines));
}

}  // namespace
}  // namespace scrivane
