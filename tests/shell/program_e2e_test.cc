// End-to-end tests: the built program run on temporary libraries, with the
// console window and the open requests recorded to a file.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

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
namespace program_e2e {

namespace fs = std::filesystem;
using test_support::ConfigSection;
using test_support::ConfigValue;
using test_support::ReadFile;
using test_support::ReadLines;
using test_support::SetFileTime;
using test_support::TempFolder;
using test_support::WriteFile;

// Builds a small unit from its name alone: Alpha gets the class TAlpha with a method Run and the
// constant AlphaSize, each with its comment. Since the text is otherwise the same, a test that
// changes only a file's time leaves its content alone.
std::string UnitText(const std::string& name) {
  return "unit " + name + ";\n{* The unit " + name + ".}\n\ninterface\n\ntype\n  T" + name +
         " = class(TObject)\n  {* A class of " + name +
         ".}\n  public\n    procedure Run;\n"
         "    {* Runs it.}\n  end;\n\nconst\n  " +
         name +
         "Size = 4;\n  {* The size.}\n\n"
         "implementation\n\nprocedure T" +
         name + ".Run;\nbegin\nend;\n\nend.\n";
}

struct Outcome {
  int exit_code = -1;
  std::string out, err;             // standard error without the summary line
  std::string summary;              // the summary line
  std::vector<std::string> opened;  // the recorded open requests
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root.File("bin"));
    fs::copy_file(SCRIVANE_EXE, Exe());
    fs::create_directories(Src());
    for (const char* name : {"Alpha", "Beta", "Gamma"}) AddUnit(name, 1);
  }
  std::string Exe() const { return root.File("bin/scrivane"); }
  std::string Src() const { return root.File("src"); }
  std::string SrcFolder() const { return Src() + static_cast<char>(fs::path::preferred_separator); }
  std::string Ini() const { return root.File("src/Scrivane.ini"); }
  // The file as the program names it.
  std::string IniAsNamed() const { return SrcFolder() + "Scrivane.ini"; }
  void AddUnit(const std::string& name, int day) {
    std::string path = root.File("src/" + name + ".pas");
    WriteFile(path, UnitText(name));
    SetFileTime(path, 2001, 3, day, 14, 7, 9);
  }
  test_support::ProcessOptions Options(const std::vector<std::string>& args) {
    test_support::ProcessOptions o;
    o.program = Exe();
    o.args = args;
    o.env = {{"SCRIVANE_UI", "console"}, {"SCRIVANE_OPEN_LOG", root.File("open.log")}};
    o.stdout_path = root.File("stdout.txt");
    o.stderr_path = root.File("stderr.txt");
    fs::remove(root.File("open.log"));
    return o;
  }
  Outcome Collect(int exit_code) {
    Outcome r;
    r.exit_code = exit_code;
    r.out = ReadFile(root.File("stdout.txt"));
    for (size_t at = r.out.find("\r\n"); at != std::string::npos; at = r.out.find("\r\n", at))
      r.out.erase(at, 1);
    r.err = ReadFile(root.File("stderr.txt"));
    r.summary = test_support::TakeSummaryLine(r.err);
    std::string log = ReadFile(root.File("open.log"));
    size_t start = 0;
    while (start < log.size()) {
      size_t end = log.find('\n', start);
      r.opened.push_back(log.substr(start, end - start));
      start = end + 1;
    }
    return r;
  }
  Outcome Start(const std::vector<std::string>& args) {
    return Collect(test_support::RunProcess(Options(args)));
  }
  // The open request of a page, with its anchor when it has one.
  std::string OpenedPage(const std::string& folder, const std::string& page) const {
    size_t hash = page.find('#');
    std::string anchor = hash == std::string::npos ? "" : page.substr(hash);
    return "open\tfile://" + FileUrlPath(folder + page.substr(0, hash)) + anchor + "\t\tnormal";
  }
  // Writes bin/Scrivane.ini naming the sources and the result folder.
  void ConfigBesideProgram(const std::string& extra = "") {
    WriteFile(root.File("bin/Scrivane.ini"), "[Source]\r\nSourcePath=" + Src() + "\r\nResultPath=" +
                                                 root.File("out") + "\r\n" + extra);
  }
  TempFolder root;
};

