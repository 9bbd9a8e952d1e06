// The unit page: heading with the links to the neighbouring units of the
// dependency order, the unit's description, and one block per documented
// declaration with its highlighted declaration and its description; records
// also get their member table.
#include "output/classic/context.h"
#include "output/classic/description.h"
#include "output/classic/highlight.h"
#include "output/classic/links.h"
#include "output/classic/page_files.h"
#include "output/classic/pages.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The previous or next unit: a Webdings arrow, or an image titled with the
// neighbour's name.
std::string NeighbourLink(const Settings& settings, const TDocItem* other, bool next) {
  if (settings.UseWebdings)
    return "&nbsp;&nbsp;<a href=\"" + PageName(other) + "\"><font face=\"Webdings\" size=7>" +
           (next ? "&#56;" : "&#55;") + "</font></a>&nbsp;&nbsp;";
  // The file name and the side both follow `next`: the previous unit gives prev.gif at the left
  // edge of the heading, the next one next.gif at the right. These names must match the built-in
  // images written beside the pages.
  return "<a href=\"" + PageName(other) + "\"><img src=" + (next ? "next" : "prev") +
         ".gif border=0 title=\"" + UnitFileName(other) +
         " unit\" align=" + (next ? "right" : "left") + "></a>";
}

// The class picture beside its block: a .gif is preferred to a .jpg.
void WritePictureLine(const RenderContext& ctx, TTextList& out, const TDocItem* cls) {
  // The picture is looked up by the lower-cased class name: for TShape the sink is asked for
  // tshape.gif, then tshape.jpg. Without a sink, or with neither file there, no line is written.
  std::string base = LowerText(cls->Name);
  for (const char* ending : {".gif", ".jpg"}) {
    if (ctx.sink != nullptr && ctx.sink->HasFile(base + ending)) {
      out.Append("<a href=" + PageName(cls) + "><img src=\"" + base + ending +
                 "\" border=0 align=left></a>");
      // Stops at the first hit, so a class with both pictures shows the .gif alone.
      return;
    }
  }
}

// The fields of a record, one row per line of code; a documentation comment
// inside the record shows under the field it follows.
void WriteMemberTable(RenderContext& ctx, TTextList& out, const TDocItem* rec) {
  const std::string& name_colour = ctx.settings->Colors.Name;
  out.Append("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">");
  for (const TRecordRow& row : rec->Rows) {
    out.Append("  <tr>");
    out.Append("    <td width=\"32\">&nbsp;</td>");
    out.Append("    <td valign=\"top\">");
    // One anchor per field, not per row: a row declaring X and Y together gets two anchors ahead
    // of its code, so a link to either lands on it.
    for (const std::string& field : row.Fields)
      out.Append("<a name=\"" + LinkName(rec->Name + "." + field) + "\"></a>");
    WriteDeclaration(ctx, out, "  " + row.Code, rec, name_colour);
    out.Append("    </td>");
    out.Append("    <td valign=\"top\">");
    if (row.HasNote) WriteMarkup(ctx, out, row.NoteDoc);
    if (row.HasComment) {
      // A note has already filled this cell, so the comment gets a row of its own: this closes the
      // open cell and row, then opens a new row whose cell spans the two columns right of the
      // indent. The closing tags after the branches then end whichever row is open.
      if (row.HasNote) {
        out.Append("</td></tr><tr><td width=\"32\">&nbsp;</td>");
        out.Append("<td colspan=2 valign=top>");
      }
      WriteMarkup(ctx, out, row.CommentDoc);
    } else if (row.FieldDoc) {
      // The field's own description is used just when the row has no comment, and it may follow a
      // note in the same cell.
      WriteMarkup(ctx, out, *row.FieldDoc);
    }
    out.Append("    </td>");
    out.Append("  </tr>");
  }
  out.Append("</table>");
  if (rec->TasksDoc) WriteMarkup(ctx, out, *rec->TasksDoc);
  // Ends the record's declaration, which WriteBlock opened before the table, so it has to come
  // after the rows and the tasks.
  WriteDeclaration(ctx, out, "end;", nullptr, name_colour);
}

// Writes one declaration: anchor, picture for a class, highlighted code, description, and the
// member table for a record. The context names the item while its text is rendered, a class
// through CurrentClass and anything else through CurrentDecl.
void WriteBlock(RenderContext& ctx, TTextList& out, const TDocItem* c) {
  std::string decl = DeclarationPrefix(c) + c->DeclText;
  std::string colour;
  if (c->Kind == ItemKind::kClass) {
    ctx.CurrentClass = c;
    colour = ctx.settings->Colors.Class;
  } else {
    ctx.CurrentDecl = c;
  }
  out.Append("<a name=\"" + AnchorName(c) + "\"></a>");
  if (c->Kind == ItemKind::kClass) WritePictureLine(ctx, out, c);
  out.Append("<p>");
  WriteDeclaration(ctx, out, decl, c, colour);
  out.Append("<br>");
  WriteMarkup(ctx, out, c->Doc);
  if (c->Kind == ItemKind::kRecord) WriteMemberTable(ctx, out, c);
  out.Append("</p>");
  // Both are cleared whichever was set. Otherwise a class that follows a routine would be rendered
  // with the routine still as CurrentDecl.
  ctx.CurrentClass = nullptr;
  ctx.CurrentDecl = nullptr;
}

}  // namespace

std::string DeclarationPrefix(const TDocItem* item) {
  // An item's own keyword wins over its kind, so a constant whose Keyword is "resourcestring" gets
  // "resourcestring " and not "const ". Callers join the result directly to DeclText, hence the
  // trailing space in each prefix.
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

void WriteUnitPage(RenderContext& ctx, const TDocItem* unit) {
  const Settings& settings = *ctx.settings;
  const std::string& heading = settings.Colors.HdColor;
  TTextList out;
  out.Append("<html>");
  out.Append("");
  out.Append("<head>");
  out.Append("<title>" + settings.Title + ": unit " + UnitFileName(unit) + "</title>");
  out.Append("</head>");
  out.Append("");
  out.Append(PageBodyLine(settings, settings.Colors.TxColor));
  out.Append("");
  out.Append("<h1 align=\"center\">");
  // Prev and Next are null at the ends of the order, and the link is then left out.
  if (unit->Prev) out.Append(NeighbourLink(settings, unit->Prev, false));
  if (unit->Next) out.Append(NeighbourLink(settings, unit->Next, true));
  out.Append("<font face=\"Arial\" color=\"#" + heading + "\">unit " + UnitFileName(unit) +
             "</font>");
  out.Append("</h1>");
  out.Append("<hr>");
  out.Append("<p>");
  // The unit's description goes before the blocks of its children because macros it defines hold
  // for what is written later.
  WriteMarkup(ctx, out, unit->Doc);
  out.Append("</p>");
  if (unit->ChildCount() > 0)
    out.Append("<h2 align=\"center\"><font face=\"Arial\" color=\"#" + heading +
               "\">Content</font></h2>");
  for (const auto& child : unit->Children) WriteBlock(ctx, out, child.get());
  out.Append("<hr>");
  out.Append("<p align=\"center\">[&nbsp;<a href=index.htm>Index</a>&nbsp;]</p>");
  out.Append(FooterDateLine(settings, " by Orvik Help generator"));
  out.Append("</body>");
  out.Append("</html>");
  // The page is collected whole and saved in one call; with no sink the collected lines are
  // dropped.
  if (ctx.sink != nullptr) ctx.sink->SavePage(PageName(unit), out);
}

}  // namespace scrivane
