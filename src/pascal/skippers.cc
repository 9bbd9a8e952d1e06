#include "pascal/skippers.h"

#include <string>

#include "pascal/tokenizer.h"
#include "support/text.h"

namespace scrivane {

namespace {

// How many type sections a scan may find nested inside one another before a
// further "type" is read as an ordinary word. Real code nests one or two.
constexpr int kMaxScanDepth = 64;

bool IsDeclarationEnd(std::string_view t) {
  return IsOneOf(t, {"type", "uses", "implementation", "procedure", "function", "constructor",
                     "destructor", "var", "const", "threadvar", "resourcestring"});
}

bool IsTypeSectionEnd(std::string_view t) {
  return IsOneOf(t, {"uses", "const", "var", "threadvar", "procedure", "function", "constructor",
                     "destructor", "resourcestring"});
}

// Skips through the closer that matches an opener already read, counting
// only that pair of characters.
void SkipNested(TSourceUnit& unit, TSourcePos& pos, std::string_view open, std::string_view close) {
  int depth = 1;
  while (HasText(unit, pos)) {
    std::string t = NextToken(unit, pos);
    if (t == close) {
      if (--depth == 0) return;
    } else if (t == open) {
      ++depth;
    }
  }
}

struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
};

}  // namespace

bool IsRoutineDirective(std::string_view word) {
  for (std::string_view d : RoutineDirectives)
    if (SameTextAscii(word, d)) return true;
  return false;
}

bool IsHintDirective(std::string_view word) {
  return IsOneOf(word, {"deprecated", "experimental", "platform", "library", "unimplemented"});
}

bool IsNewerRoutineDirective(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "alias",         "cblock",         "compilerproc",
      "cppdecl",       "delayed",        "dispid",
      "enumerator",    "far16",          "final",
      "hardfloat",     "inline",         "internconst",
      "internproc",    "interrupt",      "iocheck",
      "local",         "ms_abi_cdecl",   "ms_abi_default",
      "mwpascal",      "near",           "noinline",
      "noreturn",      "nostackframe",   "oldfpccall",
      "optional",      "public",         "rtlproc",
      "saveregisters", "softfloat",      "static",
      "syscall",       "sysv_abi_cdecl", "sysv_abi_default",
      "unsafe",        "varargs",        "vectorcall",
      "weakexternal",  "winapi"};
  if (IsHintDirective(word)) return true;
  for (std::string_view d : kWords)
    if (SameTextAscii(word, d)) return true;
  return false;
}

void StepBack(const TSourceUnit& unit, TSourcePos& pos, const std::string& token) {
  if (!token.empty()) pos = unit.LastTokenPos;
}

bool FindToken(TSourceUnit& unit, TSourcePos& pos, std::string_view word, bool stop_at_impl,
               bool skip_sections) {
  while (HasText(unit, pos)) {
    std::string t = NextToken(unit, pos);
    if (t.empty()) return false;
    if (unit.ImplementationPos.Line == -1 && SameTextAscii(t, "implementation")) {
      unit.ImplementationPos = pos;
      if (stop_at_impl) return false;
    }
    if (t == word) return true;
    if (skip_sections && IsOneOf(t, {"const", "var", "threadvar"})) {
      SkipVarSection(unit, pos);
    } else if (SameTextAscii(t, "type") && unit.ScanDepth < kMaxScanDepth) {
      DepthGuard guard(unit.ScanDepth);
      SkipTypeSection(unit, pos);
    }
  }
  return false;
}

namespace {
void SkipRoutineTypeDirectives(TSourceUnit& unit, TSourcePos& pos);
}  // namespace

