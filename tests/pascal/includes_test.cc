#include "pascal/includes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/platform.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

// A unit file and its include files in a folder held in memory; the unit is
// loaded and its includes expanded with the folder's "src" as source folder.
class IncludesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& relative) {
    std::string path = "/lib/" + relative;
    for (char& c : path)
      if (c == '/') c = platform::PathSeparator();
    return path;
  }
  void Write(const std::string& relative, const std::string& text) {
    files.Add(Path(relative), text, TCalendarTime{2001, 3, 0, 7, 14, 7, 9, 0});
  }
  // The expanded lines joined with "|", then the warnings after " ! ".
  std::string Expand(const std::string& unit_text) {
    Write("src/sub/u.pas", unit_text);
    TSourceUnit unit;
    LoadUnitFile(unit, files, Path("src/sub/u.pas"));
    result = ExpandIncludes(unit, files, Path("src/"));
    std::string out = unit.Lines.JoinedText();
    for (size_t i; (i = out.find("\r\n")) != std::string::npos;) out.replace(i, 2, "|");
    for (const std::string& w : result.Warnings) out += " ! " + w.substr(w.rfind(": ") + 2);
    for (const TMissingInclude& m : result.Missing)
      out += " ! " + m.Name + " missing in " + FileNamePart(m.Including);
    return out;
  }
  MemorySourceReader files;
  TIncludeResult result;
};

TEST_F(IncludesTest, IncludedLinesStandInPlace) {
  Write("src/sub/a.inc", "const A = 1;\n{* A. }");
  // b.inc is found in the source folder; the nested.inc beside it is taken,
  // not the one beside the unit.
  Write("src/b.inc", "{$I nested}\nvar B: Integer;");
  Write("src/nested.inc", "type M = Byte;");
  Write("src/sub/nested.inc", "type N = Byte;");
  Write("src/sub/c d.inc", "procedure C;");
  Write("src/sub/lower.inc", "const L = 2;");
  Write("src/sub/whole.pas", "unit Whole;\ninterface\nimplementation\nend.");
  struct Case {
    const char* unit;
    const char* expanded;
  } cases[] = {
      {"unit U; interface\n{$I a.inc}\nimplementation",
       "unit U; interface|{$I a.inc}|const A = 1;|{* A. }|implementation|"},
      // Nested includes look beside the including file first.
      {"{$INCLUDE b.inc}", "{$INCLUDE b.inc}|{$I nested}|type M = Byte;|var B: Integer;|"},
      {"(*$i 'c d.inc'*) x", "(*$i 'c d.inc'*)|procedure C;|                 x|"},
      {"{$I LOWER.INC}{$I a}", "{$I LOWER.INC}{$I a}|const L = 2;|const A = 1;|{* A. }|"},
      // Switches, compile-time texts, whole units and includes after the
      // implementation keyword are left alone.
      {"{$I+}{$I-,R+}{$I %DATE%}{$I whole.pas}", "{$I+}{$I-,R+}{$I %DATE%}{$I whole.pas}|"},
      {"interface implementation {$I a.inc}", "interface implementation {$I a.inc}|"},
      // A branch holding only "implementation" before the interface's branch
      // ends nothing.
      {"interface {$IFDEF W} implementation {$ELSE}\n{$I a.inc}\nimplementation {$ENDIF}",
       "interface {$IFDEF W} implementation {$ELSE}|{$I a.inc}|const A = 1;|{* A. }|"
       "implementation {$ENDIF}|"},
      {"{ {$I a.inc} } x := '{$I a.inc}';", "{ {$I a.inc} } x := '{$I a.inc}';|"},
      {"{$I gone.inc}\nX\n{$I b.inc}{$I gone.inc}",
       "{$I gone.inc}|X|{$I b.inc}{$I gone.inc}|{$I nested}|type M = Byte;|var B: Integer;| ! "
       "gone.inc missing in u.pas ! gone.inc missing in u.pas"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.unit), c.expanded) << c.unit;
}

TEST_F(IncludesTest, FilesAreRecordedOnceAndLoopsEnd) {
  Write("src/sub/a.inc", "const A = 1;");
  Write("src/sub/self.inc", "{$I self.inc}\nconst S = 1;");
  Write("src/sub/ping.inc", "{$I pong.inc}");
  Write("src/sub/pong.inc", "{$I ping.inc}");
  EXPECT_EQ(Expand("{$I a.inc}{$I a.inc}\n{$I self.inc}"),
            "{$I a.inc}{$I a.inc}|const A = 1;|const A = 1;|{$I self.inc}|{$I self.inc}|const S "
            "= 1;| ! include file 'self.inc' includes itself");
  ASSERT_EQ(result.Files.size(), 2u);
  EXPECT_EQ(result.Files[0].Path, Path("src/sub/a.inc"));
  EXPECT_EQ(result.Files[1].Path, Path("src/sub/self.inc"));
  EXPECT_GT(result.Files[0].Time.Year, 2000);
  EXPECT_EQ(Expand("{$I ping.inc}"),
            "{$I ping.inc}|{$I pong.inc}|{$I ping.inc}| ! include file 'ping.inc' includes itself");
}

TEST_F(IncludesTest, EveryLineKnowsTheFileAndLineItComesFrom) {
  Write("src/sub/a.inc", "const A = 1;\n{$I b.inc}\nconst A2 = 2;");
  Write("src/sub/b.inc", "const B = 1;");
  Write("src/sub/u.pas", "unit U;\ninterface\n{$I a.inc} const C = 3;\nimplementation");
  TSourceUnit unit;
  LoadUnitFile(unit, files, Path("src/sub/u.pas"));
  unit.Name = "U";
  ExpandIncludes(unit, files, Path("src/"));
  std::vector<std::string> places;
  for (int line = 0; line < unit.Lines.Count(); ++line) places.push_back(UnitPlace(unit, line));
  const std::string u = "Unit U (" + Path("src/sub/u.pas") + ", line ";
  const std::string a = "Unit U (" + Path("src/sub/a.inc") + ", line ";
  const std::string b = "Unit U (" + Path("src/sub/b.inc") + ", line ";
  // The rest of the including line keeps its own place.
  EXPECT_EQ(places, (std::vector<std::string>{u + "1)", u + "2)", u + "3)", a + "1)", a + "2)",
                                              b + "1)", a + "3)", u + "3)", u + "4)"}));
  // A unit that includes nothing has its own lines only.
  TSourceUnit plain;
  LoadUnitFile(plain, files, Path("src/sub/b.inc"));
  ExpandIncludes(plain, files, Path("src/"));
  EXPECT_TRUE(plain.LineOrigins.empty());
  EXPECT_EQ(UnitPlace(plain, 0), "Unit  (" + Path("src/sub/b.inc") + ", line 1)");
}

}  // namespace
}  // namespace scrivane
