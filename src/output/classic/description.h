// The description writer: turns a description tree into HTML lines, with
// code samples, raw lines, macros, sample pages, topic tables, escaping and
// links; FormatDescription parses lines and writes them so.
#pragma once

#include <string>
#include <vector>

#include "markup/markup.h"
#include "output/classic/context.h"
#include "support/text_list.h"

namespace scrivane {

// A piece of prose: its escaped text, and the address of the documented
// item it names (links.h; empty for none).
struct ProsePiece {
  std::string text;
  std::string target;
};
// A chunk of prose (its macros expanded) escaped, tabs as spaces, and cut
// at the delimiters into pieces, each name of a documented item a piece of
// its own with its address: what every page theme links.
std::vector<ProsePiece> ProsePieces(const RenderContext& ctx, const std::string& chunk);

void WriteMarkup(RenderContext& ctx, TTextList& out, const Markup& markup);
// The lines parsed (topic-anchor lines read as anchors when asked, as in
// the descriptions of items) and written.
void FormatDescription(RenderContext& ctx, TTextList& out, const TTextList& lines,
                       bool anchors = false);
std::string EscapeHtml(const std::string& text);
// The link target of one piece of prose (a name, "Unit.Name", "Class.Member"
// or "Unit.pas"), or the empty text.
std::string PieceTarget(const RenderContext& ctx, const std::string& piece);
// A chunk of text as HTML: escaped, tabs as spaces, names of documented
// items linked; ProseLine trims it into one output line of prose.
std::string LinkedText(const RenderContext& ctx, const std::string& chunk);
std::string ProseLine(const RenderContext& ctx, const std::string& chunk);
// How a page theme writes the inline nodes of plain text: the text escaped
// and its names linked, a text escaped, a link round some HTML (none for
// an empty target), and the elements of bold and italic text.
struct InlineStyle {
  std::string (*text)(const RenderContext& ctx, const std::string& text);
  std::string (*escape)(const std::string& text);
  std::string (*link)(const std::string& target, const std::string& html);
  const char* bold;
  const char* italic;
};
// The inline nodes (text, code, bold, italic, line breaks, links) as HTML.
std::string InlineHtml(const RenderContext& ctx, const Markup& nodes, const InlineStyle& style);
// A block of plain text (a paragraph, a list, a parameters table, the
// result, the exceptions, see-also links, a deprecation mark) as HTML lines.
// `first`: it opens its description (a paragraph after another opens with
// "<p>").
void WritePlainBlock(RenderContext& ctx, TTextList& out, const MarkupNode& node, bool first);
bool IsIdentifier(const std::string& text);
// Reads the next word of text from the 0-based cursor and advances it.
std::string NextWord(const std::string& text, size_t& cursor);
std::string ExpandMacros(const RenderContext& ctx, std::string& rest, TTextList& out);
void WriteRawLine(const RenderContext& ctx, TTextList& out, const std::string& text);
void WriteTopicTable(const RenderContext& ctx, TTextList& out, const std::string& topic);
void WriteSamplePage(RenderContext& ctx, const std::string& file_name, const std::string& title,
                     const Markup& content);

}  // namespace scrivane
