#include "shell/source_scan.h"

#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "model/description_files.h"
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

// A file recorded by the last run under keys `prefix`1... changed or is
// gone: each key holds its path and the time it had when it was read. The
// paths recorded are added to `paths` when given.
bool RecordedFileChanged(TConfigFile& file, const std::string& count_key, const std::string& prefix,
                         std::unordered_set<std::string>* paths = nullptr) {
  int count = file.ConfigCount(count_key, prefix);
  for (int j = 1; j <= count; ++j) {
    std::string value = file.ConfigText(prefix + IntToText(j), "");
    size_t comma = value.rfind(',');
    if (comma == std::string::npos) return true;
    std::string path = IncludeFilePath(value.substr(0, comma));
    TCalendarTime t;
    if (!LastWriteTime(path, t)) return true;
    if (DateText(t) != value.substr(comma + 1)) return true;
    if (paths != nullptr) paths->insert(path);
  }
  return false;
}

// A description file the last run read changed or is gone, or the run to
// come has one the last did not read.
bool DescriptionFileChanged(TConfigFile& file) {
  std::unordered_set<std::string> recorded;
  if (RecordedFileChanged(file, "DescriptionCount", "Description", &recorded)) return true;
  for (const std::string& path : Program().settings.DescriptionFiles)
    if (recorded.count(path) == 0) return true;
  return false;
}

bool IsXmlFileName(const std::string& name) {
  return SameTextAscii(FileExtPart(name), ".xml");
}

// The file begins as a description file does; its first bytes tell.
bool IsDescriptionFile(const std::string& path) {
  if (!platform::IsRegularFile(path, platform::Links::Follow)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string head(kDescriptionHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  return StartsDescriptionFile(head);
}

// The description files of a folder and its subfolders (not through linked
// folders), those of each subfolder before the folder's own, as the units
// are listed.
void ScanDescriptionFolder(const std::string& folder, std::vector<std::string>& found) {
  std::unique_ptr<TFolderListing> listing =
      NewFolderListing(folder, kScanMasks, kPlainFileAttribute, IsXmlFileName);
  SortListing(*listing);
  for (int i = 0; i < listing->Count(); ++i) {
    std::string path = listing->Path + listing->EntryName(i);
    if (listing->EntryIsFolder(i)) {
      if (!IsLinkedFolder(path)) ScanDescriptionFolder(path, found);
    } else if (IsXmlFileName(listing->EntryName(i)) && listing->EntryIsRegular(i) &&
               IsDescriptionFile(path)) {
      found.push_back(path);
    }
  }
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

void BuildDescriptionList(bool read_comments) {
  ProgramState& p = Program();
  std::vector<std::string>& files = p.settings.DescriptionFiles;
  files.clear();
  if (!read_comments) return;
  ScanDescriptionFolder(p.settings.SourcePath, files);
  for (const std::string& named : p.DescriptionPaths) {
    if (IsExistingFolder(named)) {
      ScanDescriptionFolder(EnsureTrailingChar(named, platform::PathSeparator()), files);
    } else if (!IsExistingFile(named)) {
      ShowWarning("The description file " + named + " named in DescriptionFiles is not there.");
    } else if (!IsDescriptionFile(named)) {
      ShowWarning("The file " + named + " named in DescriptionFiles is no description file (" +
                  "its root is not fpdoc-descriptions); it is not read.");
    } else {
      files.push_back(named);
    }
  }
  // Each file once, where it is first found.
  std::unordered_set<std::string> seen;
  std::erase_if(files, [&seen](const std::string& path) { return !seen.insert(path).second; });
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
  if (!work_needed &&
      (RecordedFileChanged(file, "IncludeCount", "Include") || DescriptionFileChanged(file))) {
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
