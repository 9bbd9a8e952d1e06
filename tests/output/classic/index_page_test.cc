/*
 * Writes the index page to a folder, reads it back and compares its lines. Write freezes the
 * library, runs WriteIndexPage and returns index.htm, so models, settings and introduction must be
 * ready before it is called. One test fixes the whole page for an empty model. The others cut out
 * single columns with Section, or search all lines, to check the order of units and classes, the
 * copied introduction and the image switches.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "output/classic/glossary.h"
#include "output/classic/index_script.h"
#include "output/classic/pages.h"
#include "page_fixture.h"

namespace scrivane {
namespace {

using pagetest::ExpectLines;
using pagetest::PageTest;
using pagetest::Section;

class IndexPageTest : public PageTest {
 protected:
  // The index page of the frozen library, as the run writes it.
  std::vector<std::string> Write() {
    // Freezing belongs to each write, so tests needn't do it themselves, and one that already has
    // gets a second freeze here.
    Freeze();
    RunObserver observer;
    WriteIndexPage(settings, library, Folder(), observer);
    return ReadPage("index.htm");
  }
};

// With no units or classes the lists are empty but their frames, switches and headings remain,
// which makes this the place where a change to the fixed markup shows up.
TEST_F(IndexPageTest, WholePageOfAnEmptyModel) {
  TTextList script;
  // Script and glossary come from their own writers, so this test fixes where they stand on the
  // page and leaves their content to other tests.
  AppendIndexScript(script);
  std::vector<std::string> expected = {"<html>", "", "<head>",
                                       "<title> Orvik Help: INDEX </title>"};
  expected.insert(expected.end(), script.items.begin(), script.items.end());
  // Both headings occur twice, once in the column shown at first and once in its twin with
  // display:none, and have to be the same in each.
  const std::string classes_heading =
      "      <td valign=top><h2 align=\"center\"><font face=\"Arial\" color=\"#FF8080\">Classes "
      "and Objects</font></h2></td>";
  const std::string units_heading = "<font color=\"#FF8080\" face=\"Arial\">Units</font></h2>";
  for (const std::string& line : std::vector<std::string>{
           "</head>",
           "",
           "<body bgcolor=\"#FFFFEF\" text=\"#000000\" link=\"#008080\" vlink=\"#008000\" "
           "alink=\"#808000\" onUnload=\"SaveState();\" onLoad=\"RestoreState();\">",
           "",
           "<h1 align=\"center\"><font face=\"Arial\" color=\"#FF8080\">Orvik Help</font></h1>",
           "<hr>",
           "",
           "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">",
           "  <tr>",
           "    <td valign=\"top\" id=\"ByDependances\"><h2 align=\"center\">",
           "&nbsp;<font face=\"Wingdings\" size=7 onclick=\"ShowByNames();\">&#222;</font>&nbsp;",
           units_heading,
           "    <ul compact>",
           "    </ul>",
           "    </td>",
           "    <td valign=\"top\" id=\"ByNames\" style=\"display:none\"><h2 align=\"center\">",
           "&nbsp;<font face=\"Wingdings\" size=7 "
           "onclick=\"ShowByDependances();\">&#222;</font>&nbsp;",
           units_heading,
           "    <ul compact>",
           "    </ul>",
           "    </td>",
           "    <td valign=\"top\" id=\"ClassTree\">",
           "      <table border=0><tr>",
           "      <td valign=top width=40>",
           "&nbsp;<font face=\"Wingdings\" size=7 "
           "onclick=\"ExpandCollapseAll();\">&#49;</font>&nbsp;",
           "</td>",
           classes_heading,
           "      <td valign=top>",
           "&nbsp;<font face=\"Wingdings\" size=7 onclick=\"SortClasses();\">&#202;</font>&nbsp;",
           "</td>",
           "      </tr></table>",
           "<table dynoutline border=0 cellpadding=0 cellspacing=0 width=\"100%\">",
           "</table>",
           "    </td>",
           "    <td valign=\"top\" id=\"ClassesByName\" style=\"display:none\">",
           "      <table border=0><tr>",
           "      <td valign=top width=40>&nbsp;</td>",
           classes_heading,
           "      <td valign=top>",
           "&nbsp;<font face=\"Terminal\" size=7 "
           "onclick=\"ShowClassTree();\">&#213;&#202;&#184;</font>&nbsp;",
           "</td>",
           "      </tr></table>",
           "      <ul>",
           "      </ul>",
           "    </td>",
           "  </tr>",
           "</table>",
           "<hr>",
       })
    expected.push_back(line);
  // Uses the same settings and library as the page, since the expected lines must come from the
  // same input.
  TTextList glossary;
  WriteGlossary(settings, library, glossary);
  expected.insert(expected.end(), glossary.items.begin(), glossary.items.end());
  for (const std::string& line : std::vector<std::string>{
           "<hr>",
           "<p align=\"center\">[&nbsp;<a href=\"" SCRIVANE_HOME_PAGE
           "\">Orvik&nbsp;Home</a>&nbsp;]</p>",
           "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated "
           "7-Mar-2001 by Orvik/Tramel Help generator</small></font></p>",
           "</body>",
           "</html>",
       })
    expected.push_back(line);
  // The page is written only here, after the expected lines are complete.
  ExpectLines(Write(), expected);
}

// Names and order of adding are chosen so that each list comes out differently. By dependence,
// Zeta precedes alpha, which uses it, and Beta, which uses nothing, still comes last. By name,
// "alpha" falls behind "Zeta" because its small "a" has a higher byte value than "Z".
TEST_F(IndexPageTest, UnitListsAndClassList) {
  TDocItem* zeta = AddUnit("Zeta");
  TDocItem* alpha = AddUnit("alpha");
  TDocItem* beta = AddUnit("Beta");
  alpha->Uses.Append("Zeta");
  AddClass(zeta, "TB", "TB = class", "TObject");
  AddClass(beta, "TA", "TA = class", "TObject");
  AddClass(beta, "TC", "TC = class( TA )", "TA");
  Freeze();
  // Set after the freeze so that Write starts with every unit marked. Stale marks must neither
  // drop a unit from a list nor move it.
  zeta->Mark = alpha->Mark = beta->Mark = true;  // left over from an earlier freezing

  std::vector<std::string> page = Write();
  // Only the address is put in small letters; the visible name keeps its case, so "Beta" gives
  // beta_pas.htm and Beta.pas.
  auto line = [](const char* unit) {
    return "        <li><a href=" + LowerText(unit) + "_pas.htm>" + unit + ".pas</a></li>";
  };
  // Drops the four lines ahead of the first entry: the column's cell, the switch, the heading and
  // the opening "<ul compact>". Section must find the column, as a shorter result would put
  // begin() + 4 past the end.
  auto after_list = [&](const std::string& column) {
    std::vector<std::string> lines = Section(page, column, "    </ul>");
    return std::vector<std::string>(lines.begin() + 4, lines.end());
  };
  // Units that use no documented unit come first.
  EXPECT_EQ(after_list("    <td valign=\"top\" id=\"ByDependances\"><h2 align=\"center\">"),
            (std::vector<std::string>{line("Zeta"), line("alpha"), line("Beta")}));
  // Byte order: every capital before every small letter.
  EXPECT_EQ(after_list("    <td valign=\"top\" id=\"ByNames\" style=\"display:none\"><h2 "
                       "align=\"center\">"),
            (std::vector<std::string>{line("Beta"), line("Zeta"), line("alpha")}));
  // Classes of all units share one list sorted by name: TB of Zeta was added first but stands
  // between TA and TC of Beta. Section returns the starting line and leaves out the closing one.
  EXPECT_EQ(Section(page, "      <ul>", "      </ul>"),
            (std::vector<std::string>{"      <ul>", "          <li><a href=ta.htm>TA</a></li>",
                                      "          <li><a href=tb.htm>TB</a></li>",
                                      "          <li><a href=tc.htm>TC</a></li>"}));
}

// Tags and the bare "&" must pass without escaping, since the introduction is HTML already.
TEST_F(IndexPageTest, IntroductionIsCopiedUnchanged) {
  // The lines of Intro.bdy as the run reads them.
  library.Intro.emplace();
  // The text has CRLF line ends. The empty line in the middle must survive, while the final line
  // end adds no further line.
  library.Intro->AssignText("<p>Welcome to <b>the</b> library & more.</p>\r\n\r\n<p>Second</p>\r\n",
                            false);
  std::vector<std::string> page = Write();
  // The introduction stands between the title and the first rule; without one, the two are
  // adjacent, as the empty page shows.
  std::vector<std::string> intro = Section(
      page, "<h1 align=\"center\"><font face=\"Arial\" color=\"#FF8080\">Orvik Help</font></h1>",
      "<hr>");
  EXPECT_EQ(intro, (std::vector<std::string>{
                       "<h1 align=\"center\"><font face=\"Arial\" color=\"#FF8080\">Orvik "
                       "Help</font></h1>",
                       "<p>Welcome to <b>the</b> library & more.</p>", "", "<p>Second</p>"}));
}

TEST_F(IndexPageTest, SwitchImagesWithoutWebdings) {
  // Has to be set before Write, which passes the settings on to the page writer.
  settings.UseWebdings = false;
  std::vector<std::string> page = Write();
  // Compares whole lines, so each switch must stand alone on its line and occur exactly once. The
  // two ABC.gif switches for units differ only in their handler, which tells the columns apart.
  for (const char* expected : {
           "<img src=\"ABC.gif\" alt=\"Sort by names\" align=left onclick=\"ShowByNames();\">",
           "<img src=\"ABC.gif\" alt=\"Sort by names\" align=left "
           "onclick=\"ShowByDependances();\">",
           "<img src=\"PLUS.gif\" align=left alt=\"Expand/collapse all\" "
           "onclick=\"ExpandCollapseAll();\">",
           "<img src=\"ABC.gif\" align=left alt=\"Sort by name\" onclick=\"SortClasses();\">",
           "<img src=\"TREE.gif\" align=left alt=\"Show tree\" onclick=\"ShowClassTree();\">",
       })
    EXPECT_EQ(std::count(page.begin(), page.end(), expected), 1) << expected;
  // No symbol font may remain anywhere, not even in the script or glossary.
  for (const std::string& line : page) EXPECT_EQ(line.find("Wingdings"), std::string::npos);
}

}  // namespace
}  // namespace scrivane
