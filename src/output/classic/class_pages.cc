// The four pages of a class, object or interface: the frameset, the top
// frame (navigation and section links), the left frame (member lists) and
// the main frame (ancestry, declaration, description, member sections and
// tasks).
#include <set>

#include "model/class_walk.h"
#include "output/classic/description.h"
#include "output/classic/links.h"
#include "output/classic/member_sections.h"
#include "output/classic/page_files.h"
#include "output/classic/pages.h"
#include "support/text.h"

namespace scrivane {

namespace {

// What a class page set needs to know about its class once.
struct ClassPageInfo {
  RenderContext& ctx;
  const TDocItem* unit;
  const TDocItem* cls;
  std::string page;  // N: the frameset's file name
  std::string kind;  // kind word of the class itself
  int properties, methods, events, fields;
};

void SavePage(const ClassPageInfo& info, const std::string& name, const TTextList& page) {
  if (info.ctx.sink != nullptr) info.ctx.sink->SavePage(name, page);
}

std::string TitleLine(const ClassPageInfo& info, const std::string& frame) {
  return "<title>" + info.ctx.settings->Title + ": " + info.cls->Name + " " + info.kind + frame +
         "</title>";
}

void WriteFrameset(const ClassPageInfo& info) {
  const std::string& n = info.page;
  TTextList out;
  out.Append("<html>");
  out.Append("<head>");
  out.Append(TitleLine(info, ""));
  out.Append("<script language=\"JavaScript\">");
  out.Append("function Loaded()");
  out.Append("{");
  out.Append("if(location.hash!=\"\")");
  // Navigating the main frame to its page with the anchor is allowed between
  // local pages, where setting only its hash is refused as a cross-origin
  // access.
  out.Append("  frames[\"main\"].location.replace(\"main_" + n + "\" + location.hash);");
  out.Append("}");
  out.Append("</script>");
  out.Append("</head>");
  out.Append("<frameset rows=\"64,*\" border=\"false\" frameborder=\"0\" onLoad=\"Loaded();\">");
  out.Append("  <frame name=\"top\" scrolling=\"no\" target=\"left\" src=\"top_" + n + "\">");
  out.Append("  <frameset cols=\"150,*\" border=\"false\" frameborder=\"0\">");
  out.Append("    <frame name=\"left\" target=\"main\" src=\"left_" + n +
             "\" scrolling=\"auto\" >");
  out.Append("    <frame name=\"main\" src=\"main_" + n + "\" scrolling=\"auto\">");
  out.Append("  </frameset>");
  out.Append("  <noframes>");
  out.Append("  <body>");
  out.Append("  <p>This page uses frames, but your browser doesn't support them.</p>");
  out.Append("  </body>");
  out.Append("  </noframes>");
  out.Append("</frameset>");
  out.Append("</html>");
  SavePage(info, n, out);
}

// The previous or next class of the class order, opened in the whole window.
std::string NeighbourCell(const ClassPageInfo& info, const TDocItem* other, bool next) {
  if (info.ctx.settings->UseWebdings)
    return "<td valign=top>&nbsp;&nbsp;&nbsp;<a href=\"" + PageName(other) +
           "\" target=_top><font face=\"Webdings\" size=7>" + (next ? "&#56;" : "&#55;") +
           "</font></a>&nbsp;&nbsp;&nbsp;</td>";
  return "<td valign=top><a href=\"" + PageName(other) +
         "\" target=_top><img src=" + (next ? "next" : "prev") + ".gif border=0 title=\"" +
         other->Name + " " + info.kind + (next ? "\" align=right></a></td>" : "\"></a></td>");
}

std::string SectionLink(const std::string& frame, const ClassPageInfo& info,
                        const std::string& anchor_and_label) {
  return "[&nbsp;<a href=" + frame + info.page + anchor_and_label + "</a>&nbsp;]";
}

// The lines every frame page opens with, up to its body line.
void AppendFrameHead(TTextList& out, const ClassPageInfo& info, const char* title_suffix,
                     const char* base, const std::string& text_colour) {
  out.Append("<html>");
  out.Append("<head>");
  out.Append(TitleLine(info, title_suffix));
  out.Append(base);
  out.Append("</head>");
  out.Append("");
  out.Append(PageBodyLine(*info.ctx.settings, text_colour));
}

void WriteTopFrame(const ClassPageInfo& info) {
  const Settings& settings = *info.ctx.settings;
  const TDocItem* c = info.cls;
  TTextList out;
  AppendFrameHead(out, info, " (top frame)", "<base target=\"left\">", settings.Colors.TxColor);
  out.Append("<div style=\"position: absolute; left: 10; top: 6; width: 100%\">");
  out.Append("<table border=0 width=\"100%\"><tr>");
  if (c->Prev) out.Append(NeighbourCell(info, c->Prev, false));
  out.Append("<td valign=top>");
  // The top frame tries the .jpg picture before the .gif one.
  std::string base = LowerText(c->Name);
  for (const char* ending : {".jpg", ".gif"}) {
    if (info.ctx.sink != nullptr && info.ctx.sink->HasFile(base + ending)) {
      out.Append("<img src=\"" + base + ending +
                 "\" border=0 align=absmiddle></td><td valign=top>");
      break;
    }
  }
  out.Append("<p align=\"center\"><font size=6 face=\"Arial\" color=\"#" + settings.Colors.HdColor +
             "\"><b>" + c->Name + " " + info.kind + "</b></font><br>");
  if (info.properties > 0) out.Append(SectionLink("left_", info, "#props>Properties"));
  if (info.methods > 0) out.Append(SectionLink("left_", info, "#methods>Methods"));
  if (info.events > 0) out.Append(SectionLink("left_", info, "#events>Events"));
  if (info.fields > 0) out.Append(SectionLink("left_", info, "#fields>Fields"));
  if (c->Tasks.Count() > 0) out.Append(SectionLink("main_", info, "#tasks target=main>Tasks"));
  out.Append(" &nbsp;&nbsp;&nbsp;[&nbsp;<a href=index.htm target=_top>Index</a>&nbsp;]");
  out.Append("</p></td>");
  if (c->Next) out.Append(NeighbourCell(info, c->Next, true));
  out.Append("</tr></table>");
  out.Append("</div>");
  out.Append("</body>");
  out.Append("</html>");
  SavePage(info, "top_" + info.page, out);
}

struct Section {
  MemberCategory category;
  const char* anchor;  // left frame anchor
  const char* word;    // " properties" and so on
};

const Section kSections[] = {
    {{ItemKind::kProperty, false}, "props", "properties"},
    {{ItemKind::kRoutine, false}, "methods", "methods"},
    {{ItemKind::kProperty, true}, "events", "events"},
    {{ItemKind::kVar, false}, "fields", "fields"},
};

int SectionCount(const ClassPageInfo& info, int section) {
  const int counts[] = {info.properties, info.methods, info.events, info.fields};
  return counts[section];
}

void WriteLeftFrame(const ClassPageInfo& info) {
  const TDocItem* c = info.cls;
  TTextList out;
  AppendFrameHead(out, info, " (left frame)", "<base target=\"main\">",
                  info.ctx.settings->Colors.HdColor);
  out.Append("<p align=\"center\">" + c->Name + " reference</p>");
  for (int s = 0; s < 4; ++s) {
    if (SectionCount(info, s) <= 0) continue;
    Section section = kSections[s];
    section.category.on_names = ListsOnNames(*info.ctx.settings);
    out.Append(std::string("<a name=") + section.anchor + "></a><p><b>" + c->Name + " " +
               section.word + "</b></p>");
    WriteMemberList(out, c, section.category);
  }
  out.Append("</body>");
  out.Append("</html>");
  SavePage(info, "left_" + info.page, out);
}

// The class with its unit, then its ancestors nearest first, up to the first
// one that is not a documented class. A class met a second time (a class
// naming itself, or a cycle of documented classes) ends the walk, which
// would otherwise never stop. An arrow leads to each ancestor: the Wingdings
// byte 239, or the built-in image without the symbol fonts.
void WriteAncestry(TTextList& out, const ClassPageInfo& info) {
  const TDocItem* c = info.cls;
  std::string head = "<p><font face=\"Courier\" color=\"#" + info.ctx.settings->Colors.Name +
                     "\"><b>" + c->Name + "( unit <a href=" + PageName(info.unit) + ">" +
                     UnitFileName(info.unit);
  if (c->Ancestor.empty()) {
    out.Append(head + "</a> )</b></font></p>");
    return;
  }
  out.Append(head + "</a> )");
  const char* arrow =
      info.ctx.settings->UseWebdings
          ? " <font face=\"Wingdings\">\xEF</font> "
          : " <img src=ancestor.gif width=16 height=12 border=0 title=\"Ancestor\"> ";
  std::set<const TDocItem*> shown{c};
  const TDocItem* p = c;
  while (p && !p->Ancestor.empty()) {
    std::string link = DeclarationLink(info.ctx, nullptr, p->Ancestor);
    std::string line = arrow;
    if (link.empty())
      line += p->Ancestor;
    else
      line += "<a href=" + link + ">" + p->Ancestor + "</a>";
    out.Append(line);
    p = DocumentedAncestor(p);
    if (p && !shown.insert(p).second) break;
  }
  out.Append("</b></font></p>");
}

void WriteMainFrame(const ClassPageInfo& info) {
  const Settings& settings = *info.ctx.settings;
  const TDocItem* c = info.cls;
  std::string heading =
      "<h3 align=\"center\"><font color=\"#" + settings.Colors.HdColor + "\">" + c->Name + " ";
  TTextList out;
  AppendFrameHead(out, info, " (main frame)", "<base target=_top>", settings.Colors.TxColor);
  WriteAncestry(out, info);
  out.Append("<p><b>");
  if (c->DeclDoc) WriteMarkup(info.ctx, out, *c->DeclDoc);
  out.Append("</b></p>");
  WriteMarkup(info.ctx, out, c->Doc);
  for (int s = 0; s < 4; ++s) {
    if (SectionCount(info, s) <= 0) continue;
    Section section = kSections[s];
    section.category.on_names = ListsOnNames(*info.ctx.settings);
    out.Append(heading + section.word + "</font></h3>");
    WriteMemberSection(info.ctx, out, c, section.category);
  }
  if (c->Tasks.Count() > 0) {
    out.Append("<a name=tasks></a>" + heading + "tasks</font></h3>");
    if (c->TasksDoc) WriteMarkup(info.ctx, out, *c->TasksDoc);
  }
  out.Append("<hr>");
  out.Append("<p align=\"center\">[&nbsp;<a href=index.htm>Index</a>&nbsp;]</p>");
  out.Append(FooterDateLine(settings, " by Orvik Help generator"));
  out.Append("</body>");
  out.Append("</html>");
  SavePage(info, "main_" + info.page, out);
}

}  // namespace

void WriteClassPages(RenderContext& ctx, const TDocItem* unit, const TDocItem* cls) {
  ClassPageInfo info{ctx,
                     unit,
                     cls,
                     PageName(cls),
                     ClassKindWord(cls),
                     CountProperties(cls, true),
                     CountMethods(cls, true),
                     CountEvents(cls, true),
                     CountFields(cls, true)};
  // Every class item carries one of the three words; "class" stands in for
  // a hand-made item that does not.
  if (info.kind.empty()) info.kind = "class";
  WriteFrameset(info);
  WriteTopFrame(info);
  WriteLeftFrame(info);
  WriteMainFrame(info);
}

}  // namespace scrivane
