// The command line through the built program: each option on a small
// library, with its exit code, what it says and the files it makes; each
// wrong command line, which ends with exit code 2, one line and the usage
// line, and makes nothing anywhere; the summary line and the coverage a run
// ends with; the opener's output; the pages of a unit that is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../common/config_section.h"
#include "../common/file_io.h"
#include "../common/process.h"
#include "../common/summary_line.h"
#include "../common/temp_folder.h"
#include "shell/open_help.h"
#include "shell_test_util.h"

#ifdef SCRIVANE_EXE

namespace scrivane {
// A namespace of its own (not an unnamed one): the end-to-end files each
// keep a runner fixture of their own, and a unity build compiles them
// together.
namespace command_line_e2e {

namespace fs = std::filesystem;
using test_support::ConfigSection;
using test_support::ConfigValue;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WithoutTime;
using test_support::WriteFile;

const std::string kSep(1, static_cast<char>(fs::path::preferred_separator));
const char kUsage[] = "Usage: scrivane [OPTION]... [SOURCE_FOLDER] [PAGE[#ANCHOR]]\n";

// A unit with a class, a member and a constant, every one described, and
// `more` in its interface.
std::string UnitText(const std::string& name, const std::string& more = "") {
  return "unit " + name + ";\n{* The unit " + name + ".}\ninterface\ntype\n  T" + name +
         " = class(TObject)\n  {* A class of " + name + ".}\n  public\n    procedure Run;\n" +
         "    {* Runs it.}\n  end;\nconst\n  " + name + "Size = 4;\n  {* The size.}\n" + more +
         "implementation\nend.\n";
}

struct Outcome {
  int exit_code = -1;
  std::string out, err;  // standard error without the summary line
  std::string summary;   // the summary line, its time as "T s"
  std::string opened;    // the recorded open requests
};

// Every path below the folder, its files with their bytes: what a run made.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(e.path(), root).generic_string();
    tree[name] = e.is_regular_file() ? ReadFile(e.path()) : "<folder>";
  }
  return tree;
}

// src/ holds Alpha, Beta (with an include from inc/) and Gamma, whose
// BlankSize has a comment of blanks only: 14 declarations listed (13
// without the include), 13 described. The program runs from bin/, where no Scrivane.ini is.
class CommandLineE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root.File("bin"));
    fs::copy_file(SCRIVANE_EXE, Exe());
    fs::create_directories(root.File("src"));
    fs::create_directories(root.File("inc"));
    WriteFile(root.File("src/Alpha.pas"), UnitText("Alpha"));
    WriteFile(root.File("src/Beta.pas"), UnitText("Beta", "{$I shared.inc}\n"));
    WriteFile(root.File("inc/shared.inc"), "const\n  Shared = 1;\n  {* From the include.}\n");
    WriteFile(root.File("src/Gamma.pas"), UnitText("Gamma", "  BlankSize = 5;\n  {*   }\n"));
  }
  // The classic pages, which a Scrivane.ini names (a first run chooses the
  // modern theme).
  void ClassicTheme() { WriteFile(Ini(), "[Settings]\r\nTheme=Classic\r\n"); }
  std::string Exe() const { return root.File("bin/scrivane"); }
  // "$SRC", "$OUT" and "$INC" in an argument stand for the folders.
  std::string Expand(std::string arg) const {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"$SRC", root.File("src")},
                                   {"$OUT", root.File("out")},
                                   {"$INC", root.File("inc")},
                                   {"$ROOT", root.File("")}}) {
      for (size_t at = arg.find(from); at != std::string::npos; at = arg.find(from))
        arg.replace(at, from.size(), to);
    }
    return arg;
  }
  Outcome Start(const std::vector<std::string>& args,
                std::vector<std::pair<std::string, std::string>> env = {}) {
    test_support::ProcessOptions o;
    o.program = Exe();
    for (const std::string& a : args) o.args.push_back(Expand(a));
    o.env = {{"SCRIVANE_UI", "console"}, {"SCRIVANE_OPEN_LOG", log.File("open.log")}};
    o.env.insert(o.env.end(), env.begin(), env.end());
    o.stdout_path = log.File("stdout.txt");
    o.stderr_path = log.File("stderr.txt");
    fs::remove(log.File("open.log"));
    Outcome r;
    r.exit_code = test_support::RunProcess(o);
    r.out = ReadFile(log.File("stdout.txt"));
    r.err = ReadFile(log.File("stderr.txt"));
    // Windows writes the line ends of text output as CR LF.
    for (std::string* text : {&r.out, &r.err})
      for (size_t at = text->find("\r\n"); at != std::string::npos; at = text->find("\r\n", at))
        text->erase(at, 1);
    r.summary = WithoutTime(test_support::TakeSummaryLine(r.err));
    r.opened = ReadFile(log.File("open.log"));
    return r;
  }
  std::string Opened(const std::string& page) const {
    return "open\tfile://" + FileUrlPath(page) + "\t\tnormal\n";
  }
  std::string Ini() const { return root.File("src/Scrivane.ini"); }

  TempFolder root;
  TempFolder log;  // the program's output, apart from what it may make
};

