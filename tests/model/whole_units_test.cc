// Units of the shapes that once cost a reader the declarations after them,
// one row per shape, each read as the help reads it (include files,
// conditional groups, the declarations) with a documentation comment after
// every declaration: the dump lists every documented item with its kind, its
// name, its declaration text and its description, members under their
// type, and what the reader told about the unit. Nothing may be missing, nothing bogus.
#include <gtest/gtest.h>

#include <string>

#include "model/assembly.h"
#include "support/platform.h"
#include "support/settings.h"
#include "support/source_reader.h"

namespace scrivane {
namespace whole_units_test {

// There is no default case, so a compiler that reports unhandled enumerators can point here when a
// kind is added. kNone leaves the switch and gets "none", as would a value outside the
// enumeration.
std::string KindWord(ItemKind kind) {
  switch (kind) {
    case ItemKind::kUnit:
      return "unit";
    case ItemKind::kClass:
      return "class";
    case ItemKind::kRecord:
      return "record";
    case ItemKind::kType:
      return "type";
    case ItemKind::kConst:
      return "const";
    case ItemKind::kRoutine:
      return "routine";
    case ItemKind::kVar:
      return "var";
    case ItemKind::kProperty:
      return "property";
    case ItemKind::kThreadvar:
      return "threadvar";
    case ItemKind::kNone:
      break;
  }
  return "none";
}

std::string JoinedByBars(const TTextList& list) {
  std::string out;
  // The bar goes before each item but the first, so an empty item stays visible: "a", "", "b"
  // gives "a||b", and an empty list gives an empty string.
  for (int i = 0; i < list.Count(); ++i) out += (i > 0 ? "|" : "") + list.ItemText(i);
  return out;
}

// "kind Name<params> = declaration | description", and "+ tasks" when the comment
// after a type's end is taken too.
void DumpItems(const TDocItem& item, int depth, std::string& out) {
  // The dump starts at the children, so the unit itself has no line in it. They come in the order
  // the model holds them, which need not be the order of the source.
  for (const auto& child : item.Children) {
    // A missing description leaves nothing after the bar, so a lost comment shows up as a
    // difference in the text and not as a crash.
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + KindWord(child->Kind) + " " +
           child->Name + child->TypeParams + " = " + child->DeclText + " | " +
           (child->Description ? JoinedByBars(*child->Description) : "") +
           (child->Tasks.Count() > 0 ? " + " + JoinedByBars(child->Tasks) : "") + "\n";
    DumpItems(*child, depth + 1, out);
  }
}

// The members are public because ExpectDocumented, a free function, calls Documented on the
// fixture. files lasts for the whole test, so an include file added at its start can be read by
// the rows after it.
class WholeUnitsTest : public ::testing::Test {
 public:
  void SetUp() override { settings.SourcePath = Path(""); }
  static std::string Path(const std::string& name) {
    std::string path = "/lib/" + name;
    // Paths are written with slashes and changed here, so that they agree with SourcePath, which
    // comes from the same function, on a system with another separator.
    for (char& c : path)
      if (c == '/') c = platform::PathSeparator();
    return path;
  }
  // The unit U with the interface text, read through the files held here;
  // its documented items, then each warning after "! ".
  std::string Documented(const std::string& interface_text) {
    const std::string path = Path("U.pas");
    files.Add(path, "unit U;\n{* U. }\ninterface\n" + interface_text + "\nimplementation\nend.\n");
    TSourceUnit unit;
    LoadUnitFile(unit, files, path);
    TUnitRead read;
    ReadUnitItemsOf(unit, "U.pas", settings, files, read);
    std::string out;
    if (read.UnitItem) DumpItems(*read.UnitItem, 0, out);
    // The loop takes a copy, since the text is changed before it is added. A warning that does not
    // name the path goes out as it is.
    for (std::string warning : read.Warnings) {
      // The unit's file as "U.pas", whatever the system's separator.
      if (size_t at = warning.find(path); at != std::string::npos)
        warning.replace(at, path.size(), "U.pas");
      out += "! " + warning + "\n";
    }
    return out;
  }
  Settings settings;
  MemorySourceReader files;
};

// One test case: shape only names the row in a failure message, interface_text is what Documented
// wraps into a unit, and documented is the exact dump, warnings included.
struct Row {
  const char* shape;
  const char* interface_text;
  const char* documented;
};

void ExpectDocumented(WholeUnitsTest& test, const Row* begin, const Row* end) {
  for (const Row* row = begin; row != end; ++row) {
    // The trace adds the shape to a failure below. With EXPECT instead of ASSERT, the rows after a
    // failing one still run.
    SCOPED_TRACE(row->shape);
    EXPECT_EQ(test.Documented(row->interface_text), row->documented) << row->interface_text;
  }
}

// Declarations such as TAfter, Z and Q stand after the awkward text, where a reader that lost its
// place would drop them or take them for something else. Where a row has a conditional group, the
// items of both branches are expected, so B appears as 2 and as 3.
TEST_F(WholeUnitsTest, EveryDeclarationIsDocumented) {
  // The expected declaration is put together from tokens, not copied: "array[0..3]" becomes
  // "array[ 0 . . 3 ]" and "<>" becomes "< >", while type arguments such as TArray<Integer> stay
  // tight. Classes and records end at their heading, but a record inside an array type keeps its
  // body. Names lose the leading "&" that the text keeps, and a property loses its read part.
  const Row rows[] = {
      {"an anonymous record as the element type of an array",
       "type\n"
       "  TCoords = array[0..3] of packed record\n"
       "    min, max: Double;\n"
       "  end;\n"
       "  {* Coords. }\n"
       "  TList = array of record A: Integer; end;\n"
       "  {* List. }\n"
       "  TBits = array of bitpacked record A: Boolean; end;\n"
       "  {* Bits. }\n"
       "  TAfter = class(TObject)\n"
       "  {* After. }\n"
       "  end;",
       "type TCoords = TCoords = array[ 0 . . 3 ] of packed record min, max: Double; end; | "
       "Coords.\n"
       "type TList = TList = array of record A: Integer; end; | List.\n"
       "type TBits = TBits = array of bitpacked record A: Boolean; end; | Bits.\n"
       "class TAfter = TAfter = class( TObject ) | After.\n"},
      {"an empty record on one line",
       "type\n"
       "  X = record end;\n"
       "  {* X. }\n"
       "  Y = packed record end;\n"
       "  {* Y. }\n"
       "  Z = Integer;\n"
       "  {* Z. }",
       "record X = X = record | X.\n"
       "record Y = Y = packed record | Y.\n"
       "type Z = Z = Integer; | Z.\n"},
      {"names that hold a dot of their own, beside a nested type",
       "const\n"
       "  'a.b' = 1;\n"
       "  {* Quoted. }\n"
       "  . = 2;\n"
       "  {* Dot. }\n"
       "type\n"
       "  TOuter = class\n"
       "  {* Outer. }\n"
       "  public type\n"
       "    TInner = (a, b);\n"
       "    {* Inner. }\n"
       "  end;",
       "const 'a.b' = 'a.b' = 1; | Quoted.\n"
       "const . = . = 2; | Dot.\n"
       "type TOuter.TInner = TOuter.TInner =( a, b ); | Inner.\n"
       "class TOuter = TOuter = class | Outer.\n"},
      {"comparisons in constants, and generic types",
       "const\n"
       "  B = 3 <> 4;\n"
       "  {* B. }\n"
       "  C = (X < Y, Y > X);\n"
       "  {* C. }\n"
       "  D: TArray<Integer> = nil;\n"
       "  {* D. }",
       "const B = B = 3 < > 4; | B.\n"
       "const C = C =( X < Y, Y > X ); | C.\n"
       "const D = D: TArray<Integer> = nil; | D.\n"},
      {"overloads of a generic type",
       "type\n"
       "  TAction<T> = procedure(const Arg: T);\n"
       "  {* One. }\n"
       "  TAction<T1, T2> = procedure(const A: T1; const B: T2);\n"
       "  {* Two. }\n"
       "  TBox<T> = record\n"
       "  {* Box. }\n"
       "    Value: T;\n"
       "  end;",
       "type TAction<T> = TAction<T> = procedure( const Arg: T ); | One.\n"
       "type TAction<T1, T2> = TAction<T1, T2> = procedure( const A: T1; const B: T2 ); | Two.\n"
       "record TBox<T> = TBox<T> = record | Box.\n"},
      {"a group whose first branch leaves the type section",
       "type\n"
       "  TA = (a1, a2);\n"
       "  {* A. }\n"
       "  {$ifdef OLD}\n"
       "  TB = set of TA;\n"
       "  {* B. }\n"
       "function ToText(op: TA): string;\n"
       "{* To text. }\n"
       "  {$else}\n"
       "  TC = set of TA;\n"
       "  {* C. }\n"
       "  {$endif}\n"
       "const X = 1;\n"
       "{* X. }",
       "type TA = TA =( a1, a2 ); | A.\n"
       "type TB = TB = set of TA; | B.\n"
       "routine ToText = function ToText( op: TA ): string; | To text.\n"
       "type TC = TC = set of TA; | C.\n"
       "const X = X = 1; | X.\n"},
      {"a group whose first branch opens other sections, the second going on with the first's",
       "const\n"
       "  A = 1;\n"
       "  {* A. }\n"
       "{$ifndef MIPSEL}\n"
       "type\n"
       "  TB = Byte;\n"
       "  {* TB. }\n"
       "const\n"
       "  B = 2;\n"
       "  {* B. }\n"
       "{$else}\n"
       "  B = 3;\n"
       "  {* B again. }\n"
       "type\n"
       "  TB = Word;\n"
       "  {* TB again. }\n"
       "{$endif}",
       "const A = A = 1; | A.\n"
       "type TB = TB = Byte; | TB.\n"
       "const B = B = 2; | B.\n"
       "const B = B = 3; | B again.\n"
       "type TB = TB = Word; | TB again.\n"},
      {"an unexpected token at unit level, and in a body",
       "procedure A;\n"
       "{* A. }\n"
       "{ TODO : cannot convert }; cdecl;\n"
       "procedure B;\n"
       "{* B. }\n"
       "type\n"
       "  TC = class\n"
       "  {* C. }\n"
       "    procedure P;\n"
       "    {* P. }\n"
       "    ; overload;\n"
       "    procedure Q;\n"
       "    {* Q. }\n"
       "  end;",
       "routine A = procedure A; | A.\n"
       "routine B = procedure B; | B.\n"
       "class TC = TC = class | C.\n"
       "  routine P = procedure P; | P.\n"
       "  routine Q = procedure Q; | Q.\n"
       "! Unit U (U.pas, line 6): unexpected \";\" at unit level; the reader goes on at "
       "line 7 (\"procedure\")\n"
       "! Unit U (U.pas, line 14): unexpected \";\" in the body of TC; the reader goes on at "
       "line 15 (\"procedure\")\n"},
      {"escaped names",
       "type\n"
       "  TA = class\n"
       "  {* A. }\n"
       "    property &Type: Integer read F;\n"
       "    {* Type. }\n"
       "    class function &&op_Equality(a, b: TA): Boolean;\n"
       "    {* Equal. }\n"
       "  end;",
       "class TA = TA = class | A.\n"
       "  routine op_Equality = function &&op_Equality( a, b: TA ): Boolean; | Equal.\n"
       "  property Type = property &Type: Integer; | Type.\n"},
      {"a procedural type of a nested section before a visibility section, a generic method",
       "type\n"
       "  TSort = class\n"
       "  {* Sort. }\n"
       "  public\n"
       "    type TCompare = function(const a, b: Integer): Integer;\n"
       "    {* Compare. }\n"
       "  public\n"
       "    procedure First;\n"
       "    {* First. }\n"
       "    function Add<TService; TImpl: TService>: TObject; overload;\n"
       "    {* Add. }\n"
       "  end;",
       "type TSort.TCompare = TSort.TCompare = function( const a, b: Integer ): Integer; | "
       "Compare.\n"
       "class TSort = TSort = class | Sort.\n"
       "  routine First = procedure First; | First.\n"
       "  routine Add = function Add<TService; TImpl: TService>: TObject; overload; | Add.\n"},
  };
  // In the group rows the second branch has to find the right section again: B = 3 has no const of
  // its own, and TC no type, although ToText came between. The row with the stray semicolons is
  // the one that expects "! " lines, so a warning from another row fails it.
  ExpectDocumented(*this, std::begin(rows), std::end(rows));
}

// A stub branch before the real interface, and an include file read once
// for its declarations and once for its bodies, as a unit sets it itself.
TEST_F(WholeUnitsTest, BranchesTheUnitsOwnSymbolsSelect) {
  // One copy of Add is seen under read_interface, the other under read_implementation. The
  // description "Not one." marks the copy with the body, so it would show in the dump if that copy
  // were taken for a declaration.
  files.Add(Path("vectors.inc"),
            "{$ifdef read_interface}\n"
            "function Add(const A, B: Integer): Integer;\n"
            "{* Add. }\n"
            "{$endif read_interface}\n"
            "{$ifdef read_implementation}\n"
            "function Add(const A, B: Integer): Integer;\n"
            "{* Not one. }\n"
            "begin\n"
            "  Result := A + B;\n"
            "end;\n"
            "{$endif read_implementation}\n");
  // These rows hold an implementation word of their own, and Documented adds another after them.
  // In the first row the word in the MSWINDOWS branch must not close the interface, or TFoo would
  // be lost. In the second the unit sets and clears the symbols itself, so the choice of branch
  // must follow those directives in order: the include gives Add at its first reading and nothing
  // at its second.
  const Row rows[] = {
      {"a stub branch before the interface",
       "{$ifdef MSWINDOWS}\n"
       "implementation\n"
       "{$else}\n"
       "type\n"
       "  TFoo = class\n"
       "  {* Foo. }\n"
       "  end;\n"
       "implementation\n"
       "{$endif}",
       "class TFoo = TFoo = class | Foo.\n"},
      {"symbols the unit sets itself",
       "{$define read_interface}\n"
       "{$I vectors.inc}\n"
       "{$undef read_interface}\n"
       "implementation\n"
       "{$define read_implementation}\n"
       "{$I vectors.inc}\n"
       "{$undef read_implementation}",
       "routine Add = function Add( const A, B: Integer ): Integer; | Add.\n"},
  };
  ExpectDocumented(*this, std::begin(rows), std::end(rows));
}

}  // namespace whole_units_test
}  // namespace scrivane
