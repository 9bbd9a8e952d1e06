// Class member sections. Both writers list the class's own members of one
// category and then, section by section, those of each documented ancestor
// that declares some. The main frame gets a block per member (anchor,
// highlighted declaration, marks, description or the inherited one); the
// left frame gets one entry per member name, at its nearest declaration.
#include "render/member_sections.h"

#include <unordered_set>

#include "render/class_walk.h"
#include "render/context.h"
#include "render/description.h"
#include "render/highlight.h"
#include "render/links.h"
#include "support/program_state.h"
#include "support/text.h"

namespace scrivane {

namespace {

// Which members a counter counts: the counters of methods and fields take
// every member of the kind, those of properties and events split kind 7 by
// the "On" prefix.
enum class Counted { kProperties, kEvents, kAllOfKind };

int CountOwn(const TDocItem* cls, ItemKind kind, Counted rule) {
  int n = 0;
  for (const auto& child : cls->Children) {
    if (child->Kind != kind) continue;
    if (rule == Counted::kProperties && BeginsWithOn(child->Name)) continue;
    if (rule == Counted::kEvents && !BeginsWithOn(child->Name)) continue;
    ++n;
  }
  return n;
}

int Count(const TDocItem* item, bool with_ancestors, ItemKind kind, Counted rule) {
  if (item == nullptr || item->Kind != ItemKind::kClass) return 0;
  if (!with_ancestors) return CountOwn(item, kind, rule);
  int n = 0;
  ForClassAndAncestors(item, [&](const TDocItem* cls) {
    n += CountOwn(cls, kind, rule);
    return true;
  });
  return n;
}

Counted CounterRule(ItemKind kind, bool events) {
  if (kind != ItemKind::kProperty) return Counted::kAllOfKind;
  return events ? Counted::kEvents : Counted::kProperties;
}

// Whether a member is listed in the category: properties and events split
// kind 7 by the "On" prefix; no other category lists a name beginning so.
bool InCategory(const TDocItem* member, ItemKind kind, bool events) {
  if (member->Kind != kind) return false;
  if (kind == ItemKind::kProperty && events) return BeginsWithOn(member->Name);
  return !BeginsWithOn(member->Name);
}

const char* Caption(ItemKind kind, bool events) {
  switch (kind) {
    case ItemKind::kProperty:
      return events ? "Events" : "Properties";
    case ItemKind::kRoutine:
      return "Methods";
    default:
      return "Fields";
  }
}

// Calls section(cls, inherited) for the class itself and then for each
// documented ancestor that declares members of the category. An ancestor's
// own count equals its count with ancestors less that of its own ancestor;
// it is taken directly, which stays right when the chain comes back on
// itself.
template <typename Section>
void ForEachSection(TDocItem* item, ItemKind kind, bool events, Section section) {
  section(item, false);
  Counted rule = CounterRule(kind, events);
  ForAncestors(item, [&](const TDocItem* ancestor) {
    if (CountOwn(ancestor, kind, rule) > 0) section(ancestor, true);
    return true;
  });
}

std::string MarkLine(bool webdings, const char* glyph, const char* image, const char* title) {
  if (webdings)
    return std::string("&nbsp;&nbsp;&nbsp;<font face=\"Webdings\" size=7>") + glyph +
           "</font>&nbsp;&nbsp;&nbsp;";
  return std::string("<img src=") + image + " border=0 align=absmiddle title=\"" + title + "\">";
}

bool HasOwnDescription(const TDocItem* member) {
  const TTextList* d = member->Description.get();
  return d != nullptr && (d->Count() > 1 || (d->Count() == 1 && !d->ItemText(0).empty()));
}

// The nearest member of an ancestor of `cls` that has the member's name.
const TDocItem* InheritedDefinition(const TDocItem* cls, const TDocItem* member) {
  const TDocItem* found = nullptr;
  ForAncestors(cls, [&](const TDocItem* ancestor) {
    found = FindMemberItem(ancestor, member->Name);
    return found == nullptr;
  });
  return found;
}

// The description of a member without one of its own, taken from what it
// redeclares.
void WriteInheritedDescription(RenderContext& ctx, TTextList& out, const TDocItem* cls,
                               const TDocItem* member) {
  const TDocItem* def = InheritedDefinition(cls, member);
  if (def == nullptr) return;
  TTextList lines;
  bool moved_public = def->IsProtected && !member->IsProtected;
  if (TextPos(LowerText(member->DeclText), " override;") != -1) {
    lines.Append("Overriden in " + cls->Name);
    if (moved_public) lines.Append(" and moved from 'protected' section to 'public' one");
    lines.Append(". ");
  } else if (moved_public) {
    lines.Append("Moved into 'public' section. ");
  } else if (def->Description != nullptr && def->Description->Count() < 5) {
    for (const std::string& line : def->Description->items) lines.Append(line);
  }
  std::string parent = def->Parent != nullptr ? def->Parent->Name : std::string();
  lines.Append("See also definition of inherited (" + parent + "." + def->Name + ").");
  FormatDescription(ctx, out, lines, true);
}

void WriteMemberBlocks(RenderContext& ctx, TTextList& out, const TDocItem* cls, bool inherited,
                       ItemKind kind, bool events) {
  bool webdings = ctx.settings->UseWebdings;
  std::string prefix = inherited ? LinkName(cls->Name) + "_" : std::string();
  for (const auto& child : cls->Children) {
    TDocItem* member = child.get();
    if (!InCategory(member, kind, events)) continue;
    std::string anchor = LinkName(member->Name);
    out.Append("<a name=\"" + prefix + anchor + "\"></a>");
    out.Append("<p>");
    if (inherited) out.Append("<a name=\"" + anchor + "\"></a>");
    ctx.CurrentDecl = member;
    if (inherited) out.Append("<em>");
    WriteDeclaration(ctx, out, member->DeclText, member, std::string());
    if (member->IsProtected) out.Append(MarkLine(webdings, "&#78;", "protect.gif", "Protected"));
    if (kind == ItemKind::kProperty && !events && IsReadOnlyProperty(member))
      out.Append(MarkLine(webdings, "&#209;", "readonly.gif", "ReadOnly"));
    if (inherited) out.Append("</em>");
    out.Append("<br>");
    if (HasOwnDescription(member))
      FormatDescription(ctx, out, *member->Description, true);
    else
      WriteInheritedDescription(ctx, out, cls, member);
    ctx.CurrentDecl = nullptr;
    out.Append("</p>");
  }
}

}  // namespace

int CountProperties(const TDocItem* item, bool with_ancestors) {
  return Count(item, with_ancestors, ItemKind::kProperty, Counted::kProperties);
}
int CountMethods(const TDocItem* item, bool with_ancestors) {
  return Count(item, with_ancestors, ItemKind::kRoutine, Counted::kAllOfKind);
}
int CountEvents(const TDocItem* item, bool with_ancestors) {
  return Count(item, with_ancestors, ItemKind::kProperty, Counted::kEvents);
}
int CountFields(const TDocItem* item, bool with_ancestors) {
  return Count(item, with_ancestors, ItemKind::kVar, Counted::kAllOfKind);
}

bool IsReadOnlyProperty(const TDocItem* member) {
  return member->PropAccess == 1;
}

void WriteMemberSection(RenderContext& ctx, TTextList& out, TDocItem* item, ItemKind kind,
                        bool events) {
  const std::string& heading_colour = ctx.settings->Colors.HdColor;
  ForEachSection(item, kind, events, [&](const TDocItem* cls, bool inherited) {
    if (inherited)
      out.Append("<h4 align=\"center\"><font color=\"#" + heading_colour + "\">" +
                 Caption(kind, events) + ", inherited from <a href=\"" + PageName(cls) +
                 "\" target=_top>" + cls->Name + "</a></font></h4>");
    WriteMemberBlocks(ctx, out, cls, inherited, kind, events);
  });
}

void WriteMemberList(TTextList& out, TDocItem* item, ItemKind kind, bool events) {
  std::string page = PageName(item);
  std::unordered_set<std::string> written;
  ForEachSection(item, kind, events, [&](const TDocItem* cls, bool inherited) {
    std::string prefix;
    if (inherited) {
      out.Append("<p align=\"center\"><em>from&nbsp;<a href=\"" + PageName(cls) +
                 "\" target=_top>" + cls->Name + "</a></em></p>");
      prefix = LinkName(cls->Name) + "_";
    }
    for (const auto& child : cls->Children) {
      const TDocItem* member = child.get();
      if (!InCategory(member, kind, events)) continue;
      std::string name = LinkName(member->Name);
      if (!written.insert(name).second) continue;
      std::string entry =
          "<a href=main_" + page + "#" + prefix + name + ">" + member->Name + "</a>";
      if (inherited)
        entry = "<em>" + entry + "</em>";
      else if (!member->IsProtected)
        entry = "<b>" + entry + "</b>";
      out.Append(entry + "<br>");
    }
  });
}

}  // namespace scrivane
