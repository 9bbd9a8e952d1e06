#include "shell/startup.h"

#include <gtest/gtest.h>

#include <sstream>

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
  StartUpResult StartWith(const std::string& ini) {
    if (!ini.empty()) WriteFile(dir.File("Scrivane.ini"), ini);
    SetCommandLine({"scrivane", dir.Root().string()});
    return StartUp(CreateApplication("Tramel Help generator"));
  }
  TempFolder dir;
};

TEST_F(StartUpTest, SourcesOnTheCommandLineSettlePathsFromTheirOwnFile) {
  const std::string sep(1, platform::PathSeparator());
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
    std::filesystem::remove(dir.File("Scrivane.ini"));
    StartWith(c.ini);
    const ProgramState& p = Program();
    EXPECT_EQ(p.settings.SourcePath, dir.Path()) << c.ini;
    EXPECT_EQ(p.ConfigPath, dir.Path()) << c.ini;
    EXPECT_EQ(p.FirstParam, dir.Root().string()) << c.ini;
    EXPECT_EQ(p.settings.ResultPath, dir.Path() + c.result) << c.ini;
    EXPECT_EQ(p.ResultPathText, c.text) << c.ini;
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
  EXPECT_EQ(p.FileList[0].Path, std::string("sub") + platform::PathSeparator() + "b.pas");
  EXPECT_TRUE(p.FileList[0].Changed);
  EXPECT_EQ(p.FileList[1].Path, "a.pas");
  EXPECT_TRUE(p.FileList[1].Changed);
  std::string ini = ReadFile(dir.File("Scrivane.ini"));
  EXPECT_NE(ini.find("[Colors]\r\nHLink=008080\r\n"), std::string::npos);
  EXPECT_NE(ini.find("Subfolders=1\r\n"), std::string::npos);
  // Start-up itself writes nothing into [Source].
  EXPECT_EQ(ini.find("FileCount"), std::string::npos);
}

TEST_F(StartUpTest, InfoRequestsAreAnsweredOnlyAsTheSoleParameter) {
  struct Case {
    std::vector<std::string> args;
    bool answered;
    const char* start;
  } cases[] = {
      {{"scrivane", "--help"}, true, "Usage: scrivane"},
      {{"scrivane", "-h"}, true, "Usage: scrivane"},
      {{"scrivane", "--version"}, true, "scrivane "},
      {{"scrivane", "--help", "x"}, false, ""},
      {{"scrivane", "-H"}, false, ""},
      {{"scrivane"}, false, ""},
  };
  for (const Case& c : cases) {
    SetCommandLine(c.args);
    std::ostringstream out;
    EXPECT_EQ(AnswerInfoRequest(out), c.answered) << c.args.back();
    EXPECT_EQ(out.str().substr(0, std::string(c.start).size()), c.start) << c.args.back();
  }
}

}  // namespace
}  // namespace scrivane
