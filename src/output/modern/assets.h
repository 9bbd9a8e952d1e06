// The files every modern page names (the style sheet and the script),
// built into the program from assets/modern.
#pragma once

#include <cstddef>
#include <span>

namespace scrivane {

struct ModernAsset {
  const char* Name;  // file name in the result folder, e.g. "scrivane.css"
  const unsigned char* Bytes;
  size_t Size;
};

// Every built-in file, ordered by file name.
std::span<const ModernAsset> ModernAssets();

}  // namespace scrivane
