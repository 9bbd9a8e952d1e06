// Where the files of a run go in the result folder (never outside it), and
// whether a page there holds the text of a new one already: the rules the
// disk page sink writes by.
#pragma once

#include <string>

#include "support/text_list.h"

namespace scrivane {

// The name may be a file of the result folder: it is not empty and holds no
// path separator, drive colon, ".." or control character. Names made from
// Pascal identifiers always pass.
bool IsResultFileName(const std::string& file_name);
// folder + file_name, or the empty text when the name is no result file name.
std::string ResultFilePath(const std::string& folder, const std::string& file_name);

// The regular file at the path (a link or anything else in its place does
// not count) holds the page's lines, lines holding "<font face=\"Comic" (the
// date of the footers) aside.
bool HoldsPage(const std::string& path, const TTextList& page);

}  // namespace scrivane
