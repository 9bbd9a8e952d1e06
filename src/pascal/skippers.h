// Declaration skippers: move a reading position over one piece of Pascal
// source (a declaration, a var section, a routine header with directives, a
// type declaration or section, a bracketed list, a body closed by "end").
// They record ImplementationPos when a scan passes that keyword.
#pragma once

#include <string>
#include <string_view>

#include "pascal/source_unit.h"

namespace scrivane {

// Words that may follow a routine or method header, each with its own ";".
inline constexpr std::string_view RoutineDirectives[] = {
    "cdecl",    "register", "dynamic",     "virtual",  "abstract", "export",
    "external", "far",      "forward",     "message",  "override", "assembler",
    "overload", "pascal",   "reintroduce", "safecall", "stdcall"};
// One of RoutineDirectives, letter case aside.
bool IsRoutineDirective(std::string_view word);

// Scans on until a token equal to `word` has been read. False when the text
// ran out, or when the scan met "implementation" and stop_at_impl is set.
bool FindToken(TSourceUnit& unit, TSourcePos& pos, std::string_view word, bool stop_at_impl,
               bool skip_sections);
// Skips one constant, variable or field declaration through its ";"; false
// when a keyword that ends the run of declarations follows.
bool SkipDeclaration(TSourceUnit& unit, TSourcePos& pos);
void SkipVarSection(TSourceUnit& unit, TSourcePos& pos);
// Skips a routine header through its ";" and every directive after it.
void SkipRoutineHeader(TSourceUnit& unit, TSourcePos& pos);
// Called after "(" (or "["): skip through the matching ")" (or "]").
void SkipParens(TSourceUnit& unit, TSourcePos& pos);
void SkipBrackets(TSourceUnit& unit, TSourcePos& pos);
// Skips one type declaration, from anywhere before its "=", through its end.
void SkipTypeDecl(TSourceUnit& unit, TSourcePos& pos);
void SkipTypeSection(TSourceUnit& unit, TSourcePos& pos);
// Called after a word that opens a body; skips through the matching "end".
// False when the text ran out first.
bool SkipToEnd(TSourceUnit& unit, TSourcePos& pos);

// Moves pos back to the start of the token just read, unless that token was
// the empty one (the end of the text), which has no start to go back to.
void StepBack(const TSourceUnit& unit, TSourcePos& pos, const std::string& token);

// True while the position stands on a line of the text.
inline bool HasText(const TSourceUnit& unit, const TSourcePos& pos) {
  return pos.Line < unit.Lines.Count();
}

}  // namespace scrivane
