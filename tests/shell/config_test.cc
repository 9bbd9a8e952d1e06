/*
 * Checks how Scrivane.ini is read into the global program state and written back, and how a run
 * records its sources there. ReadWriteSettings serves both directions: with false it fills
 * Program().settings from the file, with true it writes them out, and the tests call it in that
 * order on one TConfigFile. SaveSourceSection then rebuilds [Source] from the program state, the
 * files on disk and the TReadRecord of the run. Since that state is global, it is reset around
 * each test, and rows of a table reset what they depend on.
 */
#include "shell/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../common/config_section.h"
#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "shell/date_text.h"
#include "shell/program_state.h"
#include "shell_test_util.h"

namespace scrivane {
namespace {

using test_support::ConfigSection;
using test_support::ReadFile;
using test_support::ReadLines;
using test_support::TempFolder;
using test_support::WriteFile;

// SetUp makes no Scrivane.ini: a test writes the one it needs or starts without a file.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::ResetAll(); }
  void TearDown() override { test_support::ResetAll(); }
  std::string Ini() const { return dir.File("Scrivane.ini"); }
  TempFolder dir;
};

// Reading keeps the text as it stands; only the write pass normalises it, in the settings as well
// as in the file. It takes the hexadecimal digits up to the first other character and pads them to
// six with zeros: "12zz" gives 000012, and "#FF8000" stops at once and gives 000000. A leading "$"
// is skipped, so "$FF" gives 0000FF.
TEST_F(ConfigTest, ColorSettingTakesTheFileTextAndWritesItNormalised) {
  struct Case {
    const char* line;  // the HLink line of [Colors], or empty for none
    const char* after_read;
    const char* after_write;
  } cases[] = {
      {"HLink=ff8000", "ff8000", "FF8000"},
      {"HLink=#FF8000", "#FF8000", "000000"},  // "#" is no hexadecimal digit
      {"HLink=$FF", "$FF", "0000FF"},
      {"HLink=1234567", "1234567", "1234567"},  // seven digits stay seven
      {"HLink=abcdef0", "abcdef0", "ABCDEF0"},
      {"HLink=", "", "000000"},
      {"HLink=12zz", "12zz", "000012"},
      {"", "008080", "008080"},  // missing: the default
  };
  for (const Case& c : cases) {
    // Without the reset the last row, which has no HLink line, could show the colour left by
    // "12zz" instead of the default.
    test_support::ResetAll();
    WriteFile(Ini(), std::string("[Colors]\r\n") + c.line + "\r\n");
    {
      // The inner block ends the life of the file object before the test reads the file from disk,
      // so anything done at its destruction is included in the check.
      TConfigFile file(Ini());
      ReadWriteSettings(file, false);
      EXPECT_EQ(Program().settings.Colors.HLink, c.after_read) << c.line;
      ReadWriteSettings(file, true);
      EXPECT_EQ(Program().settings.Colors.HLink, c.after_write) << c.line;
    }
    // HLink has to stand directly below the heading, also in the last row, where the key was
    // missing and the write pass added it. The size check keeps lines[1] within range.
    std::vector<std::string> lines = ReadLines(Ini());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::string("HLink=") + c.after_write) << c.line;
  }
}

