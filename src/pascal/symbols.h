// The conditional symbols a unit sets itself ({$DEFINE X}, {$UNDEF X}, in
// the unit or an include file it reads), and what they tell of the branches
// of its conditional groups. A symbol the unit never sets may be set by the
// compiler or its command line: nothing is known of it. A symbol the unit
// sets where it surely reads the text, as far as what it set before tells,
// is its own switch (the "{$DEFINE read_interface} {$I x.inc}
// {$UNDEF read_interface}" pattern): undefined until the unit first sets
// it, and then what the settings made it. A symbol the unit sets only in
// branches it cannot know to be read ("{$IFDEF DOC} {$DEFINE HAS_X}
// {$ENDIF}") stays unknown before: the compiler may set it as well.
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

// Follows conditional directives in text order, as far as the symbols
// tell: whether the text at each point is read, and what each setting
// makes of its symbol.
struct TDirectiveWalk {
  TSymbols symbols;
  struct Open {
    Reach around;  // whether the text around the group is read
    Reach branch;  // whether the branch being read is read, the group read
    Reach taken;   // whether an earlier branch is read, the group read
  };
  std::vector<Open> open;  // the groups open, the innermost last

  // Whether the text at this point is read.
  Reach Here() const;
  // Takes the next directive. For one that ends a branch ({$ELSE},
  // {$ELSEIF}, {$ENDIF}, {$IFEND}), `closed` receives whether the branch it
  // ends is read, its group read; false for any other directive.
  bool Take(const TDirective& d, Reach& closed);
};

// The unit's own switches among the symbols the directives set, each
// undefined (kNo): the state before the first directive.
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
