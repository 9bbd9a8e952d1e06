#include "support/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "support/platform.h"

namespace scrivane {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

// The text with every "\" turned into the platform's separator.
std::string P(std::string text) {
  for (char& c : text)
    if (c == '\\') c = platform::PathSeparator();
  return text;
}

// Index 0 is the program itself, and an index below 0 or past the end gives an empty text. A
// parameter loses its quotes when it both begins and ends with one and is longer than a single
// quote character.
TEST(Files, CommandLineParam) {
  struct Case {
    // Two rows split their literal after \x01 because the following "b" is a hexadecimal digit and
    // would otherwise become part of the escape.
    const char* line;
    int index;
    const char* param;
  } cases[] = {
      {R"(prog "C:\My Sources" -no)", 1, R"(C:\My Sources)"},
      {R"(prog "C:\My Sources" -no)", 2, "-no"},
      {R"(prog "C:\My Sources" -no)", 3, ""},
      {"prog", 1, ""},
      {"prog", 0, "prog"},
      {R"("my prog" x)", 0, "my prog"},
      {R"(prog "" x)", 1, "x"},   // an empty quoted parameter is none
      {R"(prog """x")", 1, "x"},  // the pair is skipped, the rest loses its quotes
      {"  prog \t a\x01"
       "b  ",
       1, "a"},  // codes 1 to 32 separate
      {"  prog \t a\x01"
       "b  ",
       2, "b"},
      {R"(prog a"b c"d)", 1, R"(a"b c"d)"},  // quotes inside stay
      {R"(prog "a b"c)", 1, R"("a b"c)"},    // begins but does not end with a quote
      {R"(prog ")", 1, R"(")"},              // a single quote is too short to lose
      {R"(prog "")", 1, ""},
      {"prog x", -1, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandLineParam(c.line, c.index), c.param) << c.line << " #" << c.index;
}

TEST(Files, ParamTextReadsTheRebuiltCommandLine) {
  // argv holds pointers to char that is not const, so the arguments are arrays and not string
  // literals.
  char a0[] = "scrivane", a1[] = "/src/My Sources", a2[] = "", a3[] = "-no", a4[] = "tab\there";
  char* argv[] = {a0, a1, a2, a3, a4};
  platform::SetArguments(5, argv);
  // Quotes are added around the arguments that hold a blank or a tab and around the empty one.
  // Without them "/src/My Sources" would split into two parameters.
  EXPECT_EQ(platform::CommandLine(), "scrivane \"/src/My Sources\" \"\" -no \"tab\there\"");
  EXPECT_EQ(ParamText(1), "/src/My Sources");
  EXPECT_EQ(ParamText(2), "-no");  // the empty argument is no parameter
  EXPECT_EQ(ParamText(3), "tab\there");
  EXPECT_EQ(ParamText(4), "");
  // The arguments belong to the process, so they are reset here to keep them out of later tests.
  platform::SetArguments(0, nullptr);
  EXPECT_EQ(ParamText(1), "");
}

TEST(Files, ProgramFileAndFolder) {
  // Parameter 0 must lead to the running test program although this test sets no arguments.
  std::string program = ParamText(0);
  EXPECT_TRUE(IsExistingFile(program)) << program;
  std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), platform::PathSeparator());
  EXPECT_TRUE(IsExistingFolder(folder)) << folder;
  // ProgramFolder ends with the separator, so a file name can be appended to it directly; this
  // also shows that folder and name together lose nothing of the path.
  EXPECT_EQ(folder + FileNamePart(program), program);
}

TEST(Files, NameParts) {
  struct Case {
    std::string path, name;
  } names[] = {
      {P("sub\\unit1.pas"), "unit1.pas"},
      {"unit1.pas", "unit1.pas"},
      {P("a\\b\\"), ""},
      {"", ""},
      {"C:x.pas", platform::PathSeparator() == '\\' ? "x.pas" : "C:x.pas"},
  };
  // The name starts after the last separator, so a path ending in one has an empty name. With a
  // backslash as separator the colon of a drive ends the folder part too.
  for (const Case& c : names) EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;

  struct Ext {
    const char* name;
    const char* ext;
  } exts[] = {{"unit1.PAS", ".PAS"},
              {"README", ""},
              {"a.b.pas", ".pas"},
              {".hidden", ".hidden"},
              {"x.", "."}};
  // The extension starts at the last dot and includes it. A name whose one dot comes first, such
  // as ".hidden", is therefore all extension.
  for (const Ext& c : exts) EXPECT_EQ(FileExtPart(c.name), c.ext) << c.name;

  struct Trail {
    std::string text, result;
  } trails[] = {{P("C:\\src"), P("C:\\src\\")}, {P("C:\\src\\"), P("C:\\src\\")}, {"", P("\\")}};
  // The character is added when the text does not end with it already; an empty text becomes the
  // separator alone.
  for (const Trail& c : trails)
    EXPECT_EQ(EnsureTrailingChar(c.text, platform::PathSeparator()), c.result);
  EXPECT_EQ(EnsureTrailingChar("ab", 'b'), "ab");
}

