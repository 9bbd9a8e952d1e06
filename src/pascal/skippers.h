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
// The directives and calling conventions of newer compilers (inline, static,
// deprecated, platform, varargs, ...), letter case aside. Unlike the words
// above, each is a directive only where it cannot be the start of the next
// declaration (see SkipRoutineHeader).
bool IsNewerRoutineDirective(std::string_view word);
// The hint directives that may also follow a type, a constant, a variable,
// a property or the "end" of a structured type: deprecated, experimental,
// platform, library, unimplemented.
bool IsHintDirective(std::string_view word);

// Scans on until a token equal to `word` has been read. False when the text
// ran out, or when the scan met "implementation" and stop_at_impl is set.
bool FindToken(TSourceUnit& unit, TSourcePos& pos, std::string_view word, bool stop_at_impl,
               bool skip_sections);
// Skips one constant, variable or field declaration through its ";" (or up
// to the "end" of its record when the ";" is left out); false when a keyword
// that ends the run of declarations follows.
bool SkipDeclaration(TSourceUnit& unit, TSourcePos& pos);
void SkipVarSection(TSourceUnit& unit, TSourcePos& pos);
// Where a routine header stands: inside a class, object, interface or
// record body "public" is a visibility word, elsewhere it may be a directive.
enum class HeaderPlace { kUnitLevel, kTypeBody };

// Skips a routine header through its ";" and every directive after it, each
// through its own ";": the words of RoutineDirectives, and the newer
// directives (with their arguments, such as deprecated 'text' or external
// 'lib' name 'x' delayed) where the token after the word shows that it is
// no name: not ":" (but "alias:"), "," or "=". A bracketed directive list
// ([public, alias: 'x']) counts when a ";" follows its "]".
void SkipRoutineHeader(TSourceUnit& unit, TSourcePos& pos,
                       HeaderPlace place = HeaderPlace::kUnitLevel);
// Hint directives after a structured type's "end" or a property's ";":
// `token` is the token just read. When it is a hint word used as one (the
// token after it is not ":", "," or "="), skips through the ";" that ends
// the hints and returns true; otherwise returns false and moves nothing.
bool SkipHints(TSourceUnit& unit, TSourcePos& pos, const std::string& token);
// Called after a property's name: skips its index parameters, type and
// accessors through their ";", then every specifier that follows with its
// own ";" (read, write, default, nodefault, implements, enumerator, and
// hint directives). The position ends after the last ";".
void SkipPropertyAfterName(TSourceUnit& unit, TSourcePos& pos);
// Called after the "<" of type parameters or arguments: skips through the
// matching ">".
void SkipTypeParams(TSourceUnit& unit, TSourcePos& pos);
// Called after "(" (or "["): skip through the matching ")" (or "]").
void SkipParens(TSourceUnit& unit, TSourcePos& pos);
void SkipBrackets(TSourceUnit& unit, TSourcePos& pos);
// Skips one type declaration, from anywhere before its "=", through its end;
// a procedural type's directives are read as a routine's are at `place`.
void SkipTypeDecl(TSourceUnit& unit, TSourcePos& pos, HeaderPlace place = HeaderPlace::kUnitLevel);
void SkipTypeSection(TSourceUnit& unit, TSourcePos& pos);
// Called after a word that opens a body; skips through the matching "end".
// False when the text ran out first.
bool SkipToEnd(TSourceUnit& unit, TSourcePos& pos);

// Moves pos back to the start of the token just read, unless that token was
// the empty one (the end of the text), which has no start to go back to.
void StepBack(const TSourceUnit& unit, TSourcePos& pos, const std::string& token);

// True while the position stands on a line of the text and the reading of
// the unit has not stopped (see NestingLevel).
inline bool HasText(const TSourceUnit& unit, const TSourcePos& pos) {
  return pos.Line < unit.Lines.Count() && unit.StopPos.Line == -1;
}

}  // namespace scrivane
