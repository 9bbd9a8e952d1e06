// Model assembly: which files and declarations enter the help, the unit
// items built from them, the unit dependency order and the class tree.
#pragma once

#include <functional>
#include <string>

#include "model/doc_item.h"
#include "pascal/source_unit.h"

namespace scrivane {

// Reads the file-list entry and appends at most one unit item to UnitItems.
void BuildUnitItems(int index);
// The same on a unit already loaded (not parsed yet), with the relative
// path its file name is checked against.
void BuildUnitItemsOf(TSourceUnit& unit, const std::string& relative_path);
// Links the unit items through Prev and Next in dependency order; calls
// on_chosen (when given) with each unit at the moment it is chosen.
void OrderUnits(const std::function<void(TDocItem*)>& on_chosen = nullptr);
// Builds ClassTreeRoot and links the class items through Prev and Next.
// Classes on an ancestor cycle (and their descendants) cannot be placed;
// they stay out of the tree and the chain.
void BuildClassTree();

}  // namespace scrivane
