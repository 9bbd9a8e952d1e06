/*
 * Checks how the lines of a description become HTML: linked prose, raw lines, topic tables,
 * macros, highlighted code and separate sample pages, together with the word helpers below them.
 * Most tests pass lines to Format, which runs FormatDescription with the fixture's context as seen
 * from the unit page of Widgets. Macros, settings and saved pages belong to the fixture, so they
 * last from one Format call to the next within a test. Several tests also check that the context's
 * WritingCode and CurrentDecl are back in their former state afterwards.
 */
#include "output/classic/description.h"

#include <algorithm>

#include "model/page_names.h"
#include "render_fixture.h"
#include "support/text.h"

namespace scrivane {
namespace {

using render_test::Lines;
using render_test::List;
using render_test::ModelTest;
using Strings = std::vector<std::string>;

// The unit page of Widgets; Gadgets is another documented unit. MaxItems and
// AddAll declare the topic "Limits".
class DescriptionTest : public ModelTest {
 protected:
  DescriptionTest() {
    gadgets = Unit("Gadgets");
    Class(gadgets, "TGadget", "");
    Item(gadgets, ItemKind::kRoutine, "Spin", "procedure Spin;");
    widgets = Unit("Widgets");
    // The class goes in first, which makes MaxItems child 1; tests fetch it with ChildAt(1), so a
    // declaration added before it would break them.
    Class(widgets, "TItemBag", "");
    // MaxItems has a caption after its anchor and AddAll has none, so the topic table shows "Size
    // limits" for the one and the declaration text for the other.
    Item(widgets, ItemKind::kConst, "MaxItems", "MaxItems = 10;", {"|<#Limits>Size limits"});
    Item(widgets, ItemKind::kRoutine, "AddAll", "procedure AddAll;", {"Adds.", " |<#Limits>"});
    OnUnitPage(widgets);
  }

  Strings Format(const Strings& lines) {
    TTextList out;
    FormatDescription(ctx, out, List(lines));
    return Lines(out);
  }

