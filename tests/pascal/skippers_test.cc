#include "pascal/skippers.h"

#include <gtest/gtest.h>

#include <string>

#include "reader_dump.h"

namespace scrivane {
namespace {

using test_support::LoadSnippet;
using test_support::PosText;

enum class Skip {
  kDeclaration,
  kRoutineHeader,
  kMethodHeader,  // a routine header inside a class body
  kTypeDecl,
  kTypeSection,
  kToEnd,
  kParens,
  kBrackets
};

// Runs one skipper from the start of the snippet (after its first token for
// the skippers that are called after an opener) and describes the outcome:
// the result for those that return one, the position reached and the token
// that follows.
std::string RunSkip(Skip skip, const char* source) {
  TSourceUnit unit;
  LoadSnippet(unit, source);
  TSourcePos pos;
  std::string out;
  auto result = [&out](bool b) { out = b ? "true " : "false "; };
  switch (skip) {
    case Skip::kDeclaration:
      result(SkipDeclaration(unit, pos));
      break;
    case Skip::kRoutineHeader:
      SkipRoutineHeader(unit, pos);
      break;
    case Skip::kMethodHeader:
      SkipRoutineHeader(unit, pos, HeaderPlace::kTypeBody);
      break;
    case Skip::kTypeDecl:
      SkipTypeDecl(unit, pos);
      break;
    case Skip::kTypeSection:
      SkipTypeSection(unit, pos);
      break;
    case Skip::kToEnd:
      NextToken(unit, pos);
      result(SkipToEnd(unit, pos));
      break;
    case Skip::kParens:
      NextToken(unit, pos);
      SkipParens(unit, pos);
      break;
    case Skip::kBrackets:
      NextToken(unit, pos);
      SkipBrackets(unit, pos);
      break;
  }
  out += PosText(pos);
  TSourcePos peek = pos;
  return out + " " + NextToken(unit, peek);
}

TEST(Skippers, StopJustAfterWhatTheySkip) {
  struct Case {
    Skip skip;
    const char* source;
    const char* outcome;
  } cases[] = {
      // A record constant holds ";" inside its parentheses.
      {Skip::kDeclaration, "R: TRec = (A: 1; B: (C: 2; D: 3)); X: Integer;", "true 0.34 X"},
      {Skip::kDeclaration, "V: record A: Integer; end; W: Byte;", "true 0.26 W"},
      {Skip::kDeclaration, "A = 1;\nprocedure P;", "false 0.6 procedure"},
      {Skip::kDeclaration, "A = 1;\nIMPLEMENTATION", "false 0.6 IMPLEMENTATION"},
      {Skip::kDeclaration, "A, B: array[0..1] of Byte; C: Byte;", "true 0.26 C"},
      {Skip::kDeclaration, "A = 1", "true 1.0 "},  // the text ran out
      {Skip::kRoutineHeader,
       "function F(A: Integer): Boolean; stdcall; external 'lib.dll' name 'F';\nX", "0.70 X"},
      {Skip::kRoutineHeader, "procedure P; inline; virtual;", "0.29 "},
      {Skip::kRoutineHeader, "procedure P(A: array of Byte;\n B: string = 'a;b'); Far;\nY",
       "1.25 Y"},
      {Skip::kRoutineHeader, "procedure P(A: Integer", "1.0 "},
      {Skip::kTypeDecl, "TC = class of TB; X", "0.17 X"},  // a metaclass
      {Skip::kTypeDecl, "TA = class; X", "0.11 X"},        // a forward declaration
      {Skip::kTypeDecl, "TM = procedure(S: TObject) of object; X", "0.37 X"},
      {Skip::kTypeDecl, "TP = packed record A: Byte; B: record C: Byte; end; end; X", "0.56 X"},
      {Skip::kTypeDecl, "TA = class(TB) procedure P; end; X", "0.32 X"},
      {Skip::kTypeDecl, "TI = interface function F: Integer; end; X", "0.40 X"},
      {Skip::kTypeDecl, "TI = 1..9; X", "0.10 X"},
      {Skip::kTypeDecl, "TF = function(A: Byte; B: Byte): Byte; X", "0.38 X"},
      {Skip::kTypeDecl, "TE = class end; X", "0.15 X"},  // an empty body
      // A class method first in the body opens no nested body.
      {Skip::kTypeDecl, "TC = class class procedure P; end; X", "0.34 X"},
      // Brackets are not tracked: the first ";" ends the declaration.
      {Skip::kTypeDecl, "TS = set of (a, b;c); X", "0.18 c"},
      {Skip::kTypeSection, "A = 1; B = 2;\nconst C = 3;", "1.0 const"},
      {Skip::kTypeSection, "A = 1; B = class end;\nDestructor", "1.0 Destructor"},
      {Skip::kTypeSection, "A = 1;", "1.0 "},
      {Skip::kToEnd,
       "record\n  A: record B: Byte; end;\n  case K: Byte of\n    0: (X: Byte);\nend; X",
       "true 4.3 ;"},
      {Skip::kToEnd, "begin if a then begin b end; c end x", "true 0.34 x"},
      {Skip::kToEnd, "begin x", "false 1.0 "},
      {Skip::kParens, "(a (b) [c) d) e", "0.10 d"},  // "[" inside parentheses is a plain token
      {Skip::kBrackets, "[a [b] (c] d] e", "0.10 d"},
      {Skip::kParens, "(a (b", "1.0 "},
  };
  for (const Case& c : cases) EXPECT_EQ(RunSkip(c.skip, c.source), c.outcome) << c.source;
}

TEST(Skippers, NewerDirectivesWithTheirArgumentsAndHints) {
  struct Case {
    Skip skip;
    const char* source;
    const char* outcome;
  } cases[] = {
      {Skip::kRoutineHeader, "function F: Integer; deprecated 'use G'; platform;\nX", "0.50 X"},
      {Skip::kRoutineHeader, "procedure P; external 'lib' name 'p' delayed; varargs;\nX", "0.54 X"},
      {Skip::kRoutineHeader, "procedure P; cdecl; public name 'Q'; noreturn;\nX", "0.46 X"},
      {Skip::kRoutineHeader, "procedure P; alias: 'Q'; Experimental;\nX", "0.38 X"},
      {Skip::kRoutineHeader, "procedure P; [public, alias: 'x']; compilerproc;\nX", "0.48 X"},
      // An attribute of the next declaration is no directive list.
      {Skip::kRoutineHeader, "procedure P; [Test] procedure Q;", "0.12 ["},
      // A word followed by what follows a name is a name.
      {Skip::kRoutineHeader, "TProc = procedure; Inline = Integer;", "0.18 Inline"},
      {Skip::kMethodHeader, "class function F: T; static; inline;\n  Local: Integer;",
       "0.36 Local"},
      {Skip::kMethodHeader, "procedure P; final; Static, Final: Byte;", "0.19 Static"},
      // In a body "public" opens a visibility section.
      {Skip::kMethodHeader, "procedure P; reintroduce; overload; public", "0.35 public"},
      {Skip::kMethodHeader, "function MoveNext: Boolean; enumerator MoveNext;\nX", "0.48 X"},
      // A name of no directive in a directive's place: a macro that stands
      // for one, with or without an argument.
      {Skip::kRoutineHeader, "function K: cint; extdecl;\nX", "0.26 X"},
      {Skip::kRoutineHeader, "procedure P;systrap sysTrapP;\nX", "0.29 X"},
      {Skip::kMethodHeader, "procedure P; extdecl; F: Byte;", "0.21 F"},
      {Skip::kRoutineHeader, "TProc = procedure; TList<T> = class", "0.18 TList"},
      {Skip::kRoutineHeader, "procedure P; Begin", "0.12 Begin"},
      {Skip::kTypeDecl, "TA = class F: Integer; end deprecated 'use TB'; X", "0.47 X"},
      {Skip::kTypeDecl, "TR = record A: Byte; end platform; X", "0.34 X"},
      {Skip::kTypeDecl, "TR = record A: Byte; end; Platform = 1;", "0.25 Platform"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunSkip(c.skip, c.source), c.outcome) << c.source;
}

TEST(Skippers, FindToken) {
  struct Case {
    const char* source;
    const char* word;
    bool stop_at_impl;
    bool skip_sections;
    const char* outcome;  // result, position, ImplementationPos
  } cases[] = {
      {"a ; b", ";", false, false, "true 0.3 -1.0"},
      {"a implementation ; b", ";", true, false, "false 0.16 0.16"},
      {"a Implementation ; b", ";", false, false, "true 0.18 0.16"},
      {"a b", ";", false, false, "false 1.0 -1.0"},
      // A var section is skipped whole only when asked to.
      {"var A: Integer;\nprocedure ; x", ";", false, true, "true 1.11 -1.0"},
      {"var A: Integer;\nprocedure ; x", ";", false, false, "true 0.15 -1.0"},
      // A type section is always skipped.
      {"type T = Integer;\nvar X: Integer;", ";", false, false, "true 1.15 -1.0"},
      {"x [ y ] z", "]", true, false, "true 0.7 -1.0"},
  };
  for (const Case& c : cases) {
    TSourceUnit unit;
    LoadSnippet(unit, c.source);
    TSourcePos pos;
    bool found = FindToken(unit, pos, c.word, c.stop_at_impl, c.skip_sections);
    EXPECT_EQ(std::string(found ? "true " : "false ") + PosText(pos) + " " +
                  PosText(unit.ImplementationPos),
              c.outcome)
        << c.source;
  }
}

TEST(Skippers, FindTokenRecordsImplementationOnlyOnce) {
  TSourceUnit unit;
  LoadSnippet(unit, "x implementation y\nimplementation ; z");
  TSourcePos pos;
  EXPECT_FALSE(FindToken(unit, pos, ";", true, false));
  EXPECT_EQ(PosText(unit.ImplementationPos), "0.16");
  // Once recorded, the keyword neither moves the record nor stops a scan.
  EXPECT_TRUE(FindToken(unit, pos, ";", true, false));
  EXPECT_EQ(PosText(pos), "1.16");
  EXPECT_EQ(PosText(unit.ImplementationPos), "0.16");
}

TEST(Skippers, RoutineDirectivesIgnoreLetterCase) {
  for (const char* word : {"cdecl", "STDCALL", "Override", "reintroduce", "far"})
    EXPECT_TRUE(IsRoutineDirective(word)) << word;
  for (const char* word : {"inline", "static", "deprecated", "", "stdcal"})
    EXPECT_FALSE(IsRoutineDirective(word)) << word;
  for (const char* word : {"INLINE", "Static", "deprecated", "varargs", "vectorcall"})
    EXPECT_TRUE(IsNewerRoutineDirective(word)) << word;
  for (const char* word : {"name", "index", "stdcall", "", "inlin"})
    EXPECT_FALSE(IsNewerRoutineDirective(word)) << word;
}

}  // namespace
}  // namespace scrivane
