// Helpers the page writers share: the picture probe beside the pages and
// the kind word of a class item. Where a page file goes and how it is saved
// (ResultFilePath, SaveResultPage) comes from render/page_output.h.
#pragma once

#include <string>

#include "model/doc_item.h"
#include "render/page_output.h"

namespace scrivane {

// True when ResultPath + file_name is an existing file (not a folder).
bool ResultFileExists(const std::string& file_name);

// The first of "class", "object", "interface" found in the lower-case
// declaration text, tried in that order, else "helper" or "record"; the empty
// text when none occurs.
std::string ClassKindWord(const TDocItem* cls);

}  // namespace scrivane
