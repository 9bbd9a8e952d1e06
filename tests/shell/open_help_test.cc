/*
 * Checks how a finished help is shown to the user: a page is chosen, its path becomes a URL, and
 * the URL goes out as a series of open requests until one is accepted. The first tests call the
 * escaping, launcher and request-list functions directly. The later ones run OpenHelp over a
 * temporary result folder, with an open service that records each request as text instead of
 * starting a browser. OpenHelp takes its input from the global Program() state, so the fixture
 * resets that state before and after each test.
 */
#include "shell/open_help.h"

#include <gtest/gtest.h>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "shell/program_state.h"
#include "shell_test_util.h"

namespace scrivane {
namespace {

using test_support::TempFolder;
using test_support::WriteFile;

// One request as "verb|target|parameter|show".
std::string Dump(const ShellOpenRequest& r) {
  // An empty verb leaves the text starting with "|", so "|/h/a.htm||normal" is a request that
  // names a target and no verb. Every show mode other than Hidden prints as normal.
  return r.Verb + "|" + r.Target + "|" + r.Parameter + "|" +
         (r.Show == ShowMode::Hidden ? "hidden" : "normal");
}

// Escapes are per byte with uppercase hex digits: a two-byte UTF-8 letter gives two escapes (C3 A9
// becomes %C3%A9). The percent sign is escaped as well, so "50% off" becomes "50%25%20off" and
// cannot be read back as an escape of its own.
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
  // The backslash must be escaped too, or one in the text would combine with the character after
  // it. CR and LF would end the string literal, and "<" is replaced because "</script>" closes the
  // script element even inside a string.
  EXPECT_EQ(ScriptStringEscape("a'b\\c</script>\r\n&"),
            "a\\x27b\\x5Cc\\x3C/script\\x3E\\x0D\\x0A\\x26");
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
  // The colon stays and the space becomes %20. Here plain equals url, so only the Windows branch
  // can tell the two spellings apart.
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
  // The leading "#" stays a fragment mark and only the space is escaped. The request that passes
  // the bare path keeps the anchor as given.
  EXPECT_EQ(anchored[0], "open|file://" + url + "#a%20b||normal");
  EXPECT_EQ(anchored[1], "|" + place + "#a b||normal");
  EXPECT_EQ(anchored[5], "|" + three + plain + "#a%20b||normal");
}

class OpenHelpTest : public ::testing::Test {
 protected:
  // The page names are appended straight to out.Path(), so the result path has to end with a
  // separator.
  void SetUp() override {
    test_support::ResetAll();
    Program().settings.ResultPath = out.Path();
    WriteFile(out.File("index.htm"), "index");
    WriteFile(out.File("tobj.htm"), "class");
    SetOpenService([this](const ShellOpenRequest& r) {
      sent.push_back(Dump(r));
      // The request is already in the list when its size is read: with accept_from at 3, sizes 1
      // to 3 are refused and the fourth request is accepted. Zero accepts the first.
      return accept_from >= 0 && int(sent.size()) > accept_from;
    });
  }
  void TearDown() override {
    // The service captured this fixture, so it must be gone before the fixture is destroyed.
    SetOpenService(nullptr);
    test_support::ResetAll();
  }
  TempFolder out;
  std::vector<std::string> sent;
  // A negative number refuses every request.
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
    std::string page;  // as the command line names it
    bool no_open;
    const char* opened;  // the file opened, or "" for none sent
    const char* anchor;  // what follows it in the address
  } cases[] = {
      {"", false, "index.htm", ""},
      {"tobj.htm#Add", false, "tobj.htm", "#Add"},
      {"tobj.htm", false, "tobj.htm", ""},
      {"main.html", false, "main.html", ""},
      {"missing.htm#Add", false, "index.htm", ""},
      {"", true, "", ""},
      {"tobj.htm", true, "", ""},
      // Only a page of the result folder itself is opened.
      {"../secret.htm", false, "index.htm", ""},
      {outside, false, "index.htm", ""},
      {"sub/page.htm", false, "index.htm", ""},
      {"notes.txt", false, "index.htm", ""},
      {"dir.htm", false, "index.htm", ""},
  };
  for (const Case& c : cases) {
    sent.clear();
    Program().Options.Page = c.page;
    Program().Options.NoOpen = c.no_open;
    OpenHelp();
    std::string label = c.page + (c.no_open ? " --no-open" : "");
    if (c.opened[0] == '\0') {
      EXPECT_TRUE(sent.empty()) << label;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << label;
    // A fallback to the index page also drops the anchor: "missing.htm#Add" opens index.htm with
    // nothing after it.
    EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + c.opened) + c.anchor + "||normal")
        << label;
  }
}

// Ended before its first run, or stopped, a help without an index page
// opens nothing, whatever page is named.
TEST_F(OpenHelpTest, WithoutAnIndexPageNothingIsOpened) {
  // A page that cannot be opened falls back to the index, so with the index gone there is nothing
  // left to send. The index is not a condition for a page that exists.
  std::filesystem::remove(out.File("index.htm"));
  for (const char* page : {"", "missing.htm"}) {
    Program().Options.Page = page;
    OpenHelp();
  }
  EXPECT_TRUE(sent.empty());
  Program().Options.Page = "tobj.htm";
  OpenHelp();
  EXPECT_EQ(sent.size(), 1u) << "a page that is there still opens";
}

