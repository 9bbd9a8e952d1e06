// Folder listings: the entries of one folder filtered by masks ("*.pas;^x*")
// and the fixed listing order (folders first, then names without letter case
// in the user's collation, then size, then creation time).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/platform.h"

namespace scrivane {

// Attribute bits of the listing filter. An entry passes when it has every
// bit of the filter, or whenever the filter holds the plain-file bit.
constexpr uint32_t kFolderAttribute = 0x10;
constexpr uint32_t kPlainFileAttribute = 0x80;

using TFolderEntry = platform::FolderEntry;

struct TFolderListing {
  std::string Path;  // ends with the path separator; empty for an empty path
  std::vector<std::string> PositiveMasks;
  std::vector<std::string> NegativeMasks;  // without their "^"
  std::vector<TFolderEntry> Entries;
  // The system's reason when the folder could not be listed; empty otherwise.
  std::string Error;

  int Count() const { return static_cast<int>(Entries.size()); }
  const std::string& EntryName(int index) const { return Entries[static_cast<size_t>(index)].name; }
  bool EntryIsFolder(int index) const { return Entries[static_cast<size_t>(index)].is_folder; }
  bool EntryIsRegular(int index) const { return Entries[static_cast<size_t>(index)].is_regular; }
  const TCalendarTime& EntryLastWrite(int index) const {
    return Entries[static_cast<size_t>(index)].last_write;
  }
};

// The entries of the folder that pass the filter and the masks, in the order
// the file system returns them; "." and ".." are never taken, hidden entries
// are. A folder that cannot be listed gives an empty listing with its Error.
// With `keep_file`, a plain file whose name does not pass is left out too
// (see platform::ListFolder).
std::unique_ptr<TFolderListing> NewFolderListing(
    const std::string& path, std::string_view masks, uint32_t filter = kPlainFileAttribute,
    const std::function<bool(const std::string&)>& keep_file = {});

// Sorts the entries in place through SortByCallbacks.
void SortListing(TFolderListing& listing);

// "*" matches any run of characters (also none), "?" exactly one; other
// characters match themselves, A to Z without letter case.
bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace scrivane