  TDocItem* gadgets = nullptr;
  TDocItem* widgets = nullptr;
};

const char* const kCodeOpen = "<p align=left><font face=\"Courier\" color=\"008080\"><b><pre>";
const char* const kCodeClose = "</pre></b></font></p>";

struct FormatCase {
  Strings description;
  Strings html;
};

// Names link only in their exact case, while the .pas ending may be in any case. After a dot, a
// unit needs a declared member (Gadgets.Nope stays plain), but a class or constant links whatever
// follows: TItemBag declares no Add here. Outer blanks are cut, and a tab inside the line comes
// out as a blank.
TEST_F(DescriptionTest, TextLinesAreEscapedCutAndLinked) {
  const FormatCase cases[] = {
      {{"", "   ", "\t"}, {}},
      {{"Use TItemBag.Add here."}, {"Use <a href=titembag.htm#add>TItemBag.Add</a> here."}},
      // Only the first dot of a word joins; the second starts a new piece.
      {{"TItemBag.Add.Sub"}, {"<a href=titembag.htm#add>TItemBag.Add</a>.Sub"}},
      {{"See Gadgets.pas and Gadgets.PAS, gadgets.pas"},
       {"See <a href=gadgets_pas.htm>Gadgets.pas</a> and <a href=gadgets_pas.htm>Gadgets.PAS</a>, "
        "gadgets.pas"}},
      {{"Widgets.pas is this unit."}, {"Widgets.pas is this unit."}},
      {{"Gadgets.Spin or Gadgets.Nope"},
       {"<a href=gadgets_pas.htm#spin>Gadgets.Spin</a> or Gadgets.Nope"}},
      // A dotted word looks its left side up as a declaration (a full page
      // address even on the unit page), not as a name of the text.
      {{"MaxItems.Foo"}, {"<a href=widgets_pas.htm#maxitems#foo>MaxItems.Foo</a>"}},
      {{"MaxItems and AddAll, (TGadget)!"},
       {"<a href=#maxitems>MaxItems</a> and <a href=#addall>AddAll</a>, "
        "(<a href=tgadget.htm>TGadget</a>)!"}},
      {{"TITEMBAG and maxitems stay plain"}, {"TITEMBAG and maxitems stay plain"}},
      {{"x < y & z `q` |"}, {"x &lt; y &amp; z &laquo;q&laquo; &brvbar;"}},
      {{"say \"TGadget\""}, {"say &quot;TGadget&quot;"}},
      {{"  indented\tTGadget  "}, {"indented <a href=tgadget.htm>TGadget</a>"}},
      // A control character is a piece of its own and stays in the line.
      {{"x\x01TGadget"}, {"x\x01<a href=tgadget.htm>TGadget</a>"}},
      {{"one", "two"}, {"one", "two"}},
  };
  // The failure message calls front(), so each case needs at least one description line.
  for (const FormatCase& c : cases)
    EXPECT_EQ(Format(c.description), c.html) << "first line: " << c.description.front();
}

// The leading bar is dropped and the rest is written unescaped; a bar with nothing after it writes
// no line, but a bar and a blank write the blank. A topic line ends the description. Its name is
// matched by case after trimming, so "limits" gives an empty table while "  Limits" with a
// trailing tab finds both items.
TEST_F(DescriptionTest, RawLinesAndTopicTables) {
  const FormatCase cases[] = {
      {{"|<b>raw & TGadget</b>"}, {"<b>raw & TGadget</b>"}},
      {{"  |"}, {}},
      {{"| "}, {" "}},
      {{"before", "|#Limits", "after is ignored"},
       {"before", "<table border=0>",
        "<tr><td><a href=\"widgets_pas.htm#maxitems\" target=_top>MaxItems</a></td><td>Size "
        "limits</td></tr>",
        "<tr><td><a href=\"widgets_pas.htm#addall\" target=_top>AddAll</a></td><td>procedure "
        "AddAll;</td></tr>",
        "</table>"}},
      {{"|# limits "}, {"<table border=0>", "</table>"}},
      {{"|#  Limits\t"},
       {"<table border=0>",
        "<tr><td><a href=\"widgets_pas.htm#maxitems\" target=_top>MaxItems</a></td><td>Size "
        "limits</td></tr>",
        "<tr><td><a href=\"widgets_pas.htm#addall\" target=_top>AddAll</a></td><td>procedure "
        "AddAll;</td></tr>",
        "</table>"}},
      // Outside the description of an item, an anchor line is raw.
      {{"|<#Limits>Size limits"}, {"<#Limits>Size limits"}},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(Format(c.description), c.html) << "first line: " << c.description.front();
  // The item keeps its text as written; its page shows the anchor.
  const TDocItem* max_items = widgets->ChildAt(1);
  EXPECT_EQ(Lines(*max_items->Description), Strings{"|<#Limits>Size limits"});
  TTextList out;
  // The last argument marks the text as an item's own description, which turns the anchor line
  // into a named anchor instead of raw text.
  FormatDescription(ctx, out, *max_items->Description, true);
  EXPECT_EQ(Lines(out), Strings{" <a name=\"Limits\">"});
}

// A macro name is one capital letter or digit. The highest parameter in the body takes the rest of
// the argument: with %3 in use, "a, b, c, d" gives "a", "b" and " c, d", while %0 is the whole
// text. A bare % also stands for the argument, and %12 without such an argument gives nothing.
// Each expansion becomes a line of its own between the text before and after it, hence the empty
// last line when the call ends the text. An unclosed call stays escaped prose.
TEST_F(DescriptionTest, MacrosAreDefinedExpandedAndReported) {
  const FormatCase cases[] = {
      {{"|&B=<b>%1</b>", "see <B important> now"}, {"see", "<b>important</b>", "now"}},
      // The last parameter keeps its leading blank and its commas.
      {{"|&L=<a href=%1>%2</a>", "<L page.htm, some, words>"},
       {"<a href=page.htm> some, words</a>", ""}},
      {{"|&3=[%0|%1|%2|%3]", "<3 a, b, c, d>"}, {"[a, b, c, d|a|b| c, d]", ""}},
      {{"|&Q=%1", "<Q one, two> x"}, {"one, two", "x"}},
      {{"|&P=<i>%", "<P  hi  >"}, {"<i>hi", ""}},
      {{"|&R=[%12|%]", "<R a>"}, {"[|a]", ""}},
      {{"|&E=", "a<E>b"}, {"a", "", "b"}},
      // The latest definition wins; text before a definition is not expanded.
      {{"<C>", "|&C=one", "|&C=two", "<C>"}, {"&lt;C&gt;", "two", ""}},
      {{"|&B=b", "x <B y"}, {"x", "&lt;B y"}},
      {{"|&H=<hr>", "|before<H>after", "a <b> c"}, {"before", "<hr>", "after", "a &lt;b&gt; c"}},
      {{"|&a=x"}, {"<br>INCORRECT MACROS: &amp;a=x<br>"}},
      {{"|&A x"}, {"<br>INCORRECT MACROS: &amp;A x<br>"}},
      {{"  |&"}, {"<br>INCORRECT MACROS: &amp;<br>"}},
  };
  for (const FormatCase& c : cases) {
    // Definitions outlive a Format call, so without this a case could expand macros left by an
    // earlier one.
    macros.RemoveAll();
    EXPECT_EQ(Format(c.description), c.html) << "first line: " << c.description.front();
  }
}

TEST_F(DescriptionTest, DefinitionsServeLaterDescriptionsOfTheUnit) {
  Format({"|&W=wide"});
  // The list keeps the name character directly followed by the body, without the equals sign.
  EXPECT_EQ(Lines(macros), Strings{"Wwide"});
  EXPECT_EQ(Format({"<W>"}), (Strings{"wide", ""}));
}

// Neighbouring "!" lines share one code block, and blanks before the mark are ignored. What
// follows the mark is kept with its leading blank, as in " // c", and a lone "!" gives an empty
// code line.
TEST_F(DescriptionTest, CodeSampleRunsGoToTheHighlighter) {
  const FormatCase cases[] = {
      {{"Intro", "!x := 1;", "  ! // c", "Outro"},
       {"Intro", kCodeOpen, "x := 1;", " </b><font color=\"004000\"><em>// c</em></font><b>",
        kCodeClose, "Outro"}},
      {{"!begin"}, {kCodeOpen, "<font color=\"800000\"><b>begin</b></font>", kCodeClose}},
      {{"!", "!TGadget"},
       {kCodeOpen, "", "<a href=tgadget.htm><font color=\"008080\">TGadget</font></a>",
        kCodeClose}},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(Format(c.description), c.html) << "first line: " << c.description.front();
  // A flag left set would make later prose be written as code.
  EXPECT_FALSE(ctx.WritingCode);
}

TEST_F(DescriptionTest, DeeplyNestedCodeSamplesEndInProse) {
  // Each "!" after the first opens an embedded description inside the code
  // sample, whose next "!" opens a code sample again; past sixteen code
  // samples the rest of the line is prose.
  Strings html = Format({std::string(1000, '!') + "x"});
  EXPECT_EQ(std::count(html.begin(), html.end(), kCodeOpen), 16);
  EXPECT_EQ(std::count(html.begin(), html.end(), kCodeClose), 16);
  // Each of the sixteen samples uses up two marks, one to open the code and one to open the
  // embedded description, so 1000 - 2 * 16 = 968 marks remain as text.
  EXPECT_NE(std::find(html.begin(), html.end(), std::string(968, '!') + "x"), html.end());
  EXPECT_FALSE(ctx.WritingCode);
}

TEST_F(DescriptionTest, ParameterAndValueTablesAreCaptionedByWhatTheyHold) {
  // A row of one paragraph holds the paragraph's text, as a list item does.
  auto table = [](char marker) {
    Markup rows;
    Markup text;
    text.push_back(MarkupOf(MarkupKind::kText, {}, "the first"));
    rows.push_back(MarkupOf(MarkupKind::kParam, std::move(text), "A"));
    Markup out;
    out.push_back(MarkupOf(MarkupKind::kParams, std::move(rows)));
    out.back().MacroName = marker;
    return out;
  };
  for (char marker : {'\0', 'v'}) {
    TTextList out;
    WriteMarkup(ctx, out, table(marker));
    EXPECT_EQ(Lines(out),
              (Strings{marker == 'v' ? "<p><b>Values</b></p>" : "<p><b>Parameters</b></p>",
                       "<table border=0>", "<tr><td valign=top><b>A</b></td><td>", "the first",
                       "</td></tr>", "</table>"}));
  }
}

// The apostrophe is not among the six and passes through. Each character is replaced once, so the
// ampersand that begins an inserted entity is not escaped again.
TEST_F(DescriptionTest, EscapeHtmlReplacesTheSixCharacters) {
  EXPECT_EQ(EscapeHtml("a&b\"c<d>e`f|g'h"), "a&amp;b&quot;c&lt;d&gt;e&laquo;f&brvbar;g'h");
  EXPECT_EQ(EscapeHtml("plain"), "plain");
}

TEST(DescriptionWords, IsIdentifier) {
  // Only ASCII letters, digits and the underscore are accepted, with no digit in front; the bytes
  // \xe9 in the last case make it fail.
  const struct {
    const char* text;
    bool identifier;
  } cases[] = {{"", false},    {"a", true},    {"_x1", true},  {"1a", false},
               {"a-b", false}, {"TFoo", true}, {"a.b", false}, {"\xe9t\xe9", false}};
  for (const auto& c : cases) EXPECT_EQ(IsIdentifier(c.text), c.identifier) << c.text;
}

TEST(DescriptionWords, NextWordReadsWordsAndSingleControlCharacters) {
  // The literal is split after \xe9 because the following "d" is a hex digit and would be read as
  // part of the escape. The null character is appended separately, since building a string from a
  // literal stops at the first one.
  const std::string text = std::string(
                               "ab  c\x01\x7f\xe9"
                               "d\tx") +
                           '\0' + "y";
  Strings words;
  size_t cursor = 0;
  // NextWord moves the cursor past each piece and returns an empty string at the end. The null
  // character comes back as a string of length one, so it does not stop the loop early.
  for (std::string w = NextWord(text, cursor); !w.empty(); w = NextWord(text, cursor))
    words.push_back(w);
  // Each blank is a piece of its own, as are \x01, the tab and the null character, whereas \x7f
  // and \xe9 count as parts of a word.
  EXPECT_EQ(words, (Strings{"ab", " ", " ", "c", "\x01",
                            "\x7f\xe9"
                            "d",
                            "\t", "x", std::string(1, '\0'), "y"}));
  EXPECT_EQ(cursor, text.size());
}

// Blanks, dots, slashes, colons and other punctuation are dropped, while plus, minus and
// underscore remain. A title with nothing left falls back to "sample".
TEST(DescriptionWords, SampleFileNameKeepsOnlySafeCharacters) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"My first sample!", "Myfirstsample"},
      {"", "sample"},
      {" !?", "sample"},
      {"../../etc/passwd", "etcpasswd"},
      {"C:\\x y+z-_1", "Cxy+z-_1"},
  };
  for (const auto& c : cases) EXPECT_EQ(SampleFileName(c.title), c.name) << c.title;
}

// Sample pages are saved beside the page that links to them.
class SamplePageTest : public DescriptionTest {
 protected:
  Strings Page(const std::string& name) {
    // EXPECT_NE names the missing page in the failure but does not stop the test.
    EXPECT_NE(pages.Find(name), nullptr) << name;
    return SavedPage(name);
  }
};

TEST_F(SamplePageTest, SampleIsLinkedAndWrittenToItsOwnPage) {
  TDocItem* decl = widgets->ChildAt(1);  // MaxItems
  // With MaxItems as the described item, the words "After MaxItems" on the unit page stay
  // unlinked, while the same name on the sample page becomes a link.
  ctx.CurrentDecl = decl;
  EXPECT_EQ(
      Format({"Before", "|*My first sample!", "  MaxItems here", "!x", "|*", "After MaxItems"}),
      (Strings{"Before",
               "&nbsp;&nbsp;&nbsp;<a href=\"Myfirstsample.htm\"><font face=\"Webdings\" "
               "size=7>&#181;</font></a>&nbsp;&nbsp;&nbsp;",
               "After MaxItems"}));
  // Writing the sample page must not leave its own state behind, because the rest of the
  // description is still formatted for this declaration.
  EXPECT_EQ(ctx.CurrentDecl, decl);
  EXPECT_FALSE(ctx.WritingCode);
  // On the sample page the described item may be linked, and the links are
  // full addresses; the code block clears WritingCode for what follows it.
  EXPECT_EQ(
      Page("Myfirstsample.htm"),
      (Strings{"<html>", "", "<head>", "<title>Orvik Help: My first sample!</title>", "</head>", "",
               "<body bgcolor=\"#FFFFEF\" text=\"#000000\" link=\"#008080\" "
               "vlink=\"#008000\" alink=\"#808000\">",
               "", "<h1 align=\"center\">",
               "<font face=\"Arial\" color=\"#FF8080\">My first sample!</font>", "</h1>",
               "<a href=widgets_pas.htm#maxitems target=_top>MaxItems</a> here", kCodeOpen, "x",
               kCodeClose, "<hr>",
               "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is "
               "generated  by Orvik Help generator</small></font></p>",
               "</body>", "</html>"}));
}

TEST_F(SamplePageTest, SampleInsideCodeEndsCodeAddressesForTheRestOfTheBlock) {
  // The embedded description of the code sample holds a sample page; after
  // it the code line links as prose of the unit page does.
  EXPECT_EQ(Format({"!!|*Inner", "!!body", "  !! |*", "!MaxItems"}),
            (Strings{kCodeOpen, "</pre></b></font></p><p><font face=\"Arial\" color=\"000000\">",
                     "&nbsp;&nbsp;&nbsp;<a href=\"Inner.htm\"><font face=\"Webdings\" "
                     "size=7>&#181;</font></a>&nbsp;&nbsp;&nbsp;",
                     std::string("</font></p>") + kCodeOpen,
                     "<a href=#maxitems><font color=\"008080\">MaxItems</font></a>", kCodeClose}));
  EXPECT_EQ(Page("Inner.htm")[11], "body");
  EXPECT_EQ(Page("Inner.htm")[12], "<hr>");
}

TEST_F(SamplePageTest, UnclosedSampleTakesTheRestAndImagesReplaceWebdings) {
  settings.UseWebdings = false;
  settings.Title = "Kit";
  // Without a closing "|*" the sample runs to the end of the description, and without a title both
  // page and link use the name "sample".
  EXPECT_EQ(Format({"|*", "first", "  second"}),
            (Strings{"<a href=\"sample.htm\"><img src=\"sample.gif\" width=70 height=40 "
                     "align=right title=\"\" border=0></a>"}));
  Strings page = Page("sample.htm");
  // Eleven lines of head, two of content and four of footer make 17.
  ASSERT_EQ(page.size(), 17u);
  EXPECT_EQ(page[3], "<title>Kit: </title>");
  EXPECT_EQ(page[11], "first");
  EXPECT_EQ(page[12], "second");
}

TEST_F(SamplePageTest, TitleWithPathCharactersStaysInTheResultFolder) {
  settings.UseWebdings = false;
  // The file name keeps only "x" and "y" of the title, giving xy.htm, while the title attribute
  // shows the title as written.
  EXPECT_EQ(Format({"|*../x \"y\"", "z"}),
            (Strings{"<a href=\"xy.htm\"><img src=\"sample.gif\" width=70 height=40 "
                     "align=right title=\"../x \"y\"\" border=0></a>"}));
  EXPECT_EQ(Page("xy.htm")[11], "z");
  EXPECT_EQ(pages.Files().size(), 1u);
}

}  // namespace
}  // namespace scrivane
