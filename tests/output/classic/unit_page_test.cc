/*
 * Builds small libraries, writes their unit pages and compares the HTML line by line, sometimes as
 * a whole page and sometimes as a part cut out with Section. Most tests go through Write, which
 * freezes the library, sets up the context, writes the page and reads it back, so changes to the
 * model have to come before that call. The last test sets up its own context instead and writes
 * into a real folder, to check where pages with separators in their names end up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../../common/temp_folder.h"
#include "model/page_names.h"
#include "output/classic/pages.h"
#include "page_fixture.h"

namespace scrivane {
namespace {

using pagetest::ExpectLines;
using pagetest::Lines;
using pagetest::PageTest;
using pagetest::Section;

class UnitPageTest : public PageTest {
 protected:
  // Writes the page the way the run does: from the frozen library, with the
  // unit as current unit, the page set's macro list in effect and the
  // unit-page flag set.
  std::vector<std::string> Write(const TDocItem* unit) {
    // Comes first so that the lookups see what the test has added or changed since the last
    // freeze.
    Freeze();
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &macros;
    ctx.WritingUnitPage = true;
    WriteUnitPage(ctx, unit);
    // The flag and the unit are taken back so that nothing counts as being written after the call.
    ctx.WritingUnitPage = false;
    ctx.CurrentUnit = nullptr;
    // "Foo" is read from "foo_pas.htm". The ending is fixed, so this serves units with the
    // extension .pas; a .pp unit has a page name ending in "_pp.htm".
    return ReadPage(LowerText(unit->Name) + "_pas.htm");
  }
};

TEST_F(UnitPageTest, WholePageWithAConstantARecordAndAClass) {
  TDocItem* foo = AddUnit("Foo", Lines({"first unit"}));
  AddItem(foo, ItemKind::kConst, "Limit", "Limit = 10", Lines({"upper bound"}));
  TDocItem* pair =
      AddItem(foo, ItemKind::kRecord, "TPair", "TPair = record", Lines({"two values"}));
  // The member table of "A: Integer;  // first value" with "{* the left one}"
  // on the next line, and "B: Integer;" with "{* the right one}".
  TRecordRow a;
  // The note is the trailing comment and Comment the documentation comment. With both, as here,
  // the note fills the cell beside the code and the comment goes into a table row below; with a
  // comment alone, as in b, the comment takes that cell.
  a.Code = "A: Integer;";
  a.HasNote = true;
  a.Note = "first value";
  a.HasComment = true;
  a.Comment.Append("the left one");
  TRecordRow b;
  b.Code = "B: Integer;";
  b.HasComment = true;
  b.Comment.Append("the right one");
  // The rows are moved in, so a and b must not be used afterwards. Their order here is the order
  // in the table.
  pair->Rows.push_back(std::move(a));
  pair->Rows.push_back(std::move(b));
  // Expected after the table and before the closing "end;".
  pair->Tasks.Append("pair tasks");
  AddClass(foo, "TFoo", "TFoo = class", "TObject")->Description = Lines({"a class"});
  // The picture has to be in the folder before the page is written, or the page has no image line
  // for TFoo.
  Touch("tfoo.jpg");

  // The declarations come in the order they were added. The constant and the record show their
  // names in bold, while the name of the class is a link, since a class has a page of its own.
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
  // Every declaration is in the glossary; the context is clear again.
  for (const char* name : {"limit", "tpair", "tfoo"}) EXPECT_EQ(library.Glossary.count(name), 1u);
  // Write resets the unit and the flag but not these two, so WriteUnitPage itself has to leave
  // them null.
  EXPECT_EQ(ctx.CurrentClass, nullptr);
  EXPECT_EQ(ctx.CurrentDecl, nullptr);
}

TEST_F(UnitPageTest, EmptyUnitHasNoContentHeading) {
  TDocItem* unit = AddUnit("Bare");
  std::vector<std::string> page = Write(unit);
  // Skips the twelve lines from "<html>" to the "<hr>" under the heading, which the whole-page
  // test covers. In what is left, "</p>" is followed directly by "<hr>", where a unit with
  // declarations has its Content heading.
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
  // With Webdings the arrows are characters of that font; without it they are the pictures
  // prev.gif and next.gif with the neighbour's file name as title. A missing neighbour leaves no
  // line at all, so the first row has just the title.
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
  // The neighbours are those of the dependency order: units that use no
  // other come in file-list order.
  for (const Case& c : cases) {
    NewLibrary();
    settings.UseWebdings = c.webdings;
    // Adding First before Mid and Last after it is what makes them the neighbours, so these three
    // calls must keep their order.
    if (c.prev) AddUnit("First");
    TDocItem* mid = AddUnit("Mid");
    if (c.next) AddUnit("Last");
    // Section includes the opening line and stops before the closing one, so the expected headings
    // start with the h1 line and lack "</h1>".
    EXPECT_EQ(Section(Write(mid), "<h1 align=\"center\">", "</h1>"), c.heading)
        << c.webdings << c.prev << c.next;
  }
}

TEST_F(UnitPageTest, ClassPictureFromTheResultFolder) {
  struct Case {
    std::vector<const char*> files;
    const char* expected;  // nullptr: no picture line
  };
  // With both files present the .gif is taken before the .jpg.
  const std::vector<Case> cases = {
      {{}, nullptr},
      {{"tview.jpg"}, "<a href=tview.htm><img src=\"tview.jpg\" border=0 align=left></a>"},
      {{"tview.jpg", "tview.gif"},
       "<a href=tview.htm><img src=\"tview.gif\" border=0 align=left></a>"},
      // Pictures are looked up under the lower-case name only.
      {{"TView.gif"}, nullptr},
  };
  for (const Case& c : cases) {
    // The last row expects no picture although earlier rows made a tview.gif, so it holds only if
    // the folder starts without their files.
    NewLibrary();
    TDocItem* unit = AddUnit("Views");
    AddClass(unit, "TView", "TView = class", "TObject");
    for (const char* file : c.files) Touch(file);
    std::vector<std::string> page = Write(unit);
    // From the anchor up to the paragraph: one line without a picture, two with one.
    std::vector<std::string> block = Section(page, "<a name=\"tview\"></a>", "<p>");
    ASSERT_FALSE(block.empty());
    if (c.expected) {
      // Stops the test before block[1] is read from a block that is too short.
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
  // The keyword in front comes from the kind for the first three. A routine's text already starts
  // with "procedure", so nothing is put before it.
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
  // The items share one page, so each is found again by its anchor, the name in lower case.
  for (const Case& c : cases) AddItem(unit, c.kind, c.name, c.decl);
  std::vector<std::string> page = Write(unit);
  for (const Case& c : cases) {
    std::vector<std::string> block =
        Section(page, "<a name=\"" + LowerText(c.name) + "\"></a>", "<br>");
    // The anchor, the "<p>" and the declaration; Section stops before the "<br>".
    ASSERT_EQ(block.size(), 3u) << c.name;
    EXPECT_EQ(block[2], c.expected);
  }
}

// Overloads of a generic type each have their anchor, the one that links
// to the second name it.
TEST_F(UnitPageTest, OverloadsOfAGenericTypeHaveAnchorsOfTheirOwn) {
  TDocItem* unit = AddUnit("Gen");
  AddItem(unit, ItemKind::kType, "TAction", "TAction<T> = procedure;")->TypeParams = "<T>";
  TDocItem* two = AddItem(unit, ItemKind::kType, "TAction", "TAction<T1, T2> = procedure;");
  // Set before Write, like those of the first overload, because the page is written from the item
  // as it stands then.
  two->TypeParams = "<T1, T2>";
  std::vector<std::string> page = Write(unit);
  // Counts whole lines, so a repeated anchor fails the test just as a missing one does.
  EXPECT_EQ(std::count(page.begin(), page.end(), "<a name=\"taction\"></a>"), 1);
  EXPECT_EQ(std::count(page.begin(), page.end(), "<a name=\"taction_2\"></a>"), 1);
  // The address used by links has to carry the same anchor the page was given.
  EXPECT_EQ(PageName(two), "gen_pas.htm#taction_2");
}

// The member lines of a record as written in its unit, and the comment
// cell of the row they give.
TEST_F(UnitPageTest, RecordFieldRows) {
  struct Case {
    const char* what;
    std::vector<const char*> members;
    std::vector<std::string> cell;  // the second cell of the only row
  };
  // The third row's cell holds the markup that closes its table row and opens another, because a
  // member with both comments spreads over two rows.
  const std::vector<Case> cases = {
      {"trailing comment, no documentation comment",
       {"  Size: Integer; // in bytes"},
       {"in bytes"}},
      {"documentation comment only", {"  Size: Integer;", "  {* in bytes}"}, {"in bytes"}},
      {"both: the documentation comment gets a row of its own",
       {"  Size: Integer; // bytes", "  {* counted from one}"},
       {"bytes", "</td></tr><tr><td width=\"32\">&nbsp;</td>", "<td colspan=2 valign=top>",
        "counted from one"}},
      {"a comment running over two lines",
       {"  Size: Integer;", "  {* in bytes,", "     rounded up}"},
       {"in bytes,", "rounded up"}},
  };
  // These records are read from source text instead of being filled by hand, so the reader's
  // sorting of comments into note and documentation comment is tested along with the table.
  for (const Case& c : cases) {
    NewLibrary();
    std::string text =
        "unit Recs;\n{* Records.}\ninterface\ntype\n  TBlock = record\n  {* A block.}\n";
    for (const char* line : c.members) text += std::string(line) + "\n";
    text += "  end;\nimplementation\nend.\n";
    TDocItem* unit = ReadUnit("Recs.pas", text);
    // The asserts guard the steps after them: the unit is used through its pointer, and ChildAt(0)
    // needs a child.
    ASSERT_NE(unit, nullptr) << c.what;
    ASSERT_EQ(unit->ChildCount(), 1) << c.what;
    ASSERT_EQ(unit->ChildAt(0)->Kind, ItemKind::kRecord) << c.what;
    std::vector<std::string> page = Write(unit);
    std::vector<std::string> row = Section(page, "  <tr>", "  </tr>");
    // Six lines come before the comment cell's content and one closes it, hence 7. With "in bytes"
    // alone the row has 8 lines; with both comments the content is 4 lines and the row has 11.
    ASSERT_EQ(row.size(), 7u + c.cell.size()) << c.what;
    // The code cell has lost the indent and the trailing comment of the source line.
    EXPECT_EQ(row[3], "<font face=\"Courier\" color=\"#800080\">Size: <b>Integer</b>;</font>")
        << c.what;
    // Takes the content from index 6 up to, but without, the closing "</td>" line.
    std::vector<std::string> cell(row.begin() + 6, row.end() - 1);
    EXPECT_EQ(cell, c.cell) << c.what;
  }
}

TEST_F(UnitPageTest, RecordWithoutMembersHasAnEmptyTable) {
  TDocItem* unit = AddUnit("Recs");
  AddItem(unit, ItemKind::kRecord, "TEmpty", "TEmpty = record");
  // The unit and the record have no description, so the table follows the "<br>" directly. It is
  // opened and closed even without rows.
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
  test_support::TempFolder result;
  // Writes real files into the folder above, which has to exist for as long as the sink is used.
  DiskPageSink disk(result.Path());
  // Replaces the fixture's context so that the pages go to the disk sink.
  ctx = NewRenderContext(settings, library, &disk);
  std::vector<std::pair<TDocItem*, TDocItem*>> written;
  // A step to the parent folder, a subfolder and a backslash. The class name "T../Up" puts the
  // same kind of path into the class pages.
  for (const char* name : {"../Escape", "sub/Inner", "..\\Back"}) {
    TDocItem* unit = AddUnit(name);
    written.emplace_back(unit,
                         AddClass(unit, std::string("T") + "../Up", "TUp = class", "TObject"));
  }
  // One freeze after the last addition is enough, since the loop below changes no items.
  Freeze();
  for (const auto& [unit, cls] : written) {
    ctx.CurrentUnit = unit;
    ctx.CurrentClass = cls;
    WriteUnitPage(ctx, unit);
    WriteClassPages(ctx, unit, cls);
    // A new context for the next pair, so that the current unit and class do not carry over.
    ctx = NewRenderContext(settings, library, &disk);
  }
  // Separators are spelt in hexadecimal: every page is a file of the folder.
  for (const auto& entry : std::filesystem::directory_iterator(result.Root())) {
    // The iterator does not go into subfolders, but a subfolder made by a page name would itself
    // be an entry here and fail as no regular file.
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find_first_of("/\\:"), std::string::npos) << name;
  }
  // Looks beside the result folder as well: "../Escape" used as it stands would put escape_pas.htm
  // there, where the loop above cannot see it.
  for (const char* file : {"escape_pas.htm", "t../up.htm", "top_t../up.htm"})
    EXPECT_FALSE(std::filesystem::exists(result.Root().parent_path() / file)) << file;
}

}  // namespace
}  // namespace scrivane
