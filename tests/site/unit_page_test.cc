/*
 * Builds small programs of units, records, classes and other declarations in memory, has them
 * written as HTML and compares the lines with the expected ones. Write fills the shared render
 * context, calls WriteUnitPage and reads the page back from the result folder; a test then checks
 * the whole page or a stretch cut out by Section. Items, settings and picture files have to be in
 * place before Write, because the page is made from what is there at that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "page_fixture.h"
#include "render/links.h"
#include "site/pages.h"

namespace scrivane {
namespace {

using pagetest::ExpectLines;
using pagetest::Lines;
using pagetest::PageTest;
using pagetest::Section;

class UnitPageTest : public PageTest {
 protected:
  // Writes the page the way the run does: with the unit as current unit,
  // its macro list in effect and the unit-page flag set.
  std::vector<std::string> Write(TDocItem* unit) {
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &unit->Macros;
    ctx.WritingUnitPage = true;
    WriteUnitPage(ctx, unit);
    ctx.WritingUnitPage = false;
    ctx.CurrentUnit = nullptr;
    return ReadPage(LowerText(unit->Name) + "_pas.htm");
  }
};

TEST_F(UnitPageTest, WholePageWithAConstantARecordAndAClass) {
  TDocItem* foo = AddUnit("Foo", Lines({"first unit"}));
  AddItem(foo, ItemKind::kConst, "Limit", "Limit = 10", Lines({"upper bound"}));
  TDocItem* pair =
      AddItem(foo, ItemKind::kRecord, "TPair", "TPair = record", Lines({"two values"}));
  // MemberLines and MemberCode run in parallel, one entry for each source line of the record body.
  // The first keeps the comments, the second has them taken out, so a line with just a comment is
  // an empty string there. A line added to one list alone would pair a field with the wrong
  // comment.
  for (const char* line : {"    A: Integer;  // first value", "    {* the left one}",
                           "    B: Integer;", "    {* the right one}", ""})
    pair->MemberLines.Append(line);
  for (const char* line : {"    A: Integer;", "", "    B: Integer;", "", ""})
    pair->MemberCode.Append(line);
  pair->Tasks.Append("pair tasks");
  AddClass(foo, "TFoo", "TFoo = class", "TObject")->Description = Lines({"a class"});
  // The picture has to be in the result folder before the page is written; it brings in the img
  // line between the tfoo anchor and its paragraph.
  Touch("tfoo.jpg");

  // Declarations come out in the order they were added. Field A has a trailing and a documentation
  // comment, so the second gets a table row of its own; B has a documentation comment alone, which
  // takes the ordinary comment cell.
  ExpectLines(
      Write(foo),
      {
          "<html>",
          "",
          "<head>",
          "<title>Orvik Help: unit Foo.pas</title>",
          "</head>",
          "",
          "<body bgcolor=\"#FFFFEF\" text=\"#000000\" link=\"#008080\" vlink=\"#008000\" "
          "alink=\"#808000\">",
          "",
          "<h1 align=\"center\">",
          "<font face=\"Arial\" color=\"#FF8080\">unit Foo.pas</font>",
          "</h1>",
          "<hr>",
          "<p>",
          "first unit",
          "</p>",
          "<h2 align=\"center\"><font face=\"Arial\" color=\"#FF8080\">Content</font></h2>",
          "<a name=\"limit\"></a>",
          "<p>",
          "<font face=\"Courier\" color=\"#800080\"><b>const</b> <font "
          "color=\"#808000\"><b>Limit</b></font> = 10</font>",
          "<br>",
          "upper bound",
          "</p>",
          "<a name=\"tpair\"></a>",
          "<p>",
          "<font face=\"Courier\" color=\"#800080\"><b>type</b> <font "
          "color=\"#808000\"><b>TPair</b></font> = <b>record</b></font>",
          "<br>",
          "two values",
          "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">",
          "  <tr>",
          "    <td width=\"32\">&nbsp;</td>",
          "    <td valign=\"top\">",
          "<font face=\"Courier\" color=\"#800080\">A: <b>Integer</b>;</font>",
          "    </td>",
          "    <td valign=\"top\">",
          "first value",
          "</td></tr><tr><td width=\"32\">&nbsp;</td>",
          "<td colspan=2 valign=top>",
          "the left one",
          "    </td>",
          "  </tr>",
          "  <tr>",
          "    <td width=\"32\">&nbsp;</td>",
          "    <td valign=\"top\">",
          "<font face=\"Courier\" color=\"#800080\">B: <b>Integer</b>;</font>",
          "    </td>",
          "    <td valign=\"top\">",
          "the right one",
          "    </td>",
          "  </tr>",
          "</table>",
          "pair tasks",
          "<font face=\"Courier\" color=\"#800080\"><b>end</b>;</font>",
          "</p>",
          "<a name=\"tfoo\"></a>",
          "<a href=tfoo.htm><img src=\"tfoo.jpg\" border=0 align=left></a>",
          "<p>",
          "<font face=\"Courier\" color=\"#808000\"><b>type</b> <a href=tfoo.htm><b>TFoo</b></a> "
          "= <b>class</b></font>",
          "<br>",
          "a class",
          "</p>",
          "<hr>",
          "<p align=\"center\">[&nbsp;<a href=index.htm>Index</a>&nbsp;]</p>",
          "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated "
          "7-Mar-2001 by Orvik Help generator</small></font></p>",
          "</body>",
          "</html>",
      });
  // Every declaration entered the glossary; the context is clear again.
  for (const char* name : {"limit", "tpair", "tfoo"})
    EXPECT_EQ(scrivane::Run().Glossary.count(name), 1u);
  EXPECT_EQ(ctx.CurrentClass, nullptr);
  EXPECT_EQ(ctx.CurrentDecl, nullptr);
}

TEST_F(UnitPageTest, EmptyUnitHasNoContentHeading) {
  TDocItem* unit = AddUnit("Bare");
  std::vector<std::string> page = Write(unit);
  // Indexes 0 to 11 run from the html tag to the rule under the heading, so the tail starts at the
  // paragraph for the unit description. That paragraph is written even with no text to put in it.
  std::vector<std::string> tail(page.begin() + 12, page.end());
  ExpectLines(tail, {"<p>", "</p>", "<hr>",
                     "<p align=\"center\">[&nbsp;<a href=index.htm>Index</a>&nbsp;]</p>",
                     "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is "
                     "generated 7-Mar-2001 by Orvik Help generator</small></font></p>",
                     "</body>", "</html>"});
}

TEST_F(UnitPageTest, NeighbourLinksInTheHeading) {
  struct Case {
    bool webdings, prev, next;
    std::vector<std::string> heading;
  };
  const std::string title = "<font face=\"Arial\" color=\"#FF8080\">unit Mid.pas</font>";
  // With Webdings the links are characters of that font and both stand before the title. Without
  // it they are pictures, aligned left or right, whose title names the neighbour. A missing
  // neighbour leaves no line at all.
  const std::vector<Case> cases = {
      {true, false, false, {"<h1 align=\"center\">", title}},
      {true,
       true,
       true,
       {"<h1 align=\"center\">",
        "&nbsp;&nbsp;<a href=\"first_pas.htm\"><font face=\"Webdings\" "
        "size=7>&#55;</font></a>&nbsp;&nbsp;",
        "&nbsp;&nbsp;<a href=\"last_pas.htm\"><font face=\"Webdings\" "
        "size=7>&#56;</font></a>&nbsp;&nbsp;",
        title}},
      {false,
       true,
       false,
       {"<h1 align=\"center\">",
        "<a href=\"first_pas.htm\"><img src=prev.gif border=0 title=\"First.pas unit\" "
        "align=left></a>",
        title}},
      {false,
       false,
       true,
       {"<h1 align=\"center\">",
        "<a href=\"last_pas.htm\"><img src=next.gif border=0 title=\"Last.pas unit\" "
        "align=right></a>",
        title}},
  };
  TDocItem* first = AddUnit("First");
  TDocItem* mid = AddUnit("Mid");
  TDocItem* last = AddUnit("Last");
  for (const Case& c : cases) {
    Program().settings.UseWebdings = c.webdings;
    // The same item serves all the cases, so both links are set each time; a null clears the
    // neighbour left by the case before.
    mid->Prev = c.prev ? first : nullptr;
    mid->Next = c.next ? last : nullptr;
    EXPECT_EQ(Section(Write(mid), "<h1 align=\"center\">", "</h1>"), c.heading)
        << c.webdings << c.prev << c.next;
  }
}

TEST_F(UnitPageTest, ClassPictureFromTheResultFolder) {
  struct Case {
    std::vector<const char*> files;
    const char* expected;  // nullptr: no picture line
  };
  const std::vector<Case> cases = {
      {{}, nullptr},
      {{"tview.jpg"}, "<a href=tview.htm><img src=\"tview.jpg\" border=0 align=left></a>"},
      {{"tview.jpg", "tview.gif"},
       "<a href=tview.htm><img src=\"tview.gif\" border=0 align=left></a>"},
#ifndef _WIN32  // a Windows folder finds a name in any letter case
      // Pictures are looked up under the lower-case name only.
      {{"TView.gif"}, nullptr},
#endif
  };
  for (const Case& c : cases) {
    // The folder outlives a case: the tview.gif of the third case would otherwise put a picture on
    // the page of the fourth. Removing a file that is not there just returns false, so the first
    // turn needs no check.
    for (const char* file : {"tview.jpg", "tview.gif", "TView.gif"})
      std::filesystem::remove(result.Root() / file);
    ResetRun();
    TDocItem* unit = AddUnit("Views");
    AddClass(unit, "TView", "TView = class", "TObject");
    for (const char* file : c.files) Touch(file);
    std::vector<std::string> page = Write(unit);
    // The picture line stands between the anchor and the paragraph, so the stretch has two lines
    // with a picture and one without.
    std::vector<std::string> block = Section(page, "<a name=\"tview\"></a>", "<p>");
    ASSERT_FALSE(block.empty());
    if (c.expected) {
      ASSERT_EQ(block.size(), 2u);
      EXPECT_EQ(block[1], c.expected);
    } else {
      EXPECT_EQ(block.size(), 1u);
    }
  }
}

TEST_F(UnitPageTest, DeclarationPrefixByKind) {
  TDocItem* unit = AddUnit("Kinds");
  struct Case {
    ItemKind kind;
    const char* name;
    const char* decl;
    const char* expected;
  };
  // For types and variables the keyword in front comes from the kind, while a routine brings its
  // own in the declaration text and gets nothing added. Note that threadvar is expected without
  // bold, unlike the other keywords.
  const Case cases[] = {
      {ItemKind::kType, "TCount", "TCount = Integer;",
       "<font face=\"Courier\" color=\"#800080\"><b>type</b> <font "
       "color=\"#808000\"><b>TCount</b></font> = <b>Integer</b>;</font>"},
      {ItemKind::kVar, "Total", "Total: Integer;",
       "<font face=\"Courier\" color=\"#800080\"><b>var</b> <font "
       "color=\"#808000\"><b>Total</b></font>: <b>Integer</b>;</font>"},
      {ItemKind::kThreadvar, "Depth", "Depth: Integer;",
       "<font face=\"Courier\" color=\"#800080\">threadvar <font "
       "color=\"#808000\"><b>Depth</b></font>: <b>Integer</b>;</font>"},
      {ItemKind::kRoutine, "Run", "procedure Run;",
       "<font face=\"Courier\" color=\"#800080\"><b>procedure</b> <font "
       "color=\"#808000\"><b>Run</b></font>;</font>"},
  };
  for (const Case& c : cases) AddItem(unit, c.kind, c.name, c.decl);
  std::vector<std::string> page = Write(unit);
  for (const Case& c : cases) {
    // The items share one page, so each is found by its lower-case anchor. Up to the line break
    // there are three lines: anchor, paragraph tag and, at index 2, the declaration.
    std::vector<std::string> block =
        Section(page, "<a name=\"" + LowerText(c.name) + "\"></a>", "<br>");
    ASSERT_EQ(block.size(), 3u) << c.name;
    EXPECT_EQ(block[2], c.expected);
  }
}

// Overloads of a generic type each have their anchor, the one that links
// to the second name it.
TEST_F(UnitPageTest, OverloadsOfAGenericTypeHaveAnchorsOfTheirOwn) {
  TDocItem* unit = AddUnit("Gen");
  AddItem(unit, ItemKind::kType, "TAction", "TAction<T> = procedure;")->TypeParams = "<T>";
  // Both items have the plain name TAction and would share the anchor taction. The one added first
  // keeps it, the second gets the suffix _2.
  TDocItem* two = AddItem(unit, ItemKind::kType, "TAction", "TAction<T1, T2> = procedure;");
  two->TypeParams = "<T1, T2>";
  std::vector<std::string> page = Write(unit);
  EXPECT_EQ(std::count(page.begin(), page.end(), "<a name=\"taction\"></a>"), 1);
  EXPECT_EQ(std::count(page.begin(), page.end(), "<a name=\"taction_2\"></a>"), 1);
  EXPECT_EQ(PageName(two), "gen_pas.htm#taction_2");
}

TEST_F(UnitPageTest, RecordFieldRows) {
  struct Case {
    const char* what;
    // One entry of code for each entry of raw. In the last case the comment covers two lines, so
    // two empty strings follow the field.
    std::vector<const char*> raw, code;
    std::vector<std::string> cell;  // the second cell of the only row
  };
  const std::vector<Case> cases = {
      {"trailing comment, no documentation comment",
       {"  Size: Integer; // in bytes"},
       {"  Size: Integer;"},
       {"in bytes"}},
      {"documentation comment only",
       {"  Size: Integer;", "  {* in bytes}"},
       {"  Size: Integer;", ""},
       {"in bytes"}},
      {"both: the documentation comment gets a row of its own",
       {"  Size: Integer; // bytes", "  {* counted from one}"},
       {"  Size: Integer;", ""},
       {"bytes", "</td></tr><tr><td width=\"32\">&nbsp;</td>", "<td colspan=2 valign=top>",
        "counted from one"}},
      {"a comment running over two lines",
       {"  Size: Integer;", "  {* in bytes,", "     rounded up}"},
       {"  Size: Integer;", "", ""},
       {"in bytes,", "rounded up"}},
  };
  for (const Case& c : cases) {
    ResetRun();
    TDocItem* unit = AddUnit("Recs");
    TDocItem* rec = AddItem(unit, ItemKind::kRecord, "TBlock", "TBlock = record");
    for (const char* line : c.raw) rec->MemberLines.Append(line);
    for (const char* line : c.code) rec->MemberCode.Append(line);
    std::vector<std::string> page = Write(unit);
    std::vector<std::string> row = Section(page, "  <tr>", "  </tr>");
    // Six lines come before the comment text: the row tag, the indent cell, three lines of the
    // declaration cell and the tag opening the comment cell. One closing tag follows, so a single
    // line of text makes 7 + 1 = 8. An extra documentation row stays inside the stretch, because
    // its joined tags are not the line Section stops at.
    ASSERT_EQ(row.size(), 7u + c.cell.size()) << c.what;
    std::vector<std::string> cell(row.begin() + 6, row.end() - 1);
    EXPECT_EQ(cell, c.cell) << c.what;
  }
}

TEST_F(UnitPageTest, RecordWithoutMembersHasAnEmptyTable) {
  TDocItem* unit = AddUnit("Recs");
  AddItem(unit, ItemKind::kRecord, "TEmpty", "TEmpty = record");
  // The record is the one declaration here, so the first line break on the page is its own. The
  // table is opened and closed without rows, and the end line still follows.
  std::vector<std::string> block = Section(Write(unit), "<br>", "</p>");
  EXPECT_EQ(block, (std::vector<std::string>{
                       "<br>",
                       "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">",
                       "</table>",
                       "<font face=\"Courier\" color=\"#800080\"><b>end</b>;</font>",
                   }));
}

}  // namespace
}  // namespace scrivane

namespace scrivane {
namespace {

using PageTestEscape = pagetest::PageTest;

TEST_F(PageTestEscape, PageNamesThatWouldLeaveTheResultFolderStayInIt) {
  // One name climbs out with dots, one points into a subfolder and one uses the backslash, which
  // separates folders on Windows.
  for (const char* name : {"../Escape", "sub/Inner", "..\\Back"}) {
    TDocItem* unit = AddUnit(name);
    TDocItem* cls = AddClass(unit, std::string("T") + "../Up", "TUp = class", "TObject");
    ctx.CurrentUnit = unit;
    ctx.CurrentClass = cls;
    WriteUnitPage(ctx, unit);
    WriteClassPages(ctx, unit, cls);
    ctx = NewRenderContext(&disk);
  }
  // Separators are spelt in hexadecimal: every page is a file of the folder.
  for (const auto& entry : std::filesystem::directory_iterator(result.Root())) {
    // A subfolder made for sub/Inner would show up here as an entry that is no regular file.
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find_first_of("/\\:"), std::string::npos) << name;
  }
  // The folder above the result folder is where ../Escape would end up if its dots were followed.
  for (const char* file : {"escape_pas.htm", "t../up.htm", "top_t../up.htm"})
    EXPECT_FALSE(std::filesystem::exists(result.Root().parent_path() / file)) << file;
}

}  // namespace
}  // namespace scrivane
