// index.htm: the title, the optional introduction from the source folder,
// the units in dependency order and by name, the class tree and the class
// list (two of the four columns shown at a time, switched by the script),
// the glossary, the home link and the footer.
#include <vector>

#include "output/classic/class_tree.h"
#include "output/classic/glossary.h"
#include "output/classic/index_script.h"
#include "output/classic/links.h"
#include "output/classic/page_files.h"
#include "output/classic/pages.h"
#include "support/sort.h"
#include "support/text.h"

#ifndef SCRIVANE_HOME_PAGE
// Where the home link at the foot of the page leads. A build may define its own value, which must
// be a string literal because it is joined to the literals around it; the default leads back to
// this same page.
#define SCRIVANE_HOME_PAGE "index.htm"
#endif

namespace scrivane {

namespace {

// The address stands without quotes, so a space in a page name would cut it short.
std::string UnitLine(const TDocItem* unit) {
  return "        <li><a href=" + PageName(unit) + ">" + UnitFileName(unit) + "</a></li>";
}

// A column switch: a glyph of a symbol font ("face=" followed by font_rest,
// which names the font and holds the rest of the element), or an image.
std::string Switch(bool webdings, const std::string& font_rest, const std::string& image) {
  // font_rest is put right after the opening quote of the face attribute, so it must itself close
  // that quote, carry the click handler and end the font element. The image text is returned
  // unchanged and must be a complete element with the same handler.
  return webdings ? "&nbsp;<font face=\"" + font_rest + "&nbsp;" : image;
}

}  // namespace

// Collects the direct children of every unit that are classes and orders them by name. The
// pointers still belong to the library, so the result must not outlive it.
std::vector<const TDocItem*> ClassesByName(const Library& library) {
  std::vector<const TDocItem*> classes;
  for (const TDocItem* unit : library.UnitsByName)
    for (const auto& child : unit->Children)
      if (child->Kind == ItemKind::kClass) classes.push_back(child.get());
  // The sort sees only positions, so both callbacks must work on this same vector and the count
  // must be its size.
  SortByCallbacks(
      static_cast<int>(classes.size()),
      [&classes](int i, int j) {
        return CompareBytes(classes[size_t(i)]->Name, classes[size_t(j)]->Name);
      },
      [&classes](int i, int j) { std::swap(classes[size_t(i)], classes[size_t(j)]); });
  return classes;
}

// Gathers the whole page in one list and hands it to the sink in a single call at the end. The
// four column cells are found by id and switched by the click handlers, so the ids and function
// names written here must agree with those in the script from AppendIndexScript. The second and
// fourth columns start hidden, which leaves the dependency order and the class tree as the first
// view.
void WriteIndexPage(const Settings& settings, const Library& library, PageSink& sink,
                    RunObserver& observer) {
  const bool webdings = settings.UseWebdings;
  // Ends an h2 element that the column's opening line starts, so that the switch sits inside the
  // heading. The classes heading below is a complete table cell instead.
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
  // The last argument starts with a quote because it closes the attribute value left open before
  // it, then adds the handlers that save the view on leaving and restore it on loading.
  out.Append(PageBodyLine(settings, settings.Colors.TxColor,
                          "\" onUnload=\"SaveState();\" onLoad=\"RestoreState();\">"));
  out.Append("");
  out.Append("<h1 align=\"center\"><font face=\"Arial\" color=\"#" + settings.Colors.HdColor +
             "\">" + settings.Title + "</font></h1>");
  if (library.Intro) out.AppendList(*library.Intro);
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
  for (const TDocItem* unit : library.UnitsByDependency) out.Append(UnitLine(unit));
  out.Append("    </ul>");
  out.Append("    </td>");

  // Same units and same layout as the column before, but in name order and hidden at first; the
  // switch in each column calls for the other one.
  out.Append("    <td valign=\"top\" id=\"ByNames\" style=\"display:none\"><h2 align=\"center\">");
  out.Append(Switch(webdings, "Wingdings\" size=7 onclick=\"ShowByDependances();\">&#222;</font>",
                    "<img src=\"ABC.gif\" alt=\"Sort by names\" align=left "
                    "onclick=\"ShowByDependances();\">"));
  out.Append(units_heading);
  out.Append("    <ul compact>");
  for (const TDocItem* unit : library.UnitsByName) out.Append(UnitLine(unit));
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
  // A frozen library always has a tree; an absent one is written as empty.
  if (library.ClassTree) {
    WriteClassTree(settings, out, library.ClassTree.get());
  } else {
    std::unique_ptr<TNamedNode> empty = NewRootNode("");
    WriteClassTree(settings, out, empty.get());
  }
  out.Append("    </td>");

  out.Append("    <td valign=\"top\" id=\"ClassesByName\" style=\"display:none\">");
  out.Append("      <table border=0><tr>");
  // A blank cell as wide as the expand/collapse cell of the tree column, so the heading keeps its
  // place when the two columns are switched.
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
  for (const TDocItem* cls : ClassesByName(library))
    out.Append("          <li><a href=" + PageName(cls) + ">" + cls->Name + "</a></li>");
  out.Append("      </ul>");
  out.Append("    </td>");
  out.Append("  </tr>");
  out.Append("</table>");
  out.Append("<hr>");

  observer.Status("Building glossary");
  // The window shows it; a Cancel pressed now no longer stops the run.
  observer.CheckPoint();
  WriteGlossary(settings, library, out);
  out.Append("<hr>");
  out.Append("<p align=\"center\">[&nbsp;<a href=\"" SCRIVANE_HOME_PAGE
             "\">Orvik&nbsp;Home</a>&nbsp;]</p>");
  out.Append(FooterDateLine(settings, " by Orvik/Tramel Help generator"));
  out.Append("</body>");
  out.Append("</html>");
  sink.SavePage("index.htm", out);
}

}  // namespace scrivane
