#include "shell/source_scan.h"

#include <gtest/gtest.h>

#include "shell_test_util.h"
#include "support/program_state.h"

namespace scrivane {
namespace {

using testing::SetFileTime;
using testing::TempFolder;
using testing::WriteFile;

std::vector<std::string> FileListItems() {
  const TTextList* list = Program().FileList.get();
  return list ? list->items : std::vector<std::string>{};
}

class ScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAll();
    // Each unit gets its own time so that the list shows which file it took.
    Unit("Zeta.pas", 1);
    Unit("alpha.pas", 2);
    Unit("Unit.PAS", 3);
    Unit("notes.txt", 4);
    Unit("x.pas/inner.pas", 5);  // a folder named like a unit
    Unit("sub/s.pas", 6);
    Unit("sub/deep/d.pas", 7);
    Unit("B/b.pas", 8);
    Program().SourcePath = dir.Folder();
  }
  void TearDown() override { testing::ResetAll(); }
  void Unit(const std::string& path, int day) {
    WriteFile(dir.File(path), "unit;");
    SetFileTime(dir.File(path), 2001, 3, day, 14, 7, 9);
  }
  TempFolder dir;
};

TEST_F(ScanTest, ListsSubfolderUnitsFirstDepthFirstThenTheFolderUnitsByName) {
  Program().settings.Subfolders = true;
  BuildFileList();
  std::vector<std::string> expected = {
      " B/b.pas,8.03.2001 14:07:09",        " sub/deep/d.pas,7.03.2001 14:07:09",
      " sub/s.pas,6.03.2001 14:07:09",      " x.pas/inner.pas,5.03.2001 14:07:09",
      " alpha.pas,2.03.2001 14:07:09",      " Unit.PAS,3.03.2001 14:07:09",
      " Zeta.pas,1.03.2001 14:07:09",
  };
  EXPECT_EQ(FileListItems(), expected);
  EXPECT_EQ(FileEntryPath(1), "sub/deep/d.pas");
}

TEST_F(ScanTest, WithoutSubfoldersListsOnlyTheFolderOwnUnits) {
  BuildFileList();
  std::vector<std::string> expected = {
      " alpha.pas,2.03.2001 14:07:09",
      " Unit.PAS,3.03.2001 14:07:09",
      " Zeta.pas,1.03.2001 14:07:09",
  };
  EXPECT_EQ(FileListItems(), expected);
}

TEST_F(ScanTest, DoesNotFollowLinkedFoldersSoLoopsEnd) {
  namespace fs = std::filesystem;
  fs::create_directory_symlink(dir.path, dir.path / "sub" / "up");  // back to the top
  fs::create_directory_symlink(dir.path / "sub", dir.path / "sub" / "me");
  fs::create_directory_symlink(dir.path / "sub", dir.path / "a_link");
  fs::create_symlink(dir.path / "alpha.pas", dir.path / "sub" / "linked.pas");
  Program().settings.Subfolders = true;
  BuildFileList();
  std::vector<std::string> expected = {
      " B/b.pas,8.03.2001 14:07:09",     " sub/deep/d.pas,7.03.2001 14:07:09",
      " sub/linked.pas,2.03.2001 14:07:09", " sub/s.pas,6.03.2001 14:07:09",
      " x.pas/inner.pas,5.03.2001 14:07:09", " alpha.pas,2.03.2001 14:07:09",
      " Unit.PAS,3.03.2001 14:07:09",    " Zeta.pas,1.03.2001 14:07:09",
  };
  EXPECT_EQ(FileListItems(), expected);
}

TEST_F(ScanTest, MissingSourceFolderGivesAnEmptyList) {
  Program().SourcePath = dir.Folder() + "nowhere/";
  Program().settings.Subfolders = true;
  BuildFileList();
  ASSERT_NE(Program().FileList, nullptr);
  EXPECT_EQ(Program().FileList->Count(), 0);
}

TEST_F(ScanTest, ThousandsOfFilesAreAllListedInNameOrder) {
  TempFolder big;
  for (int i = 2999; i >= 0; --i) WriteFile(big.File("u" + std::to_string(10000 + i) + ".pas"), "");
  Program().SourcePath = big.Folder();
  BuildFileList();
  ASSERT_EQ(Program().FileList->Count(), 3000);
  EXPECT_EQ(FileEntryPath(0), "u10000.pas");
  EXPECT_EQ(FileEntryPath(2999), "u12999.pas");
}

