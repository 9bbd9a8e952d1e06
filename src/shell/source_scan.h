// Source discovery and change detection: lists the Pascal units below the
// source directory into FileList, and the description files of the run,
// and compares them with what the last completed run recorded in [Source].
#pragma once

#include <string>
#include <string_view>

#include "support/config_file.h"
#include "support/file_list.h"
#include "support/folder_listing.h"

namespace scrivane {

// The masks and filter of every listing of the scan.
inline constexpr std::string_view kScanMasks = "*.*;*";

// Adds the units of one sorted listing to FileList, each with its path
// (prefix + name) and last-write time; with Subfolders set, each subfolder
// is listed and scanned first (depth first), so its units come before the
// folder's own. Sorts the listing. A folder that could
// not be listed, and a unit name on anything but a regular file (or a link to
// one), are told on standard error and passed over.
void ScanSourceFolder(const std::string& prefix, TFolderListing& listing);

// Fills FileList afresh from SourcePath.
void BuildFileList();

// Settles the description files of the run (settings.DescriptionFiles)
// when the library's comments are read (the settings' ReadComments or the
// command line's), none otherwise: every *.xml file below
// SourcePath (subfolders included, whatever Subfolders says) whose root is
// fpdoc-descriptions, in listing order, then those the DescriptionFiles key
// names, a folder giving its own so; each once. A named file that is
// missing or no description file is told on standard error and passed over.
void BuildDescriptionList(bool read_comments);

// Marks changed entries of FileList by comparing their texts
// (FileEntryText) with the File keys of the file's current section (by
// position when the counts agree, by search otherwise); when none changed,
// every entry counts as changed if an include file or a description file
// the last run read changed or is gone, or a description file is new; then
// compares the program file's time with "FolianthVersion" when nothing else
// changed. True when work is needed.
bool DetectChanges(TConfigFile& file);

// A file-list entry as a File key of [Source] records it: "path,date".
std::string FileEntryText(const TSourceFile& entry);

}  // namespace scrivane
