#include "shell/open_help.h"

#include <gtest/gtest.h>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "model/run_state.h"
#include "shell_test_util.h"
#include "support/program_state.h"

namespace scrivane {
namespace {

using test_support::SetCommandLine;
using test_support::TempFolder;
using test_support::WriteFile;

// One request as "verb|target|parameter|show".
std::string Dump(const ShellOpenRequest& r) {
  return r.Verb + "|" + r.Target + "|" + r.Parameter + "|" +
         (r.Show == ShowMode::Hidden ? "hidden" : "normal");
}

TEST(FileUrlPath, TurnsSeparatorsIntoSlashesAndKeepsColonsOfPosixNames) {
#ifdef _WIN32
  // The drive's colon, the first one, becomes "|".
  EXPECT_EQ(FileUrlPath("C:\\Help\\index.htm"), "C|/Help/index.htm");
  EXPECT_EQ(FileUrlPath("C:\\a:b\\x.htm#y"), "C|/a:b/x.htm#y");
#else
  EXPECT_EQ(FileUrlPath("/help/index.htm"), "/help/index.htm");
  EXPECT_EQ(FileUrlPath("/my:docs/a.htm#x"), "/my:docs/a.htm#x");
#endif
  EXPECT_EQ(FileUrlPath(""), "");
}

TEST(RequestedPage, TakesTheTrimmedRestAfterTheProgramName) {
  struct Case {
    const char* line;
    const char* page;
  } cases[] = {
      {"scrivane", "index.htm"},
      {"scrivane ", ""},
      {"/bin/scrivane   tobj.htm#Add  ", "tobj.htm#Add"},
      {"\"/my bin/scrivane\"", ""},  // quoted name, nothing after it
      {"\"/my bin/scrivane\" -noopen", "-noopen"},
      {"scrivane /src -noopen", "/src -noopen"},
      {"scrivane \"-noopen\"", "\"-noopen\""},
  };
  for (const Case& c : cases) EXPECT_EQ(RequestedPage(c.line), c.page) << c.line;
}

TEST(BuildLauncherPage, WritesElevenLinesNavigatingToThePage) {
  TTextList lines;
  BuildLauncherPage("tobj.htm#Add", lines);
  std::vector<std::string> expected = {
      "<html>",
      "<head>",
      "<title>Orvik Help launcher</title>",
      "<base target=\"Orvik Help window\">",
      "</head>",
      "<body>",
      "<script language=\"JavaScript\">",
      "  window.navigate( \"tobj.htm#Add\");",
      "</script>",
      "</body>",
      "</html>",
  };
  EXPECT_EQ(lines.items, expected);
}

TEST(HelpOpenRequests, FollowTheOrderOfEachMode) {
#ifdef _WIN32
  const std::string place = "C:\\h\\a.htm", url = "C|/h/a.htm";
#else
  const std::string place = "/h/a:b.htm", url = "/h/a:b.htm";
#endif
  auto dump = [&](bool js) {
    std::vector<std::string> out;
    for (const ShellOpenRequest& r : HelpOpenRequests(place, js)) out.push_back(Dump(r));
    return out;
  };
  std::vector<std::string> plain = {
      "open|file://" + url + "||normal",
      "|" + place + "||normal",
      "open|file:///" + url + "||normal",
      "open|iexplore.exe|file:///" + place + "|normal",
      "open|explorer.exe|file:///" + place + "|normal",
      "|file:///" + place + "||normal",
  };
  std::vector<std::string> script = {
      "open|file://" + url + "||hidden",
      "|" + place + "||hidden",
      "open|iexplore.exe|file:///" + url + "|hidden",
      "open|file:///" + place + "||hidden",
      "open|explorer.exe|file:///" + place + "|hidden",
      "|file:///" + place + "||hidden",
  };
  EXPECT_EQ(dump(false), plain);
  EXPECT_EQ(dump(true), script);
}

class OpenHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetAll();
    Program().ResultPath = out.Path();
    WriteFile(out.File("index.htm"), "index");
    WriteFile(out.File("tobj.htm"), "class");
    SetOpenService([this](const ShellOpenRequest& r) {
      sent.push_back(Dump(r));
      return accept_from >= 0 && int(sent.size()) > accept_from;
    });
  }
  void TearDown() override {
    SetOpenService(nullptr);
    test_support::ResetAll();
  }
  TempFolder out;
  std::vector<std::string> sent;
  int accept_from = 0;  // the number of requests refused before one is accepted
};

