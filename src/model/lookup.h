// Name lookups over the run's unit items. The first match in scan order
// wins: units in UnitItems order and the children of each in order. The
// lookups keep name indexes that are rebuilt after Run().ItemsVersion
// changes; once the model is frozen (FreezeLookups, after the unit order and
// the class tree), the indexes are final and lookups only read them, so that
// pages can be rendered on several threads.
#pragma once

#include <string>

#include "model/doc_item.h"

namespace scrivane {

// Builds every index from the unit items as they are now and keeps it until
// the run's data is released (ReleaseRunData, ResetRun).
void FreezeLookups();
// Whether the indexes are frozen.
bool LookupsFrozen();

// The first unit item whose Name equals the text exactly; none otherwise.
TDocItem* FindUnitItem(const std::string& name);
// The first class item (kind 1) whose Name equals the text exactly.
TDocItem* FindClassItem(const std::string& name);
// The first child of that unit item whose Name equals the text exactly.
TDocItem* FindChildItem(const TDocItem* unit, const std::string& name);

// The class an ancestor name stands for: FindClassItem of the name, or, for
// a qualified name (Classes.TPersistent) that names no class as a whole,
// of its last part.
TDocItem* FindAncestorItem(const std::string& ancestor);

// True when a unit's name begins with the text and a dot (the text is a
// leading part of a dotted unit name such as System.SysUtils).
bool IsUnitNamePrefix(const std::string& text);

// The first child named so of the first unit (in UnitItems order) that has
// one: the unit-level declaration a name refers to when no unit is given.
TDocItem* FindAnyUnitChild(const std::string& name);

}  // namespace scrivane
