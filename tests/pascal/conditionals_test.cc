#include "pascal/conditionals.h"

#include <gtest/gtest.h>

#include <string>

#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"
#include "reader_dump.h"

namespace scrivane {
namespace {

using test_support::LoadSnippet;

// The tokens from one position up to another, separated by blanks.
std::string TokensBetween(TSourceUnit& unit, TSourcePos from, const TSourcePos& to) {
  std::string out;
  for (std::string t = NextToken(unit, from); !t.empty() && ComparePos(unit.LastTokenPos, to) < 0;
       t = NextToken(unit, from))
    out += (out.empty() ? "" : " ") + t;
  return out;
}

// The interface after the split groups are read: each declaration as
// "Name: text" (a structured type as "Name(Ancestor) [members]"), then the
// uses list, the reader's warnings, and how many groups were read by one
// branch.
std::string Read(const std::string& interface_text) {
  TSourceUnit unit;
  LoadSnippet(unit, "unit U;\ninterface\n" + interface_text + "\nimplementation\nend.");
  int split = ReadSplitConditionals(unit);
  ParseUnit(unit);
  std::string out;
  for (const TDeclaration& d : unit.Declarations) {
    if (d.IsSimple()) {
      out += d.simple->Name + ": " + TokensBetween(unit, d.simple->StartPos, d.simple->EndPos);
    } else {
      out += d.type->Name + "(" + d.type->Ancestor + ") [";
      for (int i = 0; i < d.type->MemberCount(); ++i)
        out += (i ? " " : "") + test_support::VisibilityName(d.type->MemberAt(i)->Visibility) +
               ":" + d.type->MemberAt(i)->Name;
      out += "]";
    }
    out += "\n";
  }
  if (unit.Uses.Count() > 0) {
    out += "uses";
    for (const std::string& name : unit.Uses.items) out += " " + name;
    out += "\n";
  }
  for (const std::string& warning : unit.Warnings) out += "! " + warning + "\n";
  return out + "split " + std::to_string(split);
}

TEST(Conditionals, BranchesThatSplitADeclarationAreReadByTheFirst) {
  struct Case {
    const char* text;
    const char* read;
  } cases[] = {
      // An ancestor list written once per branch.
      {"type\n  TA = class({$IFDEF X}TB{$ELSE}TC{$ENDIF})\n    procedure P;\n  end;\n"
       "  TD = class\n  end;",
       "TA(TB) [public:P]\nTD(TObject) []\nsplit 1"},
      // A class header written once per branch, its body after the group.
      {"type\n{$IFDEF X}\n  TA = class(TB)\n{$ELSE}\n  TA = class(TC)\n{$ENDIF}\n  private\n"
       "    F: Integer;\n  end;\n  TD = class\n  end;",
       "TA(TB) [private:F]\nTD(TObject) []\nsplit 1"},
      {"type\n{$IF defined(A)}\n  TA = class(TB)\n{$ELSEIF defined(B)}\n  TA = class(TC)\n"
       "{$ELSE}\n  TA = class\n{$IFEND}\n    F: Integer;\n  end;",
       "TA(TB) [public:F]\nsplit 1"},
      // A value or a parameter written once per branch.
      {"const\n  A = {$IFDEF X}1{$ELSE}2{$ENDIF};\n  B = 3;", "A: A = 1 ;\nB: B = 3 ;\nsplit 1"},
      {"procedure P({$IFDEF W}H: THandle{$ELSE}H: Pointer{$ENDIF}; N: Integer);",
       "P: procedure P ( H : THandle ; N : Integer ) ;\nsplit 1"},
      // Each branch opens the same section under its own keyword.
      {"{$IFDEF RS}resourcestring{$ELSE}const{$ENDIF}\n  S = 'x';", "S: S = 'x' ;\nsplit 1"},
      // Each branch ends the uses clause.
      {"uses A,\n{$IFDEF DYN}\n  LibDyn;\n{$ELSE}\n  Lib;\n{$ENDIF}\nconst C = 1;",
       "C: C = 1 ;\nuses A LibDyn\nsplit 1"},
      // A group inside a group: the inner one is judged first.
      {"{$IFDEF A}\nconst C = {$IFDEF B}1{$ELSE}2{$ENDIF};\n{$ELSE}\nconst C = 3;\n{$ENDIF}",
       "C: C = 1 ;\nC: C = 3 ;\nsplit 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.read) << c.text;
}

TEST(Conditionals, BranchesOfWholeDeclarationsAreAllRead) {
  struct Case {
    const char* text;
    const char* read;
  } cases[] = {
      {"{$IFDEF WINDOWS}\nprocedure P(H: THandle);\n{$ELSE}\nprocedure P(F: Integer);\n{$ENDIF}",
       "P: procedure P ( H : THandle ) ;\nP: procedure P ( F : Integer ) ;\nsplit 0"},
      {"type\n{$IFDEF X}\n  TA = class\n    F: Byte;\n  end;\n{$ELSE}\n  TA = record\n  end;\n"
       "{$ENDIF}",
       "TA(TObject) [public:F]\nTA() []\nsplit 0"},
      // Names and commas of a uses clause are read whatever the branches.
      {"uses {$IFDEF UNIX}BaseUnix,{$ELSE}Windows,{$ENDIF} SysUtils;",
       "uses BaseUnix Windows SysUtils\nsplit 0"},
      {"uses {$IFDEF UNIX}BaseUnix{$ELSE}Windows{$ENDIF};", "uses BaseUnix Windows\nsplit 0"},
      // Visibility sections per branch, and groups of one branch.
      {"type\n  TA = class\n  {$IFDEF X}public{$ELSE}protected{$ENDIF}\n    F: Byte;\n  end;",
       "TA(TObject) [protected:F]\nsplit 0"},
      {"type\n  TA = class({$IFDEF X}TB{$ENDIF})\n  end;", "TA(TB) []\nsplit 0"},
      // An anonymous record in an array is a body of its own.
      {"type\n{$IFDEF X}\n  TA = array of record A: Byte; end;\n{$ELSE}\n  TA = Byte;\n{$ENDIF}",
       "TA: TA = array of record A : Byte ; end ;\nTA: TA = Byte ;\nsplit 0"},
      // A branch that leaves the type section does not take the next branch
      // out of it: each branch goes on where its group began.
      {"type\n  TA = (a1, a2);\n  {$ifdef OLD}\n  TB = set of TA;\nfunction ToText(op: TA): "
       "string;\n"
       "  {$else}\n  TC = set of TA;\n  {$endif}\nconst X = 1;",
       "TA: TA = ( a1 , a2 ) ;\nTB: TB = set of TA ;\nToText: function ToText ( op : TA ) : string "
       ";\nTC: TC = set of TA ;\nX: X = 1 ;\nsplit 0"},
      // Nested groups, and a branch that opens another section.
      {"type\n  TA = Byte;\n  {$ifdef OLD}\nconst\n  K = 1;\n  {$else}\n  TC = Word;\n  {$ifdef "
       "X}\n"
       "  TD = Byte;\nprocedure P;\n  {$else}\n  TE = Word;\n  {$endif}\n  {$endif}\nvar V: Byte;\n"
       "  {$ifdef Y}\n  W: Byte;\nprocedure Q;\n  {$else}\n  Z: Byte;\n  {$endif}",
       "TA: TA = Byte ;\nK: K = 1 ;\nTC: TC = Word ;\nTD: TD = Byte ;\nP: procedure P ;\n"
       "TE: TE = Word ;\nV: V : Byte ;\nW: W : Byte ;\nQ: procedure Q ;\nZ: Z : Byte ;\nsplit 0"},
      // Directives inside strings and comments are none.
      {"const S = '{$IFDEF X}'; T = '{$ELSE}'; (* {$ENDIF} *) V = 1;",
       "S: S = '{$IFDEF X}' ;\nT: T = '{$ELSE}' ;\nV: V = 1 ;\nsplit 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.read) << c.text;
}

// Symbols the unit sets itself choose branches; symbols it never sets leave
// every branch read.
TEST(Conditionals, TheUnitsOwnSymbolsSelectBranches) {
  struct Case {
    const char* text;
    const char* read;
  } cases[] = {
      // An include read once for its declarations: the bodies are for the
      // implementation, whose symbol the unit sets there only.
      {"{$define read_interface}\n{$ifdef read_interface}\nfunction Add(A, B: Integer): Integer;\n"
       "{$endif read_interface}\n{$ifdef read_implementation}\nfunction Add(A, B: Integer): "
       "Integer;\nbegin\n  Result := A + B;\nend;\n{$endif read_implementation}\n"
       "{$undef read_interface}\nimplementation\n{$define read_implementation}",
       "Add: function Add ( A , B : Integer ) : Integer ;\nsplit 1"},
      // Set and unset around each use; {$IF} with defined(); an {$ELSE} of a
      // known branch.
      {"{$DEFINE PART1}\n{$IFDEF PART1}const A = 1;{$ENDIF}\n{$UNDEF PART1}\n"
       "{$IFDEF PART1}const B = 2;{$ELSE}const C = 3;{$ENDIF}\n"
       "{$IF not defined(PART1) and defined(FPC)}const D = 4;{$ELSEIF defined(PART2)}const E = 5;"
       "{$ELSE}const F = 6;{$IFEND}\n{$define PART2}",
       "A: A = 1 ;\nC: C = 3 ;\nD: D = 4 ;\nF: F = 6 ;\nsplit 2"},
      // A setting inside a branch that may or may not be read leaves its
      // symbol unknown; one inside a branch never read changes nothing.
      {"{$define MINE}\n{$ifdef WINDOWS}{$undef MINE}{$endif}\n{$ifdef MINE}const A = 1;{$endif}\n"
       "{$ifdef NEVER}{$define NEVER2}{$endif}\n{$ifdef NEVER2}const B = 2;{$endif}\n"
       "{$ifdef FPC}const C = 3;{$else}const D = 4;{$endif}\n{$define NEVER}{$undef NEVER2}",
       "A: A = 1 ;\nC: C = 3 ;\nD: D = 4 ;\nsplit 2"},
      // A symbol the unit sets only in a branch that may not be read may
      // come from the compiler: its groups keep every branch.
      {"{$ifdef HAS_SINGLE}const MinSingle = 1;{$endif}\n{$ifdef DOC}{$define HAS_SINGLE}{$endif}",
       "MinSingle: MinSingle = 1 ;\nsplit 0"},
      // Inside a branch never read, nested groups go with it.
      {"{$ifdef NEVER}\n{$ifdef FPC}const A = 1;{$else}const B = 2;{$endif}\n{$endif}\n"
       "const C = 3;\n{$define NEVER}",
       "C: C = 3 ;\nsplit 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.read) << c.text;
}

// A branch that holds nothing but "implementation", before the branch that
// holds the interface, ends no interface.
TEST(Conditionals, AStubBranchBeforeTheInterfaceIsPassed) {
  struct Case {
    const char* text;
    const char* read;
  } cases[] = {
      {"{$ifdef MSWINDOWS}\nimplementation\n{$else}\nuses SysUtils;\ntype TFoo = class\n"
       "  procedure P;\nend;\nimplementation\n{$endif}",
       "TFoo(TObject) [public:P]\nuses SysUtils\nsplit 1"},
      {"{$if defined(A)}\n{$ifdef B}{$endif}\nimplementation\n{$elseif defined(C)}\n"
       "implementation\n{$else}\nconst X = 1;\nimplementation\n{$ifend}",
       "X: X = 1 ;\nsplit 2"},
      // The interface's own implementation keyword, in the first branch or
      // in a group of one branch.
      {"const A = 1;\n{$ifndef FPC}\nconst B = 2;\nimplementation\n{$else}\nimplementation\n"
       "{$endif}",
       "A: A = 1 ;\nB: B = 2 ;\nsplit 0"},
      {"const A = 1;\n{$ifdef X}\nimplementation\n{$endif}\nconst B = 2;", "A: A = 1 ;\nsplit 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.read) << c.text;
}

}  // namespace
}  // namespace scrivane
