// TTextList: the ordered list of texts that holds every source file, every
// page under construction and the file list. It loads files as lines (split
// at CR LF, lone CR and lone LF) and saves them with CR LF after every item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/platform.h"

namespace scrivane {

struct TTextList {
  std::vector<std::string> items;

  int Count() const { return static_cast<int>(items.size()); }
  int Append(std::string_view text);
  void InsertAt(int index, std::string_view text);
  // The empty text for an index out of range.
  const std::string& ItemText(int index) const;
  // Zero-terminated characters of a valid index; valid until the next change.
  const char* ItemChars(int index) const { return items[static_cast<size_t>(index)].c_str(); }
  void ReplaceAt(int index, std::string_view text);
  void DeleteAt(int index);
  void RemoveAll() { items.clear(); }
  int FindExact(std::string_view text) const;
  std::string JoinedText() const;
  // The lines of the text (SplitLines) replace the items, or with `append`
  // follow them. A code 0 is text like any other control character.
  void AssignText(std::string_view text, bool append);
  void AppendList(const TTextList& other);
  // Reads a regular file (or a link to one) as lines; `read`, when given,
  // gets the time of the bytes read, or why the file could not be read.
  bool LoadLines(const std::string& path, platform::FileRead* read = nullptr);
  // Replaces the file in one step (platform::ReplaceWholeFile); `reason`, when
  // given, says why it failed.
  bool SaveLines(const std::string& path, std::string* reason = nullptr) const;
};

// Appends the lines of the text: a line ends at CR LF, at a lone CR and at a
// lone LF; the text after the last line end is a line only when not empty.
// A code 0 is an ordinary character.
void SplitLines(std::string_view text, std::vector<std::string>& lines);
// The line of `text` that begins at `start`, as SplitLines cuts it, with
// `start` moved past its line end; false at the end of the text.
bool NextLine(std::string_view text, size_t& start, std::string_view& line);

}  // namespace scrivane
