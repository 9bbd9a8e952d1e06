/*
 * Turns a description tree into lines of HTML for a modern page. WriteModernMarkup takes the nodes
 * in order and hands each to the writer for its kind. The recursion runs through other writers: a
 * code block calls back for the descriptions embedded in it, and a sample link writes a whole
 * second page through the same walk. The context carries the state that such a nested page
 * changes, and the PageIds passed along belong to the page being written.
 */
#include "output/modern/description.h"

#include "model/page_names.h"
#include "output/classic/description.h"
#include "output/modern/code.h"
#include "output/modern/plain_text.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The pieces arrive as HTML already, so their text is joined without escaping; only the address
// goes through QuotedHref.
std::string ProseHtml(const RenderContext& ctx, const std::string& chunk) {
  std::string line;
  for (const ProsePiece& piece : ProsePieces(ctx, chunk)) {
    if (piece.target.empty())
      line += piece.text;
    else
      line += "<a href=" + QuotedHref(piece.target) + ">" + piece.text + "</a>";
  }
  return TrimText(line);
}

void WriteProse(const RenderContext& ctx, TTextList& out, const std::string& text) {
  // The loop ends only when ExpandMacros has used up `rest`, so each call must take something off
  // it. Each chunk it returns becomes one line, and empty text writes none.
  std::string rest = text;
  while (!rest.empty()) out.Append(ProseHtml(ctx, ExpandMacros(ctx, rest, out)));
}

void WriteSampleLink(RenderContext& ctx, TTextList& out, const MarkupNode& sample) {
  const std::string& title = sample.Text;
  // A page name given in the source wins over one made from the title. The link and the saved page
  // must use the same name, so it is worked out once.
  std::string file_name =
      sample.Block->PageName.empty() ? SampleFileName(title) + ".htm" : sample.Block->PageName;
  out.Append("<p class=\"sample\"><a href=\"" + HtmlText(file_name) +
             "\">Sample: " + HtmlText(title) + "</a></p>");
  WriteModernSamplePage(ctx, file_name, title, sample.Block->Content);
}

void WriteTopics(const RenderContext& ctx, TTextList& out, const std::string& topic) {
  out.Append("<table class=\"topics\">");
  for (const TTopicAnchor& anchor : ctx.library->TopicAnchors) {
    // An anchor without an item has no page to link to and gets no row.
    if (anchor.Name != topic || anchor.Item == nullptr) continue;
    out.Append("<tr><td><a href=\"" + HtmlText(PageName(anchor.Item)) + "\">" +
               HtmlText(anchor.Item->Name) + "</a></td><td>" + anchor.Title + "</td></tr>");
  }
  out.Append("</table>");
}

}  // namespace

void WriteModernMarkup(RenderContext& ctx, TTextList& out, const Markup& markup, PageIds& ids) {
  for (const MarkupNode& node : markup) {
    switch (node.Kind) {
      case MarkupKind::kProse:
        WriteProse(ctx, out, node.Text);
        break;
      case MarkupKind::kCode:
        WriteModernCodeBlock(ctx, out, node.Block->Code, ids);
        break;
      case MarkupKind::kRaw:
        WriteRawLine(ctx, out, node.Text);
        break;
      case MarkupKind::kMacro:
        // A definition prints nothing. It is stored as one entry with the macro's name as first
        // character: name X with text abc becomes Xabc. Without a table it is dropped.
        if (ctx.CurrentMacros != nullptr)
          ctx.CurrentMacros->Append(std::string(1, node.MacroName) + node.Text);
        break;
      case MarkupKind::kBadMacro:
        out.Append("<p class=\"warning\">Incorrect macro: " + HtmlText(node.Text) + "</p>");
        break;
      case MarkupKind::kSample:
        WriteSampleLink(ctx, out, node);
        break;
      case MarkupKind::kTopicAnchor:
        // A topic's name is an anchor of the page, as a name of the author's.
        if (std::string id = ids.Attribute(HtmlText(node.Text)); !id.empty())
          out.Append("<span class=\"topic\"" + id + "></span>");
        break;
      case MarkupKind::kTopicTable:
        WriteTopics(ctx, out, node.Text);
        break;
      default:
        // The blocks of plain text; their inline nodes stand in paragraphs.
        if (IsPlainBlock(node.Kind)) WriteModernPlainBlock(ctx, out, node);
        break;
    }
  }
}

void WriteModernSamplePage(RenderContext& ctx, const std::string& file_name,
                           const std::string& title, const Markup& content) {
  // The sample is written while its parent page is still being built, so the caller's declaration
  // is put back at the end.
  const TDocItem* saved_decl = ctx.CurrentDecl;
  // On its own page every name may be linked, and links are full addresses.
  ctx.CurrentDecl = nullptr;
  ctx.WritingCode = true;
  // A separate page starts with no ids taken; sharing the parent's set would drop anchors whose
  // names the parent already uses.
  PageIds ids;
  PageOpening opening;
  opening.title = title + " - " + ctx.settings->Title;
  TTextList page;
  OpenModernPage(*ctx.settings, page, opening);
  page.Append("<h1>" + HtmlText(title) + "</h1>");
  page.Append("<div class=\"doc\">");
  WriteModernMarkup(ctx, page, content, ids);
  page.Append("</div>");
  CloseModernPage(page);
  SaveModernPage(ctx.sample_sink != nullptr ? ctx.sample_sink : ctx.sink, file_name, page);
  ctx.CurrentDecl = saved_decl;
  ctx.WritingCode = false;
}

}  // namespace scrivane
