/*
 * Checks how a parameter list becomes CommandLineOptions, or an error text when it is refused.
 * Both tests are tables that hand each row to ParseCommandLine with fresh options and a fresh
 * error. Accepted rows are compared through Shown, which flattens the options into one short
 * string; refused rows are compared with the exact message. The parser looks at the disk for
 * folders, so the fixture first makes a temporary folder with known entries the current one, and
 * the rows can use plain relative names.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../common/file_io.h"
#include "../common/temp_folder.h"

namespace scrivane {
namespace {

using test_support::TempFolder;
using test_support::WriteFile;

// What one command line gives, in a few words, so that a table of cases
// can say it.
std::string Shown(const CommandLineOptions& o) {
  // The parts come in the fixed order of the code below, not in the order of the command line:
  // "-INDEXONLY src" is shown as "src=src index-only". Options left at their defaults add nothing,
  // so an empty string means that nothing was set.
  std::string s;
  auto add = [&s](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
  if (!o.SourceFolder.empty()) add("src=" + o.SourceFolder);
  if (!o.OutputFolder.empty()) add("out=" + o.OutputFolder);
  for (const std::string& f : o.IncludeFolders) add("inc=" + f);
  if (!o.Page.empty()) add("page=" + o.Page);
  if (o.NoOpen) add("no-open");
  if (o.IndexOnly) add("index-only");
  // Zero stands for "not given"; it cannot be mistaken for a value, since the option takes 1 to
  // 256.
  if (o.Threads != 0) add("threads=" + std::to_string(o.Threads));
  if (o.Theme) add(*o.Theme == PageTheme::kModern ? "modern" : "classic");
  if (o.ReadComments) add("read-comments");
  if (o.DocumentAll) add("document-all");
  // Zero is a bound that can be asked for, so only a negative value means none: "--fail-under=0"
  // must show "fail-under=0".
  if (o.FailUnder >= 0) add("fail-under=" + std::to_string(o.FailUnder));
  if (o.Undocumented) add("undocumented");
  if (o.Verbose == Verbosity::kQuiet) add("quiet");
  if (o.Verbose == Verbosity::kVerbose) add("verbose");
  if (o.Help) add("help");
  if (o.Version) add("version");
  return s;
}

// The current folder belongs to the whole process, so it is changed for one test at a time and put
// back afterwards.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.Root());
    std::filesystem::create_directories("src");
    std::filesystem::create_directories("inc");
    // A folder that exists but looks like an option: "-odd" alone is refused as unknown, and only
    // "--" before it makes it a source folder.
    std::filesystem::create_directories("-odd");
    WriteFile(dir.File("notes.txt"), "a file");
  }
  // Runs before the members are destroyed, so the process has left the temporary folder by then;
  // Windows does not remove a folder that is some process's current one.
  void TearDown() override { std::filesystem::current_path(saved); }
  std::filesystem::path saved;
  TempFolder dir;
};

// A bare word ending in .htm or .html, in either letter case, is a page and need not exist, while
// a source folder must. The classic words ignore letter case as well.
TEST_F(CommandLineTest, OptionsAndClassicFormsGiveTheirSettings) {
  struct Case {
    std::vector<std::string> params;
    const char* shown;
  } cases[] = {
      {{}, ""},
      // The classic forms.
      {{"src"}, "src=src"},
      {{"-io"}, "index-only"},
      {{"-IndexOnly"}, "index-only"},
      {{"-INDEXONLY", "src"}, "src=src index-only"},
      {{"tobj.htm#Add"}, "page=tobj.htm#Add"},
      {{"Main.HTML"}, "page=Main.HTML"},
      {{"missing.htm"}, "page=missing.htm"},
      {{"-noopen"}, "no-open"},
      {{"NoOpen"}, "no-open"},
      {{"-No"}, "no-open"},
      {{"no"}, "no-open"},
      // The no-open words and a page beside the sources.
      {{"src", "-noopen"}, "src=src no-open"},
      {{"src", "tobj.htm"}, "src=src page=tobj.htm"},
      // GNU options, with their values after a blank or "=", anywhere.
      {{"-o", "out", "src"}, "src=src out=out"},
      {{"src", "--output", "out"}, "src=src out=out"},
      {{"--output=out"}, "out=out"},
      {{"--no-open"}, "no-open"},
      {{"-I", "inc", "--include-path", "src", "--include-path=inc"}, "inc=inc inc=src inc=inc"},
      {{"--threads", "1"}, "threads=1"},
      {{"--threads=256"}, "threads=256"},
      {{"--theme", "modern"}, "modern"},
      {{"--theme=Classic"}, "classic"},
      {{"--read-comments", "--document-all"}, "read-comments document-all"},
      {{"--undocumented", "--fail-under", "80"}, "fail-under=80 undocumented"},
      {{"--fail-under=0"}, "fail-under=0"},
      {{"-q"}, "quiet"},
      {{"--verbose"}, "verbose"},
      {{"-v", "--quiet"}, "quiet"},  // the last one counts
      {{"-h"}, "help"},
      {{"--help", "src"}, "src=src help"},
      {{"--version"}, "version"},
      // After "--" everything is a folder or a page, whatever it begins with.
      {{"--", "-odd"}, "src=-odd"},
      {{"--", "no.htm"}, "page=no.htm"},
  };
  for (const Case& c : cases) {
    // New for each row, since a setting left from the row before would show up in the next string.
    CommandLineOptions o;
    std::string error;
    EXPECT_TRUE(ParseCommandLine(c.params, o, error))
        << ::testing::PrintToString(c.params) << ": " << error;
    EXPECT_EQ(Shown(o), c.shown) << ::testing::PrintToString(c.params);
  }
}

// Some rows also fix which complaint wins: "src missing" is told as two source folders, not as a
// folder that does not exist. "-5" after --fail-under is taken as its value and refused as a
// percentage, not as an unknown option.
TEST_F(CommandLineTest, AWrongCommandLineSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> params;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--bogus=1"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"-index"}, "unknown option -index"},
      {{"-qv"}, "unknown option -qv"},
      {{"--out", "x"}, "unknown option --out"},
      {{"-o"}, "-o needs a value"},
      {{"src", "--output"}, "--output needs a value"},
      {{"--output="}, "--output needs a value"},
      {{"--quiet=1"}, "--quiet takes no value"},
      {{"--threads", "0"}, "--threads takes a number from 1 to 256, not 0"},
      {{"--threads=257"}, "--threads takes a number from 1 to 256, not 257"},
      {{"--threads", "4x"}, "--threads takes a number from 1 to 256, not 4x"},
      {{"--theme", "blue"}, "--theme takes classic or modern, not blue"},
      {{"--fail-under", "101"}, "--fail-under takes a percentage from 0 to 100, not 101"},
      {{"--fail-under", "-5"}, "--fail-under takes a percentage from 0 to 100, not -5"},
      {{"--fail-under=50%"}, "--fail-under takes a percentage from 0 to 100, not 50%"},
      {{"-I", "missing"}, "the include folder missing does not exist"},
      {{"--include-path", "notes.txt"}, "the include folder notes.txt is no folder"},
      {{"-o", "notes.txt"}, "the output folder notes.txt is a file"},
      {{"missing"}, "the source folder missing does not exist"},
      {{"notes.txt"}, "the source folder notes.txt is no folder"},
      {{"src", "inc"}, "two source folders: src and inc"},
      {{"src", "missing"}, "two source folders: src and missing"},
      {{"a.htm", "b.htm"}, "two pages to open: a.htm and b.htm"},
      {{"-odd"}, "unknown option -odd"},
      {{"--", "-io"}, "the source folder -io does not exist"},
  };
  for (const Case& c : cases) {
    CommandLineOptions o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.params, o, error)) << ::testing::PrintToString(c.params);
    // The bare message is compared; the program's name and the usage line are not part of what the
    // parser returns.
    EXPECT_EQ(error, c.error) << ::testing::PrintToString(c.params);
  }
}

}  // namespace
}  // namespace scrivane
