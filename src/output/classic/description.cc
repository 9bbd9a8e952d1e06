// The description writer of the pages: each block of a description tree
// becomes its HTML. Prose is escaped, its macros expanded, cut into pieces
// at the delimiters and linked word by word; code samples are highlighted;
// raw lines are copied with their macros expanded; macro definitions join
// the page set's table; a sample page is linked and written.
#include "output/classic/description.h"

#include "model/lookup.h"
#include "model/page_names.h"
#include "output/classic/context.h"
#include "output/classic/highlight.h"
#include "output/classic/links.h"
#include "pascal/source_unit.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The characters that end a word of prose.
constexpr std::string_view kDescriptionDelimiters = " .,;:!?()[]+-'\"";

bool IsLetterOrUnderscore(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

std::string PieceTarget(const RenderContext& ctx, const std::string& piece) {
  size_t dot = piece.find('.');
  if (dot == std::string::npos)
    return IsIdentifier(piece) ? ResolveName(ctx, piece) : std::string();
  // A type declared inside another is documented as TOuter.TInner.
  if (const TDocItem* nested = FindAnyUnitChild(*ctx.library, piece)) return PageName(nested);
  std::string left = piece.substr(0, dot);
  std::string right = piece.substr(dot + 1);
  if (!IsIdentifier(left) || !IsIdentifier(right)) return std::string();
  if (IsUnitFileExtension("." + right)) return UnitLink(ctx, left);
  std::string page = DeclarationLink(ctx, nullptr, left);
  if (!page.empty()) return page + "#" + LinkName(right);
  std::string unit_page = UnitLink(ctx, left);
  if (!unit_page.empty() && !DeclarationLink(ctx, &left, right).empty())
    return unit_page + "#" + LinkName(right);
  return std::string();
}

namespace {

// A dotted unit name (System.SysUtils) at the cursor, with what follows it:
// "U.pas" or "U.pp" links to the unit's page, "U.Name" to Name on that page
// when the unit declares it, U alone to the unit's page. Advances the cursor
// past the piece; false (nothing moved) when no such unit name stands there.
bool TakeDottedUnitPiece(const RenderContext& ctx, const std::string& text, size_t& cursor,
                         std::string& piece, std::string& target) {
  size_t length = DottedUnitNameAt(*ctx.library, text, cursor);
  if (length == 0) return false;
  std::string unit = text.substr(cursor, length);
  size_t end = cursor + length;
  piece = unit;
  target = UnitLink(ctx, unit);
  if (end + 1 < text.size() && text[end] == '.') {
    size_t q = text.find_first_of(kDescriptionDelimiters, end + 1);
    if (q == std::string::npos) q = text.size();
    std::string name = text.substr(end + 1, q - end - 1);
    if (IsIdentifier(name)) {
      if (IsUnitFileExtension("." + name)) {
        piece = unit + "." + name;
        end = q;
      } else if (!target.empty() && !DeclarationLink(ctx, &unit, name).empty()) {
        piece = unit + "." + name;
        target += "#" + LinkName(name);
        end = q;
      }
    }
  }
  cursor = end;
  return true;
}

// Reads the next piece of text from the 0-based cursor (which lies before
// the end) and advances the cursor past it. A delimiter that starts the
// text is a plain piece: it is never looked at for a link.
std::string NextPiece(const std::string& text, size_t& cursor, bool& plain) {
  plain = false;
  size_t start = cursor;
  size_t p = text.find_first_of(kDescriptionDelimiters, start);
  if (p == std::string::npos) return NextWord(text, cursor);
  if (text[p] == '.' && p + 1 < text.size() && !IsBlank(text[p + 1])) {
    // A dot inside a word joins its two sides (a qualified name); only this
    // one dot is joined, the piece ends at the next delimiter after it.
    size_t q = text.find_first_of(kDescriptionDelimiters, p + 1);
    if (q == std::string::npos) return NextWord(text, cursor);
    cursor = q;
    return text.substr(start, q - start);
  }
  if (text[p] == ' ') return NextWord(text, cursor);
  if (p == start) {
    plain = true;
    ++cursor;
    return text.substr(start, 1);
  }
  cursor = p;
  return text.substr(start, p - start);
}

}  // namespace

std::string LinkedText(const RenderContext& ctx, const std::string& chunk) {
  std::string line;
  for (const ProsePiece& piece : ProsePieces(ctx, chunk)) {
    if (piece.target.empty()) {
      line += piece.text;
    } else {
      line += "<a href=";
      line += piece.target;
      line += ">";
      line += piece.text;
      line += "</a>";
    }
  }
  return line;
}

std::string ProseLine(const RenderContext& ctx, const std::string& chunk) {
  return TrimText(LinkedText(ctx, chunk));
}

namespace {

void WriteTextLine(const RenderContext& ctx, TTextList& out, const std::string& text) {
  std::string rest = text;
  while (!rest.empty()) out.Append(ProseLine(ctx, ExpandMacros(ctx, rest, out)));
}

// The "|*" sample at this place: a link where the sample stood and the
// sample's own page.
void WriteSample(RenderContext& ctx, TTextList& out, const MarkupNode& sample) {
  const std::string& title = sample.Text;
  // The frozen library has named every sample page its pages link to.
  std::string file_name =
      sample.Block->PageName.empty() ? SampleFileName(title) + ".htm" : sample.Block->PageName;
  if (ctx.settings->UseWebdings) {
    out.Append("&nbsp;&nbsp;&nbsp;<a href=\"" + file_name +
               "\"><font face=\"Webdings\" size=7>&#181;</font></a>&nbsp;&nbsp;&nbsp;");
  } else {
    out.Append("<a href=\"" + file_name +
               "\"><img src=\"sample.gif\" width=70 height=40 align=right title=\"" + title +
               "\" border=0></a>");
  }
  WriteSamplePage(ctx, file_name, title, sample.Block->Content);
}

}  // namespace

std::vector<ProsePiece> ProsePieces(const RenderContext& ctx, const std::string& chunk) {
  std::string text = EscapeHtml(chunk);
  for (char& c : text)
    if (c == '\t') c = ' ';
  std::vector<ProsePiece> pieces;
  size_t cursor = 0;
  while (cursor < text.size()) {
    bool plain = false;
    std::string piece;
    std::string target;
    if (!TakeDottedUnitPiece(ctx, text, cursor, piece, target)) {
      piece = NextPiece(text, cursor, plain);
      if (!plain && piece != " ") target = PieceTarget(ctx, piece);
    }
    if (target.empty() && !pieces.empty() && pieces.back().target.empty())
      pieces.back().text += piece;
    else
      pieces.push_back({std::move(piece), std::move(target)});
  }
  return pieces;
}

void WriteMarkup(RenderContext& ctx, TTextList& out, const Markup& markup) {
  bool first = true;
  for (const MarkupNode& node : markup) {
    switch (node.Kind) {
      case MarkupKind::kProse:
        WriteTextLine(ctx, out, node.Text);
        break;
      case MarkupKind::kCode:
        WriteCodeBlock(ctx, out, node.Block->Code);
        break;
      case MarkupKind::kRaw:
        WriteRawLine(ctx, out, node.Text);
        break;
      case MarkupKind::kMacro:
        if (ctx.CurrentMacros != nullptr)
          ctx.CurrentMacros->Append(std::string(1, node.MacroName) + node.Text);
        break;
      case MarkupKind::kBadMacro:
        out.Append("<br>INCORRECT MACROS: " + EscapeHtml(node.Text) + "<br>");
        break;
      case MarkupKind::kSample:
        WriteSample(ctx, out, node);
        break;
      case MarkupKind::kTopicAnchor:
        WriteRawLine(ctx, out, " <a name=\"" + node.Text + "\">");
        break;
      case MarkupKind::kTopicTable:
        WriteTopicTable(ctx, out, node.Text);
        break;
      default:
        WritePlainBlock(ctx, out, node, first);
        break;
    }
    first = false;
  }
}

void FormatDescription(RenderContext& ctx, TTextList& out, const TTextList& lines, bool anchors) {
  WriteMarkup(ctx, out, ParseMarkup(lines, MarkupOptions{0, anchors}));
}

void WriteRawLine(const RenderContext& ctx, TTextList& out, const std::string& text) {
  std::string rest = text;
  while (!rest.empty()) {
    std::string chunk = ExpandMacros(ctx, rest, out);
    out.Append(chunk);
  }
}

std::string EscapeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '`':
        out += "&laquo;";
        break;
      case '|':
        out += "&brvbar;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool IsIdentifier(const std::string& text) {
  if (text.empty() || !IsLetterOrUnderscore(text[0])) return false;
  for (char c : text)
    if (!IsLetterOrUnderscore(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

std::string NextWord(const std::string& text, size_t& cursor) {
  if (cursor >= text.size()) return std::string();
  auto code = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // A space or control character is a word of its own. A character of code 0
  // is one too, so that every call on unread text moves on.
  if (code(cursor) <= 32) return text.substr(cursor++, 1);
  size_t start = cursor;
  while (cursor < text.size() && code(cursor) > 32) ++cursor;
  return text.substr(start, cursor - start);
}

}  // namespace scrivane
