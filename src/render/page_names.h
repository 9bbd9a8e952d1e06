// The page names of one run: every page file of the site is given out once.
// Built after the model is assembled, the registry gives a page whose name
// another page has already (the same class name in two units, a class named
// Index or Top_TFoo, a name that differs from another only in letter case,
// a device name on Windows) a name of its own: the name with "-2" (or the
// next free number) before its extension. PageName asks it first, so every
// link follows; sample pages take their names from it as they are written.
// One line on standard error tells that unit or class pages were renamed
// (nothing is lost: every link follows). It works on the final names that
// PageName gives, whatever characters those hold.
#pragma once

#include <string>

#include "model/doc_item.h"
#include "support/text_list.h"

namespace scrivane {

// Registers the pages of every unit item and its class items, in the order
// the run writes them, after the fixed names index.htm and bat.htm: the
// first page of a name keeps it.
void BuildPageNames();
// Forgets everything; PageName then gives every item its own name again.
void ClearPageNames();

// The name given to a unit or class item in place of its own; none when the
// item keeps its own name (or no registry is built).
const std::string* RenamedPage(const TDocItem* item);

// The file name of a sample page whose own name is `name`: the same name for
// the same title and lines, a name of its own for another sample page or
// when a page has the name already. Without a registry, `name` itself.
std::string SamplePageName(const std::string& name, const std::string& title,
                           const TTextList& lines);

}  // namespace scrivane
