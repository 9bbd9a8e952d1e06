// Reading back a configuration file that the program wrote: the lines of one
// of its sections and the value of one key in them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scrivane::test_support {

// The lines of the section "[name]" (the header line left out); empty when
// the file has no such section.
std::vector<std::string> ConfigSection(const std::filesystem::path& path, const std::string& name);
// The text after "key=" of the first such line, or "<missing>".
std::string ConfigValue(const std::vector<std::string>& lines, const std::string& key);

}  // namespace scrivane::test_support
