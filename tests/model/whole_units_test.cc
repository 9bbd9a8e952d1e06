// Units of the shapes that once cost a reader the declarations after them,
// one row per shape, each read as the help reads it (include files,
// conditional groups, the declarations) with a documentation comment after
// every declaration: the dump lists every documented item with its kind, its
// name, its declaration text and its description, members under their
// type, and what the reader told about the unit. Nothing may be missing, nothing bogus.
#include <gtest/gtest.h>

#include <string>

#include "model/assembly.h"
#include "model/run_state.h"
#include "support/platform.h"
#include "support/program_state.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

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

std::string Joined(const TTextList& list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i) out += (i > 0 ? "|" : "") + list.ItemText(i);
  return out;
}

// "kind Name<params> = declaration | description", and "+ tasks" when the comment
// after a type's end is taken too.
void DumpItems(const TDocItem& item, int depth, std::string& out) {
  for (const auto& child : item.Children) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + KindWord(child->Kind) + " " +
           child->Name + child->TypeParams + " = " + child->DeclText + " | " +
           (child->Description ? Joined(*child->Description) : "") +
           (child->Tasks.Count() > 0 ? " + " + Joined(child->Tasks) : "") + "\n";
    DumpItems(*child, depth + 1, out);
  }
}

class WholeUnitsTest : public ::testing::Test {
 public:
  void SetUp() override {
    ResetProgram();
    ResetRun();
    Program().SourcePath = Path("");
  }
  void TearDown() override {
    ResetRun();
    ResetProgram();
  }
  static std::string Path(const std::string& name) {
    std::string path = "/lib/" + name;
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
    ReadUnitItemsOf(unit, files, "U.pas", read);
    std::string out;
    if (read.UnitItem) DumpItems(*read.UnitItem, 0, out);
    for (const std::string& warning : read.Warnings) out += "! " + warning + "\n";
    return out;
  }
  MemorySourceReader files;
};

struct Row {
  const char* shape;
  const char* interface_text;
  const char* documented;
};

void ExpectDocumented(WholeUnitsTest& test, const Row* begin, const Row* end) {
  for (const Row* row = begin; row != end; ++row) {
    SCOPED_TRACE(row->shape);
    EXPECT_EQ(test.Documented(row->interface_text), row->documented) << row->interface_text;
  }
}

TEST_F(WholeUnitsTest, EveryDeclarationIsDocumented) {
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
  };
  ExpectDocumented(*this, std::begin(rows), std::end(rows));
}

}  // namespace
}  // namespace scrivane
