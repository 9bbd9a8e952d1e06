// The description writer: turns a description tree into HTML lines, with
// code samples, raw lines, macros, sample pages, topic tables, escaping and
// links; FormatDescription parses lines and writes them so.
#pragma once

#include <string>

#include "markup/markup.h"
#include "output/classic/context.h"
#include "support/text_list.h"

namespace scrivane {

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
