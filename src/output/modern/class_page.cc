// The page of a class, object or interface in the modern theme: its unit,
// its ancestry, its declaration with where it stands and its condition, its
// description, then the sections of the classic frameset (properties,
// methods, events, fields), each with the class's own members and then
// those of each documented ancestor that declares some, and the tasks. The
// sidebar lists the members as the classic left frame does.
//
// The anchors are the classic ones: a member's lower-case name (the first
// member of that name on the page), and for an inherited member also its
// class's name, "_" and its name ("tgeoobject_changed"); so tshape.htm#draw
// lands on Draw, whichever theme wrote the page.
#include <array>
#include <unordered_set>
#include <vector>

#include "model/class_walk.h"
#include "model/conditions.h"
#include "model/page_names.h"
#include "output/classic/links.h"
#include "output/classic/member_sections.h"
#include "output/classic/page_files.h"
#include "output/classic/pages.h"
#include "output/modern/code.h"
#include "output/modern/description.h"
#include "output/modern/html.h"
#include "output/modern/items.h"
#include "output/modern/pages.h"
#include "support/text.h"

namespace scrivane {

namespace {

struct Section {
  MemberCategory category;
  const char* anchor;  // the classic anchor of the section
  const char* title;
};

constexpr std::array<Section, 4> kSections = {{
    {{ItemKind::kProperty, false}, "props", "Properties"},
    {{ItemKind::kRoutine, false}, "methods", "Methods"},
    {{ItemKind::kProperty, true}, "events", "Events"},
    {{ItemKind::kVar, false}, "fields", "Fields"},
}};

// One member block of the page with the ids it carries.
struct MemberBlock {
  const TDocItem* member;
  std::string id;        // the block's own id attribute (or nothing)
  std::string plain_id;  // an inherited member's plain anchor (or nothing)
};

// The members of a section from one class: the class itself or an
// ancestor.
struct MemberGroup {
  const TDocItem* owner;
  bool inherited;
  std::vector<MemberBlock> blocks;
};

struct SectionBlocks {
  const Section* section;
  std::vector<MemberGroup> groups;
  std::string id;
};

// Every member block of the page, in page order, with its ids given out
// before any other id of the page, so that a member keeps its classic
// anchor even where a section or a topic has the same name.
std::vector<SectionBlocks> PageSections(const TDocItem* cls, PageIds& ids) {
  std::vector<SectionBlocks> sections;
  for (const Section& section : kSections) {
    SectionBlocks s{&section, {}, {}};
    ForEachSection(cls, section.category, [&](const TDocItem* owner, bool inherited) {
      MemberGroup group{owner, inherited, {}};
      std::string prefix = inherited ? LinkName(owner->Name) + "_" : std::string();
      for (const auto& child : owner->Children) {
        if (!InCategory(child.get(), section.category)) continue;
        std::string anchor = LinkName(child->Name);
        MemberBlock block{child.get(), ids.Attribute(prefix + anchor), std::string()};
        if (inherited) block.plain_id = ids.Attribute(anchor);
        group.blocks.push_back(std::move(block));
      }
      if (!group.blocks.empty()) s.groups.push_back(std::move(group));
    });
    if (!s.groups.empty()) sections.push_back(std::move(s));
  }
  for (SectionBlocks& s : sections) s.id = ids.Attribute(s.section->anchor);
  return sections;
}

// The member list of the sidebar: for each section the names of the
// class's own members (public ones in bold), then those of each ancestor
// under "from", each name once, at its nearest declaration.
TTextList MemberSidebar(const TDocItem* cls, const std::vector<SectionBlocks>& sections) {
  TTextList out;
  out.Append("<p class=\"side-title\">" + HtmlText(cls->Name) + "</p>");
  for (const SectionBlocks& s : sections) {
    out.Append(std::string("<p class=\"side-head\"><a href=\"#") +
               (s.id.empty() ? std::string() : s.section->anchor) + "\">" + s.section->title +
               "</a></p>");
    out.Append("<ul>");
    std::unordered_set<std::string> written;
    for (const MemberGroup& group : s.groups) {
      std::string prefix;
      if (group.inherited) {
        out.Append("<li class=\"from\">from <a href=\"" + PageName(group.owner) + "\">" +
                   HtmlText(group.owner->Name) + "</a></li>");
        prefix = LinkName(group.owner->Name) + "_";
      }
      for (const MemberBlock& block : group.blocks) {
        std::string anchor = LinkName(block.member->Name);
        if (!written.insert(anchor).second) continue;
        std::string name = HtmlText(block.member->Name);
        if (group.inherited)
          name = "<em>" + name + "</em>";
        else if (!block.member->IsProtected)
          name = "<b>" + name + "</b>";
        out.Append("<li><a href=\"#" + prefix + anchor + "\">" + name + "</a></li>");
      }
    }
    out.Append("</ul>");
  }
  if (cls->Tasks.Count() > 0) out.Append("<p class=\"side-head\"><a href=\"#tasks\">Tasks</a></p>");
  return out;
}

// The class, then its ancestors nearest first, up to the first one that is
// not a documented class; a class met again ends the walk.
void WriteAncestry(const RenderContext& ctx, TTextList& out, const TDocItem* cls) {
  std::string line = "<p class=\"ancestry\"><span class=\"n\">" + HtmlText(cls->Name) + "</span>";
  std::unordered_set<const TDocItem*> shown{cls};
  for (const TDocItem* p = cls; p != nullptr && !p->Ancestor.empty();) {
    std::string link = DeclarationLink(ctx, nullptr, p->Ancestor);
    line += " <span aria-hidden=\"true\">&rarr;</span><span class=\"vh\"> inherits from</span> ";
    line += link.empty() ? HtmlText(p->Ancestor)
                         : "<a href=" + QuotedHref(link) + ">" + HtmlText(p->Ancestor) + "</a>";
    p = DocumentedAncestor(p);
    if (p != nullptr && !shown.insert(p).second) break;
  }
  out.Append(line + "</p>");
}

void WriteMember(RenderContext& ctx, TTextList& out, const TDocItem* owner, bool inherited,
                 const MemberBlock& block, const MemberCategory& category, PageIds& ids) {
  const TDocItem* member = block.member;
  out.Append(std::string("<section class=\"member") + (inherited ? " inherited" : "") + "\"" +
             block.id + ">");
  const char* heading = inherited ? "h4" : "h3";
  out.Append(std::string("<") + heading + block.plain_id + ">" + HtmlText(member->Name) + "</" +
             heading + ">");
  ctx.CurrentDecl = member;
  out.Append(ModernDeclaration(ctx, member->DeclText, member));
  std::vector<std::string> marks;
  if (member->IsProtected) marks.push_back("protected");
  if (category.kind == ItemKind::kProperty && !category.events && IsReadOnlyProperty(member))
    marks.push_back("read-only");
  WriteItemFacts(out, member, ConditionBeyond(member->Condition, owner->Condition), marks);
  // Without a description of its own, a member has the one of what it
  // redeclares.
  out.Append("<div class=\"doc\">");
  if (HasOwnDescription(member))
    WriteModernMarkup(ctx, out, member->Doc, ids);
  else if (member->InheritedDoc)
    WriteModernMarkup(ctx, out, *member->InheritedDoc, ids);
  out.Append("</div>");
  ctx.CurrentDecl = nullptr;
  out.Append("</section>");
}

}  // namespace

void WriteModernClassPage(RenderContext& ctx, const TDocItem* unit, const TDocItem* cls) {
  const Settings& settings = *ctx.settings;
  std::string kind = ClassKindWord(cls);
  if (kind.empty()) kind = "class";
  PageIds ids;
  std::vector<SectionBlocks> sections = PageSections(cls, ids);
  std::string tasks_id = cls->Tasks.Count() > 0 ? ids.Attribute("tasks") : std::string();
  PageOpening opening;
  opening.title = cls->Name + " " + kind + " - " + settings.Title;
  opening.sidebar_label = "Members";
  opening.sidebar = MemberSidebar(cls, sections);
  TTextList out;
  OpenModernPage(settings, out, opening);
  out.Append(
      "<nav class=\"crumbs\" aria-label=\"Breadcrumb\"><a href=\"index.htm\">Index</a> "
      "&rsaquo; <a href=\"" +
      PageName(unit) + "\">" + HtmlText(UnitFileName(unit)) + "</a> &rsaquo; " +
      HtmlText(cls->Name) + "</nav>");
  out.Append("<h1>" + HtmlText(cls->Name) + " <span class=\"kind\">" + kind + "</span></h1>");
  WriteAncestry(ctx, out, cls);
  WriteClassPicture(ctx, out, cls, false);
  out.Append(ModernDeclaration(ctx, DeclarationPrefix(cls) + cls->DeclText, cls));
  WriteItemFacts(out, cls, cls->Condition);
  out.Append("<div class=\"doc\">");
  WriteModernMarkup(ctx, out, cls->Doc, ids);
  out.Append("</div>");
  if (std::string nav = NeighbourLinks(cls->Prev, cls->Next, "Classes in the order of the tree");
      !nav.empty())
    out.Append(nav);
  for (const SectionBlocks& s : sections) {
    out.Append("<h2" + s.id + ">" + s.section->title + "</h2>");
    for (const MemberGroup& group : s.groups) {
      if (group.inherited)
        out.Append(std::string("<h3 class=\"from\">") + s.section->title +
                   " inherited from <a href=\"" + PageName(group.owner) + "\">" +
                   HtmlText(group.owner->Name) + "</a></h3>");
      for (const MemberBlock& block : group.blocks)
        WriteMember(ctx, out, group.owner, group.inherited, block, s.section->category, ids);
    }
  }
  if (cls->Tasks.Count() > 0) {
    out.Append("<h2" + tasks_id + ">Tasks</h2>");
    out.Append("<div class=\"doc\">");
    if (cls->TasksDoc) WriteModernMarkup(ctx, out, *cls->TasksDoc, ids);
    out.Append("</div>");
  }
  CloseModernPage(out);
  SaveModernPage(ctx.sink, PageName(cls), out);
}

}  // namespace scrivane
