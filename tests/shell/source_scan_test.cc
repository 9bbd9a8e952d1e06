/*
 * Checks how the unit list, the description file list and the change marks come out of files on
 * disk. The scan tests lay out a folder whose units each carry their own day, run one of the list
 * builders and read the result back from Program(), with the units rendered as text. The change
 * tests do no scan: they write an ini file that stands for the last run, fill the file list by
 * hand and compare the marks and the answer of DetectChanges. All of it passes through the one
 * program-wide state, so that is reset before each test or table row.
 */
#include "shell/source_scan.h"

#include <gtest/gtest.h>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "shell/date_text.h"
#include "shell/program_state.h"
#include "shell_test_util.h"
#include "support/text.h"

namespace scrivane {
namespace {

using test_support::SetFileTime;
using test_support::TempFolder;
using test_support::WriteFile;

// The text with every "/" turned into the platform's separator.
std::string Sep(std::string text) {
  // Expected paths are written with "/" and pass through here before they are compared with
  // scanned ones, which carry the platform's separator.
  for (char& c : text)
    if (c == '/') c = platform::PathSeparator();
  return text;
}

// The entries as the scan used to write them: the mark, "path,date".
std::vector<std::string> FileListItems() {
  std::vector<std::string> items;
  // The parentheses matter: without them the entry text would join only the " " branch, and a
  // changed entry would come out as a bare "*".
  for (const TSourceFile& entry : Program().FileList)
    items.push_back((entry.Changed ? "*" : " ") + FileEntryText(entry));
  return items;
}

// The folder tree shared by the scan tests. googletest builds a new fixture object for each test,
// so links or files one test adds to the folder are gone for the next.
class ScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetAll();
    // Each unit gets its own time so that the list shows which file it took.
    Unit("Zeta.pas", 1);
    Unit("alpha.pas", 2);
    // The upper-case extension checks that units are recognised whatever the letter case.
    Unit("Unit.PAS", 3);
    Unit("notes.txt", 4);
    Unit("beta.pp", 9);          // a unit too
    Unit("gamma.inc", 10);       // an include file is not
    Unit("x.pas/inner.pas", 5);  // a folder named like a unit
    Unit("sub/s.pas", 6);
    Unit("sub/deep/d.pas", 7);
    Unit("B/b.pas", 8);
    Program().settings.SourcePath = dir.Path();
  }
  void TearDown() override { test_support::ResetAll(); }
  void Unit(const std::string& path, int day) {
    WriteFile(dir.File(path), "unit;");
    // The time is set after the write, since writing would replace it with the current time. Only
    // the day varies, so day 7 reads back as "7.03.2001 14:07:09".
    SetFileTime(dir.File(path), 2001, 3, day, 14, 7, 9);
  }
  TempFolder dir;
};

TEST_F(ScanTest, ListsSubfolderUnitsFirstDepthFirstThenTheFolderUnitsByName) {
  Program().settings.Subfolders = true;
  BuildFileList();
  // At every level the subfolders come before the files, so sub/deep/d.pas precedes sub/s.pas.
  // Names sort without regard to letter case: by plain character codes Unit.PAS and Zeta.pas would
  // come before alpha.pas. The folder x.pas is entered but is no entry itself.
  std::vector<std::string> expected = {
      " B/b.pas,8.03.2001 14:07:09",   " sub/deep/d.pas,7.03.2001 14:07:09",
      " sub/s.pas,6.03.2001 14:07:09", " x.pas/inner.pas,5.03.2001 14:07:09",
      " alpha.pas,2.03.2001 14:07:09", " beta.pp,9.03.2001 14:07:09",
      " Unit.PAS,3.03.2001 14:07:09",  " Zeta.pas,1.03.2001 14:07:09",
  };
  for (std::string& e : expected) e = Sep(e);
  EXPECT_EQ(FileListItems(), expected);
  // The path is kept relative to the source folder, not as a full path.
  EXPECT_EQ(Program().FileList[1].Path, Sep("sub/deep/d.pas"));
}

