// The description formatter: turns the lines of a documentation comment into
// HTML lines, with code samples, raw lines, macros, sample pages, topic
// tables, escaping and links.
#pragma once

#include <string>

#include "render/context.h"
#include "support/text_list.h"

namespace scrivane {

void FormatDescription(RenderContext& ctx, TTextList& out, const TTextList& lines);
std::string EscapeHtml(const std::string& text);
bool IsIdentifier(const std::string& text);
// Reads the next word of text from the 0-based cursor and advances it.
std::string NextWord(const std::string& text, size_t& cursor);
std::string ExpandMacros(const RenderContext& ctx, std::string& rest, TTextList& out);
void WriteRawLine(const RenderContext& ctx, TTextList& out, const std::string& text);
void WriteTopicTable(TTextList& out, const std::string& topic);
std::string SampleFileName(const std::string& title);
void WriteSamplePage(RenderContext& ctx, const std::string& file_name, const std::string& title,
                     const TTextList& lines);

// A macro name: a digit or an upper-case letter A to Z.
bool IsMacroName(char c);
// The 0-based index of the first non-blank character of a comment line (the
// character that decides how the line is written), or its length.
size_t FirstNonBlank(const std::string& line);
// Appends to run the text after the "!" of every line from index `first` on
// whose first non-blank character is "!"; returns the index of the first
// line that is not one of them (or the count).
int TakeBangRun(const TTextList& lines, int first, TTextList& run);

}  // namespace scrivane
