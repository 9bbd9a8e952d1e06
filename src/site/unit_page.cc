// The unit page: heading with the links to the neighbouring units of the
// dependency order, the unit's description, and one block per documented
// declaration with its highlighted declaration and its description; records
// also get their member table.
#include "model/doc_comment.h"
#include "render/context.h"
#include "render/description.h"
#include "render/highlight.h"
#include "render/links.h"
#include "site/glossary.h"
#include "site/page_files.h"
#include "site/pages.h"
#include "support/program_state.h"
#include "support/text.h"

namespace scrivane {

namespace {

// Description may be null; such an item adds nothing to the page.
void WriteDescription(RenderContext& ctx, TTextList& out, const TDocItem* item) {
  if (item->Description) FormatDescription(ctx, out, *item->Description);
}

// The previous or next unit: a Webdings arrow, or an image titled with the
// neighbour's name.
std::string NeighbourLink(const TDocItem* other, bool next) {
  // This must test the same setting as RunGeneration, which writes the page images only when
  // UseWebdings is off.
  if (Program().settings.UseWebdings)
    return "&nbsp;&nbsp;<a href=\"" + PageName(other) + "\"><font face=\"Webdings\" size=7>" +
           (next ? "&#56;" : "&#55;") + "</font></a>&nbsp;&nbsp;";
  return "<a href=\"" + PageName(other) + "\"><img src=" + (next ? "next" : "prev") +
         ".gif border=0 title=\"" + UnitFileName(other) +
         " unit\" align=" + (next ? "right" : "left") + "></a>";
}

// The item's own Keyword wins over its kind. Without one, a record declared as "TPoint = record"
// is shown as "type TPoint = record"; kinds outside the switch get no prefix.
std::string DeclarationPrefix(const TDocItem* item) {
  if (!item->Keyword.empty()) return item->Keyword + " ";
  switch (item->Kind) {
    case ItemKind::kClass:
    case ItemKind::kRecord:
    case ItemKind::kType:
      return "type ";
    case ItemKind::kVar:
      return "var ";
    case ItemKind::kConst:
      return "const ";
    case ItemKind::kThreadvar:
      return "threadvar ";
    default:
      return std::string();
  }
}

// The class picture beside its block: a .gif is preferred to a .jpg.
void WritePictureLine(const RenderContext& ctx, TTextList& out, const TDocItem* cls) {
  // The picture is looked up under the lower-case class name: TMainForm tries tmainform.gif, then
  // tmainform.jpg, and the first hit ends the search. Without a sink no picture is shown.
  std::string base = LowerText(cls->Name);
  for (const char* ending : {".gif", ".jpg"}) {
    if (ctx.sink != nullptr && ctx.sink->HasFile(base + ending)) {
      out.Append("<a href=" + PageName(cls) + "><img src=\"" + base + ending +
                 "\" border=0 align=left></a>");
      return;
    }
  }
}

// The fields of a record, one row per line of code; a documentation comment
// inside the record shows under the field it follows.
void WriteMemberTable(RenderContext& ctx, TTextList& out, const TDocItem* rec) {
  const std::string& name_colour = Program().settings.Colors.Name;
  // The two lists run in parallel: index j is the same source line, whole in MemberLines and as
  // code in MemberCode. Comparing them is what reveals a trailing comment, so their indexes must
  // stay aligned.
  const TTextList& raw = rec->MemberLines;
  const TTextList& code = rec->MemberCode;
  out.Append("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">");
  for (int j = 0; j < code.Count(); ++j) {
    std::string t = TrimText(code.ItemText(j));
    // A line without code gets no row of its own; a documentation comment there is picked up by
    // the row of the line before it.
    if (t.empty()) continue;
    out.Append("  <tr>");
    out.Append("    <td width=\"32\">&nbsp;</td>");
    out.Append("    <td valign=\"top\">");
    WriteDeclaration(ctx, out, "  " + t, rec, name_colour);
    out.Append("    </td>");
    out.Append("    <td valign=\"top\">");
    std::string w = TrimText(raw.ItemText(j));
    int slashes = TextPos(w, "//");
    // With the raw line "X: Integer; // left edge" and the code "X: Integer;" the texts differ and
    // the slashes are at position 13, so the note is read from 15 and trimmed to "left edge".
    // Equal texts mean that any slashes belong to the code.
    bool trailing = w != t && slashes > 0;
    if (trailing) {
      TTextList note;
      note.Append(TrimText(TextFrom(w, slashes + 2)));
      FormatDescription(ctx, out, note);
    }
    // The count test keeps j + 1 inside the list on the last line.
    if (j < raw.Count() - 1 && BeginsDocComment(TrimText(raw.ItemText(j + 1)))) {
      TTextList comment;
      CollectCommentAt(comment, raw, j + 1);
      // The trailing note already fills the third cell, so the comment gets a second row, indented
      // by one cell and spanning the other two. The closing tags after this block then end
      // whichever row is open.
      if (trailing) {
        out.Append("</td></tr><tr><td width=\"32\">&nbsp;</td>");
        out.Append("<td colspan=2 valign=top>");
      }
      FormatDescription(ctx, out, comment);
    }
    out.Append("    </td>");
    out.Append("  </tr>");
  }
  out.Append("</table>");
  FormatDescription(ctx, out, rec->Tasks);
  WriteDeclaration(ctx, out, "end;", nullptr, name_colour);
}

// Sets CurrentClass or CurrentDecl before anything is formatted and clears both at the end, so
// that no block is rendered in the context of the one before it.
void WriteBlock(RenderContext& ctx, TTextList& out, TDocItem* unit, TDocItem* c) {
  std::string decl = DeclarationPrefix(c) + c->DeclText;
  std::string colour;
  if (c->Kind == ItemKind::kClass) {
    ctx.CurrentClass = c;
    colour = Program().settings.Colors.Class;
  } else {
    ctx.CurrentDecl = c;
  }
  // The null class makes the glossary link lead to this unit page. A class gets a second entry,
  // leading to its own page, from WriteUnitPageSet. In an index-only run this function is not
  // reached, so these entries are absent.
  AddGlossaryName(ctx, c->Name, unit, nullptr);
  out.Append("<a name=\"" + AnchorName(c) + "\"></a>");
  if (c->Kind == ItemKind::kClass) WritePictureLine(ctx, out, c);
  out.Append("<p>");
  // The colour is empty for everything but classes.
  WriteDeclaration(ctx, out, decl, c, colour);
  out.Append("<br>");
  WriteDescription(ctx, out, c);
  if (c->Kind == ItemKind::kRecord) WriteMemberTable(ctx, out, c);
  out.Append("</p>");
  ctx.CurrentClass = nullptr;
  ctx.CurrentDecl = nullptr;
}

}  // namespace

// Expects CurrentUnit, CurrentMacros and WritingUnitPage to be set already, as WriteUnitPageSet
// does. Besides building the page it adds a glossary name for every child, in child order.
void WriteUnitPage(RenderContext& ctx, TDocItem* unit) {
  const Settings& settings = Program().settings;
  const std::string& heading = settings.Colors.HdColor;
  TTextList out;
  out.Append("<html>");
  out.Append("");
  out.Append("<head>");
  out.Append("<title>" + settings.Title + ": unit " + UnitFileName(unit) + "</title>");
  out.Append("</head>");
  out.Append("");
  out.Append(PageBodyLine(settings.Colors.TxColor));
  out.Append("");
  out.Append("<h1 align=\"center\">");
  // Either neighbour may be null, and its link is then left out.
  if (unit->Prev) out.Append(NeighbourLink(unit->Prev, false));
  if (unit->Next) out.Append(NeighbourLink(unit->Next, true));
  out.Append("<font face=\"Arial\" color=\"#" + heading + "\">unit " + UnitFileName(unit) +
             "</font>");
  out.Append("</h1>");
  out.Append("<hr>");
  out.Append("<p>");
  WriteDescription(ctx, out, unit);
  out.Append("</p>");
  if (unit->ChildCount() > 0)
    out.Append("<h2 align=\"center\"><font face=\"Arial\" color=\"#" + heading +
               "\">Content</font></h2>");
  for (int i = 0; i < unit->ChildCount(); ++i) WriteBlock(ctx, out, unit, unit->ChildAt(i));
  out.Append("<hr>");
  out.Append("<p align=\"center\">[&nbsp;<a href=index.htm>Index</a>&nbsp;]</p>");
  out.Append(FooterDateLine(" by Orvik Help generator"));
  out.Append("</body>");
  out.Append("</html>");
  // The page is handed over whole, once complete. With a null sink nothing is saved, but the
  // glossary names have still been added.
  if (ctx.sink != nullptr) ctx.sink->SavePage(PageName(unit), out);
}

}  // namespace scrivane