TEST_F(ScanTest, WithoutSubfoldersListsOnlyTheFolderOwnUnits) {
  // Subfolders is not set here, so this also relies on its being off after the reset.
  BuildFileList();
  std::vector<std::string> expected = {
      " alpha.pas,2.03.2001 14:07:09",
      " beta.pp,9.03.2001 14:07:09",
      " Unit.PAS,3.03.2001 14:07:09",
      " Zeta.pas,1.03.2001 14:07:09",
  };
  EXPECT_EQ(FileListItems(), expected);
}

TEST_F(ScanTest, DoesNotFollowLinkedFoldersSoLoopsEnd) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#endif
  namespace fs = std::filesystem;
  fs::create_directory_symlink(dir.Root(), dir.Root() / "sub" / "up");  // back to the top
  // A link to the folder it lies in, the shortest possible loop.
  fs::create_directory_symlink(dir.Root() / "sub", dir.Root() / "sub" / "me");
  // No loop, but following it would list the units of sub a second time under a_link.
  fs::create_directory_symlink(dir.Root() / "sub", dir.Root() / "a_link");
  // A link to a file is listed, unlike one to a folder. It shows the time of its target, hence day
  // 2, the same as alpha.pas.
  fs::create_symlink(dir.Root() / "alpha.pas", dir.Root() / "sub" / "linked.pas");
  Program().settings.Subfolders = true;
  BuildFileList();
  // These paths need no Sep, because the skip above ends the test on Windows.
  std::vector<std::string> expected = {
      " B/b.pas,8.03.2001 14:07:09",         " sub/deep/d.pas,7.03.2001 14:07:09",
      " sub/linked.pas,2.03.2001 14:07:09",  " sub/s.pas,6.03.2001 14:07:09",
      " x.pas/inner.pas,5.03.2001 14:07:09", " alpha.pas,2.03.2001 14:07:09",
      " beta.pp,9.03.2001 14:07:09",         " Unit.PAS,3.03.2001 14:07:09",
      " Zeta.pas,1.03.2001 14:07:09",
  };
  EXPECT_EQ(FileListItems(), expected);
}

// A link to a folder is listed as no folder; named like a unit, it must
// still not enter the list (it could never be read or saved as a File key,
// so every start would find work).
TEST_F(ScanTest, LinkedFolderNamedLikeAUnitIsNoUnit) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#endif
  namespace fs = std::filesystem;
  fs::create_directory_symlink(dir.Root() / "B", dir.Root() / "linked.pas");
  // The same trap one level down and with an upper-case extension.
  fs::create_directory_symlink(dir.Root() / "B", dir.Root() / "sub" / "Deep.PAS");
  Program().settings.Subfolders = true;
  BuildFileList();
  // The same eight entries as without the links: neither link is listed as a unit, nor is b.pas
  // found again through one.
  std::vector<std::string> expected = {
      " B/b.pas,8.03.2001 14:07:09",   " sub/deep/d.pas,7.03.2001 14:07:09",
      " sub/s.pas,6.03.2001 14:07:09", " x.pas/inner.pas,5.03.2001 14:07:09",
      " alpha.pas,2.03.2001 14:07:09", " beta.pp,9.03.2001 14:07:09",
      " Unit.PAS,3.03.2001 14:07:09",  " Zeta.pas,1.03.2001 14:07:09",
  };
  for (std::string& e : expected) e = Sep(e);
  EXPECT_EQ(FileListItems(), expected);
}

