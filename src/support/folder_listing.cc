/*
 * Reads one folder through platform::ListFolder, keeps the entries that pass an attribute filter
 * and name masks, and can put them in a fixed order. NewFolderListing splits the mask text into
 * the listing's two mask lists before it reads the folder, because PassesMasks takes them from
 * there. Sorting is a separate step: until SortListing runs, the entries stay in the order they
 * were read.
 */
#include "support/folder_listing.h"

#include "support/files.h"
#include "support/sort.h"
#include "support/text.h"

namespace scrivane {

// Greedy matching that returns to the last "*" on a mismatch; it takes time
// proportional to the product of the lengths at worst, never exponential.
bool MatchesMask(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (m < mask.size() && (mask[m] == '?' || LowerChar(mask[m]) == LowerChar(name[n]))) {
      ++m;
      ++n;
    } else if (star != std::string_view::npos) {
      // The last star takes one more character and matching restarts behind it. For "abcbd" and
      // "a*bd" the first b matches, c fails against d, and the retries from c and then from the
      // second b reach the end.
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

namespace {

bool PassesFilter(const TFolderEntry& entry, uint32_t filter) {
  // The plain-file bit lets folders through too, while a filter of 0x10 keeps folders only and 0
  // keeps everything.
  if (filter & kPlainFileAttribute) return true;
  uint32_t attributes = entry.is_folder ? kFolderAttribute : kPlainFileAttribute;
  return (attributes & filter) == filter;
}

bool PassesMasks(const TFolderListing& listing, const std::string& name) {
  // Negative masks win over positive ones: "*.pas;^x*" drops x1.pas although "*.pas" matches it.
  for (const std::string& mask : listing.NegativeMasks)
    if (MatchesMask(name, mask)) return false;
  if (listing.PositiveMasks.empty()) return true;
  for (const std::string& mask : listing.PositiveMasks)
    if (MatchesMask(name, mask)) return true;
  return false;
}

int CompareEntries(const TFolderEntry& a, const TFolderEntry& b) {
  if (a.is_folder != b.is_folder) return a.is_folder ? -1 : 1;
  int c = platform::CompareNamesNoCase(a.name, b.name);
  if (c != 0) return c;
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  return CompareDateTimes(a.creation, b.creation);
}

}  // namespace

std::unique_ptr<TFolderListing> NewFolderListing(
    const std::string& path, std::string_view masks, uint32_t filter,
    const std::function<bool(const std::string&)>& keep_file) {
  auto listing = std::make_unique<TFolderListing>();
  if (path.empty()) return listing;
  listing->Path = EnsureTrailingChar(path, platform::PathSeparator());

  std::string rest(masks);
  while (!rest.empty()) {
    std::string mask = TrimText(CutToken(rest, ";"));
    if (mask.empty()) continue;
    if (mask[0] == '^') {
      listing->NegativeMasks.push_back(mask.substr(1));
    } else {
      listing->PositiveMasks.push_back(mask);
    }
  }

  std::vector<TFolderEntry> found;
  // On failure the caller still gets a listing, never null, with Path and the masks set.
  if (!platform::ListFolder(listing->Path, found, &listing->Error, keep_file)) return listing;
  for (TFolderEntry& entry : found) {
    if (entry.name == "." || entry.name == "..") continue;
    if (!PassesFilter(entry, filter) || !PassesMasks(*listing, entry.name)) continue;
    listing->Entries.push_back(std::move(entry));
  }
  return listing;
}

void SortListing(TFolderListing& listing) {
  std::vector<TFolderEntry>& entries = listing.Entries;
  // The callbacks get positions, not entries, so each comparison must read what earlier swaps left
  // there.
  SortByCallbacks(
      listing.Count(),
      [&](int i, int j) {
        return CompareEntries(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(j)]);
      },
      [&](int i, int j) {
        std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(j)]);
      });
}

}  // namespace scrivane
