// Compiler directives of a unit: the brace and parenthesis comments that
// open with "$" ({$I name}, {$IFDEF X}, (*$ELSE*)), found where the line
// cleaner finds comments, so that a "{$" inside a string or inside another
// comment is no directive.
#pragma once

#include <string>
#include <vector>

#include "pascal/source_unit.h"

namespace scrivane {

struct TDirective {
  TSourcePos Start;      // the "{" or "(" that opens it
  TSourcePos End;        // just after its closer; the line end when it has none there
  std::string Name;      // the word after "$", upper case (I, INCLUDE, IFDEF, ...)
  std::string Argument;  // the text after the word up to the closer, trimmed
};

// A branch of a conditional group that holds nothing but the
// "implementation" keyword, before a branch of its group that holds the
// interface: "{$IFDEF X} implementation {$ELSE} uses ...; type ...;
// implementation ... {$ENDIF}". It begins just after its directive and ends
// where the next one begins.
struct TStubBranch {
  TSourcePos From;
  TSourcePos To;
};

// Reads the unit's tokens from the start up to and including the
// "implementation" keyword that ends the interface (or to the end of the
// text) and returns the directives of every line cleaned on the way, in
// text order; `implementation` receives the position of that keyword (line
// -1 without one). A keyword that is the first token of a branch, where a
// later branch of its group follows, ends no interface: such a stub branch
// is passed and, when `stubs` is given, appended to it.
std::vector<TDirective> DirectivesOfInterface(TSourceUnit& unit, TSourcePos& implementation,
                                              std::vector<TStubBranch>* stubs = nullptr);

// The directives of the lines after the last one cleaned (the rest of the
// text after DirectivesOfInterface), in text order; the lines are cleaned
// on the way.
std::vector<TDirective> DirectivesOfRest(TSourceUnit& unit);

// An include directive ({$I name}, {$INCLUDE 'name'}), not a switch such as
// {$I+} or a compile-time text such as {$I %DATE%}.
bool IsIncludeDirective(const TDirective& d);
// The file name of an include directive, its quotes removed.
std::string IncludeFileName(const TDirective& d);

}  // namespace scrivane