// The description files below the source folder are found whatever
// Subfolders says, by their root; then those the key names.
TEST_F(ScanTest, DescriptionFilesAreFoundByTheirRootAndNamedOnes) {
  const std::string fpdoc = "<?xml version=\"1.0\"?>\n<fpdoc-descriptions>";
  // A byte order mark before the XML declaration and an upper-case extension must not hide the
  // file.
  WriteFile(dir.File("docs/gears.XML"), "\xEF\xBB\xBF" + fpdoc);
  WriteFile(dir.File("docs/deep/wheels.xml"), fpdoc);
  WriteFile(dir.File("top.xml"), fpdoc);
  // Right extension, wrong root; notes.txt below is the reverse, the right root under the wrong
  // extension. Neither may be listed.
  WriteFile(dir.File("project.xml"), "<?xml version=\"1.0\"?>\n<CONFIG>");
  WriteFile(dir.File("notes.txt"), fpdoc);
  TempFolder other;
  WriteFile(other.File("lcl/controls.xml"), fpdoc);
  WriteFile(other.File("lcl/forms.xml"), fpdoc);
  WriteFile(other.File("named.xml"), fpdoc);
  WriteFile(other.File("plain.xml"), "<root/>");
  ProgramState& p = Program();
  // One path of each kind: a file, a folder, a missing file, a file with another root, and a file
  // that the search of the source folder finds anyway.
  p.DescriptionPaths = {other.File("named.xml"), other.File("lcl"), other.File("gone.xml"),
                        other.File("plain.xml"), dir.File("top.xml")};
  BuildDescriptionList(false);
  EXPECT_TRUE(p.settings.DescriptionFiles.empty());
  ::testing::internal::CaptureStderr();
  BuildDescriptionList(true);
  std::string told = ::testing::internal::GetCapturedStderr();
  // Files below the source folder come first, again subfolders before files, then the named ones
  // in the order of the key, with lcl replaced by its two files. top.xml stands only once although
  // it is both found and named.
  EXPECT_EQ(p.settings.DescriptionFiles,
            (std::vector<std::string>{dir.File(Sep("docs/deep/wheels.xml")),
                                      dir.File(Sep("docs/gears.XML")), dir.File("top.xml"),
                                      other.File("named.xml"), other.File(Sep("lcl/controls.xml")),
                                      other.File(Sep("lcl/forms.xml"))}));
  EXPECT_NE(told.find("The description file " + other.File("gone.xml") +
                      " named in DescriptionFiles is not there."),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("The file " + other.File("plain.xml") +
                      " named in DescriptionFiles is no description file"),
            std::string::npos)
      << told;
}

TEST_F(ScanTest, MissingSourceFolderGivesAnEmptyList) {
  Program().settings.SourcePath = dir.Path() + "nowhere/";
  Program().settings.Subfolders = true;
  BuildFileList();
  EXPECT_TRUE(Program().FileList.empty());
}

TEST_F(ScanTest, ThousandsOfFilesAreAllListedInNameOrder) {
  TempFolder big;
  // Created from last to first, so creation order cannot pass for name order. Adding 10000 gives
  // every number five digits, which makes text order equal number order.
  for (int i = 2999; i >= 0; --i) WriteFile(big.File("u" + std::to_string(10000 + i) + ".pas"), "");
  Program().settings.SourcePath = big.Path();
  BuildFileList();
  // An ASSERT, because the index 2999 below would run past the end of a shorter list.
  ASSERT_EQ(Program().FileList.size(), 3000u);
  EXPECT_EQ(Program().FileList[0].Path, "u10000.pas");
  EXPECT_EQ(Program().FileList[2999].Path, "u12999.pas");
}

// Change detection: the list as scanned, the [Source] keys of the last run,
// and the marks and WorkNeeded that result. Files are written "name@day":
// the name and the day of its time stamp in January 2001.
struct ChangeCase {
  const char* name;
  const char* entries;  // the scanned list, without marks
  const char* saved;    // File1, File2, ...
  bool has_count;       // whether "FileCount" was saved
  const char* version;  // "FolianthVersion", or nullptr for none
  bool program_exists;
  // One character for each entry, "*" for changed and a space for unchanged.
  const char* marks;
  // What DetectChanges must return. It can be true with no entry marked: in "one deleted" a.pas
  // and c.pas both still match a saved key, yet the missing b.pas calls for a run.
  bool work;
  const char* more = "";  // further lines of [Source]
};

// Must agree with the time the test below gives the program file. The row "newer program" saves
// one second less, 07:59:59, and so expects every unit marked.
constexpr const char* kSame = "1.06.2020 08:00:00";  // the program file's time