TEST_F(OpenHelpTest, PicksThePageFromTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* target;  // the first request's target after "file://", or "" for none sent
  } cases[] = {
      {{"scrivane"}, "index.htm"},
      {{"scrivane", "tobj.htm#Add"}, "tobj.htm#Add"},
      {{"scrivane", "tobj.htm"}, "tobj.htm"},
      {{"scrivane", "missing.htm#Add"}, "index.htm"},
      {{"/opt/my tools/scrivane"}, "index.htm"},
      {{"scrivane", "/src", "-noopen"}, "index.htm"},
      {{"scrivane", "-noopen"}, ""},
      {{"scrivane", "NOOPEN"}, ""},
      {{"scrivane", "no"}, ""},
      {{"scrivane", "-No"}, ""},
      {{"scrivane", "\"-noopen\""}, "index.htm"},
  };
  for (const Case& c : cases) {
    sent.clear();
    SetCommandLine(c.args);
    OpenHelp();
    std::string label = c.args.back();
    if (c.target[0] == '\0') {
      EXPECT_TRUE(sent.empty()) << label;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << label;
    EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + c.target) + "||normal") << label;
  }
}

TEST_F(OpenHelpTest, TriesEveryRequestInOrderUntilOneIsAccepted) {
  SetCommandLine({"scrivane"});
  accept_from = 3;
  OpenHelp();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3], "open|iexplore.exe|file:///" + out.Path() + "index.htm|normal");
  sent.clear();
  accept_from = -1;
  ::testing::internal::CaptureStdout();
  OpenHelp();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Help: " + out.Path() + "index.htm\n");
  EXPECT_EQ(sent.size(), 6u);
}

TEST_F(OpenHelpTest, WithJavaScriptWritesTheLauncherAndOpensItHidden) {
  Program().settings.UseJavaScript = true;
  SetCommandLine({"scrivane", "tobj.htm#Add"});
  OpenHelp();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + "bat.htm") + "||hidden");
  EXPECT_EQ(test_support::ReadFile(out.File("bat.htm")),
            "<html>\r\n<head>\r\n<title>Orvik Help launcher</title>\r\n"
            "<base target=\"Orvik Help window\">\r\n</head>\r\n<body>\r\n"
            "<script language=\"JavaScript\">\r\n  window.navigate( \"tobj.htm#Add\");\r\n"
            "</script>\r\n</body>\r\n</html>\r\n");
}

TEST_F(OpenHelpTest, CancelledRunOrNoOpenWordOpensNothingAndWritesNoLauncher) {
  Program().settings.UseJavaScript = true;
  SetCommandLine({"scrivane"});
  scrivane::Run().Cancelled = true;
  OpenHelp();
  scrivane::Run().Cancelled = false;
  SetCommandLine({"scrivane", "-noopen"});
  OpenHelp();
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(std::filesystem::exists(out.File("bat.htm")));
}

TEST_F(OpenHelpTest, RelativeResultFolderStillGivesAnAbsoluteFileUrl) {
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(out.Root().parent_path());
  Program().ResultPath = out.Root().filename().string() + platform::PathSeparator();
  SetCommandLine({"scrivane"});
  OpenHelp();
  std::filesystem::current_path(saved);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + "index.htm") + "||normal");
}

}  // namespace
}  // namespace scrivane
