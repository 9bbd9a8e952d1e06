// The conditional symbols a unit sets itself ({$DEFINE X}, {$UNDEF X}, in
// the unit or an include file it reads), and what they tell of the branches
// of its conditional groups. A symbol the unit never sets may be set by the
// compiler or its command line: nothing is known of it. A symbol the unit
// sets is its own switch (the "{$DEFINE read_interface} {$I x.inc}
// {$UNDEF read_interface}" pattern): undefined until the unit first sets it,
// and then what the settings made it, as far as the branches they stand in
// are known to be read.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "pascal/directives.h"

namespace scrivane {

// Whether the compiler reads a piece of text (a branch), or a condition
// holds: known either way, or not known.
enum class Reach : unsigned char { kMaybe, kYes, kNo };

// What is known of each symbol, by its name in upper case; a symbol not held
// here is not known.
using TSymbols = std::unordered_map<std::string, Reach>;

// The symbols that the directives set, each undefined (kNo): the state
// before the first directive.
TSymbols OwnSymbols(const std::vector<TDirective>& directives);

// Whether the condition of an {$IFDEF}, {$IFNDEF}, {$IF} or {$ELSEIF}
// holds: {$IF} and {$ELSEIF} take defined(X), not, and, or and parentheses;
// anything else ({$IFOPT}, a comparison, declared(X)) is not known.
Reach ConditionHolds(const TDirective& d, const TSymbols& symbols);

// A {$DEFINE} or {$UNDEF} standing where the text is read as `reach` says
// changes what is known of its symbol; any other directive changes nothing.
void ApplySetting(const TDirective& d, Reach reach, TSymbols& symbols);

// Three-valued logic over Reach.
Reach Not(Reach a);
Reach And(Reach a, Reach b);
Reach Or(Reach a, Reach b);

}  // namespace scrivane