// clang-format off
const ChangeCase kChangeCases[] = {
    {"first run",                  "a.pas@1 b.pas@2",       "",                      false, nullptr, true, "**", true},
    {"nothing changed",            "a.pas@1 b.pas@2",       "a.pas@1 b.pas@2",       true, kSame, true, "  ", false},
    {"newer program",              "a.pas@1 b.pas@2",       "a.pas@1 b.pas@2",       true, "1.06.2020 07:59:59", true, "**", true},
    {"version missing",            "a.pas@1",               "a.pas@1",               true, nullptr, true, "*", true},
    {"version malformed",          "a.pas@1",               "a.pas@1",               true, "yesterday", true, "*", true},
    {"program file missing",       "a.pas@1",               "a.pas@1",               true, nullptr, false, " ", false},
    {"rename moves the positions", "0.pas@3 a.pas@1 b.pas@2", "a.pas@1 b.pas@2 c.pas@3", true, kSame, true, "***", true},
    {"one deleted",                "a.pas@1 c.pas@3",       "a.pas@1 b.pas@2 c.pas@3", true, kSame, true, "  ", true},
    {"one added",                  "a.pas@1 b.pas@2",       "a.pas@1",               true, kSame, true, " *", true},
    {"one touched",                "a.pas@1 b.pas@9",       "a.pas@1 b.pas@2",       true, kSame, true, " *", true},
    {"letter case only",           "sub/Widgets.PAS@1",     "SUB/widgets.pas@1",     true, kSame, true, " ", false},
    {"search ignores letter case", "a.PAS@1",               "A.pas@1 b.pas@2",       true, kSame, true, " ", true},
    {"every unit deleted",         "",                      "a.pas@1",               true, kSame, true, "", true},
    {"empty, no count, same",      "",                      "",                      false, kSame, true, "", false},
    {"empty, no count, no version", "",                     "",                      false, nullptr, true, "", true},
    // Counts say no more than the keys there; one that does not fit counts
    // as missing.
    {"count past the keys",        "a.pas@1 b.pas@2",       "a.pas@1 b.pas@2",       false, kSame, true, "  ", false, "FileCount=2147483647\r\nIncludeCount=2147483647\r\n"},
    {"count too large a number",   "a.pas@1 b.pas@2",       "a.pas@1 b.pas@2",       false, kSame, true, "**", true, "FileCount=99999999999999\r\n"},
    {"include count past the keys", "a.pas@1",              "a.pas@1",               true, kSame, true, " ", false, "IncludeCount=99999999999999\r\n"},
};
// clang-format on

// "a.pas@1 b.pas@2" as entries "a.pas,1.01.2001 00:00:00" and so on.
std::vector<std::string> Expand(const std::string& files) {
  std::vector<std::string> out;
  std::string rest = files;
  while (!rest.empty()) {
    // CutToken takes the text before the separator off the front of its argument. For "a.pas@1
    // b.pas@2" the first token is "a.pas@1" and rest keeps "b.pas@2"; the next cut yields "a.pas"
    // and leaves "1", the day, in token.
    std::string token = CutToken(rest, " ");
    std::string name = CutToken(token, "@");
    out.push_back(name + "," + token + ".01.2001 00:00:00");
  }
  return out;
}

TEST(DetectChanges, MarksChangedEntriesAndReportsWork) {
  for (const ChangeCase& c : kChangeCases) {
    test_support::ResetAll();
    // A new folder for each row, so no ini or program file of the row before can be found.
    TempFolder dir;
    ProgramState& p = Program();
    p.ProgramFile = dir.File("scrivane");
    if (c.program_exists) {
      WriteFile(p.ProgramFile, "program");
      SetFileTime(p.ProgramFile, 2020, 6, 1, 8, 0, 0);
    }
    std::vector<std::string> saved = Expand(c.saved);
    std::string ini = "[Source]\r\n";
    for (size_t i = 0; i < saved.size(); ++i)
      ini += "File" + std::to_string(i + 1) + "=" + saved[i] + "\r\n";
    if (c.has_count) ini += "FileCount=" + std::to_string(saved.size()) + "\r\n";
    if (c.version) ini += std::string("FolianthVersion=") + c.version + "\r\n";
    // Added last, these lines still belong to [Source], as no other section follows. Rows that
    // bring their own FileCount leave has_count false, so the key is written once.
    ini += c.more;
    WriteFile(dir.File("Scrivane.ini"), ini);
    std::vector<std::string> entries = Expand(c.entries);
    p.FileList.clear();
    for (const std::string& e : entries) {
      // The date holds no comma, so the last one always divides name and date.
      size_t comma = e.rfind(',');
      p.FileList.push_back(
          TSourceFile{e.substr(0, comma), ParseDateText(e.substr(comma + 1)), false});
    }

    TConfigFile file(dir.File("Scrivane.ini"));
    file.Section = "Source";
    // Rows with equal counts expect a comparison by position: in "rename moves the positions"
    // three entries face three keys, each pair differs, and all are marked. With unequal counts an
    // entry may match a key at another position, as c.pas, second in the list, matches File3 in
    // "one deleted".
    EXPECT_EQ(DetectChanges(file), c.work) << c.name;
    std::string marks;
    for (size_t i = 0; i < p.FileList.size(); ++i) {
      marks += p.FileList[i].Changed ? '*' : ' ';
      // Only the mark may change; path and date must come through as they were.
      EXPECT_EQ(FileEntryText(p.FileList[i]), entries[i]) << c.name;
    }
    EXPECT_EQ(marks, c.marks) << c.name;
  }
  test_support::ResetAll();
}

