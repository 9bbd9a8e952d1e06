/*
 * Puts unit text under a path in a memory reader, loads it into a TSourceUnit and checks which
 * parts of the unit survive a second load or a reset. LoadUnitFile fills Lines, and ParseUnit then
 * derives the name, uses, cleaned lines and declarations from them. The path kept in FileName ties
 * these steps together: loading it again changes nothing, while a different path drops the derived
 * data. The remaining tests cover position ordering and the initial state of a new simple
 * declaration.
 */
#include "pascal/source_unit.h"

#include <gtest/gtest.h>

#include <string>

#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"

namespace scrivane {
namespace {

TEST(ComparePos, LinesFirstThenColumns) {
  struct Case {
    TSourcePos a, b;
    int order;
  } cases[] = {
      {{5, 2}, {0, 3}, -1},  // {Col, Line}
      {{5, 2}, {1, 2}, 1},  {{1, 2}, {1, 2}, 0}, {{0, -1}, {0, 0}, -1}, {{9, 4}, {70, 3}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComparePos(c.a, c.b), c.order);
    EXPECT_EQ(ComparePos(c.b, c.a), -c.order);
  }
}

// A folder of unit files for one test, removed afterwards.
// Unit files held in memory.
struct UnitFiles {
  MemorySourceReader reader;
  // The same name gives the same path, so a test can offer new text under a path already loaded.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = "/lib/" + name;
    reader.Add(path, text);
    return path;
  }
};

TEST(LoadUnitFile, SamePathKeepsTheFirstLoad) {
  UnitFiles files;
  std::string path = files.Write("A.pas", "unit A;\ninterface\nvar X: Byte;\nimplementation\n");
  TSourceUnit unit;
  LoadUnitFile(unit, files.reader, path);
  // The line end after "implementation" opens no fifth line.
  ASSERT_EQ(unit.Lines.Count(), 4);
  ParseUnit(unit);
  ASSERT_EQ(unit.DeclarationCount(), 1);

  // This text has five lines, so a reload would show as a count of 5 instead of 4.
  files.Write("A.pas", "unit A;\ninterface\nvar Y, Z: Byte;\nconst C = 1;\nimplementation\n");
  LoadUnitFile(unit, files.reader, path);
  EXPECT_EQ(unit.Lines.Count(), 4);
  // Stops the test on an empty list, where DeclarationAt(0) would be null and the next line would
  // dereference it.
  ASSERT_EQ(unit.DeclarationCount(), 1);
  EXPECT_EQ(unit.DeclarationAt(0)->simple->Name, "X");
  EXPECT_EQ(unit.FileName, path);
}

TEST(LoadUnitFile, NewPathDiscardsWhatWasDerived) {
  UnitFiles files;
  std::string a =
      files.Write("A.pas", "unit A; interface\nuses Q;\ntype T = Byte;\nimplementation");
  std::string b = files.Write("B.pas", "unit B;\r\ninterface\rvar V: Byte;\nimplementation");
  TSourceUnit unit;
  LoadUnitFile(unit, files.reader, a);
  ParseUnit(unit);
  ASSERT_EQ(unit.DeclarationCount(), 1);
  ASSERT_EQ(unit.Uses.Count(), 1);
  EXPECT_GT(unit.CleanLines.Count(), 0);

  LoadUnitFile(unit, files.reader, b);
  EXPECT_EQ(unit.DeclarationCount(), 0);
  EXPECT_EQ(unit.Uses.Count(), 0);
  EXPECT_EQ(unit.CleanLines.Count(), 0);
  EXPECT_EQ(unit.ImplementationPos.Line, -1);
  EXPECT_EQ(unit.Name, "A");         // the name stays until the next parse
  EXPECT_EQ(unit.Lines.Count(), 4);  // CR LF, CR and LF all end lines
  ParseUnit(unit);
  EXPECT_EQ(unit.Name, "B");
  ASSERT_EQ(unit.DeclarationCount(), 1);
  EXPECT_EQ(unit.DeclarationAt(0)->simple->Name, "V");
  // An index equal to the count, or a negative one, gives null.
  EXPECT_EQ(unit.DeclarationAt(1), nullptr);
  EXPECT_EQ(unit.DeclarationAt(-1), nullptr);

  // A missing file leaves the unit empty; its path is still taken.
  std::string missing = "/lib/Missing.pas";
  LoadUnitFile(unit, files.reader, missing);
  EXPECT_EQ(unit.Lines.Count(), 0);
  EXPECT_EQ(unit.DeclarationCount(), 0);
  EXPECT_EQ(unit.FileName, missing);
}

// A code 0 is text like any other control character: in a comment, in
// code, or as U+0000 of a UTF-16 unit, the rest of the unit is read. A unit
// larger than a source may be is refused, and says why.
TEST(LoadUnitFile, ACodeZeroIsTextAndAHugeUnitIsRefused) {
  UnitFiles files;
  using namespace std::string_literals;
  // The s suffix keeps the full length; as a plain C string the text would end at its first \0.
  const std::string body =
      "unit A;\ninterface\nvar X: Byte;\n{* X\0 more }\nvar Y\0: Byte;\nconst C = 1;\n"
      "implementation\n"s;
  // FF FE is the little-endian byte order mark. Adding a zero byte after each character is enough
  // because body is pure ASCII.
  std::string utf16 = "\xFF\xFE";
  for (char c : body) utf16 += std::string{c, '\0'};
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"bytes", body}, {"UTF-16", utf16}};
  for (const Case& c : cases) {
    std::string path = files.Write("A.pas", c.bytes);
    // Both cases share one path, so a unit kept across the loop would hold on to the first text
    // and never read the UTF-16 bytes.
    TSourceUnit unit;
    ASSERT_TRUE(LoadUnitFile(unit, files.reader, path)) << c.what;
    ASSERT_EQ(unit.Lines.Count(), 7) << c.what;
    EXPECT_EQ(unit.Lines.ItemText(3), "{* X\0 more }"s) << c.what;
    ParseUnit(unit);
    std::string names;
    for (const TDeclaration& d : unit.Declarations) names += d.simple->Name + " ";
    EXPECT_EQ(names, "X Y C ") << c.what;
  }
  std::string huge = files.Write("Huge.pas", std::string(kMaxSourceFileBytes + 1, ' '));
  TSourceUnit unit;
  platform::FileRead read;
  // The optional last argument receives the reason for the refusal.
  EXPECT_FALSE(LoadUnitFile(unit, files.reader, huge, &read));
  EXPECT_EQ(read.error, "larger than 64 MB, the most a source file may hold");
  EXPECT_EQ(unit.Lines.Count(), 0);
}

