/*
 * Moves whole files through binary streams, so that CR LF reaches the line splitter untranslated.
 */
#include "file_io.h"

#include <fstream>
#include <iterator>

namespace scrivane::test_support {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  const std::string text = ReadFile(path);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // For "a\r\nb" start goes 0, 3, 6, and passing the size of 4 ends the loop; a final CR LF adds
    // no empty line.
    start = end + 2;
  }
  return lines;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  // A bare file name has an empty parent path, which names no folder to create.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace scrivane::test_support
