/*
 * Checks how plain comment text, with @ tags or XML elements in it, becomes the tree that
 * DumpMarkup prints as one string. The first four tests go through Parsed, which feeds lines to
 * ParsePlainComment; the last one hands ParseXml's result straight to BlocksFromXml. Expectations
 * are exact dumps, so a change to the dump format breaks them just as a change in parsing does.
 * Tags nobody knows are collected beside the tree, and their names are compared as sets.
 */
#include "markup/plain_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrivane {
// A namespace of its own: a unity build compiles the test files together.
namespace plain_text_test {

// The lines must not be empty, because the loops print the first one to tell which case failed.
struct Case {
  std::vector<std::string> lines;
  const char* dump;
};

std::string Parsed(const std::vector<std::string>& lines, PlainComment* info = nullptr) {
  TTextList list;
  for (const std::string& line : lines) list.Append(line);
  PlainComment comment = ParsePlainComment(list);
  // The dump has to be taken before the move below, which may leave comment.Doc empty.
  std::string dump = DumpMarkup(comment.Doc);
  // The whole object is replaced, so flags and unknown tags of an earlier call do not linger when
  // a test reuses its info.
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
  // Sections follow the text in the dump. A tag's argument may stand in parentheses or run on to
  // the next tag: "@param(A the first)" and "@param B the second" both take the first word as the
  // name and the rest as the description.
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
  // An unknown tag stays in the text as written, argument included, while the set gets only its
  // name: "@foo(bar)" is noted as "@foo".
  EXPECT_EQ(Parsed({"See @foo(bar) and @baz."}, &info), "para[text{See @foo(bar) and @baz.}]");
  EXPECT_EQ(info.UnknownTags, (std::set<std::string>{"@baz", "@foo"}));
}

TEST(PlainText, XmlDocElementsGoToTheirSections) {
  PlainComment info;
  // The dump order is not the source order: the example comes last but one here, yet its code is
  // expected before params, returns, raises and seealso.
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
  // The list ends the paragraph, so the ";" closes the text before it, and type "number" gives ol
  // instead of list.
  EXPECT_EQ(Parsed({"<summary>See <see cref=\"TBar.Run\">Run</see>; <list type=\"number\">"
                    "<item><description>a</description></item></list></summary>"}),
            "para[text{See } link{TBar.Run}[text{Run}] text{;}] ol[li[text{a}]]");
}

TEST(PlainText, DescriptionMarkupOfFilesMapsOntoBlocks) {
  // Each input is one string, not lines, since ParseXml takes the text whole; line breaks are
  // written into it where they matter, as in the pre case.
  const struct {
    const char* xml;
    const char* dump;
  } cases[] = {
      {"Loose text<p>A <var>x</var>, <file>a.pas</file> and <u>u</u>.</p>\n\nmore",
       "para[text{Loose text}] para[text{A } tt{x} text{, } tt{a.pas} text{ and } i[text{u}] "
       "text{.}] para[text{more}]"},
      // A term and its description make one item.
      {"<dl><dt>Key</dt><dd>what it <b>is</b></dd></dl>",
       "list[li[b[text{Key}] text{ what it } b[text{is}]]]"},
      {"<table><tr><th>Name</th><td>Value</td></tr></table><remark>Mind it.</remark>",
       "para[text{Name}] para[text{Value}] para[text{Mind it.}]"},
      {"<pre>\n  a := 1;\n  b := 2;\n</pre><ol><li>one</li></ol>",
       "code{c:  a := 1; c:  b := 2;} ol[li[text{one}]]"},
      {"See <url href=\"https://x.org\"/> or <url href=\"y\">the site</url>.<br/>Next",
       "para[text{See https://x.org or the site.} br text{Next}]"},
      // An element nobody knows keeps its text where it stands.
      {"<p>Before <blink>blinking</blink> after.</p>", "para[text{Before blinking after.}]"},
  };
  for (const auto& c : cases) {
    // A fresh set for each case; only the dump is compared here, and the names are checked after
    // the loop.
    std::set<std::string> unknown;
    EXPECT_EQ(DumpMarkup(BlocksFromXml(ParseXml(c.xml), unknown)), c.dump) << c.xml;
  }
  std::set<std::string> unknown;
  // The img has no text and leaves nothing behind, while blink leaves its "b"; both names are
  // still noted.
  EXPECT_EQ(DumpMarkup(BlocksFromXml(ParseXml("A <img file=\"x.png\"/><blink>b</blink>"), unknown)),
            "para[text{A b}]");
  EXPECT_EQ(unknown, (std::set<std::string>{"<blink>", "<img>"}));
}

}  // namespace plain_text_test
}  // namespace scrivane