// What lies inside a folder: the folder and what is below it, never a
// folder whose name only starts like it.
TEST(Files, PathIsInside) {
  const bool windows = platform::PathSeparator() == '\\';
  struct Case {
    std::string path, folder;
    bool inside;
  } cases[] = {
      {P("\\lib\\src\\x.inc"), P("\\lib\\src"), true},
      {P("\\lib\\src\\x.inc"), P("\\lib\\src\\"), true},
      {P("\\lib\\src\\sub\\x.inc"), P("\\lib\\src"), true},
      {P("\\lib\\src"), P("\\lib\\src\\"), true},
      {P("\\lib\\srcx\\x.inc"), P("\\lib\\src"), false},
      {P("\\lib\\x.inc"), P("\\lib\\src"), false},
      {P("\\etc\\passwd"), P("\\"), true},  // the root holds everything
      {P("\\etc\\passwd"), "", false},      // an empty folder holds nothing
      {P("\\lib\\SRC\\x.inc"), P("\\lib\\src"), windows},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PathIsInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(Files, ExistenceAndFolders) {
  TempFolder dir;
  WriteFile(dir.File("f.txt"), "x");
  EXPECT_TRUE(IsExistingFile(dir.File("f.txt")));
  EXPECT_FALSE(IsExistingFolder(dir.File("f.txt")));
  EXPECT_TRUE(IsExistingFolder(dir.Path()));
  EXPECT_FALSE(IsExistingFile(dir.Path()));
  EXPECT_FALSE(IsExistingFile(dir.File("missing")));
  EXPECT_FALSE(IsExistingFolder(dir.File("missing")));
  // The empty path must not be taken for the current folder.
  EXPECT_FALSE(IsExistingFile(""));
  EXPECT_FALSE(IsExistingFolder(""));

  std::string reason;
  EXPECT_TRUE(CreateFolder(dir.File("new"), &reason));
  EXPECT_TRUE(IsExistingFolder(dir.File("new")));
  EXPECT_TRUE(CreateFolder(dir.File("new"), &reason));  // exists already: nothing happens
  // Only the last component is made; what stops it is told.
  EXPECT_FALSE(CreateFolder(dir.File("a/b/c"), &reason));
  EXPECT_FALSE(reason.empty());
  // The failed call must not leave the upper folder "a" behind.
  EXPECT_FALSE(IsExistingFolder(dir.File("a")));
  // Cleared so that the text left by the previous failure cannot satisfy the check below.
  reason.clear();
  EXPECT_FALSE(CreateFolder(dir.File("f.txt"), &reason));  // a file of that name stays a file
  EXPECT_FALSE(reason.empty());
  EXPECT_TRUE(IsExistingFile(dir.File("f.txt")));
}

TEST(Files, FoldersNamedInAFileMeanTheSameFromAnyWorkingFolder) {
  const std::string base = P("\\cfg\\lib\\");
#ifdef _WIN32
  const std::string absolute = "D:\\Help\\";
#else
  // The double slash and the "x/.." would vanish if the path were normalized, so this value shows
  // that absolute paths are passed on unchanged.
  const std::string absolute = "/Help//x/../";
#endif
  // A relative value is taken beside the file; an absolute one stays byte
  // for byte.
  EXPECT_EQ(FolderRelativeTo("help", P("C:\\cfg\\lib\\")), P("C:\\cfg\\lib\\help"));
  EXPECT_EQ(FolderRelativeTo(P("..\\help\\"), P("C:\\cfg\\lib\\")), P("C:\\cfg\\help\\"));
  EXPECT_EQ(FolderRelativeTo(absolute, base), absolute);
  // An empty value stays empty and does not turn into the base folder, so a caller can still tell
  // that no folder was given.
  EXPECT_EQ(FolderRelativeTo("", base), "");
  EXPECT_EQ(AbsoluteFolder(absolute), absolute);
  std::filesystem::path cwd = std::filesystem::current_path();
  // Appending an empty component to a std::filesystem::path adds the trailing separator that the
  // argument has.
  EXPECT_EQ(AbsoluteFolder(P("lib\\")), (cwd / "lib" / "").string());
  EXPECT_EQ(AbsoluteFolder(P("..\\lib")), (cwd.parent_path() / "lib").string());
}

TEST(Files, StaleTemporaryFilesAreRemovedAndNothingElse) {
  test_support::TempFolder dir;
  // These names are near misses: one lacks the leading dot, the others have the prefix but not the
  // ending .tmp.
  std::string keep[] = {"index.htm", "scrivane-1.tmp", ".scrivane-1-2.htm", ".scrivane.lock"};
  for (const std::string& name : keep) WriteFile(dir.File(name), "kept");
  WriteFile(dir.File(".scrivane-4242-7.tmp"), "left by a killed run");
  // A folder is kept even when its name fits the pattern.
  std::filesystem::create_directory(dir.File(".scrivane-folder.tmp"));
  RemoveStaleTemporaryFiles(dir.Path());
  for (const std::string& name : keep) EXPECT_EQ(ReadFile(dir.File(name)), "kept") << name;
  EXPECT_FALSE(std::filesystem::exists(dir.File(".scrivane-4242-7.tmp")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File(".scrivane-folder.tmp")));
}

TEST(Files, LastWriteTimeIsUtc) {
  TempFolder dir;
  WriteFile(dir.File("u.pas"), "unit u;");
  using namespace std::chrono;
  // The moment is built in system clock time, which counts in UTC, so the expected fields do not
  // depend on the time zone of the machine.
  sys_time<nanoseconds> when =
      sys_days{year{2001} / 3 / 5} + hours{14} + minutes{7} + seconds{9} + milliseconds{250};
  // The file clock may count from another epoch than the system clock, hence the conversion.
  std::filesystem::last_write_time(dir.File("u.pas"),
                                   std::filesystem::file_time_type::clock::from_sys(when));

  TCalendarTime t;
  ASSERT_TRUE(LastWriteTime(dir.File("u.pas"), t));
  EXPECT_EQ(t.Year, 2001);
  EXPECT_EQ(t.Month, 3);
  EXPECT_EQ(t.Day, 5);
  EXPECT_EQ(t.Weekday, 1);  // a Monday
  EXPECT_EQ(t.Hour, 14);
  EXPECT_EQ(t.Minute, 7);
  EXPECT_EQ(t.Second, 9);
#ifndef _WIN32  // the C++ runtime sets whole seconds there
  EXPECT_EQ(t.Millisecond, 250);
#endif

  EXPECT_FALSE(LastWriteTime(dir.File("missing"), t));
  EXPECT_FALSE(LastWriteTime(dir.Path(), t));  // a folder cannot be opened as a file
}

TEST(Files, CompareDateTimes) {
  // The third value is the weekday and the fourth the day: Monday, 5 March 2001.
  const TCalendarTime base{2001, 3, 1, 5, 14, 7, 9, 250};
  struct Case {
    // A pointer to a member lets each row change one field of the copy. Weekday has the result 0
    // because it follows from the date and takes no part in the comparison.
    uint16_t TCalendarTime::*field;
    uint16_t value;
    int result;  // of comparing base with the changed copy
  } cases[] = {
      {&TCalendarTime::Weekday, 6, 0},   {&TCalendarTime::Year, 2002, -1},
      {&TCalendarTime::Month, 2, 1},     {&TCalendarTime::Day, 6, -1},
      {&TCalendarTime::Hour, 13, 1},     {&TCalendarTime::Minute, 8, -1},
      {&TCalendarTime::Second, 0, 1},    {&TCalendarTime::Millisecond, 251, -1},
      {&TCalendarTime::Year, 65535, -1},  // unsigned 16-bit fields
  };
  for (const Case& c : cases) {
    TCalendarTime other = base;
    other.*c.field = c.value;
    EXPECT_EQ(CompareDateTimes(base, other), c.result) << c.value;
    // Swapping the operands must flip the sign. The year 65535 would be -1 in a signed 16-bit
    // field and turn its result around.
    EXPECT_EQ(CompareDateTimes(other, base), -c.result) << c.value;
  }
  // The year decides before the month, the month before the day, and so on.
  TCalendarTime later_year = base, later_month = base;
  later_year.Year = 2002;
  later_year.Month = 1;
  later_month.Month = 12;
  // January 2002 is later than December 2001 although its month is smaller.
  EXPECT_EQ(CompareDateTimes(later_year, later_month), 1);
  EXPECT_EQ(CompareDateTimes(base, base), 0);
}

}  // namespace
}  // namespace scrivane
