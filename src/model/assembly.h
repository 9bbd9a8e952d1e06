// Model assembly: which files and declarations enter the help, the unit
// items built from them, the unit dependency order and the class tree.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/doc_item.h"
#include "model/run_state.h"
#include "pascal/source_unit.h"

namespace scrivane {

// What reading one file-list entry gives before it joins the run: its unit
// item (none when the file is no documented unit) with the topic anchors of
// its items, the include files it read, the warnings to tell, and what the
// reading saw of the file. Reading touches no state of the run, so units can
// be read on several threads; they join the run one by one, in file-list
// order, which gives the model a single-threaded run gives.
struct TUnitRead {
  std::unique_ptr<TDocItem> UnitItem;
  TTopicAnchors TopicAnchors;
  std::map<std::string, TCalendarTime> IncludedFiles;
  std::vector<TMissingInclude> MissingIncludes;
  std::vector<std::string> Warnings;
  std::optional<TSourceRead> Source;
};

// Reads the file-list entry at that index through the reader.
TUnitRead ReadUnitItems(int index, const SourceReader& reader);
// The same on a unit already loaded (not parsed yet), with the relative
// path its file name is checked against.
void ReadUnitItemsOf(TSourceUnit& unit, const SourceReader& reader,
                     const std::string& relative_path, TUnitRead& read);
// Joins the run: tells the warnings, records the include files read and
// counts those missed, records (for an index of the file list) what reading
// saw, appends the topic anchors and the unit item.
void AddUnitRead(int index, TUnitRead&& read);
// Tells each include file the units read so far missed, once for all of its
// includes, with how many there were, and forgets them.
void TellMissingIncludes();

// Reads the file-list entry and appends at most one unit item to UnitItems.
void BuildUnitItems(int index, const SourceReader& reader);
// The same on a unit already loaded (not parsed yet), with the relative
// path its file name is checked against.
void BuildUnitItemsOf(TSourceUnit& unit, const SourceReader& reader,
                      const std::string& relative_path);
// Links the unit items through Prev and Next in dependency order; calls
// on_chosen (when given) with each unit at the moment it is chosen.
void OrderUnits(const std::function<void(TDocItem*)>& on_chosen = nullptr);
// Builds ClassTreeRoot and links the class items through Prev and Next.
// Classes on an ancestor cycle (and their descendants) cannot be placed;
// they stay out of the tree and the chain.
void BuildClassTree();

}  // namespace scrivane