// Each option, on a first run over the library.
TEST_F(CommandLineE2E, EachOptionDoesWhatItSays) {
  const std::string src = root.File("src") + kSep;
  const std::string out = root.File("out") + kSep;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit_code;
    std::vector<std::string> made;    // files there afterwards, below the root
    std::vector<std::string> absent;  // files not there
    std::function<void(const Outcome&)> check;
  } cases[] = {
      {"-o writes the help there and records it",
       {"-o", "$OUT", "$SRC"},
       0,
       {"out/index.htm", "out/alpha_pas.htm", "out/talpha.htm", "out/.scrivane.pages"},
       {"src/index.htm", "src/alpha_pas.htm"},
       [&](const Outcome& r) {
         EXPECT_EQ(r.opened, Opened(out + "index.htm"));
         EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "ResultPath"), out);
       }},
      {"--output=DIR, after the sources",
       {"$SRC", "--output=$OUT"},
       0,
       {"out/index.htm", "out/gamma_pas.htm"},
       {"src/index.htm"},
       nullptr},
      {"--no-open opens nothing",
       {"$SRC", "--no-open"},
       0,
       {"src/index.htm"},
       {},
       [](const Outcome& r) { EXPECT_EQ(r.opened, ""); }},
      {"without -I the include is not found",
       {"$SRC", "--no-open"},
       0,
       {"src/beta_pas.htm"},
       {},
       [&](const Outcome& r) {
         EXPECT_EQ(r.err, src + "Beta.pas: include file 'shared.inc' not found\n");
         EXPECT_EQ(ReadFile(root.File("src/beta_pas.htm")).find("From the include."),
                   std::string::npos);
       }},
      {"-I finds includes in the folder and records them in full",
       {"$SRC", "-I", "$INC", "--no-open"},
       0,
       {"src/beta_pas.htm"},
       {},
       [&](const Outcome& r) {
         EXPECT_EQ(r.err, "");
         EXPECT_NE(ReadFile(root.File("src/beta_pas.htm")).find("From the include."),
                   std::string::npos);
         EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "Include1")
                       .rfind(root.File("inc") + kSep + "shared.inc,", 0),
                   0u);
       }},
      {"--include-path, the long form",
       {"--include-path", "$INC", "$SRC", "--no-open"},
       0,
       {},
       {},
       [&](const Outcome& r) {
         EXPECT_EQ(r.err, "");
         EXPECT_NE(ReadFile(root.File("src/beta_pas.htm")).find("From the include."),
                   std::string::npos);
       }},
      {"--threads 1",
       {"$SRC", "--threads", "1", "--no-open"},
       0,
       {"src/index.htm", "src/tgamma.htm"},
       {},
       nullptr},
      {"--theme, --read-comments and --document-all hold for the run, not for the file",
       {"$SRC", "--theme", "classic", "--read-comments", "--document-all", "--no-open"},
       0,
       {"src/index.htm", "src/main_tgamma.htm"},
       {},
       [&](const Outcome&) {
         // The file has the first run's choice, the modern theme.
         std::vector<std::string> settings = ConfigSection(Ini(), "Settings");
         EXPECT_EQ(ConfigValue(settings, "Theme"), "Modern");
         EXPECT_EQ(ConfigValue(settings, "ReadComments"), "0");
         EXPECT_EQ(ConfigValue(settings, "DocumentAll"), "0");
       }},
      {"-q: only the summary (and errors)",
       {"-q", "$SRC", "--no-open"},
       0,
       {"src/index.htm"},
       {},
       [](const Outcome& r) { EXPECT_EQ(r.err, ""); }},
      {"-v: each unit read too",
       {"-v", "$SRC", "-I", "$INC", "--no-open"},
       0,
       {},
       {},
       [](const Outcome& r) {
         EXPECT_EQ(r.err, "Read Alpha.pas\nRead Beta.pas\nRead Gamma.pas\n");
       }},
      {"--undocumented: file:line: name on standard output",
       {"$SRC", "--undocumented", "-I", "$INC", "--no-open"},
       0,
       {},
       {},
       [&](const Outcome& r) { EXPECT_EQ(r.out, src + "Gamma.pas:14: BlankSize\n"); }},
      {"--fail-under above the share: exit code 3, after writing the help",
       {"$SRC", "--fail-under", "95", "-I", "$INC", "--no-open"},
       3,
       {"src/index.htm", "src/gamma_pas.htm"},
       {},
       [](const Outcome& r) {
         EXPECT_EQ(r.err,
                   "The help describes 13 of 14 declarations (92.8%), fewer than the 95% asked "
                   "for.\n");
         EXPECT_TRUE(r.summary.starts_with("Done: ")) << r.summary;
       }},
      {"--fail-under below the share passes",
       {"$SRC", "--fail-under=92", "-I", "$INC", "--no-open"},
       0,
       {"src/index.htm"},
       {},
       [](const Outcome& r) { EXPECT_EQ(r.err, ""); }},
      {"-io writes only the index",
       {"-io", "$SRC", "--no-open"},
       0,
       {"src/index.htm"},
       {"src/alpha_pas.htm"},
       nullptr},
      {"a page beside the sources is opened",
       {"$SRC", "beta_pas.htm#tbeta"},
       0,
       {},
       {},
       [&](const Outcome& r) {
         EXPECT_EQ(r.opened,
                   "open\tfile://" + FileUrlPath(src + "beta_pas.htm") + "#tbeta\t\tnormal\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root.File("out"));
    for (const fs::directory_entry& e : fs::directory_iterator(root.File("src")))
      if (e.path().extension() != ".pas") fs::remove(e.path());
    Outcome r = Start(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    for (const std::string& file : c.made) EXPECT_TRUE(fs::exists(root.File(file))) << file;
    for (const std::string& file : c.absent) EXPECT_FALSE(fs::exists(root.File(file))) << file;
    EXPECT_FALSE(fs::exists(root.File("bin/Scrivane.ini"))) << "the program's own folder";
    if (c.check) c.check(r);
  }
}

// A wrong command line is never a fallback: exit code 2, the line that says
// what is wrong and the usage line, nothing made anywhere, nothing opened.
TEST_F(CommandLineE2E, AWrongCommandLineEndsWithCodeTwoAndMakesNothing) {
  const std::string file = root.File("src/Alpha.pas");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"$SRC", "-x"}, "unknown option -x"},
      {{"-o"}, "-o needs a value"},
      {{"$SRC", "--output"}, "--output needs a value"},
      {{"$SRC", "--threads", "0"}, "--threads takes a number from 1 to 256, not 0"},
      {{"$SRC", "--theme", "blue"}, "--theme takes classic or modern, not blue"},
      {{"$SRC", "--fail-under", "101"}, "--fail-under takes a percentage from 0 to 100, not 101"},
      {{"$SRC", "--quiet=yes"}, "--quiet takes no value"},
      {{"$ROOTnowhere"}, "the source folder " + root.File("nowhere") + " does not exist"},
      {{"--output", "x", "$ROOTnowhere"},
       "the source folder " + root.File("nowhere") + " does not exist"},
      {{file}, "the source folder " + file + " is no folder"},
      {{"$SRC", "$INC"}, "two source folders: " + root.File("src") + " and " + root.File("inc")},
      {{"$SRC", "-I", "$ROOTnowhere"},
       "the include folder " + root.File("nowhere") + " does not exist"},
      {{"$SRC", "-o", file}, "the output folder " + file + " is a file"},
  };
  const auto before = Tree(root.Root());
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Outcome r = Start(c.args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "scrivane: " + c.error + "\n" + kUsage);
    EXPECT_EQ(r.summary, "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.opened, "");
    EXPECT_EQ(Tree(root.Root()), before) << "something was made";
  }
}