// The description files the last run read (Description keys, "name@day")
// against the files there now and those the run to come reads.
TEST(DetectChanges, ADescriptionFileThatChangedCameOrWentStartsARun) {
  const struct {
    const char* name;
    // Not only description files: ex.pas stands for an example file that was read along with them.
    const char* recorded;  // Description1, Description2, ...
    const char* on_disk;   // the files and their days
    const char* settled;   // the description files of the run to come
    bool work;
  } cases[] = {
      {"unchanged", "a.xml@1 ex.pas@2", "a.xml@1 ex.pas@2", "a.xml", false},
      {"touched", "a.xml@1", "a.xml@5", "a.xml", true},
      {"an example touched", "a.xml@1 ex.pas@2", "a.xml@1 ex.pas@3", "a.xml", true},
      {"gone", "a.xml@1 b.xml@1", "a.xml@1", "a.xml", true},
      {"a new one", "a.xml@1", "a.xml@1 b.xml@1", "a.xml b.xml", true},
      {"no longer read", "a.xml@1", "a.xml@1", "", false},
  };
  for (const auto& c : cases) {
    test_support::ResetAll();
    TempFolder dir;
    ProgramState& p = Program();
    p.settings.SourcePath = dir.Path();
    p.ProgramFile = dir.File("scrivane");
    WriteFile(p.ProgramFile, "program");
    SetFileTime(p.ProgramFile, 2020, 6, 1, 8, 0, 0);
    for (const std::string& e : Expand(c.on_disk)) {
      size_t comma = e.rfind(',');
      WriteFile(dir.File(e.substr(0, comma)), "<fpdoc-descriptions/>");
      // Only one character of the date is taken, so the days in this table must stay between 1 and
      // 9.
      SetFileTime(dir.File(e.substr(0, comma)), 2001, 1, TextToInt(e.substr(comma + 1, 1)), 0, 0,
                  0);
    }
    // The unit and the program's time match what is set up here, so only the description files can
    // give a reason for a run.
    std::string ini =
        "[Source]\r\nFile1=u.pas,1.01.2001 00:00:00\r\nFileCount=1\r\n"
        "FolianthVersion=1.06.2020 08:00:00\r\n";
    std::vector<std::string> recorded = Expand(c.recorded);
    for (size_t i = 0; i < recorded.size(); ++i)
      ini += "Description" + std::to_string(i + 1) + "=" + recorded[i] + "\r\n";
    ini += "DescriptionCount=" + std::to_string(recorded.size()) + "\r\n";
    WriteFile(dir.File("Scrivane.ini"), ini);
    // A copy, because CutToken uses up the string it reads from. The empty list of "no longer
    // read" leaves DescriptionFiles empty, and that alone must not start a run.
    std::string settled = c.settled;
    while (!settled.empty())
      p.settings.DescriptionFiles.push_back(dir.File(CutToken(settled, " ")));
    p.FileList = {TSourceFile{"u.pas", ParseDateText("1.01.2001 00:00:00"), false}};
    TConfigFile file(dir.File("Scrivane.ini"));
    file.Section = "Source";
    EXPECT_EQ(DetectChanges(file), c.work) << c.name;
    // A change starts the run as a changed unit does.
    EXPECT_EQ(p.FileList[0].Changed, c.work) << c.name;
  }
  // These tests have no fixture to tidy up after them, so the state is reset by hand for whatever
  // test runs next.
  test_support::ResetAll();
}

}  // namespace
}  // namespace scrivane
