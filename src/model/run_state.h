// The state of one generation run: the unit items (owning their trees), the
// glossary, the topic anchors, the class tree, what reading the sources saw
// and the Cancelled flag. One
// instance, reachable through Run(); ResetRun() releases the run's data.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/doc_item.h"
#include "model/glossary_group.h"
#include "pascal/includes.h"
#include "support/named_node.h"

namespace scrivane {

// What the reading phase saw of one file-list entry.
struct TSourceRead {
  bool Read = false;        // false: the file could not be read
  TCalendarTime LastWrite;  // of the text that was read
};

struct RunState {
  std::vector<std::unique_ptr<TDocItem>> UnitItems;
  // Glossary entries grouped by lower-case name; the map orders the groups
  // byte by byte, each group keeps the order its insertions gave.
  std::map<std::string, TGlossaryGroup> Glossary;
  std::vector<std::unique_ptr<TGlossaryEntry>> TopicAnchors;
  std::unique_ptr<TNamedNode> ClassTreeRoot;
  bool Cancelled = false;
  // Every include file read for the units (full path) with the time it had
  // when it was first read; recorded with the run so that a change starts
  // the next one.
  std::map<std::string, TCalendarTime> IncludedFiles;
  // Include files not found, each name once (keyed in lower case) in the
  // order first missed: the name as first written, the file that first
  // included it and how often it was missed; told once the units are read.
  struct MissingInclude {
    std::string Name;
    std::string FirstIncluding;
    int Count = 0;
  };
  std::vector<MissingInclude> MissingIncludes;
  std::map<std::string, size_t> MissingIncludeIndex;
  // By file-list index: what reading each entry saw; none for an entry not
  // read (yet). The configuration save records these times, so that a unit
  // changed after it was read counts as changed at the next start.
  std::vector<std::optional<TSourceRead>> SourceReads;
  // Bumped by anything that changes UnitItems or the children of a unit, so
  // that the name indexes of the lookups are rebuilt before their next use.
  // Atomic: units read on several threads add their items at once.
  std::atomic<unsigned long> ItemsVersion{0};
};

RunState& Run();
// Releases the unit items (last to first), the glossary and the topic
// anchors, and the class tree; keeps Cancelled.
void ReleaseRunData();
// For tests: everything back to the start state, Cancelled included.
void ResetRun();

}  // namespace scrivane
