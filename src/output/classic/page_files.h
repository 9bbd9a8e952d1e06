// Helpers the page writers share: the kind word of a class item. Every file
// the writers make goes through the rendering context's page sink
// (render/page_sink.h).
#pragma once

#include <string>

#include "model/doc_item.h"
#include "output/page_output.h"

namespace scrivane {

// The first of "class", "object", "interface" found in the lower-case
// declaration text, tried in that order, else "helper" or "record"; the empty
// text when none occurs.
std::string ClassKindWord(const TDocItem* cls);

}  // namespace scrivane
