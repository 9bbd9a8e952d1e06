// Reading and writing whole files in the tests: the bytes of a file, its
// lines as the program writes them, and a file written with chosen bytes.
// Plain standard-library streams, independent of the program's own files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scrivane::test_support {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// The file split at CR LF, the line end the program writes; the last line
// needs none.
std::vector<std::string> ReadLines(const std::filesystem::path& path);
// Creates or replaces the file with exactly these bytes, making the missing
// folders above it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace scrivane::test_support
