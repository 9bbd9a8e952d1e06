/*
 * Collects one section's lines by switching on at its header and off at the next, then finds a key
 * by exact prefix.
 */
#include "config_section.h"

#include "file_io.h"

namespace scrivane::test_support {

std::vector<std::string> ConfigSection(const std::filesystem::path& path, const std::string& name) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& line : ReadLines(path)) {
    // A repeated header switches collecting on again, so its lines are appended.
    if (!line.empty() && line[0] == '[')
      inside = line == "[" + name + "]";
    else if (inside)
      out.push_back(line);
  }
  return out;
}

std::string ConfigValue(const std::vector<std::string>& lines, const std::string& key) {
  // The "=" in the prefix keeps "File" from matching "FileCount=3".
  for (const std::string& line : lines)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "<missing>";
}

}  // namespace scrivane::test_support
