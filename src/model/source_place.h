// Where a declaration stands in the sources: the position of its name in
// the unit's text (include files read in place), the file and line of that
// name, and the condition under which it exists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/conditions.h"
#include "model/doc_item.h"
#include "pascal/source_unit.h"

namespace scrivane {

// The position of the declaration's name: the first token from `start`
// (and before `end`, when that lies after it) that spells the name, or for
// a qualified name its last part (a unit's name: its first part); the
// first token from `start` when none does, as for an operator, whose
// keyword the declaration starts with.
TSourcePos NamePosition(TSourceUnit& unit, const TSourcePos& start, const TSourcePos& end,
                        const std::string& name, bool unit_name = false);

// The files the lines of a unit come from, once its includes are read in
// place (TSourceUnit::OriginFiles): the unit's own file first, then each
// include file; every item of the unit shares them.
struct SourcePlaces {
  std::vector<std::shared_ptr<const std::string>> files;
};
SourcePlaces PlacesOf(const TSourceUnit& unit);

// Sets the item's File, Line and Condition (none without `conditions`)
// from the position of its name, read from `start`.
void PlaceDeclaration(TDocItem* item, TSourceUnit& unit, const SourcePlaces& places,
                      const TConditions* conditions, const TSourcePos& start,
                      const TSourcePos& end);

// The file the pages name for the item: its unit's as the pages name the
// unit (its name and extension), an include file by its file name.
std::string ShownFile(const TDocItem* item);

}  // namespace scrivane
