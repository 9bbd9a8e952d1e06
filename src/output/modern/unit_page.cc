// The unit page of the modern theme: the unit's heading with its
// neighbours in dependency order, the units it uses, its description, and
// one block per documented declaration (its highlighted declaration, where
// it stands, its condition and its description; a record also gets its
// member table, a class a link to its page). The sidebar lists the
// declarations by kind.
#include <array>

#include "model/lookup.h"
#include "model/page_names.h"
#include "output/classic/pages.h"
#include "output/modern/code.h"
#include "output/modern/description.h"
#include "output/modern/html.h"
#include "output/modern/items.h"
#include "output/modern/pages.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The groups of the sidebar, in their order.
int SidebarGroup(const TDocItem* item) {
  // The numbers are places in kSidebarGroups, so both change together. Kinds without a case of
  // their own fall to 5, the group headed Properties.
  switch (item->Kind) {
    case ItemKind::kClass:
      return 0;
    case ItemKind::kRecord:
    case ItemKind::kType:
      return 1;
    case ItemKind::kConst:
      return 2;
    case ItemKind::kVar:
    case ItemKind::kThreadvar:
      return 3;
    case ItemKind::kRoutine:
      return 4;
    default:
      return 5;
  }
}

constexpr std::array<const char*, 6> kSidebarGroups = {"Classes",   "Types",    "Constants",
                                                       "Variables", "Routines", "Properties"};

// Goes through the children once per group, which keeps the unit's own order within each group.
// With a routine A, a class B and a routine C the list reads Classes: B, then Routines: A, C. A
// group's heading and list open at its first match, so a group without children leaves nothing
// behind.
TTextList UnitSidebar(const TDocItem* unit) {
  TTextList out;
  out.Append("<p class=\"side-title\">" + HtmlText(UnitFileName(unit)) + "</p>");
  for (int group = 0; group < static_cast<int>(kSidebarGroups.size()); ++group) {
    bool any = false;
    for (const auto& child : unit->Children) {
      if (SidebarGroup(child.get()) != group) continue;
      if (!any)
        out.Append(std::string("<p class=\"side-head\">") + kSidebarGroups[size_t(group)] +
                   "</p><ul>");
      any = true;
      // The anchor is made by LinkName, as is the id WriteBlock asks for; if only one side
      // changed, the sidebar links would lead nowhere.
      out.Append("<li><a href=\"#" + LinkName(child->Name) + "\">" + HtmlText(child->Name) +
                 "</a></li>");
    }
    if (any) out.Append("</ul>");
  }
  return out;
}

// A used unit that the library holds is linked and shown by its file name; one that FindUnitItem
// does not find keeps the name from the uses list, as plain text.
void WriteUses(const RenderContext& ctx, TTextList& out, const TDocItem* unit) {
  if (unit->Uses.Count() == 0) return;
  std::string line = "<p class=\"uses\">Uses ";
  for (int i = 0; i < unit->Uses.Count(); ++i) {
    const std::string& name = unit->Uses.ItemText(i);
    if (i > 0) line += ", ";
    const TDocItem* used = FindUnitItem(*ctx.library, name);
    line += used != nullptr
                ? "<a href=\"" + PageName(used) + "\">" + HtmlText(UnitFileName(used)) + "</a>"
                : HtmlText(name);
  }
  out.Append(line + "</p>");
}

// The fields of a record, one row per line of code; a documentation comment
// inside the record shows beside the field it follows.
void WriteMemberTable(RenderContext& ctx, TTextList& out, const TDocItem* rec, PageIds& ids) {
  // Without rows there is no table, rather than a lone heading row.
  if (rec->Rows.empty()) return;
  out.Append("<div class=\"table\"><table class=\"fields\">");
  out.Append("<tr><th scope=\"col\">Field</th><th scope=\"col\">Description</th></tr>");
  for (const TRecordRow& row : rec->Rows) {
    out.Append("<tr><td>" + ModernDeclaration(ctx, row.Code, rec) + "</td><td>");
    // A row can have both; they share the cell, the note first.
    if (row.HasNote) WriteModernMarkup(ctx, out, row.NoteDoc, ids);
    if (row.HasComment) WriteModernMarkup(ctx, out, row.CommentDoc, ids);
    out.Append("</td></tr>");
  }
  out.Append("</table></div>");
}

