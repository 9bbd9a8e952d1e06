#include "markup/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrivane {
namespace {

std::string Parsed(const std::vector<std::string>& lines, MarkupOptions options = {}) {
  TTextList list;
  for (const std::string& line : lines) list.Append(line);
  return DumpMarkup(ParseMarkup(list, options));
}

struct Case {
  std::vector<std::string> lines;
  const char* dump;
};

TEST(Markup, EachLineIsDispatchedByItsFirstNonBlankCharacter) {
  const Case cases[] = {
      {{"", "  ", "\t"}, ""},
      {{"  Some text  ", "more"}, "prose{Some text  } prose{more}"},
      {{"|<b>raw</b>", "  | x"}, "raw{<b>raw</b>} raw{ x}"},
      {{"|&B=<b>%1</b>", "|&b=x", "|&B", "|&"},
       "macro{B=<b>%1</b>} badmacro{&b=x} badmacro{&B} badmacro{&}"},
      // A topic table ends the description.
      {{"before", " |#  Topic ", "after"}, "prose{before} topics{Topic}"},
      // A run of "!" lines is one code sample; a second "!" embeds a
      // description, and the line that ends that run is code whatever it is.
      {{"!a := 1;", "!|raw", "! !! x", "!|still code", "text"},
       "code{c:a := 1; r:raw d:[code{c: x}] c:|still code} prose{text}"},
      // A sample runs to the next "|*" line, or to the end.
      {{"|*My Sample", "!code", "  |* closed", "after"},
       "sample{My Sample|}[code{c:code}] prose{after}"},
      {{"|*Open", "x"}, "sample{Open|}[prose{x}]"},
      // Without anchors, a topic-anchor line is raw.
      {{"|<#t>Title"}, "raw{<#t>Title}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.lines), c.dump) << c.lines.front();
}

TEST(Markup, AnchorsStandWhereTheirLineStandsAndIdentifySamplesAsBefore) {
  TTextList lines;
  for (const char* line : {"Intro", "|<#t>Title", "|*S", "|<#u>", "|*"}) lines.Append(line);
  Markup markup = ParseMarkup(lines, MarkupOptions{0, true});
  EXPECT_EQ(DumpMarkup(markup), "prose{Intro} anchor{t} sample{S|}[anchor{u}]");
  // A sample page is told apart from others by its lines, an anchor line in
  // the form "| <a name=...>" that pages have always been named by.
  EXPECT_EQ(markup[2].Block->SampleLines.items, std::vector<std::string>{"| <a name=\"u\">"});
}

TEST(Markup, CodeNestsSixteenDeepThenTheRestIsProse) {
  Markup markup = ParseMarkup([] {
    TTextList lines;
    lines.Append(std::string(40, '!') + "x");
    return lines;
  }());
  int depth = 0;
  const Markup* level = &markup;
  while (!level->empty() && level->front().Kind == MarkupKind::kCode) {
    ++depth;
    level = &level->front().Block->Code.front().Description;
  }
  EXPECT_EQ(depth, kMaxCodeNesting);
  ASSERT_EQ(level->size(), 1u);
  EXPECT_EQ(DumpMarkup(*level), "prose{" + std::string(40 - 2 * kMaxCodeNesting, '!') + "x}");
  EXPECT_EQ(Parsed({"!x"}, MarkupOptions{kMaxCodeNesting, false}), "prose{!x}");
}

TEST(Markup, ACloneIsTheSameTreeAndSharesNothing) {
  TTextList lines;
  for (const char* line : {"Intro", "!a := 1;", "! !! x", "|*S", "|<#u>", "in sample", "|*"})
    lines.Append(line);
  Markup markup = ParseMarkup(lines, MarkupOptions{0, true});
  markup.push_back(MarkupOf(MarkupKind::kParams, [] {
    Markup rows;
    rows.push_back(MarkupOf(MarkupKind::kParam, {}, "A"));
    return rows;
  }()));
  markup.back().MacroName = 'v';
  markup[2].Block->PageName = "S.htm";
  Markup copy = CloneMarkup(markup);
  const std::string dump = DumpMarkup(markup);
  EXPECT_EQ(dump,
            "prose{Intro} code{c:a := 1; d:[code{c: x}]} sample{S|S.htm}[anchor{u} prose{in "
            "sample}] values[param{A}[]]");
  EXPECT_EQ(DumpMarkup(copy), dump);
  EXPECT_EQ(copy[2].Block->SampleLines.items, markup[2].Block->SampleLines.items);
  // Changing the copy, down to an embedded description, leaves the tree.
  copy[1].Block->Code[1].Description.clear();
  copy[2].Block->Content.clear();
  copy[3].Block->Content[0].Text = "B";
  EXPECT_EQ(DumpMarkup(markup), dump);
}

}  // namespace
}  // namespace scrivane
