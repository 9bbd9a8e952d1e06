// index.htm: the title, the optional introduction from the source folder,
// the units in dependency order and by name, the class tree and the class
// list (two of the four columns shown at a time, switched by the script),
// the glossary, the home link and the footer.
#include <vector>

#include "model/assembly.h"
#include "model/run_state.h"
#include "render/class_tree.h"
#include "render/links.h"
#include "site/glossary.h"
#include "site/index_script.h"
#include "site/page_files.h"
#include "site/pages.h"
#include "support/files.h"
#include "support/program_state.h"
#include "support/sort.h"
#include "support/text.h"

#ifndef SCRIVANE_HOME_PAGE
#define SCRIVANE_HOME_PAGE "index.htm"
#endif

namespace scrivane {

namespace {

std::string UnitLine(const TDocItem* unit) {
  return "        <li><a href=" + PageName(unit) + ">" + UnitFileName(unit) + "</a></li>";
}

// A column switch: a glyph of a symbol font ("face=" followed by font_rest,
// which names the font and holds the rest of the element), or an image.
std::string Switch(bool webdings, const std::string& font_rest, const std::string& image) {
  return webdings ? "&nbsp;<font face=\"" + font_rest + "&nbsp;" : image;
}

// Sorts the unit items by name, byte by byte, with the program's one sort.
void SortUnitItemsByName() {
  auto& units = Run().UnitItems;
  SortByCallbacks(
      static_cast<int>(units.size()),
      [&units](int i, int j) {
        return CompareBytes(units[size_t(i)]->Name, units[size_t(j)]->Name);
      },
      [&units](int i, int j) { std::swap(units[size_t(i)], units[size_t(j)]); });
  ++Run().ItemsVersion;
}

std::vector<TDocItem*> ClassesByName() {
  std::vector<TDocItem*> classes;
  for (const auto& unit : Run().UnitItems)
    for (int i = 0; i < unit->ChildCount(); ++i)
      if (unit->ChildAt(i)->Kind == ItemKind::kClass) classes.push_back(unit->ChildAt(i));
  SortByCallbacks(
      static_cast<int>(classes.size()),
      [&classes](int i, int j) {
        return CompareBytes(classes[size_t(i)]->Name, classes[size_t(j)]->Name);
      },
      [&classes](int i, int j) { std::swap(classes[size_t(i)], classes[size_t(j)]); });
  return classes;
}

// The class tree is released once the index page has shown it; the items
// forget their nodes so that nothing points into the released tree.
void ReleaseClassTree() {
  for (const auto& unit : Run().UnitItems)
    for (int i = 0; i < unit->ChildCount(); ++i) unit->ChildAt(i)->TreeNode = nullptr;
  Run().ClassTreeRoot.reset();
}

}  // namespace

void WriteIndexPage(PageSink& sink, TControl* status_label) {
  const ProgramState& program = Program();
  const Settings& settings = program.settings;
  const bool webdings = settings.UseWebdings;
  const std::string units_heading =
      "<font color=\"#" + settings.Colors.HdColor + "\" face=\"Arial\">Units</font></h2>";
  const std::string classes_heading =
      "      <td valign=top><h2 align=\"center\"><font face=\"Arial\" color=\"#" +
      settings.Colors.HdColor + "\">Classes and Objects</font></h2></td>";
  TTextList out;
  out.Append("<html>");
  out.Append("");
  out.Append("<head>");
  out.Append("<title> " + settings.Title + ": INDEX </title>");
  AppendIndexScript(out);
  out.Append("</head>");
  out.Append("");
  out.Append(PageBodyLine(settings.Colors.TxColor,
                          "\" onUnload=\"SaveState();\" onLoad=\"RestoreState();\">"));
  out.Append("");
  out.Append("<h1 align=\"center\"><font face=\"Arial\" color=\"#" + settings.Colors.HdColor +
             "\">" + settings.Title + "</font></h1>");
  std::string intro_path = program.SourcePath + "Intro.bdy";
  if (IsExistingFile(intro_path)) {
    TTextList intro;
    intro.LoadLines(intro_path);
    out.AppendList(intro);
  }
  out.Append("<hr>");
  out.Append("");
  out.Append("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">");
  out.Append("  <tr>");

  out.Append("    <td valign=\"top\" id=\"ByDependances\"><h2 align=\"center\">");
  out.Append(Switch(webdings, "Wingdings\" size=7 onclick=\"ShowByNames();\">&#222;</font>",
                    "<img src=\"ABC.gif\" alt=\"Sort by names\" align=left "
                    "onclick=\"ShowByNames();\">"));
  out.Append(units_heading);
  out.Append("    <ul compact>");
  for (const auto& unit : Run().UnitItems) {
    unit->Mark = false;
    for (int i = 0; i < unit->ChildCount(); ++i) unit->ChildAt(i)->Mark = false;
  }
  OrderUnits([&out](TDocItem* unit) { out.Append(UnitLine(unit)); });
  out.Append("    </ul>");
  out.Append("    </td>");

  out.Append("    <td valign=\"top\" id=\"ByNames\" style=\"display:none\"><h2 align=\"center\">");
  out.Append(Switch(webdings, "Wingdings\" size=7 onclick=\"ShowByDependances();\">&#222;</font>",
                    "<img src=\"ABC.gif\" alt=\"Sort by names\" align=left "
                    "onclick=\"ShowByDependances();\">"));
  out.Append(units_heading);
  out.Append("    <ul compact>");
  SortUnitItemsByName();
  for (const auto& unit : Run().UnitItems) out.Append(UnitLine(unit.get()));
  out.Append("    </ul>");
  out.Append("    </td>");

  out.Append("    <td valign=\"top\" id=\"ClassTree\">");
  out.Append("      <table border=0><tr>");
  out.Append("      <td valign=top width=40>");
  out.Append(Switch(webdings, "Wingdings\" size=7 onclick=\"ExpandCollapseAll();\">&#49;</font>",
                    "<img src=\"PLUS.gif\" align=left alt=\"Expand/collapse all\" "
                    "onclick=\"ExpandCollapseAll();\">"));
  out.Append("</td>");
  out.Append(classes_heading);
  out.Append("      <td valign=top>");
  out.Append(Switch(webdings, "Wingdings\" size=7 onclick=\"SortClasses();\">&#202;</font>",
                    "<img src=\"ABC.gif\" align=left alt=\"Sort by name\" "
                    "onclick=\"SortClasses();\">"));
  out.Append("</td>");
  out.Append("      </tr></table>");
  // A run always has a tree by now; an absent one is written as an empty tree.
  if (!Run().ClassTreeRoot) Run().ClassTreeRoot = NewRootNode("");
  WriteClassTree(out, Run().ClassTreeRoot.get());
  out.Append("    </td>");

  out.Append("    <td valign=\"top\" id=\"ClassesByName\" style=\"display:none\">");
  out.Append("      <table border=0><tr>");
  out.Append("      <td valign=top width=40>&nbsp;</td>");
  out.Append(classes_heading);
  out.Append("      <td valign=top>");
  out.Append(Switch(webdings,
                    "Terminal\" size=7 onclick=\"ShowClassTree();\">&#213;&#202;&#184;</font>",
                    "<img src=\"TREE.gif\" align=left alt=\"Show tree\" "
                    "onclick=\"ShowClassTree();\">"));
  out.Append("</td>");
  out.Append("      </tr></table>");
  out.Append("      <ul>");
  for (const TDocItem* cls : ClassesByName())
    out.Append("          <li><a href=" + PageName(cls) + ">" + cls->Name + "</a></li>");
  out.Append("      </ul>");
  ReleaseClassTree();
  out.Append("    </td>");
  out.Append("  </tr>");
  out.Append("</table>");
  out.Append("<hr>");

  if (status_label) SetText(status_label, "Building glossary");
  if (Application()) ProcessPendingMessages();
  WriteGlossary(out);
  out.Append("<hr>");
  out.Append("<p align=\"center\">[&nbsp;<a href=\"" SCRIVANE_HOME_PAGE
             "\">Orvik&nbsp;Home</a>&nbsp;]</p>");
  out.Append(FooterDateLine(" by Orvik/Tramel Help generator"));
  out.Append("</body>");
  out.Append("</html>");
  sink.SavePage("index.htm", out);
}

}  // namespace scrivane
