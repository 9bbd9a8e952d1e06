// The names of a library's sample pages, given out in the order the pages of
// the site name them: for each unit, its unit page (the unit's description,
// then each declaration's description, with the member table and tasks of
// a record), then the page sets of its classes (the declaration, the
// description, the member sections with the inherited ones, the tasks). A
// sample page is named when it is first met; the same title and lines met
// again have the same name.
#pragma once

#include "model/library.h"
#include "model/page_names.h"

namespace scrivane {

// The texts must be parsed and the unit and class pages named already.
// `on_names`: the class pages list the methods and fields named "On...".
void NameSamplePages(Library& library, PageNameRegistry& names, bool on_names);

}  // namespace scrivane
