// index.htm of the modern theme: the title, the introduction of the source
// folder (Intro.bdy, copied as it is), the units in dependency order and by
// name, the class tree and the class list, and the glossary. The two views
// of the units and of the classes are radio buttons and the style sheet
// shows the chosen one, so both work without the script; the tree folds
// with <details> elements, and deeper branches start closed. The footer
// has the home link and the date, as the classic index has.
#include <set>
#include <vector>

#include "model/page_names.h"
#include "output/classic/glossary.h"
#include "output/classic/pages.h"
#include "output/modern/html.h"
#include "output/modern/pages.h"
#include "support/text.h"

#ifndef SCRIVANE_HOME_PAGE
#define SCRIVANE_HOME_PAGE "index.htm"
#endif

namespace scrivane {

namespace {

std::string UnitItemLine(const TDocItem* unit) {
  return "<li><a href=\"" + PageName(unit) + "\">" + HtmlText(UnitFileName(unit)) + "</a></li>";
}

// A view switch: a radio button for each view of a group, followed by the
// views themselves (written by the caller, each with class "view vN").
void WriteSwitch(TTextList& out, const std::string& group, const std::string& legend,
                 const std::vector<std::string>& labels) {
  out.Append("<fieldset class=\"switch\"><legend class=\"vh\">" + legend + "</legend>");
  for (size_t i = 0; i < labels.size(); ++i) {
    std::string id = group + std::to_string(i + 1);
    out.Append("<input type=\"radio\" name=\"" + group + "\" id=\"" + id + "\" value=\"" +
               std::to_string(i + 1) + "\"" + (i == 0 ? " checked" : "") + "><label for=\"" + id +
               "\">" + labels[i] + "</label>");
  }
  out.Append("</fieldset>");
}

// The class tree as nested lists: a class with subclasses is a <details>
// element whose summary holds its link, open on the first level. The
// nesting is kept on an explicit stack, so that a long chain of descendants
// cannot exhaust the call stack.
void WriteTree(TTextList& out, const TNamedNode* root) {
  struct Open {
    const TNamedNode* node;
    int next_child;
  };
  out.Append("<ul class=\"tree\">");
  std::vector<Open> open{{root, 0}};
  while (!open.empty()) {
    Open& top = open.back();
    if (top.next_child >= ChildCount(top.node)) {
      open.pop_back();
      if (!open.empty()) out.Append("</ul></details></li>");
      continue;
    }
    const TNamedNode* child = ChildAt(top.node, top.next_child++);
    const auto* item = static_cast<const TDocItem*>(child->Data);
    if (item == nullptr) continue;  // skipped with its subtree
    std::string label = HtmlText(item->Name);
    if (item->Bang) label = "<b>" + label + "</b>";
    std::string link = "<a href=\"" + PageName(item) + "\">" + label + "</a>";
    if (ChildCount(child) == 0) {
      out.Append("<li class=\"leaf\">" + link + "</li>");
      continue;
    }
    out.Append(std::string("<li><details") + (open.size() == 1 ? " open" : "") + "><summary>" +
               link + "</summary><ul>");
    open.push_back({child, 0});
  }
  out.Append("</ul>");
}

constexpr int kGlossaryList = 256;

void WriteGlossarySection(const Library& library, TTextList& out) {
  out.Append("<h2 id=\"Glossary\">Glossary</h2>");
  std::set<char> initials;
  for (const auto& [lower, group] : library.Glossary)
    for (const TGlossaryEntry& e : group)
      if (!e.Name.empty()) initials.insert(UpperChar(e.Name[0]));
  std::string bar = "<nav class=\"letters\" aria-label=\"Glossary letters\">";
  for (char x = 'A'; x <= 'Z'; ++x) {
    std::string letter(1, x);
    bar += initials.count(x) ? "<a href=\"#glossary_" + letter + "\">" + letter + "</a>"
                             : "<span>" + letter + "</span>";
  }
  out.Append(bar + "</nav>");
  // The entries of a letter go in lists of a bounded length, which the
  // browser lays out only when they come into view (the glossary of a large
  // library holds a hundred thousand entries); until then a list takes the
  // room its entries will take, a line each.
  const size_t none = static_cast<size_t>(-1);
  size_t list_line = none;  // the line that opens the list being written
  int in_list = 0;
  auto open_list = [&] {
    list_line = static_cast<size_t>(out.Count());
    out.Append("<ul class=\"glossary\">");
    in_list = 0;
  };
  auto close_list = [&] {
    if (list_line == none) return;
    out.items[list_line] = "<ul class=\"glossary\" style=\"contain-intrinsic-size: auto " +
                           IntToText(in_list * 31 / 20 + 1) + "em\">";
    out.Append("</ul>");
    list_line = none;
  };
  char last = 0;
  for (const auto& [lower, group] : library.Glossary) {
    for (const TGlossaryEntry& e : group) {
      char initial = UpperChar(e.Name.empty() ? 'A' : e.Name[0]);
      if (list_line == none || initial != last) {
        close_list();
        out.Append("<h3 id=\"glossary_" + HtmlText(std::string(1, initial)) + "\">" +
                   HtmlText(std::string(1, initial)) + "</h3>");
        open_list();
        last = initial;
      }
      if (!e.Class && !e.Unit) continue;
      if (in_list == kGlossaryList) {
        close_list();
        open_list();
      }
      ++in_list;
      // Where the entry is declared: its class and its unit.
      std::string in;
      if (e.Class && e.Name != e.Class->Name)
        in = "<a href=\"" + PageName(e.Class) + "\">" + HtmlText(e.Class->Name) + "</a>." +
             HtmlText(std::string(e.Name));
      if (e.Unit && e.Name != e.Unit->Name)
        in += (in.empty() ? "(" : " (") + std::string("<a href=\"") + PageName(e.Unit) + "\">" +
              HtmlText(UnitFileName(e.Unit)) + "</a>)";
      out.Append("<li><a href=\"" + GlossaryEntryTarget(e) + "\">" +
                 HtmlText(GlossaryEntryLabel(e)) + "</a>" +
                 (in.empty() ? std::string() : " <i>" + in + "</i>") + "</li>");
    }
  }
  close_list();
}

}  // namespace

void WriteModernIndexPage(const Settings& settings, const Library& library, PageSink& sink,
                          RunObserver& observer) {
  PageOpening opening;
  opening.title = settings.Title;
  opening.sidebar_label = "Index";
  opening.sidebar.Append("<p class=\"side-title\">" + HtmlText(settings.Title) + "</p>");
  opening.sidebar.Append(
      "<ul><li><a href=\"#Units\">Units</a></li><li><a href=\"#Classes\">Classes and "
      "objects</a></li><li><a href=\"#Glossary\">Glossary</a></li></ul>");
  TTextList out;
  OpenModernPage(settings, out, opening);
  out.Append("<h1>" + HtmlText(settings.Title) + "</h1>");
  if (library.Intro) {
    out.Append("<div class=\"intro\">");
    out.AppendList(*library.Intro);
    out.Append("</div>");
  }

  out.Append("<section class=\"views\" aria-labelledby=\"Units\">");
  out.Append("<h2 id=\"Units\">Units</h2>");
  WriteSwitch(out, "UnitView", "Order of the units", {"In dependency order", "By name"});
  out.Append("<ul class=\"view v1 units\">");
  for (const TDocItem* unit : library.UnitsByDependency) out.Append(UnitItemLine(unit));
  out.Append("</ul>");
  out.Append("<ul class=\"view v2 units\">");
  for (const TDocItem* unit : library.UnitsByName) out.Append(UnitItemLine(unit));
  out.Append("</ul>");
  out.Append("</section>");

  out.Append("<section class=\"views\" aria-labelledby=\"Classes\">");
  out.Append("<h2 id=\"Classes\">Classes and objects</h2>");
  WriteSwitch(out, "ClassView", "View of the classes", {"Class tree", "By name"});
  out.Append("<div class=\"view v1\" id=\"ClassTree\">");
  out.Append(
      "<p class=\"tools\" hidden><button type=\"button\" data-tree=\"open\">Expand all</button> "
      "<button type=\"button\" data-tree=\"close\">Collapse all</button></p>");
  if (library.ClassTree) WriteTree(out, library.ClassTree.get());
  out.Append("</div>");
  out.Append("<ul class=\"view v2 classes\" id=\"ClassList\">");
  for (const TDocItem* cls : ClassesByName(library))
    out.Append("<li><a href=\"" + PageName(cls) + "\">" + HtmlText(cls->Name) + "</a></li>");
  out.Append("</ul>");
  out.Append("</section>");

  observer.Status("Building glossary");
  // The window shows it; a Cancel pressed now no longer stops the run.
  observer.CheckPoint();
  WriteGlossarySection(library, out);
  CloseModernPage(out, "<a href=\"" SCRIVANE_HOME_PAGE
                       "\">Orvik Home</a> &middot; This help is "
                       "generated " +
                           GenerationDateText(settings) + " by Orvik Help generator");
  SaveModernPage(&sink, "index.htm", out);
}

}  // namespace scrivane