TEST_F(ProgramTest, FirstStartGeneratesRecordsTheFilesAndOpensTheIndex) {
  Outcome r = Start({Src()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* page : {"index.htm", "alpha_pas.htm", "beta_pas.htm", "gamma_pas.htm"})
    EXPECT_TRUE(fs::exists(root.File(std::string("src/") + page))) << page;
  std::vector<std::string> source = ConfigSection(Ini(), "Source");
  ASSERT_GE(source.size(), 8u);
  EXPECT_EQ(source[0], "SourcePath=" + SrcFolder());
  EXPECT_EQ(source[1], "ResultPath=" + SrcFolder());
  EXPECT_EQ(source[2], "UseJavaScript=0");
  EXPECT_EQ(source[3], "File1=Alpha.pas,1.03.2001 14:07:09");
  EXPECT_EQ(source[5], "File3=Gamma.pas,1.03.2001 14:07:09");
  EXPECT_EQ(source[6], "FileCount=3");
  EXPECT_EQ(source[7].rfind("FolianthVersion=", 0), 0u);
  EXPECT_EQ(ConfigSection(Ini(), "Colors").size(), 12u);
  // A first run writes down the settings beyond the classic ones too; a new
  // help gets the modern pages, and the run says how to switch back, in one
  // line of its own.
  std::vector<std::string> settings = ConfigSection(Ini(), "Settings");
  ASSERT_EQ(settings.size(), 10u);
  // Its units open with classic comments: the classic help.
  EXPECT_EQ(settings[4], "ReadComments=0");
  EXPECT_EQ(settings[6], "Theme=Modern");
  EXPECT_EQ(settings[7], "DescriptionFiles=");
  EXPECT_EQ(settings[8], "IncludePath=");
  EXPECT_EQ(settings[9], "FailUnder=");
  EXPECT_EQ(r.out, "New " + IniAsNamed() +
                       ": Theme=Modern (the modern pages); Theme=Classic there gives the classic "
                       "help (from the next run that writes pages).\n");
  EXPECT_EQ(ReadFile(root.File("src/index.htm")).rfind("<!doctype html>", 0), 0u);
  EXPECT_TRUE(fs::exists(root.File("src/scrivane.css")));
  EXPECT_EQ(r.opened, std::vector<std::string>{OpenedPage(SrcFolder(), "index.htm")});
  // The next run is no first run: it says nothing and keeps the theme.
  fs::remove(root.File("src/alpha_pas.htm"));
  WriteFile(root.File("src/Alpha.pas"), ReadFile(root.File("src/Alpha.pas")) + "\n");
  Outcome again = Start({Src()});
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(ReadFile(root.File("src/alpha_pas.htm")).rfind("<!doctype html>", 0), 0u);
}

// A first run on a library that was not written for the classic rules (no
// unit opens with a "{*" comment; pasdoc's "{**" is no such comment) reads
// the comments it has and lists every declaration, says so in one line, and
// writes the choice down.
TEST_F(ProgramTest, AFirstRunOnAnOrdinaryLibraryReadsItsComments) {
  fs::remove_all(Src());
  fs::create_directories(Src());
  WriteFile(root.File("src/Plain.pas"),
            "{** The plain unit. }\nunit Plain;\ninterface\nconst\n  // The answer.\n  Answer = "
            "42;\n  Other = 1;\nimplementation\nend.\n");
  Outcome r = Start({Src()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "New " + IniAsNamed() +
                       ": Theme=Modern (the modern pages), ReadComments=1 and DocumentAll=1 (no "
                       "unit opens with a {* comment: every declaration, with the comments the "
                       "library has); Theme=Classic, ReadComments=0, DocumentAll=0 there gives "
                       "the classic help (from the next run that writes pages).\n");
  std::vector<std::string> settings = ConfigSection(Ini(), "Settings");
  EXPECT_NE(std::find(settings.begin(), settings.end(), "ReadComments=1"), settings.end());
  EXPECT_NE(std::find(settings.begin(), settings.end(), "DocumentAll=1"), settings.end());
  std::string page = ReadFile(root.File("src/plain_pas.htm"));
  EXPECT_NE(page.find("The plain unit."), std::string::npos);
  EXPECT_NE(page.find("The answer."), std::string::npos);
  EXPECT_NE(page.find("id=\"other\""), std::string::npos) << "a declaration without a comment";
  // The next start keeps the choice and tells nothing more.
  Outcome again = Start({Src()});
  EXPECT_EQ(again.out, "");
}

// An existing Scrivane.ini without the newer keys keeps its bytes when no
// source changed, and gets none of the newer keys written into it.
TEST_F(ProgramTest, AnExistingFileGetsNoNewerKeys) {
  WriteFile(Ini(), "[Settings]\r\nTitle=Mine\r\n");
  Outcome first = Start({Src()});
  ASSERT_EQ(first.exit_code, 0);
  // Its help keeps the classic pages, and nothing is said of a theme.
  EXPECT_EQ(ReadFile(root.File("src/index.htm")).rfind("<html>", 0), 0u);
  EXPECT_FALSE(fs::exists(root.File("src/scrivane.css")));
  EXPECT_EQ(first.out, "");
  std::vector<std::string> settings = ConfigSection(Ini(), "Settings");
  EXPECT_EQ(settings.size(), 4u);
  for (const std::string& line : settings)
    for (const char* key :
         {"ReadComments", "DocumentAll", "Theme", "DescriptionFiles", "IncludePath", "FailUnder"})
      EXPECT_NE(line.rfind(key, 0), 0u) << line;
  // One that has them keeps them, with their values.
  WriteFile(Ini(), "[Settings]\r\nTheme=classic\r\nReadComments=0\r\n");
  ASSERT_EQ(Start({Src()}).exit_code, 0);
  settings = ConfigSection(Ini(), "Settings");
  EXPECT_NE(std::find(settings.begin(), settings.end(), "Theme=Classic"), settings.end());
  EXPECT_NE(std::find(settings.begin(), settings.end(), "ReadComments=0"), settings.end());
}

// A comma in a folder name is part of the path: the file list holds the
// path whole, so the units of the folder are read and recorded, and an
// unchanged second start finds nothing to do.
TEST_F(ProgramTest, AFolderWithACommaInItsNameKeepsItsUnits) {
  fs::create_directories(root.File("src/a,b"));
  WriteFile(root.File("src/a,b/Delta.pas"), UnitText("Delta"));
  SetFileTime(root.File("src/a,b/Delta.pas"), 2001, 3, 2, 14, 7, 9);
  WriteFile(Ini(), "[Settings]\r\nSubfolders=1\r\n");
  Outcome r = Start({Src()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err.find("Cannot read"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(root.File("src/delta_pas.htm")));
  std::vector<std::string> source = ConfigSection(Ini(), "Source");
  const std::string folder = std::string("a,b") + static_cast<char>(fs::path::preferred_separator);
  EXPECT_NE(
      std::find(source.begin(), source.end(), "File1=" + folder + "Delta.pas,2.03.2001 14:07:09"),
      source.end());
  EXPECT_NE(std::find(source.begin(), source.end(), "FileCount=4"), source.end());
  fs::remove(root.File("src/delta_pas.htm"));
  Outcome again = Start({Src()});
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_FALSE(fs::exists(root.File("src/delta_pas.htm"))) << "the second start ran again";
}

TEST_F(ProgramTest, UnchangedSourcesOpenAtOnceAndEachKindOfChangeRunsAgain) {
  ASSERT_EQ(Start({Src()}).exit_code, 0);
  std::string page = root.File("src/alpha_pas.htm");
  // A page that is gone shows whether a run took place: a run writes it again.
  auto ran = [&](const char* what) {
    fs::remove(page);
    Outcome r = Start({Src()});
    EXPECT_EQ(r.exit_code, 0) << what << r.err;
    EXPECT_EQ(r.opened, std::vector<std::string>{OpenedPage(SrcFolder(), "index.htm")}) << what;
    return fs::exists(page);
  };
  EXPECT_FALSE(ran("unchanged"));
  EXPECT_FALSE(ran("unchanged again"));

  SetFileTime(root.File("src/Beta.pas"), 2001, 3, 2, 14, 7, 9);
  EXPECT_TRUE(ran("touched"));
  EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "File2"), "Beta.pas,2.03.2001 14:07:09");
  EXPECT_FALSE(ran("unchanged after the touch"));

  fs::rename(root.File("src/Gamma.pas"), root.File("src/Delta.pas"));
  EXPECT_TRUE(ran("renamed"));
  EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "File3"), "Delta.pas,1.03.2001 14:07:09");

  fs::remove(root.File("src/Delta.pas"));
  EXPECT_TRUE(ran("deleted"));
  EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "FileCount"), "2");
  EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "File3"), "<missing>");
  EXPECT_FALSE(ran("unchanged after the delete"));

  SetFileTime(Exe(), 2030, 1, 1, 0, 0, 0);
  EXPECT_TRUE(ran("newer program"));
  EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "FolianthVersion"), "1.01.2030 00:00:00");
}

