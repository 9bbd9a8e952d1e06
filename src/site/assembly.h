// Model assembly: which files and declarations enter the help, the unit
// items built from them, the unit dependency order and the class tree.
#pragma once

#include <functional>

#include "model/doc_item.h"

namespace scrivane {

// Reads the file-list entry and appends at most one unit item to UnitItems.
void BuildUnitItems(int index);
// Links the unit items through Prev and Next in dependency order; calls
// on_chosen (when given) with each unit at the moment it is chosen.
void OrderUnits(const std::function<void(TDocItem*)>& on_chosen = nullptr);
// Builds ClassTreeRoot and links the class items through Prev and Next.
void BuildClassTree();

}  // namespace scrivane