// SpecialChar takes the first character, so "##" gives '#', and an empty value falls back to '*'.
// Subfolders=2 counts as true and goes back as 1, while "yes" counts as false and goes back as 0.
// Keys already in the file keep their places and missing ones follow them, which is why Title
// comes third in the second row.
TEST_F(ConfigTest, SettingsReadMalformedValuesAndWriteThemBackInTheirForm) {
  struct Case {
    const char* settings;  // lines of [Settings]
    const char* title;
    bool subfolders;
    char special;
    bool webdings;
    const char* written;  // the [Settings] lines after the write pass, joined by "|"
  } cases[] = {
      {"", "Orvik Help", false, '*', true,
       "Title=Orvik Help|Subfolders=0|SpecialChar=*|UseWebdings=1"},
      {"SpecialChar=##\r\nSubfolders=yes\r\n", "Orvik Help", false, '#', true,
       "SpecialChar=#|Subfolders=0|Title=Orvik Help|UseWebdings=1"},
      {"SpecialChar=\r\nSubfolders=2\r\nUseWebdings=0\r\nTitle=My Lib\r\n", "My Lib", true, '*',
       false, "SpecialChar=*|Subfolders=1|UseWebdings=0|Title=My Lib"},
  };
  for (const Case& c : cases) {
    test_support::ResetAll();
    WriteFile(Ini(), std::string("[Settings]\r\n") + c.settings);
    {
      TConfigFile file(Ini());
      ReadWriteSettings(file, false);
      ReadWriteSettings(file, true);
    }
    const Settings& s = Program().settings;
    EXPECT_EQ(s.Title, c.title) << c.settings;
    EXPECT_EQ(s.Subfolders, c.subfolders) << c.settings;
    EXPECT_EQ(s.SpecialChar, c.special) << c.settings;
    EXPECT_EQ(s.UseWebdings, c.webdings) << c.settings;
    std::vector<std::string> lines = ReadLines(Ini());
    std::string settings;
    bool inside = false;
    // The write pass adds a [Colors] section too, so only the lines between [Settings] and the
    // next heading are gathered; empty lines are passed over.
    for (const std::string& line : lines) {
      if (!line.empty() && line[0] == '[') {
        inside = line == "[Settings]";
      } else if (inside && !line.empty()) {
        settings += (settings.empty() ? "" : "|") + line;
      }
    }
    EXPECT_EQ(settings, c.written) << c.settings;
  }
}

// Twelve colours and four settings make the sixteen. The whole file is compared, which fixes the
// order of sections and keys, the CR LF line ends and the defaults. Optional keys such as
// IncludePath and DescriptionFiles must not appear when nobody set them.
TEST_F(ConfigTest, WritePassCreatesAMissingFileWithEverySixteenKeys) {
  {
    TConfigFile file(Ini());
    ReadWriteSettings(file, false);
    ReadWriteSettings(file, true);
  }
  EXPECT_EQ(ReadFile(Ini()),
            "[Colors]\r\nHLink=008080\r\nVLink=008000\r\nALink=808000\r\nBgColor=FFFFEF\r\n"
            "TxColor=000000\r\nHdColor=FF8080\r\nClass=808000\r\nName=800080\r\n"
            "ReservedWord=800000\r\nString=A08020\r\nComment=004000\r\nOther=008080\r\n"
            "[Settings]\r\nTitle=Orvik Help\r\nSubfolders=0\r\nSpecialChar=*\r\n"
            "UseWebdings=1\r\n");
}

// The named files and folders are taken against the folder of the file,
// and the key goes back as it was written.
TEST_F(ConfigTest, DescriptionFilesAreNamedRelativeToTheFileAndWrittenBackAsWritten) {
  const std::string sep(1, platform::PathSeparator());
  const std::string absolute = dir.File("elsewhere/x.xml");
  const std::string line = "DescriptionFiles=docs/a.xml; ../shared ;;" + absolute;
  WriteFile(Ini(), "[Settings]\r\n" + line + "\r\n");
  // Relative names are resolved against ConfigPath, set here to a lib folder below the one that
  // holds the file. So "docs/a.xml" becomes lib/docs/a.xml, and "../shared" climbs out of lib
  // again.
  Program().ConfigPath = dir.Path() + "lib" + sep;
  {
    TConfigFile file(Ini());
    ReadWriteSettings(file, false);
    ReadWriteSettings(file, true);
  }
  // Three paths from four entries: the blanks around a name are dropped, the empty entry between
  // the two semicolons names nothing, and the absolute path is taken as it is.
  EXPECT_EQ(Program().DescriptionPaths,
            (std::vector<std::string>{dir.Path() + "lib" + sep + "docs" + sep + "a.xml",
                                      dir.Path() + "shared", absolute}));
  std::vector<std::string> settings = ConfigSection(Ini(), "Settings");
  // The whole line must match, with its blanks and its empty entry, so the text cannot have been
  // put together again from the resolved paths.
  EXPECT_NE(std::find(settings.begin(), settings.end(), line), settings.end());
  // Without the key nothing is named, and nothing is written.
  test_support::ResetAll();
  WriteFile(Ini(), "[Settings]\r\nTitle=T\r\n");
  {
    TConfigFile file(Ini());
    ReadWriteSettings(file, false);
    ReadWriteSettings(file, true);
  }
  EXPECT_TRUE(Program().DescriptionPaths.empty());
  EXPECT_EQ(ReadFile(Ini()).find("DescriptionFiles"), std::string::npos);
}