// The line a run ends with, for each way a run can end, and the coverage
// of the last run kept for a start with nothing to do.
TEST_F(CommandLineE2E, EveryRunEndsWithItsSummary) {
  const std::string index = root.File("src") + kSep + "index.htm";
  fs::remove(root.File("src/Beta.pas"));
  WriteFile(Ini(), "[Settings]\r\nTheme=Classic\r\nFailUnder=\r\n");
  Outcome r = Start({"$SRC", "--no-open"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Alpha, Gamma: their unit pages and four frames each, the index.
  EXPECT_EQ(r.summary,
            "Done: 2 units read, 11 pages written, 0 unchanged, 0 warnings, 8 of 9 declarations "
            "described (88.8%), T s; the help is " +
                index);
  // Read again, nothing to write: every page kept as it was.
  test_support::SetFileTime(root.File("src/Alpha.pas"), 2001, 3, 1, 14, 7, 9);
  r = Start({"$SRC", "--no-open"});
  EXPECT_EQ(r.summary,
            "Done: 2 units read, 0 pages written, 11 unchanged, 0 warnings, 8 of 9 declarations "
            "described (88.8%), T s; the help is " +
                index);
  r = Start({"$SRC", "--no-open"});
  EXPECT_EQ(r.summary,
            "Nothing changed: 0 units read, 0 pages written, 11 unchanged, 0 warnings, 8 of 9 "
            "declarations described (88.8%), T s; the help is " +
                index);
  // The bound of Scrivane.ini holds with nothing to do, from the coverage
  // the last run kept.
  std::string ini = ReadFile(Ini());
  size_t at = ini.find("FailUnder=\r\n");
  ASSERT_NE(at, std::string::npos) << ini;
  WriteFile(Ini(), ini.replace(at, 12, "FailUnder=90\r\n"));
  r = Start({"$SRC", "--no-open"});
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_TRUE(r.summary.starts_with("Nothing changed: ")) << r.summary;
  EXPECT_EQ(r.err,
            "The help describes 8 of 9 declarations (88.8%), fewer than the 90% asked for.\n");
  // A failure: no units.
  fs::remove(root.File("src/Alpha.pas"));
  fs::remove(root.File("src/Gamma.pas"));
  r = Start({"$SRC", "--no-open"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.summary.starts_with("Failed: 0 units read, 0 pages written, 0 unchanged, "))
      << r.summary;
}

// Without a browser, the opener's complaints (one line per browser it
// tried) are not shown; one line says where the help is.
TEST_F(CommandLineE2E, WithoutABrowserOneLineSaysWhereTheHelpIs) {
#ifdef _WIN32
  GTEST_SKIP() << "the help opens through the Windows shell, which prints nothing";
#else
  ClassicTheme();
  fs::create_directories(root.File("path"));
  const std::string opener = root.File("path/xdg-open");
  WriteFile(opener,
            "#!/bin/sh\nfor b in www-browser links2 elinks links lynx w3m; do\n"
            "  echo \"/usr/bin/xdg-open: 882: $b: not found\" >&2\ndone\n"
            "echo \"xdg-open: no method available for opening '$1'\"\nexit 3\n");
  fs::permissions(opener, fs::perms::owner_all);
  test_support::ProcessOptions o;
  o.program = Exe();
  o.args = {root.File("src")};
  o.env = {{"SCRIVANE_UI", "console"}, {"PATH", root.File("path") + ":/usr/bin:/bin"}};
  o.stdout_path = log.File("stdout.txt");
  o.stderr_path = log.File("stderr.txt");
  EXPECT_EQ(test_support::RunProcess(o), 0);
  std::string err = ReadFile(log.File("stderr.txt"));
  std::string summary = test_support::TakeSummaryLine(err);
  EXPECT_EQ(err, root.File("src") + kSep + "Beta.pas: include file 'shared.inc' not found\n" +
                     "No web browser could be started; the help is " + root.File("src") + kSep +
                     "index.htm\n");
  EXPECT_EQ(ReadFile(log.File("stdout.txt")), "");
  EXPECT_TRUE(summary.starts_with("Done: ")) << summary;
#endif
}

// The pages of a unit that is gone, and of its classes, go with it; a file
// of the user's in the result folder stays, and so do the pages an index
// run does not write.
TEST_F(CommandLineE2E, ThePagesOfAUnitThatIsGoneAreRemoved) {
  ClassicTheme();
  ASSERT_EQ(Start({"$SRC", "-o", "$OUT", "--no-open"}).exit_code, 0);
  WriteFile(root.File("out/notes.htm"), "mine");
  WriteFile(root.File("out/gamma_pas.html"), "mine too");
  // A run of the index only keeps the pages it does not write on the list.
  test_support::SetFileTime(root.File("src/Alpha.pas"), 2001, 3, 1, 14, 7, 9);
  ASSERT_EQ(Start({"$SRC", "-io", "--no-open"}).exit_code, 0);
  EXPECT_NE(ReadFile(root.File("out/.scrivane.pages")).find("\ntgamma.htm\r\n"), std::string::npos);
  fs::remove(root.File("src/Gamma.pas"));
  Outcome r = Start({"$SRC", "-v", "--no-open"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* page :
       {"gamma_pas.htm", "tgamma.htm", "top_tgamma.htm", "left_tgamma.htm", "main_tgamma.htm"}) {
    EXPECT_FALSE(fs::exists(root.File(std::string("out/") + page))) << page;
    EXPECT_NE(r.err.find("Removed " + root.File("out") + kSep + page + ", a page of the last run"),
              std::string::npos)
        << r.err;
  }
  for (const char* kept : {"notes.htm", "gamma_pas.html", "alpha_pas.htm", "tbeta.htm"})
    EXPECT_TRUE(fs::exists(root.File(std::string("out/") + kept))) << kept;
  EXPECT_EQ(ReadFile(root.File("out/.scrivane.pages")).find("gamma"), std::string::npos);
}

}  // namespace command_line_e2e
}  // namespace scrivane

#endif  // SCRIVANE_EXE
