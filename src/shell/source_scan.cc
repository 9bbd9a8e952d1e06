#include "shell/source_scan.h"

#include <filesystem>
#include <unordered_set>

#include "pascal/source_unit.h"
#include "shell/config.h"
#include "shell/date_text.h"
#include "shell/program_state.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"
#include "support/warnings.h"

namespace scrivane {

namespace {

// A symbolic link to a folder is not followed: it could lead back into a
// folder that is being scanned (an endless descent) or reach one folder along
// many paths. Linked unit files are listed like any file.
bool IsLinkedFolder(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error));
}

// Only a regular file (or a link to one) is read as a unit: a FIFO would
// hold the run up, and a device or a dangling link holds no unit.
bool IsRegularEntry(const TFolderListing& listing, int index) {
  if (listing.EntryIsRegular(index)) return true;
  ShowWarning(listing.Path + listing.EntryName(index) +
              " is not a regular file; it is not read as a unit.");
  return false;
}

// The only plain files a scan looks at: the result folder is often the
// source folder, with thousands of pages beside the units.
bool IsUnitFileName(const std::string& name) {
  return IsUnitFileExtension(FileExtPart(name));
}

void WarnWhenUnlisted(const TFolderListing& listing) {
  if (!listing.Error.empty())
    ShowWarning("Cannot list the folder " + listing.Path + ": " + listing.Error +
                "; its units are left out.");
}

// An include file recorded by the last run changed or is gone: its Include
// key holds its path and the time it had when it was read.
bool IncludeFileChanged(TConfigFile& file) {
  int count = file.ConfigCount("IncludeCount", "Include");
  for (int j = 1; j <= count; ++j) {
    std::string value = file.ConfigText("Include" + IntToText(j), "");
    size_t comma = value.rfind(',');
    if (comma == std::string::npos) return true;
    TCalendarTime t;
    if (!LastWriteTime(IncludeFilePath(value.substr(0, comma)), t)) return true;
    if (DateText(t) != value.substr(comma + 1)) return true;
  }
  return false;
}

}  // namespace

void ScanSourceFolder(const std::string& prefix, TFolderListing& listing) {
  ProgramState& p = Program();
  WarnWhenUnlisted(listing);
  SortListing(listing);
  const std::string separator(1, platform::PathSeparator());
  for (int i = 0; i < listing.Count(); ++i) {
    const std::string& name = listing.EntryName(i);
    if (listing.EntryIsFolder(i)) {
      if (!p.settings.Subfolders) continue;
      std::string folder = listing.Path + name;
      if (IsLinkedFolder(folder)) continue;
      std::unique_ptr<TFolderListing> sub =
          NewFolderListing(folder, kScanMasks, kPlainFileAttribute, IsUnitFileName);
      ScanSourceFolder(prefix + name + separator, *sub);
    } else if (IsUnitFileExtension(FileExtPart(name)) && !IsExistingFolder(listing.Path + name) &&
               IsRegularEntry(listing, i)) {
      // A linked folder is listed as no folder, but it is no unit either.
      p.FileList.push_back(TSourceFile{prefix + name, listing.EntryLastWrite(i), false});
    }
  }
}

void BuildFileList() {
  ProgramState& p = Program();
  p.FileList.clear();
  std::unique_ptr<TFolderListing> listing =
      NewFolderListing(p.settings.SourcePath, kScanMasks, kPlainFileAttribute, IsUnitFileName);
  ScanSourceFolder("", *listing);
}

bool DetectChanges(TConfigFile& file) {
  TFileList& list = Program().FileList;
  // The count as far as the File keys back it: a count that the file does
  // not hold, up to 2^31 - 1, would cost a lookup each.
  int saved_count = file.ConfigCount("FileCount", "File");
  bool by_position = static_cast<int>(list.size()) == saved_count;
  // Searching every File key for every entry costs the product of the two
  // counts; the saved values in lower case give the same answers (the
  // comparison ignores A to Z case only) in one pass over the keys.
  std::unordered_set<std::string> saved_values;
  if (!by_position)
    for (int j = 1; j <= saved_count; ++j)
      saved_values.insert(LowerText(file.ConfigText("File" + IntToText(j), "")));
  bool work_needed = false;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string current = FileEntryText(list[i]);
    bool changed =
        by_position ? !SameTextAscii(file.ConfigText("File" + IntToText(int(i) + 1), ""), current)
                    : saved_values.count(LowerText(current)) == 0;
    if (changed) {
      list[i].Changed = true;
      work_needed = true;
    }
  }
  if (static_cast<int>(list.size()) != saved_count) work_needed = true;
  auto mark_all = [&list] {
    for (TSourceFile& entry : list) entry.Changed = true;
  };
  if (!work_needed && IncludeFileChanged(file)) {
    work_needed = true;
    mark_all();
  }
  if (!work_needed) {
    TCalendarTime t;
    if (LastWriteTime(Program().ProgramFile, t)) {
      t.Millisecond = 0;
      TCalendarTime saved = ParseDateText(file.ConfigText("FolianthVersion", ""));
      if (CompareDateTimes(saved, t) != 0) {
        work_needed = true;
        mark_all();
      }
    }
  }
  return work_needed;
}

std::string FileEntryText(const TSourceFile& entry) {
  return entry.Path + "," + DateText(entry.Time);
}

}  // namespace scrivane