bool SkipDeclaration(TSourceUnit& unit, TSourcePos& pos) {
  while (HasText(unit, pos)) {
    std::string t = NextToken(unit, pos);
    if (t == "=" || t == ":") {
      const bool typed = t == ":";
      bool procedural = false;  // the type is a procedure or function type
      bool first = true;
      while (HasText(unit, pos)) {
        t = NextToken(unit, pos);
        if (typed && first) procedural = IsOneOf(t, {"procedure", "function", "reference"});
        first = false;
        if (t == "(") {
          SkipParens(unit, pos);
        } else if (t == ";") {
          break;
        } else if (typed && SameTextAscii(t, "record")) {
          SkipToEnd(unit, pos);  // an anonymous record type
        } else if (SameTextAscii(t, "end")) {
          // The last field of a record or class may end without its ";".
          pos = unit.LastTokenPos;
          return true;
        }
      }
      // The directives of a procedure type ("stdcall;") follow its ";".
      if (procedural && t == ";") SkipRoutineTypeDirectives(unit, pos);
    }
    if (t == ";") break;
  }
  if (!HasText(unit, pos)) return true;
  TSourcePos peek = pos;
  return !IsDeclarationEnd(NextToken(unit, peek));
}

void SkipVarSection(TSourceUnit& unit, TSourcePos& pos) {
  while (HasText(unit, pos) && SkipDeclaration(unit, pos)) {
  }
}