// Change detection: the list as scanned, the [Source] keys of the last run,
// and the marks and WorkNeeded that result.
struct ChangeCase {
  const char* name;
  std::vector<std::string> entries;  // without their mark
  std::vector<std::string> saved;    // File1, File2, ...; FileCount written when not null
  bool has_count;
  const char* version;  // FolianthVersion, or nullptr for none
  bool program_exists;
  const char* marks;
  bool work;
};

constexpr const char* kProgramTime = "1.06.2020 08:00:00";

const ChangeCase kChangeCases[] = {
    {"first run", {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"}, {}, false, nullptr,
     true, "**", true},
    {"nothing changed",
     {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"},
     {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"}, true, kProgramTime, true, "  ",
     false},
    {"newer program",
     {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"},
     {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"}, true, "1.06.2020 07:59:59", true,
     "**", true},
    {"version missing", {"a.pas,1.01.2001 00:00:00"}, {"a.pas,1.01.2001 00:00:00"}, true,
     nullptr, true, "*", true},
    {"version malformed", {"a.pas,1.01.2001 00:00:00"}, {"a.pas,1.01.2001 00:00:00"}, true,
     "yesterday", true, "*", true},
    {"program file missing", {"a.pas,1.01.2001 00:00:00"}, {"a.pas,1.01.2001 00:00:00"}, true,
     nullptr, false, " ", false},
    {"rename moves every later position",
     {"0.pas,3.01.2001 00:00:00", "a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"},
     {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00", "c.pas,3.01.2001 00:00:00"}, true,
     kProgramTime, true, "***", true},
    {"one deleted", {"a.pas,1.01.2001 00:00:00", "c.pas,3.01.2001 00:00:00"},
     {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00", "c.pas,3.01.2001 00:00:00"}, true,
     kProgramTime, true, "  ", true},
    {"one added", {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"},
     {"a.pas,1.01.2001 00:00:00"}, true, kProgramTime, true, " *", true},
    {"one touched", {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:01"},
     {"a.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"}, true, kProgramTime, true, " *",
     true},
    {"only the letter case changed", {"sub/Widgets.PAS,1.01.2001 00:00:00"},
     {"SUB/widgets.pas,1.01.2001 00:00:00"}, true, kProgramTime, true, " ", false},
    {"search ignores the letter case", {"a.PAS,1.01.2001 00:00:00"},
     {"A.pas,1.01.2001 00:00:00", "b.pas,2.01.2001 00:00:00"}, true, kProgramTime, true, " ",
     true},
    {"every unit deleted", {}, {"a.pas,1.01.2001 00:00:00"}, true, kProgramTime, true, "", true},
    {"empty list, no count, same program", {}, {}, false, kProgramTime, true, "", false},
    {"empty list, no count, no version", {}, {}, false, nullptr, true, "", true},
};

TEST(DetectChanges, MarksChangedEntriesAndReportsWork) {
  for (const ChangeCase& c : kChangeCases) {
    testing::ResetAll();
    TempFolder dir;
    ProgramState& p = Program();
    p.ProgramFile = dir.File("scrivane");
    if (c.program_exists) {
      WriteFile(p.ProgramFile, "program");
      SetFileTime(p.ProgramFile, 2020, 6, 1, 8, 0, 0);
    }
    std::string ini = "[Source]\r\n";
    for (size_t i = 0; i < c.saved.size(); ++i)
      ini += "File" + std::to_string(i + 1) + "=" + c.saved[i] + "\r\n";
    if (c.has_count) ini += "FileCount=" + std::to_string(c.saved.size()) + "\r\n";
    if (c.version) ini += std::string("FolianthVersion=") + c.version + "\r\n";
    WriteFile(dir.File("Scrivane.ini"), ini);
    p.FileList = std::make_unique<TTextList>();
    for (const std::string& e : c.entries) p.FileList->Append(" " + e);

    TConfigFile file(dir.File("Scrivane.ini"));
    file.Section = "Source";
    EXPECT_EQ(DetectChanges(file), c.work) << c.name;
    std::string marks;
    for (int i = 0; i < p.FileList->Count(); ++i) {
      marks += p.FileList->ItemText(i)[0];
      EXPECT_EQ(p.FileList->ItemText(i).substr(1), c.entries[size_t(i)]) << c.name;
    }
    EXPECT_EQ(marks, c.marks) << c.name;
  }
  testing::ResetAll();
}

}  // namespace
}  // namespace scrivane
