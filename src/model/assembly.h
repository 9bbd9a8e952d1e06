// Model assembly: which files and declarations enter the help and the unit
// items built from them, each declaration with the comment that the comment
// rule gives it. Reading one unit touches nothing shared, so units can be
// read on several threads; they join the library one by one, in file-list
// order, which gives the library a reading on one thread gives.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/description_files.h"
#include "model/doc_item.h"
#include "model/library.h"
#include "pascal/includes.h"
#include "pascal/source_unit.h"
#include "support/calendar_time.h"
#include "support/file_list.h"
#include "support/settings.h"
#include "support/source_reader.h"

namespace scrivane {

// What the reading saw of one file-list entry.
struct TSourceRead {
  bool Read = false;        // false: the file could not be read
  TCalendarTime LastWrite;  // of the text that was read
};

// What reading the sources saw, which the configuration records so that a
// change starts the next run: by file-list index what reading each entry
// saw (none for an entry not read), every include file read (full path)
// with the time it had when it was first read, and so every description
// file and example file read.
struct TReadRecord {
  std::vector<std::optional<TSourceRead>> SourceReads;
  std::map<std::string, TCalendarTime> IncludedFiles;
  std::map<std::string, TCalendarTime> DescriptionFilesRead;
};

// What reading one file-list entry gives before it joins the library: its
// unit item (none when the file is no documented unit) with the topic
// anchors of its items, the include files it read, the warnings to tell, and
// what the reading saw of the file.
struct TUnitRead {
  std::unique_ptr<TDocItem> UnitItem;
  TTopicAnchors TopicAnchors;
  std::map<std::string, TCalendarTime> IncludedFiles;
  std::vector<TMissingInclude> MissingIncludes;
  std::vector<std::string> Warnings;
  std::optional<TSourceRead> Source;
  // The tags its comments hold that mean nothing here ("@foo", "<foo>").
  std::set<std::string> UnknownTags;
};

// Reads the unit at the path (relative to settings.SourcePath) through the
// reader, with the description files of the run (when given), which it
// only looks up.
TUnitRead ReadUnitItems(const std::string& relative_path, const Settings& settings,
                        const SourceReader& reader, const DescriptionFiles* descriptions = nullptr);
// The same on a unit already loaded (not parsed yet), with the relative
// path its file name is checked against.
void ReadUnitItemsOf(TSourceUnit& unit, const std::string& relative_path, const Settings& settings,
                     const SourceReader& reader, TUnitRead& read,
                     const DescriptionFiles* descriptions = nullptr);
// Whether the unit opens with a classic unit comment: a documentation
// comment after its header that is no pasdoc "{**" comment. A library where
// no unit does is not written for the classic rules.
bool HasClassicUnitComment(const std::string& relative_path, const Settings& settings,
                           const SourceReader& reader);

// Joins the library: appends the topic anchors and the unit item, records
// the include files and (for an index of the file list; -1 for none) what
// reading saw. The warnings stay in `read` for the caller to tell.
void AddUnitRead(Library& library, TReadRecord& record, int index, TUnitRead& read);

}  // namespace scrivane
