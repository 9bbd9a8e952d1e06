// The fixed browser script of the index page: unit and class view switches,
// folding of the class tree, and keeping the chosen views between visits.
#pragma once

#include "support/text_list.h"

namespace scrivane {

// Appends the script's lines, from "<script ...>" to "</script>".
void AppendIndexScript(TTextList& out);

}  // namespace scrivane
