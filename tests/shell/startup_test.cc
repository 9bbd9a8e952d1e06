/*
 * Runs start-up on a temporary folder and checks the paths, settings and settings file it leaves
 * behind. The fixture writes Scrivane.ini, points both the command line and the source folder
 * option at that folder and calls StartUp; the tests then read the shared Program() state and the
 * folder on disk. That state is global, so it is reset around each test, and options a test wants
 * in force have to be set before StartWith.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "shell/program_state.h"
#include "shell_test_util.h"

namespace scrivane {
namespace {

using test_support::ReadFile;
using test_support::SetCommandLine;
using test_support::TempFolder;
using test_support::WriteFile;

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::ResetAll(); }
  void TearDown() override { test_support::ResetAll(); }
  // An empty ini writes no file, so it stands for a folder without settings. SourceFolder is the
  // one option set here; those a test has set beforehand still hold.
  StartUpResult StartWith(const std::string& ini) {
    if (!ini.empty()) WriteFile(dir.File("Scrivane.ini"), ini);
    SetCommandLine({"scrivane", dir.Root().string()});
    Program().Options.SourceFolder = dir.Root().string();
    return StartUp(CreateApplication("Tramel Help generator"));
  }
  TempFolder dir;
};

TEST_F(StartUpTest, SourcesOnTheCommandLineSettlePathsFromTheirOwnFile) {
  const std::string sep(1, platform::PathSeparator());
  // A missing separator at the end is added to both values. In the last case ./a/../b becomes the
  // folder b/ in ResultPath, while the recorded text is ./a/../b/ with its detour kept.
  struct Case {
    std::string ini;
    std::string result;  // expected ResultPath, relative to the folder
    std::string text;    // how [Source] records it when not as ResultPath
  } cases[] = {
      {"", "", ""},
      {"[Source]\r\nSourcePath=/elsewhere\r\nResultPath=\r\n", "", ""},
      {"[Source]\r\nSourcePath=/elsewhere\r\nResultPath=" + dir.File("out") + "\r\n", "out" + sep,
       ""},
      {"[Source]\r\nResultPath=" + dir.Path() + "html" + sep + "\r\n", "html" + sep, ""},
      // A relative value means a folder beside the file, wherever the
      // program starts, and is recorded as written.
      {"[Source]\r\nResultPath=html\r\n", "html" + sep, "html" + sep},
      {"[Source]\r\nResultPath=." + sep + "a" + sep + ".." + sep + "b\r\n", "b" + sep,
       "." + sep + "a" + sep + ".." + sep + "b" + sep},
  };
  for (const Case& c : cases) {
    test_support::ResetAll();
    // Start-up can itself write a settings file, so an earlier one must go before a case that
    // means to have none. Removing an absent file is no error.
    std::filesystem::remove(dir.File("Scrivane.ini"));
    StartWith(c.ini);
    const ProgramState& p = Program();
    EXPECT_EQ(p.settings.SourcePath, dir.Path()) << c.ini;
    EXPECT_EQ(p.ConfigPath, dir.Path()) << c.ini;
    EXPECT_EQ(p.settings.ResultPath, dir.Path() + c.result) << c.ini;
    EXPECT_EQ(p.ResultPathText, c.text) << c.ini;
    // The test makes none of out, html and b, so start-up has to create them.
    EXPECT_TRUE(std::filesystem::is_directory(p.settings.ResultPath)) << c.ini;
  }
}

TEST_F(StartUpTest, FirstStartMarksEveryUnitCreatesTheWindowAndWritesTheSettings) {
  WriteFile(dir.File("a.pas"), "unit a;");
  WriteFile(dir.File("sub/b.pas"), "unit b;");
  StartUpResult r = StartWith("[Source]\r\nUseJavaScript=1\r\n[Settings]\r\nSubfolders=1\r\n");
  EXPECT_FALSE(r.Quit);
  EXPECT_NE(r.ProgressWindow, nullptr);
  const ProgramState& p = Program();
  EXPECT_TRUE(p.settings.UseJavaScript);
  EXPECT_TRUE(p.settings.Subfolders);
  ASSERT_EQ(p.FileList.size(), 2u);
  // The unit in the subfolder comes ahead of the one in the folder itself. Paths are relative to
  // the source folder and use the platform's separator.
  EXPECT_EQ(p.FileList[0].Path, std::string("sub") + platform::PathSeparator() + "b.pas");
  EXPECT_TRUE(p.FileList[0].Changed);
  EXPECT_EQ(p.FileList[1].Path, "a.pas");
  EXPECT_TRUE(p.FileList[1].Changed);
  std::string ini = ReadFile(dir.File("Scrivane.ini"));
  // The ini above has no [Colors] section, so this value comes from start-up's own defaults.
  EXPECT_NE(ini.find("[Colors]\r\nHLink=008080\r\n"), std::string::npos);
  EXPECT_NE(ini.find("Subfolders=1\r\n"), std::string::npos);
  // Start-up itself writes nothing into [Source].
  EXPECT_EQ(ini.find("FileCount"), std::string::npos);
}

// What the command line says holds over the file's settings for the run,
// but the file keeps its own.
TEST_F(StartUpTest, CommandLineSettingsHoldForTheRunAndLeaveTheFileAsItWas) {
  WriteFile(dir.File("a.pas"), "unit a;");
  std::filesystem::create_directories(dir.File("inc"));
  std::filesystem::create_directories(dir.File("more"));
  const std::string ini =
      "[Settings]\r\nTheme=Classic\r\nReadComments=0\r\nDocumentAll=0\r\n"
      "IncludePath=inc\r\nFailUnder=50\r\n";
  ProgramState& p = Program();
  // Each option contradicts the file's value, so one that leaked into the file would show below.
  p.Options.Theme = PageTheme::kModern;
  p.Options.ReadComments = true;
  p.Options.DocumentAll = true;
  p.Options.FailUnder = 90;
  // inc is absolute here and relative in the file; both resolve to one folder, which is listed
  // once.
  p.Options.IncludeFolders = {dir.File("more"), dir.File("inc")};
  StartUpResult r = StartWith(ini);
  EXPECT_FALSE(r.Quit);
  const std::string sep(1, platform::PathSeparator());
  EXPECT_EQ(p.settings.Theme, PageTheme::kModern);
  EXPECT_TRUE(p.settings.ReadComments);
  EXPECT_TRUE(p.settings.DocumentAll);
  EXPECT_EQ(p.settings.FailUnder, 90);
  // The file's folders first, each once.
  EXPECT_EQ(p.settings.IncludeFolders,
            (std::vector<std::string>{dir.File("inc") + sep, dir.File("more") + sep}));
  std::string written = ReadFile(dir.File("Scrivane.ini"));
  for (const char* line : {"Theme=Classic\r\n", "ReadComments=0\r\n", "DocumentAll=0\r\n",
                           "IncludePath=inc\r\n", "FailUnder=50\r\n"})
    EXPECT_NE(written.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace scrivane