// A heading without its closing bracket opens no section and a line without "=" sets no key, so
// the HLink line here leaves the default in force. The write pass then adds proper sections and
// leaves the lines it does not understand.
TEST_F(ConfigTest, MalformedFileReadsAsDefaultsAndIsRepairedWithoutLosingOtherLines) {
  WriteFile(Ini(),
            "stray line\r\n=no key\r\n[Colors\r\nHLink\r\n; a comment\r\n[Other]\r\nKeep=1\r\n");
  {
    TConfigFile file(Ini());
    ReadWriteSettings(file, false);
    EXPECT_EQ(Program().settings.Colors.HLink, "008080");
    EXPECT_EQ(Program().settings.Title, "Orvik Help");
    ReadWriteSettings(file, true);
  }
  std::string text = ReadFile(Ini());
  for (const char* kept : {"stray line", "; a comment", "[Other]\r\nKeep=1"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
  // A second object reads the file afresh, so the values come from disk. The fallback "missing"
  // differs from each expected value and would show a key that was not written.
  TConfigFile again(Ini());
  again.Section = "Colors";
  // Other is here the colour key in [Colors], not the section [Other] of the same name.
  EXPECT_EQ(again.ConfigText("Other", "missing"), "008080");
  again.Section = "Settings";
  EXPECT_EQ(again.ConfigText("UseWebdings", "missing"), "1");
}

// IncludePath: folders relative to the file's folder or absolute, each once;
// one that is not there is told and left out, and the text is written back
// as it was. FailUnder: a percentage, or empty for none; anything else is
// told, asks for nothing and is written back empty.
TEST_F(ConfigTest, IncludePathAndFailUnderAreReadWithTheirWarnings) {
  // In the second row "inc" with blanks around it and "inc" with a separator at its end are one
  // folder, listed once, in the place of the first. Each resolved folder ends with a separator. A
  // bound of -1 means that no coverage is asked for.
  const std::string sep(1, platform::PathSeparator());
  std::filesystem::create_directories(dir.File("inc"));
  test_support::TempFolder elsewhere;
  Program().ConfigPath = dir.Path();
  struct Case {
    std::string include_path;
    std::vector<std::string> folders;
    std::string fail_under;
    int bound;
    std::string warnings;
  } cases[] = {
      {"", {}, "", -1, ""},
      {" inc ; " + elsewhere.Path() + ";inc" + sep + ";;",
       {dir.Path() + "inc" + sep, elsewhere.Path()},
       "80",
       80,
       ""},
      {"missing;inc",
       {dir.Path() + "inc" + sep},
       "100",
       100,
       "IncludePath in " + Ini() + " names " + dir.Path() + "missing" + sep +
           ", which is no folder; it is left out.\n"},
      {"inc",
       {dir.Path() + "inc" + sep},
       "101",
       -1,
       "FailUnder=101 in " + Ini() +
           " is no percentage from 0 to 100; no coverage is asked "
           "for.\n"},
      {"inc",
       {dir.Path() + "inc" + sep},
       "half",
       -1,
       "FailUnder=half in " + Ini() +
           " is no percentage from 0 to 100; no coverage is asked "
           "for.\n"},
  };
  for (const Case& c : cases) {
    // Only the settings go back to their defaults; a full reset would also drop the ConfigPath set
    // above the loop, which the relative folders need.
    Program().settings = Settings();
    WriteFile(Ini(), "[Settings]\r\nIncludePath=" + c.include_path +
                         "\r\nFailUnder=" + c.fail_under + "\r\n");
    ::testing::internal::CaptureStderr();
    {
      TConfigFile file(Ini());
      ReadWriteSettings(file, false);
      ReadWriteSettings(file, true);
    }
    // The capture spans the read and the write pass, and the text is compared exactly, so a
    // warning must be told once, not once for each pass.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.warnings) << c.include_path;
    EXPECT_EQ(Program().settings.IncludeFolders, c.folders) << c.include_path;
    EXPECT_EQ(Program().settings.FailUnder, c.bound) << c.fail_under;
    std::vector<std::string> settings = ConfigSection(Ini(), "Settings");
    EXPECT_EQ(test_support::ConfigValue(settings, "IncludePath"), c.include_path);
    // A refused bound is cleared in the file: "101" and "half" go back as an empty value, while
    // "80" stays.
    EXPECT_EQ(test_support::ConfigValue(settings, "FailUnder"), c.bound < 0 ? "" : c.fail_under);
  }
}

// Prepares a finished run for SaveSourceSection: two sources on disk, a third only in the list,
// and a program file, all existing files with fixed times so that whole lines can be compared.
class SaveSourceSectionTest : public ConfigTest {
 protected:
  void SetUp() override {
    // Must come first, as it resets the global state that the lines below fill.
    ConfigTest::SetUp();
    ProgramState& p = Program();
    p.ConfigPath = dir.Path();
    p.settings.SourcePath = dir.Path() + "src/";
    p.settings.ResultPath = dir.Path() + "out/";
    p.ProgramFile = dir.File("scrivane");
    WriteFile(p.ProgramFile, "program");
    // This time is what FolianthVersion records, written 1.06.2020 08:00:00: the day without a
    // leading zero, the month with one.
    test_support::SetFileTime(p.ProgramFile, 2020, 6, 1, 8, 0, 0);
    WriteFile(p.settings.SourcePath + "sub/b.pas", "unit b;");
    test_support::SetFileTime(p.settings.SourcePath + "sub/b.pas", 2001, 3, 5, 14, 7, 9);
    WriteFile(p.settings.SourcePath + "a.pas", "unit a;");
    test_support::SetFileTime(p.settings.SourcePath + "a.pas", 2002, 11, 12, 1, 2, 3);
    p.FileList.clear();
    // The times in the list are stale on purpose: the save reads the files.
    TCalendarTime stale{1990, 1, 0, 1, 0, 0, 0, 0};
    // The order matters: entries of TReadRecord::SourceReads are matched to this list by position.
    // No gone.pas is ever written, so it stands for a source that vanished.
    p.FileList = {{"sub/b.pas", stale, true}, {"gone.pas", stale, false}, {"a.pas", stale, false}};
  }
  std::vector<std::string> SourceLines() const { return ConfigSection(Ini(), "Source"); }
};

// The old section counts five files and the new one two. If its keys were merely overwritten,
// File3 to File5 and Stale would stay behind, so the section must be emptied first. The sections
// before and after it have to survive.
TEST_F(SaveSourceSectionTest, ErasesTheSectionAndWritesTheKeysInOrder) {
  WriteFile(Ini(),
            "[Colors]\r\nHLink=123456\r\n[Source]\r\nStale=1\r\nFile1=x\r\nFile2=x\r\nFile3=x\r\n"
            "File4=x\r\nFile5=x\r\nFileCount=5\r\n[Settings]\r\nTitle=T\r\n");
  // A record without reads: every time is the one the file has now.
  SaveSourceSection(TReadRecord());
  std::vector<std::string> expected = {
      "SourcePath=" + Program().settings.SourcePath,
      "ResultPath=" + Program().settings.ResultPath,
      "UseJavaScript=0",
      "File1=sub/b.pas,5.03.2001 14:07:09",
      "File2=a.pas,12.11.2002 01:02:03",  // gone.pas cannot be opened: left out, no gap
      "FileCount=2",
      "FolianthVersion=1.06.2020 08:00:00",
  };
  EXPECT_EQ(SourceLines(), expected);
  std::string text = ReadFile(Ini());
  EXPECT_NE(text.find("[Colors]\r\nHLink=123456\r\n"), std::string::npos);
  EXPECT_NE(text.find("[Settings]\r\nTitle=T\r\n"), std::string::npos);
}

TEST_F(SaveSourceSectionTest, RecordsTheTimesTheRunSawWhenItReadTheFiles) {
  // sub/b.pas was changed after the run read it, a.pas could not be read:
  // the next start must see both as changed.
  TCalendarTime seen = ParseDateText("4.03.2001 10:00:00");
  // Entry 0 belongs to sub/b.pas and entry 2 to a.pas; entry 1, for gone.pas, keeps its default.
  TReadRecord record;
  auto& reads = record.SourceReads;
  reads.resize(3);
  // The file on disk now has 5.03.2001 14:07:09, but the time seen at the read, 4.03.2001
  // 10:00:00, is the one recorded. A later start that compares the two finds a difference.
  reads[0] = TSourceRead{true, seen};
  // A failed read leaves a.pas out of the list although the file can be opened now, so FileCount
  // is 1.
  reads[2] = TSourceRead{false, TCalendarTime()};
  // When these texts are set they are written in place of the full paths, so relative paths stay
  // relative in the file.
  Program().SourcePathText = "./";
  Program().ResultPathText = "../help/";
  SaveSourceSection(record);
  std::vector<std::string> expected = {
      "SourcePath=./",   "ResultPath=../help/",
      "UseJavaScript=0", "File1=sub/b.pas,4.03.2001 10:00:00",
      "FileCount=1",     "FolianthVersion=1.06.2020 08:00:00",
  };
  EXPECT_EQ(SourceLines(), expected);
  // A source that could not be read only drops out of the section; it does not make the save a
  // failure.
  EXPECT_FALSE(Failed());
}

// Include files inside the source folder are recorded relative to it,
// others in full, in the order of their full paths.
TEST_F(SaveSourceSectionTest, RecordsTheIncludeFilesTheRunRead) {
  TReadRecord record;
  // The path sorts before the one in the source folder, because "shared" comes before "src". It
  // therefore becomes Include1, although it is added second.
  const std::string outside = dir.Path() + "shared" + platform::PathSeparator() + "common.inc";
  record.IncludedFiles[Program().settings.SourcePath + "gears.inc"] =
      ParseDateText("6.04.2003 05:06:07");
  record.IncludedFiles[outside] = ParseDateText("7.05.2004 06:07:08");
  SaveSourceSection(record);
  std::vector<std::string> lines = SourceLines();
  // Three settings, two files and their count, two includes and their count, and the version make
  // ten lines. IncludeCount is written only when there are includes: the tests without them expect
  // no such line.
  ASSERT_EQ(lines.size(), 10u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[5], "FileCount=2");
  EXPECT_EQ(lines[6], "Include1=" + outside + ",7.05.2004 06:07:08");
  EXPECT_EQ(lines[7], "Include2=gears.inc,6.04.2003 05:06:07");
  EXPECT_EQ(lines[8], "IncludeCount=2");
  EXPECT_EQ(lines[9], "FolianthVersion=1.06.2020 08:00:00");
}

// Description files follow the same rules as includes, in a block of their own after IncludeCount.
// The file in docs sorts before the one in src and is written with its full path; gears.xml lies
// in the source folder and loses that prefix.
TEST_F(SaveSourceSectionTest, RecordsTheDescriptionFilesTheRunRead) {
  TReadRecord record;
  const std::string outside = dir.Path() + "docs" + platform::PathSeparator() + "lcl.xml";
  record.IncludedFiles[Program().settings.SourcePath + "gears.inc"] =
      ParseDateText("6.04.2003 05:06:07");
  record.DescriptionFilesRead[Program().settings.SourcePath + "gears.xml"] =
      ParseDateText("8.06.2005 07:08:09");
  record.DescriptionFilesRead[outside] = ParseDateText("9.07.2006 08:09:10");
  SaveSourceSection(record);
  std::vector<std::string> lines = SourceLines();
  ASSERT_EQ(lines.size(), 12u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[7], "IncludeCount=1");
  EXPECT_EQ(lines[8], "Description1=" + outside + ",9.07.2006 08:09:10");
  EXPECT_EQ(lines[9], "Description2=gears.xml,8.06.2005 07:08:09");
  EXPECT_EQ(lines[10], "DescriptionCount=2");
  EXPECT_EQ(lines[11], "FolianthVersion=1.06.2020 08:00:00");
}

TEST_F(SaveSourceSectionTest, AFileThatCannotBeWrittenIsTheProgramsFailure) {
  // A folder in the place of the file cannot be read as one, whatever rights the user running the
  // test has.
  std::filesystem::create_directories(Ini());
  SaveSourceSection(TReadRecord());
  // Only the beginning is compared, as the reason after the colon is left open. The folder must
  // still be there afterwards.
  EXPECT_EQ(Program().Failure.rfind("Cannot read " + Ini() + ": ", 0), 0u) << Program().Failure;
  EXPECT_TRUE(std::filesystem::is_directory(Ini()));
}

// The time of the program file is the only source of FolianthVersion, so without that file the
// line is dropped and FileCount, the sixth line, is the last. The rest of the section is still
// written.
TEST_F(SaveSourceSectionTest, LeavesOutTheVersionWhenTheProgramFileCannotBeOpened) {
  Program().ProgramFile = dir.File("no such program");
  Program().settings.UseJavaScript = true;
  SaveSourceSection(TReadRecord());
  std::vector<std::string> lines = SourceLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "UseJavaScript=1");
  EXPECT_EQ(lines[5], "FileCount=2");
}

}  // namespace
}  // namespace scrivane