TEST_F(OpenHelpTest, ALinkInTheResultFolderIsNoPageOfIt) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
  WriteFile(out.Root().parent_path().string() + "/secret.htm", "outside");
  // The link leads to an existing regular file with a page's extension, so a check that merely
  // followed links would accept it.
  std::filesystem::create_symlink(out.Root().parent_path() / "secret.htm", out.Root() / "link.htm");
  Program().Options.Page = "link.htm";
  OpenHelp();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + "index.htm") + "||normal");
#endif
}

TEST_F(OpenHelpTest, TriesEveryRequestInOrderUntilOneIsAccepted) {
  accept_from = 3;
  OpenHelp();
  ASSERT_EQ(sent.size(), 4u);
#ifdef _WIN32
  const std::string url = "file:///" + out.Path() + "index.htm";
#else
  const std::string url = "file://" + out.Path() + "index.htm";
#endif
  // Index 3 is the fourth request of the normal order. The address is written here without
  // escapes, which matches only while the temporary path holds no character that needs one.
  EXPECT_EQ(sent[3], "open|iexplore.exe|" + url + "|normal");
  sent.clear();
  // Now all six requests are refused, and the user is told on standard error where the help lies.
  accept_from = -1;
  ::testing::internal::CaptureStderr();
  OpenHelp();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "No web browser could be started; the help is " + out.Path() + "index.htm\n");
  EXPECT_EQ(sent.size(), 6u);
}

TEST_F(OpenHelpTest, TheLauncherHoldsTheAnchorOnlyAsAScriptString) {
  Program().settings.UseJavaScript = true;
  Program().Options.Page = "tobj.htm#\");alert(document.domain);//";
  OpenHelp();
  ASSERT_EQ(sent.size(), 1u);
  // Index 7 is the navigate line. The quote arrives as %22 and not as \x22, because the anchor is
  // escaped for the URL before it is put into the script string.
  EXPECT_EQ(test_support::ReadLines(out.File("bat.htm"))[7],
            "  window.navigate( \"tobj.htm#%22);alert(document.domain);//\");");
}

TEST_F(OpenHelpTest, ALauncherThatCannotBeWrittenIsAFailureAndOpensNothing) {
  Program().settings.UseJavaScript = true;
  // A folder under the launcher's name makes the write fail whatever rights the user has.
  std::filesystem::create_directories(out.File("bat.htm"));
  OpenHelp();
  EXPECT_TRUE(sent.empty());
  // Searching backwards from position 0 tests for a prefix; the system's reason after the colon is
  // left open.
  EXPECT_EQ(Program().Failure.rfind("Cannot write " + out.Path() + "bat.htm: ", 0), 0u)
      << Program().Failure;
  // After a failure nothing is opened at all.
  Program().settings.UseJavaScript = false;
  // Without the launcher this call would send a request, so the empty list shows that the recorded
  // failure alone holds it back.
  OpenHelp();
  EXPECT_TRUE(sent.empty());
}

TEST_F(OpenHelpTest, WithJavaScriptWritesTheLauncherAndOpensItHidden) {
  Program().settings.UseJavaScript = true;
  Program().Options.Page = "tobj.htm#Add";
  OpenHelp();
  ASSERT_EQ(sent.size(), 1u);
  // The page named on the command line appears only inside the launcher; the request itself names
  // bat.htm.
  EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + "bat.htm") + "||hidden");
  EXPECT_EQ(test_support::ReadFile(out.File("bat.htm")),
            "<html>\r\n<head>\r\n<title>Orvik Help launcher</title>\r\n"
            "<base target=\"Orvik Help window\">\r\n</head>\r\n<body>\r\n"
            "<script language=\"JavaScript\">\r\n  window.navigate( \"tobj.htm#Add\");\r\n"
            "</script>\r\n</body>\r\n</html>\r\n");
}

TEST_F(OpenHelpTest, CancelledRunOrNoOpenWordOpensNothingAndWritesNoLauncher) {
  Program().settings.UseJavaScript = true;
  Program().Cancelled = true;
  OpenHelp();
  // Cleared so that the second call depends on NoOpen alone.
  Program().Cancelled = false;
  Program().Options.NoOpen = true;
  OpenHelp();
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(std::filesystem::exists(out.File("bat.htm")));
}

TEST_F(OpenHelpTest, RelativeResultFolderStillGivesAnAbsoluteFileUrl) {
  std::filesystem::path saved = std::filesystem::current_path();
  // The working directory belongs to the whole process. It has to stay changed while OpenHelp
  // resolves the relative path, and is put back before the first assertion, since a failing ASSERT
  // would leave the test at once.
  std::filesystem::current_path(out.Root().parent_path());
  Program().settings.ResultPath = out.Root().filename().string() + platform::PathSeparator();
  OpenHelp();
  std::filesystem::current_path(saved);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "open|file://" + FileUrlPath(out.Path() + "index.htm") + "||normal");
}

}  // namespace
}  // namespace scrivane
