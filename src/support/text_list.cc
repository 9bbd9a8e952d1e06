/*
 * Stores texts as separate strings and converts between them and whole files. NextLine finds the
 * line ends; SplitLines loops over it, and AssignText, AppendList and LoadLines build on that.
 * JoinedText goes the other way and supplies what SaveLines writes.
 */
#include "support/text_list.h"

#include "support/platform.h"

namespace scrivane {

namespace {
// ItemText returns a reference, so its out-of-range answer needs an object that outlives the call.
const std::string kEmpty;
}

int TTextList::Append(std::string_view text) {
  items.emplace_back(text);
  return Count() - 1;
}

void TTextList::InsertAt(int index, std::string_view text) {
  items.insert(items.begin() + index, std::string(text));
}

const std::string& TTextList::ItemText(int index) const {
  if (index < 0 || index >= Count()) return kEmpty;
  return items[static_cast<size_t>(index)];
}

void TTextList::ReplaceAt(int index, std::string_view text) {
  items[static_cast<size_t>(index)] = std::string(text);
}

void TTextList::DeleteAt(int index) {
  items.erase(items.begin() + index);
}

int TTextList::FindExact(std::string_view text) const {
  // An empty text is never found, even when the list holds an empty item.
  if (text.empty()) return -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  return -1;
}

std::string TTextList::JoinedText() const {
  size_t total = 0;
  // The 2 is for the CR LF added to each item.
  for (const std::string& s : items) total += s.size() + 2;
  std::string out;
  out.reserve(total);
  for (const std::string& s : items) {
    out += s;
    out += "\r\n";
  }
  return out;
}

bool NextLine(std::string_view text, size_t& start, std::string_view& line) {
  size_t n = text.size();
  if (start >= n) return false;
  size_t i = start;
  while (i < n && text[i] != '\r' && text[i] != '\n') ++i;
  line = text.substr(start, i - start);
  // CR LF is consumed as a pair; otherwise "a\r\nb" would give an empty line between "a" and "b".
  if (i < n && text[i] == '\r') {
    ++i;
    if (i < n && text[i] == '\n') ++i;
  } else if (i < n) {
    ++i;  // lone LF
  }
  start = i;
  return true;
}

void SplitLines(std::string_view text, std::vector<std::string>& lines) {
  size_t start = 0;
  std::string_view line;
  while (NextLine(text, start, line)) lines.emplace_back(line);
}

void TTextList::AssignText(std::string_view text, bool append) {
  if (!append) items.clear();
  SplitLines(text, items);
}

// Going through the joined text splits an item that itself contains line ends into several, and
// lets a list be appended to itself.
void TTextList::AppendList(const TTextList& other) {
  AssignText(other.JoinedText(), true);
}

bool TTextList::LoadLines(const std::string& path, platform::FileRead* read) {
  std::string content;
  // On failure the items stay as they were.
  if (!platform::ReadRegularFile(path, content, platform::Links::Follow, read)) return false;
  AssignText(content, false);
  return true;
}

bool TTextList::SaveLines(const std::string& path, std::string* reason) const {
  std::string why;
  bool saved = platform::ReplaceWholeFile(path, JoinedText(), false, why);
  if (!saved && reason) *reason = why;
  return saved;
}

}  // namespace scrivane
