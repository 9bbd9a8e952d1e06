/*
 * Turns the tree of plain-text markup nodes into lines of HTML appended to a list.
 * WriteModernPlainBlock chooses by node kind and hands the inside of a block to WriteContent,
 * which either joins inline nodes into one paragraph or calls WriteModernPlainBlock again for the
 * blocks it finds, so nested lists come out by recursion. Inline text takes another path:
 * InlineHtml runs the shared inline writer with this theme's functions and tags. IsPlainBlock
 * decides between the two paths, so its kinds and the cases of WriteModernPlainBlock have to
 * agree.
 */
#include "output/modern/plain_text.h"

#include <string>

#include "output/classic/description.h"
#include "output/modern/html.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The text goes in as it stands, so it has to be HTML already; without a target it comes back
// unchanged, with no anchor around it.
std::string Linked(const std::string& target, const std::string& text) {
  return target.empty() ? text : "<a href=" + QuotedHref(target) + ">" + text + "</a>";
}

std::string ProseText(const RenderContext& ctx, const std::string& text) {
  std::string out;
  for (const ProsePiece& piece : ProsePieces(ctx, text)) out += Linked(piece.target, piece.text);
  return out;
}

std::string Escaped(const std::string& text) {
  return HtmlText(text);
}

const InlineStyle kModernInline{ProseText, Escaped, Linked, "strong", "em"};

std::string InlineHtml(const RenderContext& ctx, const Markup& nodes) {
  return scrivane::InlineHtml(ctx, nodes, kModernInline);
}

std::string Content(const RenderContext& ctx, const MarkupNode& node) {
  return node.Block ? InlineHtml(ctx, node.Block->Content) : std::string();
}

std::string LinkHtml(const RenderContext& ctx, const MarkupNode& link) {
  std::string text = Content(ctx, link);
  // A link with no content of its own shows the name it points to; the target comes from link.Text
  // in either case.
  if (text.empty()) text = HtmlText(link.Text);
  return Linked(PieceTarget(ctx, link.Text), text);
}

// The content of a block: inline nodes make one paragraph, blocks are
// written each on its own.
void WriteContent(RenderContext& ctx, TTextList& out, const MarkupNode& node) {
  if (!node.Block || node.Block->Content.empty()) return;
  const Markup& content = node.Block->Content;
  bool inline_only = true;
  for (const MarkupNode& child : content)
    if (IsPlainBlock(child.Kind)) inline_only = false;
  if (inline_only) {
    out.Append("<p>" + TrimText(InlineHtml(ctx, content)) + "</p>");
    return;
  }
  for (const MarkupNode& child : content)
    if (IsPlainBlock(child.Kind)) WriteModernPlainBlock(ctx, out, child);
}

void Caption(TTextList& out, const char* caption) {
  out.Append(std::string("<p class=\"caption\">") + caption + "</p>");
}

// Named rows (parameters, values, exceptions) as terms and their
// descriptions; a row without a name is its text alone.
void WriteTerms(RenderContext& ctx, TTextList& out, const char* caption, const MarkupNode& node,
                bool link_names) {
  Caption(out, caption);
  bool open = false;
  for (const MarkupNode& row : node.Block->Content) {
    if (row.Text.empty()) {
      WriteContent(ctx, out, row);
      continue;
    }
    // Opened by the first named row only, so that rows that are all unnamed leave no empty list;
    // the same flag decides on the closing tag.
    if (!open) out.Append("<dl class=\"terms\">");
    open = true;
    std::string name = "<code>" + HtmlText(row.Text) + "</code>";
    if (link_names) name = Linked(PieceTarget(ctx, row.Text), name);
    out.Append("<dt>" + name + "</dt><dd>");
    WriteContent(ctx, out, row);
    out.Append("</dd>");
  }
  if (open) out.Append("</dl>");
}

}  // namespace

bool IsPlainBlock(MarkupKind kind) {
  // A kind taken here without a case in WriteModernPlainBlock would lose its text: WriteContent
  // would treat it as a block, and the default case there writes nothing.
  switch (kind) {
    case MarkupKind::kParagraph:
    case MarkupKind::kList:
    case MarkupKind::kListItem:
    case MarkupKind::kParams:
    case MarkupKind::kParam:
    case MarkupKind::kReturns:
    case MarkupKind::kRaises:
    case MarkupKind::kSeeAlso:
    case MarkupKind::kDeprecated:
      return true;
    default:
      return false;
  }
}

void WriteModernPlainBlock(RenderContext& ctx, TTextList& out, const MarkupNode& node) {
  switch (node.Kind) {
    case MarkupKind::kParagraph:
      out.Append("<p>" + TrimText(Content(ctx, node)) + "</p>");
      break;
    case MarkupKind::kList: {
      const char* tag = node.MacroName == '1' ? "ol" : "ul";
      out.Append(std::string("<") + tag + ">");
      for (const MarkupNode& item : node.Block->Content) {
        out.Append("<li>");
        WriteContent(ctx, out, item);
        out.Append("</li>");
      }
      out.Append(std::string("</") + tag + ">");
      break;
    }
    case MarkupKind::kListItem:
      WriteContent(ctx, out, node);
      break;
    // The rows of a kParams node are written by WriteTerms and do not come through here; this is
    // for a parameter met as a block of its own.
    case MarkupKind::kParam:
      out.Append("<p><code>" + HtmlText(node.Text) + "</code></p>");
      WriteContent(ctx, out, node);
      break;
    case MarkupKind::kParams:
      WriteTerms(ctx, out, node.MacroName == 'v' ? "Values" : "Parameters", node, false);
      break;
    case MarkupKind::kRaises:
      WriteTerms(ctx, out, "Raises", node, true);
      break;
    case MarkupKind::kReturns:
      Caption(out, "Returns");
      WriteContent(ctx, out, node);
      break;
    case MarkupKind::kSeeAlso: {
      std::string line;
      for (const MarkupNode& link : node.Block->Content)
        line += (line.empty() ? "" : ", ") + LinkHtml(ctx, link);
      out.Append("<p class=\"seealso\"><span class=\"caption\">See also</span> " + line + "</p>");
      break;
    }
    case MarkupKind::kDeprecated:
      // Goes out before the content is looked at, so a mark without any text still shows.
      Caption(out, "Deprecated");
      WriteContent(ctx, out, node);
      break;
    default:
      break;
  }
}

}  // namespace scrivane
