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
bool IsIdentifier(const std::string& text);
// Reads the next word of text from the 0-based cursor and advances it.
std::string NextWord(const std::string& text, size_t& cursor);
std::string ExpandMacros(const RenderContext& ctx, std::string& rest, TTextList& out);
void WriteRawLine(const RenderContext& ctx, TTextList& out, const std::string& text);
void WriteTopicTable(const RenderContext& ctx, TTextList& out, const std::string& topic);
void WriteSamplePage(RenderContext& ctx, const std::string& file_name, const std::string& title,
                     const Markup& content);

}  // namespace scrivane
