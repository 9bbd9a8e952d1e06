// The key of each unit's page set: a digest of everything its pages are made
// of, so that a set whose key the last run wrote (and whose pages are still
// there) is the same bytes again and need not be rendered. A set's pages
// read the unit's own items, the names, pages, anchors and order of every
// item of the library (links, neighbours), the whole of every class
// (inherited members and their texts reach other units' pages), the topics,
// the class pictures of the result folder and the settings of the pages;
// the key digests all of that, the unit's items exactly.
#pragma once

#include <string>
#include <vector>

#include "model/library.h"
#include "output/page_sink.h"
#include "support/settings.h"

namespace scrivane {

// By the index of the unit in library.Units: its key, 32 hexadecimal
// digits; worked out on `threads` threads.
std::vector<std::string> PageSetKeys(const Settings& settings, const Library& library,
                                     const PageSink& sink, int threads = 1);

}  // namespace scrivane
