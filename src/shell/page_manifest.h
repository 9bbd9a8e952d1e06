// The list of pages in a result folder that the program wrote itself
// (".scrivane.pages"), with the coverage of the help they make up. The next
// run removes the pages of this list that it no longer writes (those of a
// unit that is gone, of a class that is gone, a name that moved), and no
// other file: whatever else is in the folder is the user's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/coverage.h"

namespace scrivane {

inline constexpr std::string_view kManifestFileName = ".scrivane.pages";

struct PageManifest {
  std::vector<std::string> Pages;  // sorted, each once
  // Of the help the pages make up; Undescribed stays empty.
  std::optional<TCoverage> Coverage;
  // The program that wrote the pages (the time of its file), and the pages
  // of each unit's set by the key of what they were made of: a later run of
  // the same program keeps a set of the same key as it is.
  std::string Program;
  std::unordered_map<std::string, std::vector<std::string>> Sets;
};

// The list in the folder (ending with the separator); empty when there is
// none or it cannot be read. A line that names no page of the folder itself
// (a path, a name that is no .htm or .html page) is passed over, and so is
// a set that names such a page.
PageManifest ReadPageManifest(const std::string& folder);
// Writes the list in one step; false with the reason.
bool WritePageManifest(const std::string& folder, const PageManifest& manifest,
                       std::string& reason);

// The pages of `old_pages` that `new_pages` does not hold, even in another
// letter case, removed from the folder where they are regular files (a link
// or a folder in a page's place is left); the names of those removed. Both
// lists are sorted.
std::vector<std::string> RemoveStalePages(const std::string& folder,
                                          const std::vector<std::string>& old_pages,
                                          const std::vector<std::string>& new_pages);

// Both lists together, sorted, each name once.
std::vector<std::string> MergedPages(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b);

}  // namespace scrivane
