// The unit parser: the unit name, the interface uses list and one
// declaration entry per type, constant, variable, threadvar and routine of
// the interface section.
#pragma once

#include <string>
#include <vector>

#include "pascal/skippers.h"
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
// A type, const, var, threadvar or resourcestring section whose keyword
// stands at `keyword_pos` (read already), or that a later branch of a group
// goes on with from there; the unit's Sections record it.
void ParseSection(TSourceUnit& unit, TSourcePos& pos, const std::string& keyword,
                  const TSourcePos& keyword_pos);
void ParseTypeSection(TSourceUnit& unit, TSourcePos& pos);
// At unit level, the token at `token_pos` begins no declaration: a later
// branch of a conditional group that continues its group's section is read
// in that section; anything else is read past up to the next declaration,
// with a warning.
void ReadOnAfter(TSourceUnit& unit, TSourcePos& pos, const TSourcePos& token_pos);
// Reads the token at `pos`, which the reader did not expect `where` it
// stands ("at unit level"), and the tokens after it up to where `begins`
// finds the next declaration; the warning names the unit, the line and
// where the reader goes on.
void SkipUnexpected(TSourceUnit& unit, TSourcePos& pos, const std::string& where,
                    bool (*begins)(TSourceUnit&, const TSourcePos&));
// Where a member or a section of a body begins, or the body ends (a type
// declaration of a nested type section too).
bool BeginsNestedDeclaration(TSourceUnit& unit, const TSourcePos& pos);
// One type declaration of a type section (at unit level or inside a body),
// appended to `into`; false at the end of the text, before "implementation"
// (left unread), and where the reading stops at the bound of nesting. Attributes before it are left
// out; a generic type's parameters are read. Inside a body (`place`) "public" after a procedural
// type opens a section and is no directive of the type.
bool ParseTypeDeclaration(TSourceUnit& unit, TSourcePos& pos, std::vector<TDeclaration>& into,
                          HeaderPlace place = HeaderPlace::kUnitLevel);
// Moves the nested types of the structured type at `index` (and theirs)
// into the list right after it, named TOuter.TInner.
void MoveNestedTypes(std::vector<TDeclaration>& list, size_t index);
void ParseVarSection(TSourceUnit& unit, TSourcePos& pos, const std::string& keyword);
void ParseRoutine(TSourceUnit& unit, TSourcePos& pos, TSourcePos keyword_pos);
// "generic function ..." at unit level: "generic" has been read from
// `keyword_pos`; the declaration starts there.
void ParseGenericRoutine(TSourceUnit& unit, TSourcePos& pos, TSourcePos keyword_pos);
// A unit-level operator: "operator" has been read from `keyword_pos`.
void ParseOperator(TSourceUnit& unit, TSourcePos& pos, TSourcePos keyword_pos);
// A property declared at unit level; "property" has just been read.
void ParseUnitProperty(TSourceUnit& unit, TSourcePos& pos);
// A further uses clause (conditional groups may hold one per branch); its
// names are appended to the unit's; "uses" has just been read.
void ParseMoreUses(TSourceUnit& unit, TSourcePos& pos);

}  // namespace scrivane