TEST_F(ProgramTest, IncludeFilesAreReadRecordedAndTheirChangesRunAgain) {
  WriteFile(root.File("src/Incl.pas"),
            "unit Incl;\n{* With an include.}\ninterface\n{$I parts/decl.inc}\n"
            "implementation\nend.\n");
  WriteFile(root.File("src/parts/decl.inc"), "const\n  Included = 1;\n  {* From the include.}\n");
  SetFileTime(root.File("src/parts/decl.inc"), 2001, 3, 5, 14, 7, 9);
  Outcome r = Start({Src()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(ReadFile(root.File("src/incl_pas.htm")).find("From the include."), std::string::npos);
  std::vector<std::string> source = ConfigSection(Ini(), "Source");
  std::string sep(1, static_cast<char>(fs::path::preferred_separator));
  // The source names the file with a slash, but the record uses the platform's separator. The
  // include has a numbering of its own, apart from the File entries.
  EXPECT_EQ(ConfigValue(source, "Include1"), "parts" + sep + "decl.inc,5.03.2001 14:07:09");
  EXPECT_EQ(ConfigValue(source, "IncludeCount"), "1");

  std::string index = root.File("src/index.htm");
  auto ran = [&] {
    fs::remove(index);
    r = Start({Src()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return fs::exists(index);
  };
  EXPECT_FALSE(ran());
  SetFileTime(root.File("src/parts/decl.inc"), 2001, 3, 6, 14, 7, 9);
  EXPECT_TRUE(ran());
  EXPECT_FALSE(ran());
  fs::remove(root.File("src/parts/decl.inc"));
  EXPECT_TRUE(ran());
  // A missing include file is reported but does not fail the run: the exit code checked in ran is
  // still 0.
  EXPECT_NE(r.err.find("Incl.pas: include file 'parts/decl.inc' not found"), std::string::npos)
      << r.err;
  EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "IncludeCount"), "<missing>");
  // With the lost include no longer recorded, its absence does not cause another run at each
  // start.
  EXPECT_FALSE(ran());
}

TEST_F(ProgramTest, DescriptionFilesAreReadRecordedAndTheirChangesRunAgain) {
  WriteFile(Ini(), "[Settings]\r\nReadComments=1\r\n");
  const std::string xml = root.File("src/docs/alpha.xml");
  auto describe = [&](const std::string& elements, int day) {
    WriteFile(xml,
              "<?xml version=\"1.0\"?>\n<fpdoc-descriptions><package name=\"p\">"
              "<module name=\"Alpha\">" +
                  elements + "</module></package></fpdoc-descriptions>\n");
    SetFileTime(xml, 2001, 3, day, 14, 7, 9);
  };
  describe("<element name=\"TAlpha.Walk\"><short>Gone.</short></element>", 5);
  Outcome r = Start({Src()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("alpha.xml: 1 element of the module Alpha matches no declaration of the "
                       "unit: TAlpha.Walk."),
            std::string::npos)
      << r.err;
  std::vector<std::string> source = ConfigSection(Ini(), "Source");
  std::string sep(1, static_cast<char>(fs::path::preferred_separator));
  EXPECT_EQ(ConfigValue(source, "Description1"), "docs" + sep + "alpha.xml,5.03.2001 14:07:09");
  EXPECT_EQ(ConfigValue(source, "DescriptionCount"), "1");

  std::string index = root.File("src/index.htm");
  auto ran = [&] {
    fs::remove(index);
    r = Start({Src()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return fs::exists(index);
  };
  EXPECT_FALSE(ran());
  describe("<element name=\"TAlpha.Run\"><short>Runs.</short></element>", 6);
  EXPECT_TRUE(ran());
  EXPECT_EQ(r.err.find("matches no declaration"), std::string::npos) << r.err;
  EXPECT_FALSE(ran());
  // A new description file starts a run; so does one that is gone.
  WriteFile(root.File("src/beta.xml"), "<fpdoc-descriptions/>");
  EXPECT_TRUE(ran());
  EXPECT_EQ(ConfigValue(ConfigSection(Ini(), "Source"), "DescriptionCount"), "2");
  fs::remove(root.File("src/beta.xml"));
  EXPECT_TRUE(ran());
  EXPECT_FALSE(ran());
}

TEST_F(ProgramTest, WithoutParameterTheProgramFolderIsSourceAndConfiguration) {
  fs::rename(root.File("src/Alpha.pas"), root.File("bin/Alpha.pas"));
  Outcome r = Start({});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(root.File("bin/alpha_pas.htm")));
  EXPECT_EQ(ConfigValue(ConfigSection(root.File("bin/Scrivane.ini"), "Source"), "File1"),
            "Alpha.pas,1.03.2001 14:07:09");
  // No configuration in src shows that the neighbouring folder was left alone.
  EXPECT_FALSE(fs::exists(Ini()));
}

// "-io" and "-IndexOnly", in any letter case.
TEST_F(ProgramTest, IndexOnlyWritesOnlyTheIndex) {
  struct Case {
    const char* param;
    bool index_only;
  } cases[] = {
      {"-io", true}, {"-IndexOnly", true}, {"-INDEXONLY", true}, {"-iO", true}, {"-q", false},
  };
  for (const Case& c : cases) {
    fs::remove_all(root.File("out"));
    ConfigBesideProgram();  // no [Source]: the run is needed
    Outcome r = Start({c.param});
    ASSERT_EQ(r.exit_code, 0) << c.param << ": " << r.err;
    EXPECT_TRUE(fs::exists(root.File("out/index.htm"))) << c.param;
    EXPECT_EQ(fs::exists(root.File("out/alpha_pas.htm")), !c.index_only) << c.param;
    EXPECT_EQ(r.opened, std::vector<std::string>{OpenedPage(root.File("out/"), "index.htm")})
        << c.param;
  }
}

TEST_F(ProgramTest, NoOpenWordsOpenNothingAndAPageArgumentOpensThatPage) {
  ConfigBesideProgram();
  ASSERT_EQ(Start({}).exit_code, 0);
  for (const char* word : {"-noopen", "noopen", "-no", "no", "NoOpen"}) {
    Outcome r = Start({word});
    EXPECT_EQ(r.exit_code, 0) << word;
    EXPECT_TRUE(r.opened.empty()) << word;
    EXPECT_EQ(r.out, "") << word;
  }
  std::string out = root.File("out/");
  EXPECT_EQ(Start({"beta_pas.htm#tbeta"}).opened,
            std::vector<std::string>{OpenedPage(out, "beta_pas.htm#tbeta")});
  EXPECT_EQ(Start({"missing.htm"}).opened, std::vector<std::string>{OpenedPage(out, "index.htm")});
  // Beside the sources, and in the GNU spelling, too.
  for (const char* word : {"-noopen", "no", "--no-open"}) {
    Outcome r = Start({Src(), word});
    EXPECT_EQ(r.exit_code, 0) << word << r.err;
    EXPECT_TRUE(r.opened.empty()) << word;
  }
  EXPECT_EQ(Start({Src(), "beta_pas.htm"}).opened,
            std::vector<std::string>{OpenedPage(SrcFolder(), "beta_pas.htm")});
}

TEST_F(ProgramTest, JavaScriptModeOpensTheLauncherHidden) {
  ConfigBesideProgram("UseJavaScript=1\r\n");
  Outcome r = Start({"beta_pas.htm"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The request names the launcher, not the page asked for; that page stands only in the script
  // inside it.
  EXPECT_EQ(r.opened, std::vector<std::string>{
                          "open\tfile://" + FileUrlPath(root.File("out/bat.htm")) + "\t\thidden"});
  EXPECT_EQ(ReadLines(root.File("out/bat.htm"))[7], "  window.navigate( \"beta_pas.htm\");");
}

TEST_F(ProgramTest, MalformedConfigurationReadsAsDefaultsAndIsRepaired) {
  using namespace std::string_literals;
  // The s suffix keeps the text after the embedded null character. As a plain literal it would end
  // there, and the sections below would not reach the file.
  WriteFile(Ini(),
            "garbage\n\0\x01[Colors\n[Colors]\nHLink=#FF8000\nVLink=ff8000\n"
            "[Settings]\nSubfolders=yes\nSpecialChar=**\n"s);
  Outcome r = Start({Src()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(root.File("src/alpha_pas.htm")));
  std::vector<std::string> colors = ConfigSection(Ini(), "Colors");
  // A value with a leading "#" is not read as a color and gives 000000. Plain hex digits are
  // accepted and written back in capitals, while a key that is absent, such as Other, gets its
  // default.
  EXPECT_EQ(ConfigValue(colors, "HLink"), "000000");
  EXPECT_EQ(ConfigValue(colors, "VLink"), "FF8000");
  EXPECT_EQ(ConfigValue(colors, "Other"), "008080");
  std::vector<std::string> settings = ConfigSection(Ini(), "Settings");
  EXPECT_EQ(ConfigValue(settings, "Subfolders"), "0");
  // Of "**" only one character is kept.
  EXPECT_EQ(ConfigValue(settings, "SpecialChar"), "*");
  EXPECT_EQ(ConfigValue(settings, "Title"), "Orvik Help");
}

TEST_F(ProgramTest, MissingSourceFolderWithoutTerminalEndsQuietly) {
  std::string config = "[Source]\r\nSourcePath=" + root.File("nowhere") + "\r\n";
  WriteFile(root.File("bin/Scrivane.ini"), config);
  Outcome r = Start({});
  EXPECT_EQ(r.exit_code, 0);
  // The program asks for the folder, gets no answer and gives up, which counts as a normal end
  // with code 0.
  EXPECT_NE(r.err.find("Locate source directory"), std::string::npos) << r.err;
  EXPECT_TRUE(r.opened.empty());
  // The configured path must survive byte for byte, although it leads nowhere at the moment.
  EXPECT_EQ(ReadFile(root.File("bin/Scrivane.ini")), config);
}

TEST_F(ProgramTest, ResultFolderThatCannotBeCreatedEndsTheStartWithTheReason) {
  // The parents of out are missing as well. Where only the last folder was missing, as with
  // ConfigBesideProgram, the other tests expect it to be created.
  std::string config = "[Source]\r\nResultPath=" + root.File("no/such/out") + "\r\n";
  WriteFile(Ini(), config);
  Outcome r = Start({Src()});
  EXPECT_EQ(r.exit_code, 1);
  // The message shows the folder with a separator at its end, which the configuration lacks. What
  // follows the colon is the system's own reason and is not compared.
  EXPECT_EQ(r.err.rfind("Cannot create the result folder " + root.File("no/such/out") +
                            static_cast<char>(fs::path::preferred_separator) + ": ",
                        0),
            0u)
      << r.err;
  // No part of the path may be left behind by the failed attempt.
  EXPECT_FALSE(fs::exists(root.File("no")));
  EXPECT_EQ(ReadFile(Ini()), config);
  EXPECT_TRUE(r.opened.empty());
}

TEST_F(ProgramTest, HelpAndVersionAnswerWithoutTouchingAnything) {
  Outcome help = Start({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("Usage: scrivane", 0), 0u) << help.out;
  // The options, how a declaration is documented, and the settings file.
  for (const char* part : {"--output DIR", "--include-path DIR", "--fail-under P", "{* Draws",
                           "Scrivane.ini", "IncludePath", "Ctrl-C"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  EXPECT_EQ(Start({"-h"}).out, help.out);
  EXPECT_EQ(Start({Src(), "--help"}).out, help.out);
  Outcome version = Start({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("scrivane ", 0), 0u) << version.out;
  EXPECT_FALSE(fs::exists(root.File("bin/Scrivane.ini")));
  EXPECT_FALSE(fs::exists(Ini()));
  EXPECT_TRUE(help.opened.empty());
}

// Names with UTF-8 letters, in a unit with and without the byte-order
// mark, are read and shown whole; their pages and anchors keep the ASCII
// spelling (each byte above 127 as "-" and two hexadecimal digits).
TEST_F(ProgramTest, AUtf8IdentifierIsReadAndShownWhole) {
  const std::string body =
      "{* Shapes.}\ninterface\ntype\n  TFl\xC3\xA4"
      "che = class(TObject)\n  {* A surface.}\n"
      "  public\n    function Gr\xC3\xB6\xC3\x9F"
      "e: Integer;\n    {* Its size.}\n  end;\n"
      "const\n  Stra\xC3\x9F"
      "e = 1;\n  {* A street.}\nimplementation\nend.\n";
  for (const char* mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark[0] ? "with the mark" : "without the mark");
    fs::remove_all(Src());
    fs::create_directories(Src());
    WriteFile(root.File("src/Geo.pas"), std::string(mark) + "unit Geo;\n" + body);
    WriteFile(Ini(), "[Settings]\r\nTheme=Classic\r\n");  // the classic pages
    Outcome r = Start({Src(), "--no-open"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string unit_page = ReadFile(root.File("src/geo_pas.htm"));
    EXPECT_NE(unit_page.find("<a href=tfl-c3-a4che.htm><b>TFl\xC3\xA4"
                             "che</b></a> = "),
              std::string::npos)
        << unit_page;
    EXPECT_NE(unit_page.find("<b>Stra\xC3\x9F"
                             "e</b></font> = 1;"),
              std::string::npos)
        << unit_page;
    std::string main_frame = ReadFile(root.File("src/main_tfl-c3-a4che.htm"));
    EXPECT_NE(main_frame.find("<a name=\"gr-c3-b6-c3-9fe\"></a>"), std::string::npos) << main_frame;
    EXPECT_NE(main_frame.find("<b>Gr\xC3\xB6\xC3\x9F"
                              "e</b>"),
              std::string::npos)
        << main_frame;
  }
}

// Ctrl-C and SIGTERM stop the run as Cancel does (nothing opened, [Source]
// kept), and the program then ends as shells expect of a program a signal
// stopped: 128 and the signal's number, with a line saying so.
TEST_F(ProgramTest, AStopSignalDuringTheRunCancelsItAndEndsWithTheSignalsCode) {
#ifdef _WIN32
  GTEST_SKIP() << "Ctrl-Break reaches another process only through a console both share";
#endif
  for (int i = 0; i < 3000; ++i) AddUnit("Bulk" + std::to_string(i), 1);
  struct Case {
    const char* signal;
    std::function<void(int)> send;
    int exit_code;
  } cases[] = {
      {"SIGINT", test_support::InterruptProcess, 130},
#ifndef _WIN32
      {"SIGTERM", test_support::TerminateProcessGently, 143},
#endif
  };
  for (const Case& c : cases) {
    // On one thread the check points fall between the pages; on four the
    // main thread waits for the workers and must still see the signal.
    for (const char* threads : {"1", "4"}) {
      SCOPED_TRACE(std::string(c.signal) + " on " + threads + " threads");
      fs::remove_all(root.File("out"));
      fs::create_directories(root.File("out"));
      ConfigBesideProgram("FileCount=0\r\n");
      std::vector<std::string> before = ConfigSection(root.File("bin/Scrivane.ini"), "Source");
      test_support::ProcessOptions options = Options({});
      options.env.emplace_back("SCRIVANE_THREADS", threads);
      int pid = test_support::StartProcess(options);
      ASSERT_GT(pid, 0);
      // Wait until the page phase has begun, then send the signal.
      auto any_unit_page = [&] {
        std::error_code error;
        for (const fs::directory_entry& e : fs::directory_iterator(root.File("out"), error))
          if (e.path().string().ends_with("_pas.htm")) return true;
        return false;
      };
      bool writing = false;
      for (int i = 0; i < 30000 && !writing; ++i) {
        writing = any_unit_page();
        if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      ASSERT_TRUE(writing);
      c.send(pid);
      Outcome r = Collect(test_support::WaitProcess(pid, 300));
      EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
      ASSERT_FALSE(fs::exists(root.File("out/index.htm"))) << "the run ended before the signal";
      EXPECT_EQ(r.summary.rfind("Cancelled: ", 0), 0u) << r.summary;
      EXPECT_EQ(ConfigSection(root.File("bin/Scrivane.ini"), "Source"), before);
      EXPECT_TRUE(r.opened.empty());
      EXPECT_FALSE(fs::exists(root.File("out/bat.htm")));
    }
  }
}

}  // namespace program_e2e
}  // namespace scrivane

#endif  // SCRIVANE_EXE
