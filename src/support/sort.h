// SortByCallbacks: the program's one sort routine. It orders positions 0 to
// count-1 of any collection through a compare and a swap callback. The order
// it leaves equal items in shows in the pages, so its steps are fixed.
#pragma once

#include <functional>

namespace scrivane {

using SortCompare = std::function<int(int i, int j)>;
using SortSwap = std::function<void(int i, int j)>;

void SortByCallbacks(int count, const SortCompare& compare, const SortSwap& swap);

}  // namespace scrivane