TEST(SourceUnit, ResetKeepsNamesAndClearsTheRest) {
  TSourceUnit unit;
  unit.FileName = "x.pas";
  // Lines are filled directly, since ParseUnit needs no reader.
  unit.Lines.AssignText("unit X; interface uses Y; var V: Byte; implementation", false);
  ParseUnit(unit);
  ASSERT_EQ(unit.DeclarationCount(), 1);
  ASSERT_NE(unit.ImplementationPos.Line, -1);
  ResetSource(unit);
  EXPECT_EQ(unit.Lines.Count(), 0);
  EXPECT_EQ(unit.CleanLines.Count(), 0);
  EXPECT_EQ(unit.Uses.Count(), 0);
  EXPECT_EQ(unit.DeclarationCount(), 0);
  EXPECT_EQ(unit.ImplementationPos.Line, -1);
  EXPECT_EQ(unit.Name, "X");
  EXPECT_EQ(unit.FileName, "x.pas");
}

TEST(SourceUnit, NewSimpleDeclSetsOnlyItsReferences) {
  TSourceUnit unit;
  TTypeDecl owner;
  // The caller owns the declaration, which only points to owner and unit. Being declared last, it
  // is destroyed before both.
  std::unique_ptr<TMemberDecl> decl = NewSimpleDecl(&owner, &unit);
  EXPECT_TRUE(decl->IsSimple);
  EXPECT_EQ(decl->Owner, &owner);
  EXPECT_EQ(decl->Unit, &unit);
  EXPECT_EQ(decl->Name, "");
  EXPECT_EQ(decl->Kind, DeclKind::kVariable);
  EXPECT_EQ(decl->Visibility, MemberVisibility::kPrivate);
  EXPECT_EQ(ComparePos(decl->StartPos, TSourcePos{}), 0);
  EXPECT_EQ(ComparePos(decl->EndPos, TSourcePos{}), 0);
  EXPECT_FALSE(TTypeDecl::IsSimple);
}

}  // namespace
}  // namespace scrivane
