#include "shell/open_help.h"

#include <gtest/gtest.h>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "shell/program_state.h"
#include "shell_test_util.h"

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

TEST(FileUrlPath, TurnsSeparatorsIntoSlashesAndEscapesWhatAUrlCannotHold) {
  struct Case {
    const char* path;
    const char* url;
  } cases[] = {
#ifdef _WIN32
      // The drive's colon, the first one, becomes "|".
      {"C:\\Help\\index.htm", "C|/Help/index.htm"},
      {"C:\\my docs\\c#\\50%\\x.htm", "C|/my%20docs/c%23/50%25/x.htm"},
#else
      {"/help/index.htm", "/help/index.htm"},
      {"/my:docs/a.htm", "/my:docs/a.htm"},
      {"/tmp/c#/what?/50% off/x.htm", "/tmp/c%23/what%3F/50%25%20off/x.htm"},
      {"/tmp/a\\b/\xC3\xA9t\xC3\xA9.htm", "/tmp/a%5Cb/%C3%A9t%C3%A9.htm"},
      {"/tmp/<\"`{|}>^[]/x.htm", "/tmp/%3C%22%60%7B%7C%7D%3E%5E%5B%5D/x.htm"},
      {"/tmp/keep-._~!$&'()*+,;=:@/x.htm", "/tmp/keep-._~!$&'()*+,;=:@/x.htm"},
#endif
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FileUrlPath(c.path), c.url) << c.path;
}

TEST(ScriptStringEscape, NothingInTheTextCanLeaveTheString) {
  EXPECT_EQ(ScriptStringEscape("tobj.htm#Add"), "tobj.htm#Add");
  EXPECT_EQ(ScriptStringEscape("index.htm#\");alert(document.domain);//"),
            "index.htm#\\x22);alert(document.domain);//");
  EXPECT_EQ(ScriptStringEscape("a'b\\c</script>\r\n&"),
            "a\\x27b\\x5Cc\\x3C/script\\x3E\\x0D\\x0A\\x26");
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
  // url: FileUrlPath of the place; plain: the place escaped as it is. A
  // POSIX path brings the third slash of "file:///" with it.
#ifdef _WIN32
  const std::string place = "C:\\h\\a b.htm", url = "C|/h/a%20b.htm", plain = "C:\\h\\a%20b.htm";
  const std::string three = "file:///";
#else
  const std::string place = "/h/a:b c.htm", url = "/h/a:b%20c.htm", plain = url;
  const std::string three = "file://";
#endif
  auto dump = [&](const std::string& anchor, bool js) {
    std::vector<std::string> out;
    for (const ShellOpenRequest& r : HelpOpenRequests(place, anchor, js)) out.push_back(Dump(r));
    return out;
  };
  std::vector<std::string> normal = {
      "open|file://" + url + "||normal",
      "|" + place + "||normal",
      "open|" + three + url + "||normal",
      "open|iexplore.exe|" + three + plain + "|normal",
      "open|explorer.exe|" + three + plain + "|normal",
      "|" + three + plain + "||normal",
  };
  std::vector<std::string> script = {
      "open|file://" + url + "||hidden",
      "|" + place + "||hidden",
      "open|iexplore.exe|" + three + url + "|hidden",
      "open|" + three + plain + "||hidden",
      "open|explorer.exe|" + three + plain + "|hidden",
      "|" + three + plain + "||hidden",
  };
  EXPECT_EQ(dump("", false), normal);
  EXPECT_EQ(dump("", true), script);
  // The anchor follows every address, escaped in the URLs.
  std::vector<std::string> anchored = dump("#a b", false);
  EXPECT_EQ(anchored[0], "open|file://" + url + "#a%20b||normal");
  EXPECT_EQ(anchored[1], "|" + place + "#a b||normal");
  EXPECT_EQ(anchored[5], "|" + three + plain + "#a%20b||normal");
}

class OpenHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetAll();
    Program().settings.ResultPath = out.Path();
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
  WriteFile(out.File("notes.txt"), "not a page");
  WriteFile(out.File("main.html"), "page");
  std::filesystem::create_directories(out.File("dir.htm"));
  WriteFile(out.File("sub/page.htm"), "page");
  WriteFile(out.Root().parent_path().string() + "/secret.htm", "outside");
  std::string outside = out.Root().parent_path().string() + "/secret.htm";
  struct Case {
    std::vector<std::string> args;
    const char* page;    // the file opened, or "" for none sent
    const char* anchor;  // what follows it in the address
  } cases[] = {
      {{"scrivane"}, "index.htm", ""},
      {{"scrivane", "tobj.htm#Add"}, "tobj.htm", "#Add"},
      {{"scrivane", "tobj.htm"}, "tobj.htm", ""},
      {{"scrivane", "main.html"}, "main.html", ""},
      {{"scrivane", "missing.htm#Add"}, "index.htm", ""},
      {{"/opt/my tools/scrivane"}, "index.htm", ""},
      {{"scrivane", "/src", "-noopen"}, "index.htm", ""},
      {{"scrivane", "-noopen"}, "", ""},
      {{"scrivane", "NOOPEN"}, "", ""},
      {{"scrivane", "no"}, "", ""},
      {{"scrivane", "-No"}, "", ""},
      {{"scrivane", "\"-noopen\""}, "index.htm", ""},
      // Only a page of the result folder itself is opened.
      {{"scrivane", "../secret.htm"}, "index.htm", ""},
      {{"scrivane", outside}, "index.htm", ""},
      {{"scrivane", "sub/page.htm"}, "index.htm", ""},
      {{"scrivane", "notes.txt"}, "index.htm", ""},
      {{"scrivane", "dir.htm"}, "index.htm", ""},
  };
  for (const Case& c : cases) {
    sent.clear();
    SetCommandLine(c.args);
    OpenHelp();
    std::string label = c.args.back();
    if (c.page[0] == '\0') {
      EXPECT_TRUE(sent.empty()) << label;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << label;
    EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + c.page) + c.anchor + "||normal")
        << label;
  }
}

TEST_F(OpenHelpTest, ALinkInTheResultFolderIsNoPageOfIt) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
  WriteFile(out.Root().parent_path().string() + "/secret.htm", "outside");
  std::filesystem::create_symlink(out.Root().parent_path() / "secret.htm", out.Root() / "link.htm");
  SetCommandLine({"scrivane", "link.htm"});
  OpenHelp();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + "index.htm") + "||normal");
#endif
}

TEST_F(OpenHelpTest, TriesEveryRequestInOrderUntilOneIsAccepted) {
  SetCommandLine({"scrivane"});
  accept_from = 3;
  OpenHelp();
  ASSERT_EQ(sent.size(), 4u);
#ifdef _WIN32
  const std::string url = "file:///" + out.Path() + "index.htm";
#else
  const std::string url = "file://" + out.Path() + "index.htm";
#endif
  EXPECT_EQ(sent[3], "open|iexplore.exe|" + url + "|normal");
  sent.clear();
  accept_from = -1;
  ::testing::internal::CaptureStdout();
  OpenHelp();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Help: " + out.Path() + "index.htm\n");
  EXPECT_EQ(sent.size(), 6u);
}

TEST_F(OpenHelpTest, TheLauncherHoldsTheAnchorOnlyAsAScriptString) {
  Program().settings.UseJavaScript = true;
  SetCommandLine({"scrivane", "tobj.htm#\");alert(document.domain);//"});
  OpenHelp();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::ReadLines(out.File("bat.htm"))[7],
            "  window.navigate( \"tobj.htm#%22);alert(document.domain);//\");");
}

TEST_F(OpenHelpTest, ALauncherThatCannotBeWrittenIsAFailureAndOpensNothing) {
  Program().settings.UseJavaScript = true;
  std::filesystem::create_directories(out.File("bat.htm"));
  SetCommandLine({"scrivane"});
  OpenHelp();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Program().Failure.rfind("Cannot write " + out.Path() + "bat.htm: ", 0), 0u)
      << Program().Failure;
  // After a failure nothing is opened at all.
  Program().settings.UseJavaScript = false;
  OpenHelp();
  EXPECT_TRUE(sent.empty());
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
  Program().Cancelled = true;
  OpenHelp();
  Program().Cancelled = false;
  SetCommandLine({"scrivane", "-noopen"});
  OpenHelp();
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(std::filesystem::exists(out.File("bat.htm")));
}

TEST_F(OpenHelpTest, RelativeResultFolderStillGivesAnAbsoluteFileUrl) {
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(out.Root().parent_path());
  Program().settings.ResultPath = out.Root().filename().string() + platform::PathSeparator();
  SetCommandLine({"scrivane"});
  OpenHelp();
  std::filesystem::current_path(saved);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + "index.htm") + "||normal");
}

}  // namespace
}  // namespace scrivane
