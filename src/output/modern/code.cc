#include "output/modern/code.h"

#include "output/classic/highlight.h"
#include "output/modern/description.h"
#include "support/text.h"

namespace scrivane {

namespace {

// One piece as a span or a link; `text` is HTML already.
std::string PieceHtml(const CodePiece& piece, const std::string& text) {
  std::string shown = piece.bold ? "<b>" + text + "</b>" : text;
  switch (piece.kind) {
    case CodePiece::Kind::kText:
      return shown;
    case CodePiece::Kind::kKeyword:
      return "<span class=\"k\">" + text + "</span>";
    case CodePiece::Kind::kString:
      return "<span class=\"s\">" + text + "</span>";
    case CodePiece::Kind::kComment:
      return "<span class=\"c\">" + text + "</span>";
    case CodePiece::Kind::kOwnName:
      return "<span class=\"n\">" + text + "</span>";
    case CodePiece::Kind::kLink:
      return "<a href=" + QuotedHref(piece.target) + ">" + shown + "</a>";
  }
  return text;
}

}  // namespace

std::string ModernDeclaration(const RenderContext& ctx, const std::string& decl_text,
                              const TDocItem* item) {
  std::string line;
  for (const CodePiece& piece : DeclarationPieces(ctx, decl_text, item))
    line += PieceHtml(piece, piece.text);
  return "<pre class=\"decl\"><code>" + TrimText(line) + "</code></pre>";
}

void WriteModernCodeBlock(RenderContext& ctx, TTextList& out, const std::vector<CodeLine>& code,
                          PageIds& ids) {
  ctx.WritingCode = true;
  // The lines of the block being gathered: the first one shares the line
  // of the opening tags and the last one that of the closing tags, so that
  // the block shows no empty line at either end.
  std::vector<std::string> block;
  auto flush = [&] {
    if (block.empty()) return;
    block.front() = "<pre class=\"code\"><code>" + block.front();
    block.back() += "</code></pre>";
    for (std::string& line : block) out.Append(line);
    block.clear();
  };
  for (const CodeLine& line : code) {
    switch (line.Kind) {
      case CodeLine::Kind::kRaw:
        block.push_back("<span class=\"raw\">" + line.Text + "</span>");
        break;
      case CodeLine::Kind::kDescription:
        flush();
        out.Append("<div class=\"doc\">");
        WriteModernMarkup(ctx, out, line.Description, ids);
        out.Append("</div>");
        ctx.WritingCode = true;
        break;
      case CodeLine::Kind::kCode: {
        std::string html;
        for (const CodePiece& piece : CodeLinePieces(ctx, line.Text))
          html += PieceHtml(piece, HtmlText(piece.text));
        block.push_back(std::move(html));
        break;
      }
    }
  }
  flush();
  ctx.WritingCode = false;
}

}  // namespace scrivane
