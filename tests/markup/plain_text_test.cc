#include "markup/plain_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrivane {
// A namespace of its own: a unity build compiles the test files together.
namespace plain_text_test {

struct Case {
  std::vector<std::string> lines;
  const char* dump;
};

std::string Parsed(const std::vector<std::string>& lines, PlainComment* info = nullptr) {
  TTextList list;
  for (const std::string& line : lines) list.Append(line);
  PlainComment comment = ParsePlainComment(list);
  std::string dump = DumpMarkup(comment.Doc);
  if (info) *info = std::move(comment);
  return dump;
}

TEST(PlainText, TextIsParagraphsAndCodeSamples) {
  const Case cases[] = {
      {{"One line."}, "para[text{One line.}]"},
      {{"Two", "  lines joined.", "", "Next  paragraph."},
       "para[text{Two lines joined.}] para[text{Next paragraph.}]"},
      // "!" lines are code; "|" lines and macros are text.
      {{"Use:", "! X := 1;", "|<b>raw</b> <B x>"},
       "para[text{Use:}] code{c: X := 1;} para[text{|<b>raw</b> <B x>}]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.lines), c.dump) << c.lines.front();
}

TEST(PlainText, AtTagsGoToTheirSections) {
  const Case cases[] = {
      {{"@abstract(Short.) Longer text.", "@param(A the first) @param B the second",
        "@returns(the sum)", "@raises(EOverflow when too big)", "@seealso TFoo, Bar"},
       "para[text{Short.}] para[text{Longer text.}] params[param{A}[para[text{the first}]] "
       "param{B}[para[text{the second}]]] returns[para[text{the sum}]] "
       "raises[param{EOverflow}[para[text{when too big}]]] seealso[link{TFoo}[] link{Bar}[]]"},
      {{"Call @link(TFoo.Run the runner) with @code(X := 1), @bold(now)@br @nil."},
       "para[text{Call } link{TFoo.Run}[text{the runner}] text{ with } tt{X := 1} text{, } "
       "b[text{now}] br text{ } tt{nil} text{.}]"},
      {{"Keep @@ and @(parens@)."}, "para[text{Keep @ and (parens).}]"},
      {{"@unorderedList(@item(one) @item(two @code(x)))"},
       "list[li[text{one}] li[text{two } tt{x}]]"},
      {{"@longcode(#", "begin", "end;#)"}, "code{c:begin c:end;}"},
      {{"Old. @deprecated Use @link(New)."},
       "para[text{Old.}] deprecated[para[text{Use } link{New}[] text{.}]]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.lines), c.dump) << c.lines.front();
}

TEST(PlainText, TagsAboutTheItemAndUnknownTags) {
  PlainComment info;
  EXPECT_EQ(Parsed({"Hidden. @exclude"}, &info), "para[text{Hidden.}]");
  EXPECT_TRUE(info.Exclude);
  Parsed({"@groupBegin Shared text."}, &info);
  EXPECT_TRUE(info.GroupBegin);
  EXPECT_EQ(Parsed({"See @foo(bar) and @baz."}, &info), "para[text{See @foo(bar) and @baz.}]");
  EXPECT_EQ(info.UnknownTags, (std::set<std::string>{"@baz", "@foo"}));
}

TEST(PlainText, XmlDocElementsGoToTheirSections) {
  PlainComment info;
  EXPECT_EQ(Parsed({"<summary>Adds <paramref name=\"A\"/>.</summary>",
                    "<param name=\"A\">the first</param>", "<returns>the <c>sum</c></returns>",
                    "<exception cref=\"EOverflow\">when too big</exception>",
                    "<remarks>More.<para>Second.</para></remarks>", "<seealso cref=\"TFoo\"/>",
                    "<example><code>X := Add(1);</code></example>", "<unknown>u</unknown>"},
                   &info),
            "para[text{Adds } tt{A} text{.}] para[text{More.}] para[text{Second.}] code{c:X := "
            "Add(1);} para[text{u}] params[param{A}[para[text{the first}]]] "
            "returns[para[text{the } tt{sum}]] raises[param{EOverflow}[para[text{when too big}]]] "
            "seealso[link{TFoo}[]]");
  EXPECT_EQ(info.UnknownTags, std::set<std::string>{"<unknown>"});
  EXPECT_EQ(Parsed({"<summary>See <see cref=\"TBar.Run\">Run</see>; <list type=\"number\">"
                    "<item><description>a</description></item></list></summary>"}),
            "para[text{See } link{TBar.Run}[text{Run}] text{;}] ol[li[text{a}]]");
}

}  // namespace plain_text_test
}  // namespace scrivane
