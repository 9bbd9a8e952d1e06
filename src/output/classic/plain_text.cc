// The blocks of plain text as the classic pages show them: a paragraph is a
// line (the next one opens with "<p>"), lists are HTML lists, the
// parameters (or the values of an enumerated type) and the exceptions are
// two-column tables under a bold caption,
// the result and the see-also links a captioned line. Text is escaped and
// names of documented items are linked as in the classic prose.
#include <string>

#include "output/classic/context.h"
#include "output/classic/description.h"
#include "output/classic/highlight.h"
#include "output/classic/links.h"
#include "support/text.h"

namespace scrivane {

namespace {

std::string ClassicLink(const std::string& target, const std::string& html) {
  return target.empty() ? html : "<a href=" + target + ">" + html + "</a>";
}

const InlineStyle kClassicInline{LinkedText, EscapeHtml, ClassicLink, "b", "i"};

std::string InlineHtml(const RenderContext& ctx, const Markup& nodes) {
  return scrivane::InlineHtml(ctx, nodes, kClassicInline);
}

std::string LinkHtml(const RenderContext& ctx, const MarkupNode& link) {
  std::string text = link.Block ? InlineHtml(ctx, link.Block->Content) : std::string();
  if (text.empty()) text = EscapeHtml(link.Text);
  return ClassicLink(PieceTarget(ctx, link.Text), text);
}

// The nodes of a block's content, each as it is written on its own.
void WriteBlocks(RenderContext& ctx, TTextList& out, const MarkupNode& node) {
  if (!node.Block || node.Block->Content.empty()) return;
  const Markup& content = node.Block->Content;
  bool inline_only = true;
  for (const MarkupNode& child : content)
    if (!(child.Kind >= MarkupKind::kText && child.Kind <= MarkupKind::kLink)) inline_only = false;
  if (inline_only)
    out.Append(TrimText(InlineHtml(ctx, content)));
  else
    WriteMarkup(ctx, out, content);
}

// A table of named rows under its caption; rows without a name (an
// exception the text does not name) are the text alone, before the table.
void WriteTable(RenderContext& ctx, TTextList& out, const char* caption, const MarkupNode& node,
                bool link_names) {
  out.Append(std::string("<p><b>") + caption + "</b></p>");
  bool named = false;
  for (const MarkupNode& row : node.Block->Content) {
    if (row.Text.empty())
      WriteBlocks(ctx, out, row);
    else
      named = true;
  }
  if (!named) return;
  out.Append("<table border=0>");
  for (const MarkupNode& row : node.Block->Content) {
    if (row.Text.empty()) continue;
    std::string name = EscapeHtml(row.Text);
    if (link_names) {
      std::string target = PieceTarget(ctx, row.Text);
      if (!target.empty()) name = "<a href=" + target + ">" + name + "</a>";
    }
    out.Append("<tr><td valign=top><b>" + name + "</b></td><td>");
    WriteBlocks(ctx, out, row);
    out.Append("</td></tr>");
  }
  out.Append("</table>");
}

}  // namespace

std::string InlineHtml(const RenderContext& ctx, const Markup& nodes, const InlineStyle& style) {
  auto content = [&](const MarkupNode& node) {
    return node.Block ? InlineHtml(ctx, node.Block->Content, style) : std::string();
  };
  auto element = [](const char* name, const std::string& html) {
    return std::string("<") + name + ">" + html + "</" + name + ">";
  };
  std::string out;
  for (const MarkupNode& node : nodes) {
    switch (node.Kind) {
      case MarkupKind::kText:
        out += style.text(ctx, node.Text);
        break;
      case MarkupKind::kCodeSpan:
        out += element("code", style.escape(node.Text));
        break;
      case MarkupKind::kBold:
        out += element(style.bold, content(node));
        break;
      case MarkupKind::kItalic:
        out += element(style.italic, content(node));
        break;
      case MarkupKind::kLineBreak:
        out += "<br>";
        break;
      case MarkupKind::kLink: {
        std::string text = content(node);
        if (text.empty()) text = style.escape(node.Text);
        out += style.link(PieceTarget(ctx, node.Text), text);
        break;
      }
      default:
        break;
    }
  }
  return out;
}

void WritePlainBlock(RenderContext& ctx, TTextList& out, const MarkupNode& node, bool first) {
  switch (node.Kind) {
    case MarkupKind::kParagraph: {
      std::string line = TrimText(InlineHtml(ctx, node.Block->Content));
      // Paragraphs after the first open with a paragraph break.
      out.Append(first ? line : "<p>" + line);
      break;
    }
    case MarkupKind::kList: {
      const char* tag = node.MacroName == '1' ? "ol" : "ul";
      out.Append(std::string("<") + tag + ">");
      for (const MarkupNode& item : node.Block->Content) {
        out.Append("<li>");
        WriteBlocks(ctx, out, item);
        out.Append("</li>");
      }
      out.Append(std::string("</") + tag + ">");
      break;
    }
    case MarkupKind::kListItem:
      WriteBlocks(ctx, out, node);
      break;
    case MarkupKind::kParam:
      out.Append("<b>" + EscapeHtml(node.Text) + "</b>");
      WriteBlocks(ctx, out, node);
      break;
    case MarkupKind::kParams:
      WriteTable(ctx, out, node.MacroName == 'v' ? "Values" : "Parameters", node, false);
      break;
    case MarkupKind::kRaises:
      WriteTable(ctx, out, "Raises", node, true);
      break;
    case MarkupKind::kReturns:
      out.Append("<p><b>Returns</b></p>");
      WriteBlocks(ctx, out, node);
      break;
    case MarkupKind::kSeeAlso: {
      std::string line = "<p><b>See also</b>: ";
      bool first = true;
      for (const MarkupNode& link : node.Block->Content) {
        if (!first) line += ", ";
        first = false;
        line += LinkHtml(ctx, link);
      }
      out.Append(line + "</p>");
      break;
    }
    case MarkupKind::kDeprecated:
      out.Append("<p><b>Deprecated</b></p>");
      WriteBlocks(ctx, out, node);
      break;
    default:
      // Inline nodes stand in paragraphs only.
      break;
  }
}

}  // namespace scrivane
