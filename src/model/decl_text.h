// Declaration texts rebuilt from the tokens between two positions, with the
// spacing rules of the pages: "procedure Foo( A: Integer; B: string );".
#pragma once

#include <string>

#include "pascal/source_unit.h"

namespace scrivane {

// What follows the "=" of a declaration: a type (a type declaration or the
// header of one) or anything else (the value of a constant).
enum class DeclText { kOther, kType };

// Type arguments are written as generics are ("TList<Integer>") only where
// a type or the declared name stands; elsewhere "<" and ">" compare and are
// spaced as any mark. In a type's text an anonymous record ("array of
// record ... end") is written through its "end".
std::string DeclarationText(TSourceUnit& unit, TSourcePos from, TSourcePos to,
                            DeclText kind = DeclText::kOther);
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
