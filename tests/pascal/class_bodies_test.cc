// Class, record and interface bodies of newer Pascal, one construct per row:
// the declarations the reader records, each type with its members. Every
// snippet compiles with Free Pascal 3.2 in the mode its row names, except
// attributes and "reference to" types, which need a newer compiler (or
// Delphi) and are read all the same.
#include <gtest/gtest.h>

#include <string>

#include "pascal/unit_parser.h"
#include "reader_dump.h"

namespace scrivane {
namespace {

using test_support::LoadSnippet;
using test_support::VisibilityName;

// "kind Name<params>" for a plain declaration; a structured type as
// "Name<params>(Ancestor) [flags] {visibility kind name, ...}".
std::string Outline(const std::string& interface_text) {
  TSourceUnit unit;
  LoadSnippet(unit, "unit U;\ninterface\n" + interface_text + "\nimplementation\nend.");
  ParseUnit(unit);
  std::string out;
  for (const TDeclaration& d : unit.Declarations) {
    if (d.IsSimple()) {
      out += test_support::KindName(*d.simple) + " " + d.simple->Name + d.simple->TypeParams + "\n";
      continue;
    }
    const TTypeDecl& t = *d.type;
    out += t.Name + t.TypeParams + "(" + t.Ancestor + ")";
    if (t.IsHelper) out += " helper";
    if (t.IsRecord && t.HasClassFeatures) out += " record-like-class";
    out += " {";
    for (int i = 0; i < t.MemberCount(); ++i) {
      const TMemberDecl& m = *t.MemberAt(i);
      out += (i ? ", " : "") + VisibilityName(m.Visibility) + " " + test_support::KindName(m) +
             " " + m.Name;
    }
    out += "}\n";
  }
  return out;
}

struct Case {
  const char* text;
  const char* outline;
};

void ExpectOutlines(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) EXPECT_EQ(Outline(c->text), c->outline) << c->text;
}

TEST(ClassBodies, VisibilityNestedSectionsAndDirectives) {
  const Case cases[] = {
      // objfpc: strict sections are private and protected.
      {"type TA = class\n strict private\n  F: Integer;\n strict protected\n  procedure P;\n"
       " public\n  procedure Q;\n end;",
       "TA(TObject) {private field F, protected method P, public method Q}\n"},
      // objfpc: nested types under qualified names, after their class; const,
      // var and class var sections are fields; the inner end closes the
      // inner class only.
      {"type TOuter = class\n public type\n  TKind = (kA, kB);\n  TInner = class(TObject)\n"
       "   procedure Run;\n  end;\n public const\n  Max = 3;\n public var\n  V: Integer;\n"
       " public class var\n  Count: Integer;\n  procedure Done;\n end;\n TNext = class end;",
       "TOuter(TObject) {public field Max, public field V, public field Count, public method "
       "Done}\n"
       "type TOuter.TKind\n"
       "TOuter.TInner(TObject) {public method Run}\n"
       "TNext(TObject) {}\n"},
      // A procedural type of a nested section ends where a visibility section
      // begins: "public" is no directive there.
      {"type TSort = class\n public\n  type TCompare = function(const A, B: Integer): Integer;\n"
       " public\n  procedure First; overload;\n  type TProc = procedure of object;\n public\n"
       "  procedure Second;\n end;",
       "TSort(TObject) {public method First, public method Second}\ntype TSort.TCompare\n"
       "type TSort.TProc\n"},
      // Method directives of newer compilers are part of their method.
      {"type TA = class\n  class function F: Integer; static; inline;\n  procedure P; virtual; "
       "final;\n  procedure Q; deprecated 'use R'; experimental;\n  procedure R; reintroduce; "
       "overload;\n  function GetEnumerator: TA; enumerator MoveNext;\n  procedure W(var M); "
       "message 12;\n end;",
       "TA(TObject) {public method F, public method P, public method Q, public method R, public "
       "method GetEnumerator, public method W}\n"},
      // Procedure-type fields keep their directives; a generic class method;
      // names escaped with "&" declare the name without it.
      {"type TA = class\n  OnRun: procedure(X: Integer); stdcall;\n  Next: TA;\n"
       "  generic class function Make<T>: T; static;\n  function &String: string;\n"
       "  property &Type: Integer read F;\n  class function &&op_Equality(A, B: TA): Boolean;\n"
       "  &End, &begin: Byte;\n end;\n &Type = class(&Object)\n end;\nvar &Var: Byte;\n"
       "procedure &Begin;",
       "TA(TObject) {public field OnRun, public field Next, public method Make, public method "
       "String, public property Type, public method op_Equality, public field End, public field "
       "begin}\nType(Object) {}\nvar Var\nroutine Begin\n"},
      // Delphi: class properties, class constructors and destructors.
      {"type TA = class\n  class var FC: Integer;\n  class property C: Integer read FC;\n"
       "  class constructor Create;\n  class destructor Destroy;\n end;",
       "TA(TObject) {public field FC, public property C, public method Create, public method "
       "Destroy}\n"},
  };
  ExpectOutlines(std::begin(cases), std::end(cases));
}

TEST(ClassBodies, GenericsHelpersAndClassModifiers) {
  const Case cases[] = {
      // objfpc generics, with specialize in an ancestor list.
      {"type generic TList<T> = class\n  procedure Add(const Item: T);\n end;\n"
       " TIntList = class(specialize TList<Integer>)\n end;",
       "TList<T>(TObject) {public method Add}\nTIntList(TList) {}\n"},
      // Delphi generics with constraints, generic records, interfaces,
      // arrays and procedural types, a specialisation as ancestor and an
      // interface of its own, generic methods and routines.
      {"type TPair<TKey, TValue: class, constructor> = class\n  function Map<R>(X: R): R;\n end;\n"
       " TBox<T> = record\n  Value: T;\n end;\n IGet<T> = interface\n  function Get: T;\n end;\n"
       " TArr<T> = array of T;\n TFunc<T> = function(X: T): T;\n"
       " TMap = class(TPair<string, TObject>, IGet<string>)\n end;\n"
       "function Swap<T>(var A, B: T): Boolean;",
       "TPair<TKey, TValue: class, constructor>(TObject) {public method Map}\n"
       "TBox<T>() {public field Value}\nIGet<T>(TObject) {public method Get}\ntype TArr<T>\n"
       "type TFunc<T>\nTMap(TPair) {}\nroutine Swap\n"},
      // Overloads of a generic type by the count of its parameters.
      {"type TAction<T> = procedure(const A: T);\n TAction<T1, T2> = procedure(A: T1; B: T2);",
       "type TAction<T>\ntype TAction<T1, T2>\n"},
      // Delphi: a generic method whose groups of type parameters ";" parts.
      {"type TC = class\n  function Add<TService; TImpl: TService>: TObject; overload;\n"
       "  procedure Q;\n end;",
       "TC(TObject) {public method Add, public method Q}\n"},
      {"type generic TVec<T: record; U> = record\n  X: T;\n end;\n"
       "generic function Twice<T>(X: T): T;",
       "TVec<T: record; U>() {public field X}\nroutine Twice\n"},
      // Helpers are read like classes, with the helped type in their header.
      {"type TAH = class helper for TObject\n  procedure Hello;\n end;\n"
       " TRH = record helper for TPoint\n  function Len: Double;\n end;\n"
       " TIH = type helper for Integer\n  function Twice: Integer;\n end;\n"
       " TAH2 = class helper(TAH) for TObject\n end;",
       "TAH() helper {public method Hello}\nTRH() helper {public method Len}\n"
       "TIH() helper {public method Twice}\nTAH2(TAH) helper {}\n"},
      // Sealed and abstract classes keep their ancestor and their members.
      {"type TS = class sealed(TBase)\n  procedure P;\n end;\n TB = class abstract(TBase)\n"
       "  procedure Q; virtual; abstract;\n end;",
       "TS(TBase) {public method P}\nTB(TBase) {public method Q}\n"},
      // Java classes of a library (Free Pascal's JVM target); a field
      // named "external" stays one.
      {"type JLObject = class external 'java.lang' name 'Object'\n public\n  constructor create; "
       "overload;\n end;\n AR = class sealed external 'android' name 'R' (JLObject)\n"
       "  procedure P;\n end;\n TF = class\n  external: Integer;\n end;",
       "JLObject(TObject) {public method create}\nAR(JLObject) {public method P}\n"
       "TF(TObject) {public field external}\n"},
      // Qualified ancestors.
      {"type TA = class(Classes.TPersistent)\n end;", "TA(Classes.TPersistent) {}\n"},
  };
  ExpectOutlines(std::begin(cases), std::end(cases));
}

TEST(ClassBodies, AttributesOperatorsRecordsAndInterfaces) {
  const Case cases[] = {
      // Attributes belong to what follows them; they are no item.
      {"type\n [Test]\n TA = class\n  [Attr(1, 'x')]\n  procedure P;\n  [Weak] F: TA;\n end;\n"
       "[Global] procedure G;",
       "TA(TObject) {public method P, public field F}\nroutine G\n"},
      // An anonymous method type is read whole.
      {"type TProc = reference to procedure(A: Integer; B: string);\n TNext = class end;",
       "type TProc\nTNext(TObject) {}\n"},
      // objfpc: operators at unit level; Delphi: class operators in records,
      // which read like classes together with their methods, properties and
      // visibility sections (private members stay private).
      {"operator + (const A, B: TVec): TVec;\noperator := (const P: TPoint): TVec;\n"
       "operator < (const A, B: TVec): Boolean;\nfunction Dot(const A, B: TVec): Double;",
       "routine operator +\nroutine operator :=\nroutine operator <\nroutine Dot\n"},
      {"type TR = record\n private\n  FX: Integer;\n public\n  class operator Add(const A, B: "
       "TR): TR;\n  property X: Integer read FX;\n  property Items[I: Integer]: Integer read Get; "
       "default;\n end;",
       "TR() record-like-class {private field FX, public method operator Add, public property "
       "X, public property Items}\n"},
      // Its variant part gives the tag and each variant's fields.
      {"type TV = record\n  procedure Clear;\n  case Kind: Byte of\n    0: (I: Integer);\n"
       "    1, 2: (P: Pointer; case Boolean of True: (Q, R: Byte); False: (S: Word))\n end;",
       "TV() record-like-class {public method Clear, public field Kind, public field I, public "
       "field P, public field Q, public field R, public field S}\n"},
      // A plain record stays a record.
      {"type TP = record\n  X, Y: Integer;\n end;", "TP() {public field X, public field Y}\n"},
      // Interfaces with GUIDs, dispinterfaces, method resolution clauses and
      // delegated interfaces.
      {"type IA = interface(IUnknown)\n  ['{00000000-0000-0000-0000-000000000001}']\n"
       "  function F: Integer;\n end;\n ID = dispinterface\n  ['{00000000-0000-0000-0000-"
       "000000000002}']\n  property Count: Integer readonly dispid 2;\n  procedure Run; dispid 3;\n"
       " end;\n TC = class(TInterfacedObject, IA)\n  function IA.F = MyF;\n  function MyF: "
       "Integer;\n"
       "  property Inner: IA read FInner implements IA;\n end;",
       "IA(IUnknown) {public method F}\nID(TObject) {public property Count, public method Run}\n"
       "TC(TInterfacedObject) {public method MyF, public property Inner}\n"},
  };
  ExpectOutlines(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace scrivane
