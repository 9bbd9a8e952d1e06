// Name lookups over the units of a library. The first match in scan order
// wins: units in file-list order and the children of each in order. They
// answer from the library's name indexes, which FreezeLibrary builds first.
#pragma once

#include <string>

#include "model/library.h"

namespace scrivane {

// Builds the indexes from the units as they are now.
void BuildNameIndexes(Library& library);

// The first unit item whose Name equals the text exactly; none otherwise.
const TDocItem* FindUnitItem(const Library& library, const std::string& name);
// The first class item whose Name equals the text exactly.
const TDocItem* FindClassItem(const Library& library, const std::string& name);
// The first child of that item whose Name equals the text exactly (a unit
// through its index, any other item by a scan of its children).
const TDocItem* FindChildItem(const Library& library, const TDocItem* item,
                              const std::string& name);

// The class an ancestor name stands for: FindClassItem of the name, or, for
// a qualified name (Classes.TPersistent) that names no class as a whole,
// of its last part.
const TDocItem* FindAncestorItem(const Library& library, const std::string& ancestor);

// True when a unit's name begins with the text and a dot (the text is a
// leading part of a dotted unit name such as System.SysUtils).
bool IsUnitNamePrefix(const Library& library, const std::string& text);

// The first child named so of the first unit that has one: the unit-level
// declaration a name refers to when no unit is given.
const TDocItem* FindAnyUnitChild(const Library& library, const std::string& name);

}  // namespace scrivane