namespace {

// The words of the language, which never name a directive.
bool IsReservedWord(std::string_view t) {
  static constexpr std::string_view kWords[] = {"and",
                                                "array",
                                                "as",
                                                "asm",
                                                "automated",
                                                "begin",
                                                "case",
                                                "class",
                                                "const",
                                                "constructor",
                                                "destructor",
                                                "dispinterface",
                                                "div",
                                                "do",
                                                "downto",
                                                "else",
                                                "end",
                                                "except",
                                                "exports",
                                                "file",
                                                "finalization",
                                                "finally",
                                                "for",
                                                "function",
                                                "generic",
                                                "goto",
                                                "if",
                                                "implementation",
                                                "in",
                                                "inherited",
                                                "initialization",
                                                "interface",
                                                "is",
                                                "label",
                                                "mod",
                                                "nil",
                                                "not",
                                                "object",
                                                "of",
                                                "operator",
                                                "or",
                                                "out",
                                                "packed",
                                                "private",
                                                "procedure",
                                                "program",
                                                "property",
                                                "protected",
                                                "published",
                                                "raise",
                                                "record",
                                                "repeat",
                                                "resourcestring",
                                                "set",
                                                "shl",
                                                "shr",
                                                "specialize",
                                                "strict",
                                                "string",
                                                "then",
                                                "threadvar",
                                                "to",
                                                "try",
                                                "type",
                                                "unit",
                                                "until",
                                                "uses",
                                                "var",
                                                "while",
                                                "with",
                                                "xor"};
  for (std::string_view w : kWords)
    if (SameTextAscii(t, w)) return true;
  return false;
}

bool IsNameWord(const std::string& t) {
  unsigned char c = t.empty() ? 0 : static_cast<unsigned char>(t[0]);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// A word after a routine header (already read) that is no word of the
// classic list is a directive when the token after it cannot follow a
// name: a field or a type would go on with ":", "," or "="; "alias" takes
// its name after a ":". Inside a type body "public" opens a visibility
// section. Besides the newer directives, a name of no known directive is
// one too (a macro defined as a directive, such as "extdecl") where no
// declaration can begin with it: a name that is no word of the language,
// followed by ";" or, at unit level, by a name (its argument).
bool UsedAsDirective(TSourceUnit& unit, const TSourcePos& pos, const std::string& word,
                     HeaderPlace place) {
  bool newer = IsNewerRoutineDirective(word);
  if (!newer && (!IsNameWord(word) || IsReservedWord(word))) return false;
  if (place == HeaderPlace::kTypeBody && SameTextAscii(word, "public")) return false;
  TSourcePos peek = pos;
  std::string next = NextToken(unit, peek);
  if (next == ":") return SameTextAscii(word, "alias");
  if (next == "," || next == "=") return false;
  if (newer || next == ";") return true;
  return place == HeaderPlace::kUnitLevel && IsNameWord(next) && !IsReservedWord(next);
}

// A bracketed directive list ("[public, alias: 'x'];"), its "[" already read:
// true when a ";" follows the "]"; an attribute of the next declaration is
// followed by that declaration instead.
bool BracketedDirectives(TSourceUnit& unit, const TSourcePos& pos) {
  TSourcePos peek = pos;
  SkipBrackets(unit, peek);
  return NextToken(unit, peek) == ";";
}

}  // namespace

namespace {

// The directives after a procedure type's ";", each through its own ";",
// read as in a body: a name followed by ":" or "," is the next field.
void SkipRoutineTypeDirectives(TSourceUnit& unit, TSourcePos& pos) {
  while (HasText(unit, pos)) {
    TSourcePos before = pos;
    std::string t = NextToken(unit, pos);
    if (!IsRoutineDirective(t) && !UsedAsDirective(unit, pos, t, HeaderPlace::kTypeBody)) {
      pos = before;
      return;
    }
    do {
      t = NextToken(unit, pos);
    } while (!t.empty() && t != ";");
  }
}

}  // namespace

void SkipRoutineHeader(TSourceUnit& unit, TSourcePos& pos, HeaderPlace place) {
  // A "<" right after the name, before the parameters and the result,
  // opens the type parameters of a generic routine, whose constraints may
  // hold ";" (after "operator" it is the operator).
  bool before_parameters = true;
  std::string previous;
  while (HasText(unit, pos)) {
    std::string t = NextToken(unit, pos);
    if (t.empty() || t == ";") break;
    if (t == "(") {
      SkipParens(unit, pos);
      before_parameters = false;
    } else if (t == "[") {
      SkipBrackets(unit, pos);
    } else if (t == "<" && before_parameters && IsNameWord(previous) &&
               !SameTextAscii(previous, "operator")) {
      SkipTypeParams(unit, pos);
    } else if (t == ":") {
      before_parameters = false;
    }
    previous = std::move(t);
  }
  while (HasText(unit, pos)) {
    TSourcePos before = pos;
    std::string t = NextToken(unit, pos);
    if (t == "[" && BracketedDirectives(unit, pos)) {
      SkipBrackets(unit, pos);
    } else if (!IsRoutineDirective(t) && !UsedAsDirective(unit, pos, t, place)) {
      pos = before;
      return;
    }
    do {
      t = NextToken(unit, pos);
    } while (!t.empty() && t != ";");
  }
}

void SkipPropertyAfterName(TSourceUnit& unit, TSourcePos& pos) {
  std::string t = NextToken(unit, pos);
  if (t == "[") SkipBrackets(unit, pos);
  if (t != ";") FindToken(unit, pos, ";", false, true);
  TSourcePos end = pos;
  while (HasText(unit, pos)) {
    t = NextToken(unit, pos);
    if (!SkipHints(unit, pos, t)) {
      if (!IsOneOf(t, {"read", "write", "default", "nodefault", "implements", "enumerator"})) break;
      FindToken(unit, pos, ";", false, true);
    }
    end = pos;
  }
  pos = end;  // the token that ended the loop is read again
}

bool SkipHints(TSourceUnit& unit, TSourcePos& pos, const std::string& token) {
  if (!IsHintDirective(token)) return false;
  TSourcePos peek = pos;
  std::string next = NextToken(unit, peek);
  if (next == ":" || next == "," || next == "=") return false;
  std::string t = token;
  while (!t.empty() && t != ";") t = NextToken(unit, pos);
  return true;
}

void SkipTypeParams(TSourceUnit& unit, TSourcePos& pos) {
  SkipNested(unit, pos, "<", ">");
}

void SkipParens(TSourceUnit& unit, TSourcePos& pos) {
  SkipNested(unit, pos, "(", ")");
}

void SkipBrackets(TSourceUnit& unit, TSourcePos& pos) {
  SkipNested(unit, pos, "[", "]");
}

namespace {

// Whether the type read from `pos` (its first word already read) comes to
// "of record" ("of packed record", "of bitpacked record") before its ";",
// with nothing that could end the declaration before; `pos` then stands
// after "record".
bool OfAnonymousRecord(TSourceUnit& unit, TSourcePos& pos) {
  std::string previous;
  while (HasText(unit, pos)) {
    std::string t = NextToken(unit, pos);
    if (t.empty() || t == ";" || IsDeclarationEnd(t) || SameTextAscii(t, "end")) return false;
    if (SameTextAscii(t, "record") && SameTextAscii(previous, "of")) return true;
    if (!IsOneOf(t, {"packed", "bitpacked"})) previous = std::move(t);
  }
  return false;
}

}  // namespace

void SkipTypeDecl(TSourceUnit& unit, TSourcePos& pos, HeaderPlace place) {
  const bool stop_at_impl =
      unit.ImplementationPos.Line == -1 || ComparePos(pos, unit.ImplementationPos) < 0;
  if (!FindToken(unit, pos, "=", stop_at_impl, true)) return;
  std::string t = NextToken(unit, pos);
  if (SameTextAscii(t, "reference")) {
    // "reference to procedure ...": an anonymous method type.
    TSourcePos after = pos;
    if (SameTextAscii(NextToken(unit, after), "to")) {
      pos = after;
      t = NextToken(unit, pos);
    }
  }
  if (IsOneOf(t, {"procedure", "function"})) {
    SkipRoutineHeader(unit, pos, place);  // a procedural or method-pointer type
    return;
  }
  if (IsOneOf(t, {"packed", "bitpacked"})) t = NextToken(unit, pos);
  if (SameTextAscii(t, "type")) {
    // "type helper for X" has a body; "type X" names a distinct type.
    TSourcePos after = pos;
    if (SameTextAscii(NextToken(unit, after), "helper")) t = "record";
  }
  if (IsOneOf(t, {"class", "object"})) {
    std::string u = NextToken(unit, pos);
    if (SameTextAscii(u, "of")) {
      FindToken(unit, pos, ";", stop_at_impl, true);  // a metaclass
    } else if (u != ";") {                            // not a forward declaration
      // An empty body ("class end;") is closed by the very "end" just read;
      // any other first token is part of the body (a "class" there opens a
      // class method, not a nested body, so it is not counted).
      if (!SameTextAscii(u, "end")) SkipToEnd(unit, pos);
      SkipHints(unit, pos, NextToken(unit, pos));
    }
    return;
  }
  if (IsOneOf(t, {"record", "interface", "dispinterface"})) {
    SkipToEnd(unit, pos);
    SkipHints(unit, pos, NextToken(unit, pos));
    return;
  }
  // An array (or file) of an anonymous record, "array[0..3] of packed record
  // ... end": the record's fields hold ";", which end no declaration.
  TSourcePos record = pos;
  if (OfAnonymousRecord(unit, record)) {
    pos = record;
    SkipToEnd(unit, pos);
  }
  FindToken(unit, pos, ";", stop_at_impl, true);
}

void SkipTypeSection(TSourceUnit& unit, TSourcePos& pos) {
  while (HasText(unit, pos)) {
    SkipTypeDecl(unit, pos);
    std::string t = NextToken(unit, pos);
    if (t.empty()) return;
    if (t == ";") t = NextToken(unit, pos);
    if (IsTypeSectionEnd(t)) {
      pos = unit.LastTokenPos;
      return;
    }
  }
}

bool SkipToEnd(TSourceUnit& unit, TSourcePos& pos) {
  int depth = 1;
  do {
    std::string t = NextToken(unit, pos);
    if (t.empty()) return false;
    if (SameTextAscii(t, "end"))
      --depth;
    else if (IsOneOf(t, {"begin", "record", "object", "class"}))
      ++depth;
  } while (depth > 0);
  return true;
}

}  // namespace scrivane
