// The unit parser: the unit name, the interface uses list and one
// declaration entry per type, constant, variable, threadvar and routine of
// the interface section.
#pragma once

#include <string>

#include "pascal/source_unit.h"

namespace scrivane {

void ParseUnit(TSourceUnit& unit);
// Reads a unit name: a name, or a dotted one (System.SysUtils), whose parts
// are joined by "." as the name.
std::string ReadUnitName(TSourceUnit& unit, TSourcePos& pos);
// Reads the ";" that ends a unit header, after the hint directives that may
// stand before it (unit X deprecated 'use Y';); false when it is missing.
bool ReadHeaderEnd(TSourceUnit& unit, TSourcePos& pos);
void ParseUses(TSourceUnit& unit, TTextList& list, TSourcePos& pos);
void ParseTypeSection(TSourceUnit& unit, TSourcePos& pos);
void ParseVarSection(TSourceUnit& unit, TSourcePos& pos, const std::string& keyword);
void ParseRoutine(TSourceUnit& unit, TSourcePos& pos, TSourcePos keyword_pos);
// A property declared at unit level; "property" has just been read.
void ParseUnitProperty(TSourceUnit& unit, TSourcePos& pos);
// A further uses clause (conditional groups may hold one per branch); its
// names are appended to the unit's; "uses" has just been read.
void ParseMoreUses(TSourceUnit& unit, TSourcePos& pos);

}  // namespace scrivane
