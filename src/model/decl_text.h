// Declaration texts rebuilt from the tokens between two positions, with the
// spacing rules of the pages: "procedure Foo( A: Integer; B: string );".
#pragma once

#include <string>

#include "pascal/source_unit.h"

namespace scrivane {

std::string DeclarationText(TSourceUnit& unit, TSourcePos from, TSourcePos to);
// The declaration text of a plain declaration or member. An operator's
// symbol is written as its name holds it ("operator :=( ... )"), not by the
// spacing rules, which would cut it apart.
std::string DeclarationText(TSourceUnit& unit, const TMemberDecl& decl);

// The line (0-based, among the unit's lines) where the declaration's name
// stands: the first token from `from` on, before `to`, that is the last
// part of `name` ("TInner" of "TOuter.TInner", "operator" of "operator +"),
// in any letter case; the line of `from` when no token is. A section word
// before the first name ("const", "var") is so passed over.
int NameLine(TSourceUnit& unit, TSourcePos from, TSourcePos to, const std::string& name);

}  // namespace scrivane
