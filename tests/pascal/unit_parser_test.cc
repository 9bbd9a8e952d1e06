#include "pascal/unit_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "pascal/type_parser.h"
#include "reader_dump.h"

namespace scrivane {
namespace {

using test_support::DumpDeclarations;
using test_support::LoadSnippet;
using test_support::PosText;

// "unit Name uses A,B impl line.col", then one line per declaration, then
// one per warning after "! ".
std::string ParseDump(const char* source) {
  TSourceUnit unit;
  LoadSnippet(unit, source);
  ParseUnit(unit);
  std::string out = "unit " + unit.Name + " uses ";
  for (int i = 0; i < unit.Uses.Count(); ++i) out += (i ? "," : "") + unit.Uses.ItemText(i);
  out += " impl " + PosText(unit.ImplementationPos) + "\n" + DumpDeclarations(unit);
  for (const std::string& warning : unit.Warnings) out += "! " + warning + "\n";
  return out;
}

struct Case {
  const char* source;
  const char* dump;
};

void ExpectDumps(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) EXPECT_EQ(ParseDump(c->source), c->dump) << c->source;
}

TEST(ParseUnit, HeaderUsesAndSections) {
  const Case cases[] = {
      {"unit U;\ninterface\nconst A = 1;\nimplementation",
       "unit U uses  impl 3.14\n"
       "public const A 2.5-2.12\n"},
      {"unit U; interface\nuses A in 'a.pas', B,\n  C;\ntype T = Integer;\nimplementation",
       "unit U uses A,B,C impl 4.14\n"
       "public type T 3.4-3.17\n"},
      // Dotted unit names, in the header and in the uses clause.
      {"unit Generics.Collections; interface\nuses System . SysUtils, A.B in 'a.b.pas', C;\n"
       "implementation",
       "unit Generics.Collections uses System.SysUtils,A.B,C impl 2.14\n"},
      // Each constant starts just after the previous one's ";".
      {"unit U; interface\nconst\n  A = 1;\n  B: Integer = 2; C = 'x;y';\nimplementation",
       "unit U uses  impl 4.14\n"
       "public const A 1.5-2.8\n"
       "public const B 2.8-3.17\n"
       "public const C 3.17-3.28\n"},
      // Two variables sharing a type are one entry; a routine starts on its
      // keyword and ends after its last directive.
      {"unit U; interface\nvar X, Y: Integer;\nfunction F(A: Integer;\n  B: Integer):\n"
       "  Boolean; overload; stdcall;\nprocedure P;\nthreadvar T: Byte;\nimplementation",
       "unit U uses  impl 7.14\n"
       "public var X 1.3-1.18\n"
       "public routine F 2.0-4.29\n"
       "public routine P 5.0-5.12\n"
       "public threadvar T 6.9-6.18\n"},
      // A section keyword right after another is taken as a name.
      {"unit U; interface\nvar\nconst A = 1;\nimplementation",
       "unit U uses  impl 3.14\n"
       "public var const 1.3-2.12\n"},
      // A resourcestring section is read like a constant section and keeps
      // its keyword as written.
      {"unit U; interface\nprocedure P;\nResourceString S = 'x';\n  T = 'y';\nconst C = 1;\n"
       "implementation",
       "unit U uses  impl 5.14\n"
       "public routine P 1.0-1.12\n"
       "public const(ResourceString) S 2.14-2.23\n"
       "public const(ResourceString) T 2.23-3.10\n"
       "public const C 4.5-4.12\n"},
      {"unit U; interface\ntype T = Byte;\nresourcestring S = 'x';\nvar V: T;\nimplementation",
       "unit U uses  impl 4.14\n"
       "public type T 1.4-1.14\n"
       "public const(resourcestring) S 2.14-2.23\n"
       "public var V 3.3-3.9\n"},
      // Directives of variables belong to them.
      {"unit U; interface\nvar\n  A: Integer; cvar; external;\n  B: PChar; external 'lib' name "
       "'b';\n  Public: Byte;\nimplementation",
       "unit U uses  impl 5.14\n"
       "public var A 1.3-2.29\n"
       "public var B 2.29-3.36\n"
       "public var Public 3.36-4.15\n"},
      // Properties at unit level, and a uses clause further on (one branch of
      // a conditional group may hold its own).
      {"unit U; interface\nuses A;\nproperty P[I: Integer; J: Byte]: Integer read GetP; default;\n"
       "uses B, C;\nvar V: Byte;\nimplementation",
       "unit U uses A,B,C impl 5.14\n"
       "public property P 2.0-2.60\n"
       "public var V 4.3-4.12\n"},
      // What begins no declaration is read past, up to the next that does.
      {"unit U; interface\nprocedure P;\nexports P;\nconst C = 1;\nimplementation",
       "unit U uses  impl 4.14\n"
       "public routine P 1.0-1.12\n"
       "public const C 3.5-3.12\n"
       "! Unit U (snippet.pas, line 3): unexpected \"exports\" at unit level; the reader goes on "
       "at line 4 (\"const\")\n"},
      {"UNIT U; INTERFACE USES A; VAR X: Byte; IMPLEMENTATION",
       "unit U uses A impl 0.53\n"
       "public var X 0.29-0.38\n"},
      {"unit U; interface uses", "unit U uses  impl 1.0\n"},
      {"unit U; interface\nconst A = 1;", "unit U uses  impl 2.0\npublic const A 1.5-1.12\n"},
      // Not a unit, or a broken header: nothing beyond what was read.
      {"program P; interface var X: Byte;", "unit  uses  impl -1.0\n"},
      {"unit U interface var X: Byte;", "unit U uses  impl -1.0\n"},
      {"unit U; var X: Byte;", "unit U uses  impl -1.0\n"},
      {"", "unit  uses  impl -1.0\n"},
  };
  ExpectDumps(std::begin(cases), std::end(cases));
}

TEST(ParseUnit, TypeSections) {
  const Case cases[] = {
      // A forward declaration records nothing; the full one is the type.
      {"unit U; interface\ntype\n  TA = class;\n  TA = class\n    F: Integer;\n  end;\n"
       "implementation",
       "unit U uses  impl 6.14\n"
       "T TA(TObject) 3.2-5.6 h=3.2 {public field F 4.4-4.15}\n"},
      {"unit U; interface\ntype\n  TAClass = class of TA;\n  TA = class(TBase, IFoo, IBar)\n"
       "  end;\nimplementation",
       "unit U uses  impl 5.14\n"
       "public type TAClass 1.4-2.24\n"
       "T TA(TBase) 3.2-4.6 h=3.31 {}\n"},
      {"unit U; interface\ntype\n  TProc = procedure(A: Integer) of object; stdcall;\n"
       "  TNext = Integer;\nimplementation",
       "unit U uses  impl 4.14\n"
       "public type TProc 1.4-2.51\n"
       "public type TNext 2.51-3.18\n"},
      {"unit U; interface\ntype\n  TR = packed record\n    A, B: Byte;\n  end;\n"
       "  TArr = packed array[0..1] of Byte;\nimplementation",
       "unit U uses  impl 6.14\n"
       "T TR() 2.2-4.6 h=2.2 {public field A 3.4-3.15; public field B 3.7-3.15}\n"
       "public type TArr 4.6-5.36\n"},
      // A generic type is read with its type parameters.
      {"unit U; interface\ntype\n  generic TG<T> = class end;\n  TB = Byte;\nimplementation",
       "unit U uses  impl 4.14\n"
       "T TG(TObject) 2.2-2.28 h=2.2 {}\n"
       "public type TB 2.28-3.12\n"},
      // An anonymous record as the element type of an array or a file: the
      // ";" of its fields end no declaration.
      {"unit U; interface\ntype\n  TA = array[0..3] of packed record\n    A, B: Double;\n  end;\n"
       "  TB = array of record A: Byte; end;\n  TC = file of bitpacked record A: Byte; end;\n"
       "  TD = array of array of record A: Byte; end deprecated;\n  TE = Byte;\nimplementation",
       "unit U uses  impl 9.14\n"
       "public type TA 1.4-4.6\n"
       "public type TB 4.6-5.36\n"
       "public type TC 5.36-6.45\n"
       "public type TD 6.45-7.56\n"
       "public type TE 7.56-8.12\n"},
      // An empty type section before "implementation": the interface ends.
      {"unit U; interface\ntype\nimplementation\nuses SysUtils;\nprocedure P;\nbegin\nend;",
       "unit U uses  impl 2.14\n"},
      // A declaration without "=" is read past up to the next one.
      {"unit U; interface\ntype\n  TG: Integer;\n  TB = Byte;\nimplementation",
       "unit U uses  impl 4.14\n"
       "public type TB 2.14-3.12\n"
       "! Unit U (snippet.pas, line 3): unexpected \"TG\" in a type section; the reader goes on "
       "at line 4 (\"TB\")\n"},
      {"unit U; interface\ntype\n  TA = class(TB;\n  TC = Integer;\nimplementation",
       "unit U uses  impl 4.14\n"
       "T TA(TB) 2.2-2.16 h=2.2 {}\n"
       "public type TC 2.16-3.15\n"},
  };
  ExpectDumps(std::begin(cases), std::end(cases));
}

// What the reader did not expect, at unit level, in a type section or in a
// body, costs nothing after it: the reader goes on at the next declaration
// or member, and says so with the unit and the line. (A constant or
// variable section keeps the classic reading, which loses nothing: each of
// its declarations runs to its ";".)
TEST(ParseUnit, UnexpectedTokensAreReadPast) {
  const Case cases[] = {
      // A converter's note after a routine: the rest of the unit is read.
      {"unit U; interface\nprocedure A;\n{ TODO : cannot convert }; cdecl;\n[Test]\nprocedure B;\n"
       "implementation",
       "unit U uses  impl 5.14\n"
       "public routine A 1.0-1.12\n"
       "public routine B 4.0-4.12\n"
       "! Unit U (snippet.pas, line 3): unexpected \";\" at unit level; the reader goes on at "
       "line 4 (\"[\")\n"},
      // Stray marks between the declarations of a type section.
      {"unit U; interface\ntype\n  TA = Byte;;\n  TB = Word;\n  ) TC = Byte;\nimplementation",
       "unit U uses  impl 5.14\n"
       "public type TA 1.4-2.12\n"
       "public type TB 2.13-3.12\n"
       "public type TC 4.3-4.14\n"
       "! Unit U (snippet.pas, line 3): unexpected \";\" in a type section; the reader goes on at "
       "line 4 (\"TB\")\n"
       "! Unit U (snippet.pas, line 5): unexpected \")\" in a type section; the reader goes on "
       "at line 5 (\"TC\")\n"},
      // The markers of a merge conflict left in a type section.
      {"unit U; interface\ntype\n  TA = Byte;\n<<<<<<< .mine\n  TB = Word;\n=======\n"
       "  TB = LongWord;\n>>>>>>> .theirs\n  TC = Byte;\nimplementation",
       "unit U uses  impl 9.14\n"
       "public type TA 1.4-2.12\n"
       "public type TB 3.13-4.12\n"
       "public type TB 5.7-6.16\n"
       "public type TC 7.15-8.12\n"
       "! Unit U (snippet.pas, line 4): unexpected \"<\" in a type section; the reader goes on at "
       "line 5 (\"TB\")\n"
       "! Unit U (snippet.pas, line 6): unexpected \"=\" in a type section; the reader goes on at "
       "line 7 (\"TB\")\n"
       "! Unit U (snippet.pas, line 8): unexpected \">\" in a type section; the reader goes on at "
       "line 9 (\"TC\")\n"},
      // In a body: a mark, and a directive left over after a method.
      {"unit U; interface\ntype\n  TA = class\n    procedure A;\n    { TODO }; cdecl;\n"
       "    procedure B;\n  public\n    F: Integer;\n    overload;\n  end;\nimplementation",
       "unit U uses  impl 10.14\n"
       "T TA(TObject) 2.2-9.6 h=2.2 {public method A 3.4-3.16; public method B 5.4-5.16; public "
       "field F 7.4-7.15}\n"
       "! Unit U (snippet.pas, line 5): unexpected \";\" in the body of TA; the reader goes on "
       "at line 6 (\"procedure\")\n"
       "! Unit U (snippet.pas, line 9): unexpected \"overload\" in the body of TA; the reader "
       "goes on at line 10 (\"end\")\n"},
      // Nothing after the odd token: the interface ends with the text.
      {"unit U; interface\nprocedure P;\nend.",
       "unit U uses  impl 3.0\n"
       "public routine P 1.0-1.12\n"
       "! Unit U (snippet.pas, line 3): unexpected \"end\" at unit level; nothing after it is "
       "read\n"},
  };
  ExpectDumps(std::begin(cases), std::end(cases));
}

TEST(ParseTypeDecl, Members) {
  const Case cases[] = {
      {"unit U; interface type\n"
       "  TA = class\n"
       "    F1: Integer;\n"
       "  private\n"
       "    F2, F3: string;\n"
       "  protected\n"
       "    procedure M1; virtual; abstract;\n"
       "  public\n"
       "    class function M2(A: Integer): Boolean;\n"
       "  published\n"
       "    property P1: Integer read F1 write F1;\n"
       "  automated\n"
       "    constructor Create;\n"
       "  end;\n"
       "implementation",
       "unit U uses  impl 14.14\n"
       "T TA(TObject) 1.2-13.6 h=1.2 {public field F1 2.4-2.16; private field F2 4.4-4.19; private "
       "field F3 4.8-4.19; "
       "protected method M1 6.4-6.36; public method M2 8.10-8.43; public property P1 10.4-10.42; "
       "public method Create 12.4-12.23}\n"},
      {"unit U; interface type\n"
       "  TO = object\n"
       "    X: Integer;\n"
       "  end;\n"
       "  TI = interface\n"
       "    procedure Q;\n"
       "  end;\n"
       "  TE = class(Exception);\n"
       "implementation",
       "unit U uses  impl 8.14\n"
       "T TO() 1.2-3.6 h=1.2 {public field X 2.4-2.15}\n"
       "T TI(TObject) 4.2-6.6 h=4.2 {public method Q 5.4-5.16}\n"
       "T TE(Exception) 7.2-7.24 h=7.23 {}\n"},
      // The identifier in brackets holds a "{" inside its string.
      {"unit U; interface type\n"
       "  IA = interface(IUnknown)\n"
       "    ['{00000000-0000-0000-C000-000000000046}']\n"
       "    function F: Integer; stdcall;\n"
       "  end;\n"
       "  IB = interface\n"
       "    ['{11111111-0000-0000-C000-000000000046}']\n"
       "    procedure G;\n"
       "  end;\n"
       "implementation",
       "unit U uses  impl 9.14\n"
       "T IA(IUnknown) 1.2-4.6 h=1.26 {public method F 3.4-3.33}\n"
       "T IB(TObject) 5.2-8.6 h=5.2 {public method G 7.4-7.16}\n"},
      // A nested record belongs to its field; a variant part yields "case"
      // and one field per further label.
      {"unit U; interface type\n"
       "  TL = class\n"
       "    property Items[I: Integer]: TObject read Get; default;\n"
       "    property Count: Integer read FCount;\n"
       "  end;\n"
       "  TR = record\n"
       "    A: record B: Integer; end;\n"
       "    case K: Byte of\n"
       "      0: (X: Integer);\n"
       "      1: (Y: Char);\n"
       "  end;\n"
       "implementation",
       "unit U uses  impl 11.14\n"
       "T TL(TObject) 1.2-4.6 h=1.2 {public property Items 2.4-2.58; public property Count "
       "3.4-3.40}\n"
       "T TR() 5.2-10.6 h=5.2 {public field A 6.4-6.30; public field case 7.4-8.22; public field 1 "
       "9.6-9.19}\n"},
      // Without "end" the member list runs to the end of the text.
      {"unit U; interface type\n  TA = class\n    F: Integer;\n    implementation",
       "unit U uses  impl 4.0\n"
       "T TA(TObject) 1.2-4.0 h=1.2 {public field F 2.4-2.15; public field implementation "
       "3.4-4.0}\n"},
  };
  ExpectDumps(std::begin(cases), std::end(cases));
}

TEST(ParseTypeDecl, ParsesOnceFromItsStart) {
  TSourceUnit unit;
  LoadSnippet(unit, "x = 1;\n  TA = class F: Byte; end;");
  // Entered just after the previous declaration's ";".
  std::unique_ptr<TTypeDecl> decl = NewTypeDecl(&unit, TSourcePos{6, 0});
  EXPECT_EQ(test_support::DumpType(*decl),
            "T TA(TObject) 1.2-1.26 h=1.2 {public field F 1.13-1.21}");
  ASSERT_EQ(decl->MemberCount(), 1);
  EXPECT_EQ(decl->MemberAt(0)->Owner, decl.get());
  EXPECT_EQ(decl->MemberAt(0)->Unit, &unit);
  EXPECT_EQ(decl->MemberAt(1), nullptr);
  EXPECT_EQ(decl->MemberAt(-1), nullptr);
  // A second parse of a declaration that has members changes nothing.
  decl->StartPos = TSourcePos{0, 0};
  ParseTypeDecl(*decl);
  EXPECT_EQ(decl->MemberCount(), 1);
  EXPECT_EQ(decl->Name, "TA");
}

}  // namespace
}  // namespace scrivane
