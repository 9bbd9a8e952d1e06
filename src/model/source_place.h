// Where a declaration stands in the sources: the position of its name in
// the unit's text (include files read in place), the file and line the
// pages name for it, and the condition under which it exists.
#pragma once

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

// Sets the item's File, Line and Condition (none without `conditions`)
// from the position of its name, read from `start`. The unit's own file is
// named as the pages name the unit (its name and extension), an include
// file by its file name.
void PlaceDeclaration(TDocItem* item, TSourceUnit& unit, const TConditions* conditions,
                      const TSourcePos& start, const TSourcePos& end);

}  // namespace scrivane
