// Class member sections. Both writers list the class's own members of one
// category and then, section by section, those of each documented ancestor
// that declares some. The main frame gets a block per member (anchor,
// highlighted declaration, marks, description or the inherited one); the
// left frame gets one entry per member name, at its nearest declaration.
#include "output/classic/member_sections.h"

#include <unordered_set>

#include "output/classic/context.h"
#include "output/classic/description.h"
#include "output/classic/highlight.h"
#include "output/classic/links.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The events flag matters only for properties; any kind other than property or routine is
// captioned as fields.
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

// The title is used only with the image; the glyph form carries no hover text.
std::string MarkLine(bool webdings, const char* glyph, const char* image, const char* title) {
  if (webdings)
    return std::string("&nbsp;&nbsp;&nbsp;<font face=\"Webdings\" size=7>") + glyph +
           "</font>&nbsp;&nbsp;&nbsp;";
  return std::string("<img src=") + image + " border=0 align=absmiddle title=\"" + title + "\">";
}

// An inherited member gets two anchors: one prefixed with its class, which WriteMemberList points
// to, and a plain one, which ResolveName points to. The prefix keeps a member redeclared along the
// ancestry apart from its namesakes, so both writers must build it alike.
void WriteMemberBlocks(RenderContext& ctx, TTextList& out, const TDocItem* cls, bool inherited,
                       const MemberCategory& category) {
  bool webdings = ctx.settings->UseWebdings;
  std::string prefix = inherited ? LinkName(cls->Name) + "_" : std::string();
  for (const auto& child : cls->Children) {
    const TDocItem* member = child.get();
    if (!InCategory(member, category)) continue;
    std::string anchor = LinkName(member->Name);
    out.Append("<a name=\"" + prefix + anchor + "\"></a>");
    out.Append("<p>");
    if (inherited) out.Append("<a name=\"" + anchor + "\"></a>");
    // Keeps ResolveName from linking the member's name to itself in its own declaration and
    // description. The context is shared, so this must be cleared after the block, or later text
    // would miss links for that name.
    ctx.CurrentDecl = member;
    if (inherited) out.Append("<em>");
    WriteDeclaration(ctx, out, member->DeclText, member, std::string());
    if (member->IsProtected) out.Append(MarkLine(webdings, "&#78;", "protect.gif", "Protected"));
    // Events are properties too, but do not get the read-only mark.
    if (category.kind == ItemKind::kProperty && !category.events && IsReadOnlyProperty(member))
      out.Append(MarkLine(webdings, "&#209;", "readonly.gif", "ReadOnly"));
    if (inherited) out.Append("</em>");
    out.Append("<br>");
    // Without a description of its own, a member has the one of what it
    // redeclares.
    if (HasOwnDescription(member))
      WriteMarkup(ctx, out, member->Doc);
    else if (member->InheritedDoc)
      WriteMarkup(ctx, out, *member->InheritedDoc);
    ctx.CurrentDecl = nullptr;
    out.Append("</p>");
  }
}

}  // namespace

bool IsReadOnlyProperty(const TDocItem* member) {
  return member->PropAccess == 1;
}

// The class's own members come without a heading here; each ancestor's section is headed by a link
// to that ancestor's page. The context is not const because writing the blocks changes its current
// declaration.
void WriteMemberSection(RenderContext& ctx, TTextList& out, const TDocItem* item,
                        const MemberCategory& category) {
  const std::string& heading_colour = ctx.settings->Colors.HdColor;
  ForEachSection(item, category, [&](const TDocItem* cls, bool inherited) {
    if (inherited)
      out.Append("<h4 align=\"center\"><font color=\"#" + heading_colour + "\">" +
                 Caption(category.kind, category.events) + ", inherited from <a href=\"" +
                 PageName(cls) + "\" target=_top>" + cls->Name + "</a></font></h4>");
    WriteMemberBlocks(ctx, out, cls, inherited, category);
  });
}

// Every entry points into the main frame page of `item`, even for inherited members, since
// WriteMemberSection repeats those there. A member Add from TBase is reached by the prefix made
// from TBase, an underscore and the anchor of Add.
void WriteMemberList(TTextList& out, const TDocItem* item, const MemberCategory& category) {
  std::string page = PageName(item);
  // Shared by all sections, so a name listed for the class itself is skipped under its ancestors.
  // Overloads share one entry for the same reason, and an ancestor's heading appears even if all
  // its names were already listed.
  std::unordered_set<std::string> written;
  ForEachSection(item, category, [&](const TDocItem* cls, bool inherited) {
    std::string prefix;
    if (inherited) {
      out.Append("<p align=\"center\"><em>from&nbsp;<a href=\"" + PageName(cls) +
                 "\" target=_top>" + cls->Name + "</a></em></p>");
      prefix = LinkName(cls->Name) + "_";
    }
    for (const auto& child : cls->Children) {
      const TDocItem* member = child.get();
      if (!InCategory(member, category)) continue;
      std::string name = LinkName(member->Name);
      if (!written.insert(name).second) continue;
      std::string entry =
          "<a href=main_" + page + "#" + prefix + name + ">" + member->Name + "</a>";
      // Inherited names are in italics, own ones in bold, and own protected ones plain.
      if (inherited)
        entry = "<em>" + entry + "</em>";
      else if (!member->IsProtected)
        entry = "<b>" + entry + "</b>";
      out.Append(entry + "<br>");
    }
  });
}

}  // namespace scrivane
