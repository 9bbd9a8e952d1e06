/*
 * Keeps a text list of generated pages in a result folder and uses it to delete the pages a later
 * run no longer makes. Reading tells lines apart by their prefixes and drops names that fail the
 * page check; writing emits the same prefixes, so the two sides must change together. Removal and
 * merging walk two sorted lists side by side, which is why reading hands its pages on sorted and
 * without repeats. No state stays here between calls.
 */
#include "shell/page_manifest.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "output/page_output.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"
#include "support/text_list.h"

namespace scrivane {

namespace {

// Reading passes over this line because it starts with "#" and matches none of the prefixes below;
// a new wording must keep both properties.
constexpr std::string_view kHeading =
    "# The pages Scrivane wrote into this folder; its next run removes those it no longer "
    "writes.";
constexpr std::string_view kCoverageLine = "# described ";
constexpr std::string_view kProgramLine = "# program ";
constexpr std::string_view kSetLine = "# set ";

// A page, or a file that pages of a theme share (scrivane.css,
// scrivane-search.js): the files a run writes and a later one may remove.
bool IsPageName(const std::string& name) {
  std::string ext = LowerText(FileExtPart(name));
  if (!IsResultFileName(name)) return false;
  if (ext == ".htm" || ext == ".html") return true;
  // "site.css" fails here, so a list naming it cannot get that file removed.
  return (ext == ".css" || ext == ".js") && LowerText(name).starts_with("scrivane");
}

std::string ManifestPath(const std::string& folder) {
  return folder + std::string(kManifestFileName);
}

// "# described D of L".
std::optional<TCoverage> CoverageFrom(const std::string& line) {
  // For "# described 12 of 40" the rest is "12 of 40"; the cuts take "12" and "of" and leave "40".
  std::string rest = line.substr(kCoverageLine.size());
  std::string described = CutToken(rest, " ");
  if (CutToken(rest, " ") != "of") return std::nullopt;
  int32_t d = 0, l = 0;
  auto digits = [](const std::string& t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  };
  // A sign or a trailing word voids the line, and so does "40 of 12", where more is described than
  // listed.
  if (!digits(described) || !digits(rest) || !TextToIntInRange(described, d) ||
      !TextToIntInRange(rest, l) || d > l)
    return std::nullopt;
  TCoverage coverage;
  coverage.Described = d;
  coverage.Listed = l;
  return coverage;
}

}  // namespace

PageManifest ReadPageManifest(const std::string& folder) {
  PageManifest manifest;
  std::string bytes;
  if (!platform::ReadRegularFile(ManifestPath(folder), bytes, platform::Links::Refuse))
    return manifest;
  std::vector<std::string> lines;
  SplitLines(bytes, lines);
  for (const std::string& line : lines) {
    if (line.starts_with(kCoverageLine)) {
      // The last such line wins: a malformed one clears the coverage an earlier one gave.
      manifest.Coverage = CoverageFrom(line);
    } else if (line.starts_with(kProgramLine)) {
      manifest.Program = line.substr(kProgramLine.size());
    } else if (line.starts_with(kSetLine)) {
      // "# set KEY PAGE PAGE ...".
      std::string rest = line.substr(kSetLine.size());
      std::string key = CutToken(rest, " ");
      std::vector<std::string> pages;
      // One bad name drops the whole set, since a shortened set would pass for a complete one. A
      // key without pages gives an empty set.
      bool sound = !key.empty();
      while (sound && !rest.empty()) {
        std::string page = CutToken(rest, " ");
        sound = IsPageName(page);
        pages.push_back(std::move(page));
      }
      if (sound) manifest.Sets[key] = std::move(pages);
    } else if (!line.starts_with("#") && IsPageName(line)) {
      manifest.Pages.push_back(line);
    }
  }
  // The order on the disk is not relied on, and unique only drops neighbouring repeats, so the
  // sort comes first.
  std::sort(manifest.Pages.begin(), manifest.Pages.end());
  manifest.Pages.erase(std::unique(manifest.Pages.begin(), manifest.Pages.end()),
                       manifest.Pages.end());
  return manifest;
}

bool WritePageManifest(const std::string& folder, const PageManifest& manifest,
                       std::string& reason) {
  TTextList lines;
  lines.Append(kHeading);
  if (manifest.Coverage)
    lines.Append(std::string(kCoverageLine) + IntToText(manifest.Coverage->Described) + " of " +
                 IntToText(manifest.Coverage->Listed));
  // Without this line the program reads back empty, and RunFromWindow then keeps no set of the
  // last run.
  if (!manifest.Program.empty()) lines.Append(std::string(kProgramLine) + manifest.Program);
  // The sets in the order of their keys, so that the same help gives the
  // same file.
  std::vector<const std::pair<const std::string, std::vector<std::string>>*> sets;
  // Pointers spare copying the page lists; they stay valid because the map is not changed
  // meanwhile.
  for (const auto& set : manifest.Sets) sets.push_back(&set);
  std::sort(sets.begin(), sets.end(), [](auto* a, auto* b) { return a->first < b->first; });
  for (const auto* set : sets) {
    std::string line = std::string(kSetLine) + set->first;
    for (const std::string& page : set->second) line += " " + page;
    lines.Append(line);
  }
  for (const std::string& page : manifest.Pages) lines.Append(page);
  return platform::ReplaceWholeFile(ManifestPath(folder), lines.JoinedText(), false, reason);
}

std::vector<std::string> RemoveStalePages(const std::string& folder,
                                          const std::vector<std::string>& old_pages,
                                          const std::vector<std::string>& new_pages) {
  std::vector<std::string> stale;
  // Old a, b, c against new a, c, d leaves b. With unsorted input a page still in use could count
  // as stale and be deleted.
  std::set_difference(old_pages.begin(), old_pages.end(), new_pages.begin(), new_pages.end(),
                      std::back_inserter(stale));
  // Where letter case is not told apart, "Sample.htm" and "sample.htm" are
  // one file: a name that differs from a page of the run only so stays.
  std::unordered_set<std::string> kept;
  for (const std::string& page : new_pages) kept.insert(LowerText(page));
  std::vector<std::string> removed;
  for (const std::string& page : stale) {
    // The name is checked again right before deletion, because the old list comes from the caller.
    if (!IsPageName(page) || kept.count(LowerText(page)) != 0) continue;
    std::string path = folder + page;
    if (platform::IsRegularFile(path, platform::Links::Refuse) && platform::RemoveFile(path))
      removed.push_back(page);
  }
  return removed;
}

std::vector<std::string> MergedPages(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b) {
  std::vector<std::string> merged;
  // A name in both lists comes out once, but a repeat within one list would survive, so each must
  // be free of repeats.
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
  return merged;
}

}  // namespace scrivane
