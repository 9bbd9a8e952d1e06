// Helpers the page writers share: where a page file goes in the result
// folder (never outside it, whatever the source names hold), the picture
// probe beside the pages, and the kind word of a class item.
#pragma once

#include <string>

#include "model/doc_item.h"
#include "support/text_list.h"

namespace scrivane {

// ResultPath + file_name, or the empty text when the name could leave the
// result folder (it holds a path separator, a drive colon, "..", a control
// character) or is empty. Names made from Pascal identifiers always pass.
std::string ResultFilePath(const std::string& file_name);
// True when ResultPath + file_name is an existing file (not a folder).
bool ResultFileExists(const std::string& file_name);
// Saves the page as ResultPath + file_name through SavePageIfChanged; a
// name refused by ResultFilePath writes nothing.
void SaveResultPage(const TTextList& page, const std::string& file_name);

// The first of "class", "object", "interface" found in the lower-case
// declaration text, tried in that order, else "helper" or "record"; the empty
// text when none occurs.
std::string ClassKindWord(const TDocItem* cls);

}  // namespace scrivane
