// Source discovery and change detection: lists the Pascal units below the
// source directory into FileList and compares that list with the one the
// last completed run recorded in [Source].
#pragma once

#include <string>
#include <string_view>

#include "support/config_file.h"
#include "support/folder_listing.h"

namespace scrivane {

// The masks and filter of every listing of the scan.
inline constexpr std::string_view kScanMasks = "*.*;*";

// Adds the units of one sorted listing to FileList, each as " " + prefix +
// name + "," + DateText(last-write time); with Subfolders set, each subfolder
// is listed and scanned first (depth first), so its units come before the
// folder's own. Sorts the listing. FileList must exist. A folder that could
// not be listed, and a unit name on anything but a regular file (or a link to
// one), are told on standard error and passed over.
void ScanSourceFolder(const std::string& prefix, TFolderListing& listing);

// Creates FileList and fills it from SourcePath.
void BuildFileList();

// Marks changed entries of FileList with "*" by comparing them with the File
// keys of the file's current section (by position when the counts agree, by
// search otherwise), then compares the program file's time with
// "FolianthVersion" when nothing else changed. True when work is needed.
bool DetectChanges(TConfigFile& file);

}  // namespace scrivane
