#include "model/coverage.h"

#include <gtest/gtest.h>

#include <string>

#include "model/assembly.h"
#include "support/platform.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

// A library read from units in memory, as a run reads it.
class CoverageTest : public ::testing::Test {
 protected:
  CoverageTest() { settings.SourcePath = Sep() + "src" + Sep(); }
  static std::string Sep() { return std::string(1, platform::PathSeparator()); }
  void Add(const std::string& name, const std::string& text) {
    files.Add(settings.SourcePath + name, text);
    TUnitRead read = ReadUnitItems(name, settings, files);
    AddUnitRead(library, record, index++, read);
  }
  // "file:line: name" per undescribed declaration, the source folder left out.
  std::string Undescribed(const TCoverage& coverage) const {
    std::string out;
    for (const TUndescribed& u : coverage.Undescribed) {
      std::string file = u.File ? *u.File : "-";
      if (file.rfind(settings.SourcePath, 0) == 0) file.erase(0, settings.SourcePath.size());
      out += file + ":" + std::to_string(u.Line) + ": " + u.Name + "\n";
    }
    return out;
  }
  Settings settings;
  MemorySourceReader files;
  Library library;
  TReadRecord record;
  int index = 0;
};

// Units, their declarations and the members of classes are listed; a
// comment with nothing but blanks describes nothing. A record's fields are
// its member table and not listed.
TEST_F(CoverageTest, CountsTheListedAndTheDescribedAndNamesTheOthers) {
  Add("Shapes.pas",
      "unit Shapes;\n"
      "{* Shapes. }\n"
      "interface\n"
      "const\n"
      "  Blank = 1;\n"
      "  {*   }\n"
      "  Full = 2;\n"
      "  {* full }\n"
      "type\n"
      "  TPoint = record\n"
      "  {* A point. }\n"
      "    X: Integer;\n"
      "    {* x }\n"
      "  end;\n"
      "  TShape = class(TObject)\n"
      "  {*\n"
      "  }\n"
      "  public\n"
      "    procedure Draw;\n"
      "    {* Draws. }\n"
      "    procedure Clear;\n"
      "    {*}\n"
      "  end;\n"
      "implementation\n"
      "end.\n");
  Add("Empty.pas", "unit Empty;\n{*}\ninterface\nimplementation\nend.\n");
  TCoverage coverage = LibraryCoverage(library);
  // Shapes, Blank, Full, TPoint, TShape, Draw, Clear; Empty.
  EXPECT_EQ(coverage.Listed, 8);
  EXPECT_EQ(coverage.Described, 4);
  EXPECT_EQ(Undescribed(coverage),
            "Shapes.pas:5: Blank\n"
            "Shapes.pas:15: TShape\n"
            "Shapes.pas:21: TShape.Clear\n"
            "Empty.pas:1: Empty\n");
}

// Beyond the classic rules, the plain comments and the description files
// describe too; DocumentAll lists the rest.
TEST_F(CoverageTest, PlainCommentsAndDescriptionFilesDescribe) {
  settings.ReadComments = true;
  settings.DocumentAll = true;
  const std::string xml = settings.SourcePath + "u.xml";
  files.Add(xml,
            "<fpdoc-descriptions><package name=\"p\"><module name=\"U\">"
            "<element name=\"Filed\"><short>From the file.</short></element>"
            "</module></package></fpdoc-descriptions>");
  DescriptionFiles descriptions = ReadDescriptionFiles({xml}, files, settings.SourcePath);
  files.Add(settings.SourcePath + "U.pas",
            "unit U;\ninterface\n// Plain.\nprocedure Plain;\nprocedure Filed;\nprocedure "
            "Bare;\n// @groupEnd\nprocedure Tagged;\nimplementation\nend.\n");
  TUnitRead read = ReadUnitItems("U.pas", settings, files, &descriptions);
  AddUnitRead(library, record, index++, read);
  TCoverage coverage = LibraryCoverage(library);
  EXPECT_EQ(coverage.Listed, 5);
  EXPECT_EQ(coverage.Described, 2);
  EXPECT_EQ(Undescribed(coverage), "U.pas:1: U\nU.pas:6: Bare\nU.pas:8: Tagged\n");
}

TEST(Coverage, TheShareIsComparedExactly) {
  struct Case {
    int listed, described, percent;
    bool below;
  } cases[] = {
      {3, 2, 66, false},  {3, 2, 67, true},  {4, 3, 75, false}, {4, 3, 76, true},
      {1, 1, 100, false}, {2, 1, 100, true}, {5, 0, 0, false},  {0, 0, 100, false},
  };
  for (const Case& c : cases) {
    TCoverage coverage;
    coverage.Listed = c.listed;
    coverage.Described = c.described;
    EXPECT_EQ(CoverageBelow(coverage, c.percent), c.below)
        << c.described << " of " << c.listed << " against " << c.percent;
  }
}

}  // namespace
}  // namespace scrivane
