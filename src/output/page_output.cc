/*
 * Checks names before they are joined to the result folder, and compares a page's lines with a
 * file read from disk to tell whether writing can be spared.
 */
#include "output/page_output.h"

#include "support/platform.h"
#include "support/text.h"

namespace scrivane {

bool IsResultFileName(const std::string& file_name) {
  // Two dots are refused anywhere, so a..b.htm fails too.
  if (file_name.empty() || TextPos(file_name, "..") > 0) return false;
  for (char c : file_name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 32) return false;
  }
  return true;
}

std::string ResultFilePath(const std::string& folder, const std::string& file_name) {
  return IsResultFileName(file_name) ? folder + file_name : std::string();
}

bool HoldsPage(const std::string& path, const TTextList& page) {
  std::string content;
  if (!platform::ReadRegularFile(path, content, platform::Links::Refuse)) return false;
  // Line by line through the bytes read, without a list of their own.
  size_t start = 0;
  std::string_view old;
  for (const std::string& line : page.items) {
    if (!NextLine(content, start, old)) return false;
    if (line != old && TextPos(line, "<font face=\"Comic") <= 0) return false;
  }
  // Lines left over in the file mean that it is longer than the page.
  return !NextLine(content, start, old);
}

}  // namespace scrivane