void WriteBlock(RenderContext& ctx, TTextList& out, const TDocItem* c, PageIds& ids) {
  const bool is_class = c->Kind == ItemKind::kClass;
  // The calls below get the class or declaration they write for through ctx, so it is set before
  // the first of them. One of the two pointers is set per block, and both go back to null at the
  // end; a return added in between would leave the old item in place for the next block.
  if (is_class)
    ctx.CurrentClass = c;
  else
    ctx.CurrentDecl = c;
  out.Append("<section class=\"item\"" + ids.Attribute(LinkName(c->Name)) + ">");
  out.Append("<h3>" + HtmlText(c->Name) + " <span class=\"kind\">" + KindWord(c) + "</span></h3>");
  if (is_class) WriteClassPicture(ctx, out, c, true);
  out.Append(ModernDeclaration(ctx, DeclarationPrefix(c) + c->DeclText, c));
  WriteItemFacts(out, c, c->Condition);
  out.Append("<div class=\"doc\">");
  WriteModernMarkup(ctx, out, c->Doc, ids);
  out.Append("</div>");
  if (c->Kind == ItemKind::kRecord) {
    WriteMemberTable(ctx, out, c, ids);
    if (c->TasksDoc) {
      out.Append("<div class=\"doc\">");
      WriteModernMarkup(ctx, out, *c->TasksDoc, ids);
      out.Append("</div>");
    }
  }
  if (is_class)
    out.Append("<p class=\"more\"><a href=\"" + PageName(c) + "\">" + HtmlText(c->Name) +
               ": its members</a></p>");
  out.Append("</section>");
  ctx.CurrentClass = nullptr;
  ctx.CurrentDecl = nullptr;
}

}  // namespace

void WriteModernUnitPage(RenderContext& ctx, const TDocItem* unit) {
  const Settings& settings = *ctx.settings;
  // One object for the whole page: the unit's description and every block are given it in the
  // order they are written.
  PageIds ids;
  PageOpening opening;
  opening.title = UnitFileName(unit) + " - " + settings.Title;
  // A unit without declarations gets neither the sidebar nor the Contents heading further down.
  if (unit->ChildCount() > 0) {
    opening.sidebar_label = "Contents";
    opening.sidebar = UnitSidebar(unit);
  }
  TTextList out;
  OpenModernPage(settings, out, opening);
  out.Append(
      "<nav class=\"crumbs\" aria-label=\"Breadcrumb\"><a href=\"index.htm\">Index</a> "
      "&rsaquo; " +
      HtmlText(UnitFileName(unit)) + "</nav>");
  out.Append("<h1>" + HtmlText(UnitFileName(unit)) + " <span class=\"kind\">unit</span></h1>");
  if (!unit->Condition.empty())
    out.Append("<p class=\"platform\">Only when " + HtmlText(unit->Condition) + "</p>");
  WriteUses(ctx, out, unit);
  out.Append("<div class=\"doc\">");
  WriteModernMarkup(ctx, out, unit->Doc, ids);
  out.Append("</div>");
  if (std::string nav = NeighbourLinks(unit->Prev, unit->Next, "Units in dependency order");
      !nav.empty())
    out.Append(nav);
  if (unit->ChildCount() > 0) out.Append("<h2>Contents</h2>");
  for (const auto& child : unit->Children) WriteBlock(ctx, out, child.get(), ids);
  CloseModernPage(out);
  // PageName gives the file its name here and the links in WriteUses their address, which is what
  // makes them meet.
  SaveModernPage(ctx.sink, PageName(unit), out);
}

}  // namespace scrivane
