/*
 * Tests writing a single page, then whole generation runs, by looking at the files and times they
 * leave in temporary folders. RunTest drives a run through a scripted window: pressing the button
 * starts it, and a hook called at each check point records status and progress and can press the
 * button again to cancel. ParallelRun works without a window and compares the output of several
 * thread counts with that of one thread. Program and run state are global, so they are reset
 * around runs, and a recorded failure has to be read before that reset.
 */
#include "site/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "model/run_state.h"
#include "render/context.h"
#include "render/page_output.h"
#include "support/files.h"
#include "support/program_state.h"
#include "ui/window_backend.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;
using TextLines = std::vector<std::string>;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

TTextList Page(const TextLines& lines) {
  TTextList page;
  for (const std::string& line : lines) page.Append(line);
  return page;
}

// About 400 days back, so far from the present that a file written during the test cannot have the
// same time by chance.
fs::file_time_type OldTime() {
  return fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
}

// A differing line is passed over when both the old and the new one carry the Comic font, as the
// dated footer does. If one of them lacks it, or the number of lines differs, the page is written.
// Line ends are not compared: a file with plain LF and the same lines is left as it is, LF
// included.
TEST(SavePageIfChanged, WritesOnlyWhenALineThatCountsDiffers) {
  const std::string comic_old = "<p><font face=\"Comic Sans MS\" size=1>1.2.2020</font></p>";
  const std::string comic_new = "<p><font face=\"Comic Sans MS\" size=1>9.9.2024</font></p>";
  struct Case {
    const char* name;
    std::string on_disk;  // absent when empty
    TextLines page;
    bool written;
  } cases[] = {
      {"no file yet", "", {"<html>", "</html>"}, true},
      {"same lines", "<html>\r\n</html>\r\n", {"<html>", "</html>"}, false},
      {"same lines, LF on disk", "<html>\n</html>\n", {"<html>", "</html>"}, false},
      {"only the footer date differs",
       "<html>\r\n" + comic_old + "\r\n",
       {"<html>", comic_new},
       false},
      {"a body line differs", "<html>\r\n<b>a</b>\r\n", {"<html>", "<b>b</b>"}, true},
      {"the old line had the font, the new one not",
       "<html>\r\n" + comic_old + "\r\n",
       {"<html>", "<p>plain</p>"},
       true},
      {"the font name in other letter case counts", "<i>\r\n", {"<font face=\"comic\">"}, true},
      {"one line more", "<html>\r\n", {"<html>", ""}, true},
      {"one line less", "<html>\r\n\r\n", {"<html>"}, true},
      {"date differs, another line too", "a\r\n" + comic_old + "\r\n", {"b", comic_new}, true},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so "no file yet" is true whatever the case before it wrote.
    TempFolder folder;
    std::string path = folder.File("page.htm");
    if (!c.on_disk.empty()) {
      WriteFile(folder.File("page.htm"), c.on_disk);
      fs::last_write_time(path, OldTime());
    }
    // Read back from the disk instead of kept from OldTime(), since the file system may store
    // times more coarsely than the clock gives them.
    fs::file_time_type before =
        c.on_disk.empty() ? fs::file_time_type() : fs::last_write_time(path);
    SavePageIfChanged(Page(c.page), path);
    std::string expected;
    for (const std::string& line : c.page) expected += line + "\r\n";
    if (c.written) {
      EXPECT_EQ(ReadFile(folder.File("page.htm")), expected) << c.name;
    } else {
      EXPECT_EQ(ReadFile(folder.File("page.htm")), c.on_disk) << c.name;
      // Equal bytes alone would not show that the file was left alone; the old time does.
      EXPECT_EQ(fs::last_write_time(path), before) << c.name << ": the file time is kept";
    }
  }
}

TEST(SavePageIfChanged, WhatIsInThePagePlaceIsReplacedNeverWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
  TempFolder folder, outside;
  // The same lines elsewhere do not make a link the page.
  WriteFile(outside.File("page.htm"), "<html>\r\n</html>\r\n");
  // The target already holds the page's lines. A comparison through the link would find nothing
  // changed and leave the link in place.
  fs::create_symlink(outside.File("page.htm"), folder.File("page.htm"));
  // The target does not exist, so writing through this link would create new.htm in the other
  // folder, which is checked below.
  fs::create_symlink(outside.File("new.htm"), folder.File("dangling.htm"));
  SavePageIfChanged(Page({"<html>", "</html>"}), folder.File("page.htm"));
  SavePageIfChanged(Page({"<html>", "</html>"}), folder.File("dangling.htm"));
  for (const char* name : {"page.htm", "dangling.htm"}) {
    EXPECT_FALSE(fs::is_symlink(folder.File(name))) << name;
    EXPECT_EQ(ReadFile(folder.File(name)), "<html>\r\n</html>\r\n") << name;
  }
  EXPECT_EQ(ReadFile(outside.File("page.htm")), "<html>\r\n</html>\r\n");
  EXPECT_FALSE(fs::exists(outside.File("new.htm")));
  EXPECT_FALSE(Failed());
#endif
}

TEST(SavePageIfChanged, AFailedWriteIsNotedAndNothingIsWrittenAfterIt) {
  // A failure is kept in the program state and stops later saves, so one left by another test
  // would spoil this one. The reset at the end protects the tests that follow.
  ResetProgram();
  TempFolder folder;
  // The folder is absent and saving does not create it, so opening the file fails on each
  // platform.
  SavePageIfChanged(Page({"x"}), folder.File("missing/page.htm"));
  EXPECT_FALSE(fs::exists(folder.File("missing")));
  // rfind with position 0 tests for a prefix. The system's own reason follows the colon and
  // differs between platforms, so it is not compared.
  EXPECT_EQ(Program().Failure.rfind("Cannot write " + folder.File("missing/page.htm") + ": ", 0),
            0u)
      << Program().Failure;
  // This path could be written, so its absence shows that the earlier failure is what stopped the
  // save.
  SavePageIfChanged(Page({"x"}), folder.File("page.htm"));
  EXPECT_FALSE(fs::exists(folder.File("page.htm"))) << "the run ends at the first failure";
  ResetProgram();
}

// One generation run over the fixture library in tests/site/data/run, with a
// progress window of its own on the scripted back end.
// The check points, and what each shows, are those of a run on one thread.
RunHooks OneThread() {
  RunHooks hooks;
  // With more threads the order of check points could vary, and the tests below count them.
  hooks.Threads = 1;
  return hooks;
}

// Joins the scripted window, the sources and a temporary result folder into one run per Generate()
// call. Some tests call TearDown and SetUp themselves to run several times, so SetUp has to renew
// everything but the result folder, whose files stay unless the test empties it.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ResetRun();
    // These members outlive a repeated SetUp within one test, and old entries would shift the
    // count of check points.
    checks.clear();
    saved.clear();
    // The back end comes first, so that the controls created below belong to the scripted one.
    SetWindowBackend(ScriptedWindowBackend(user));
    TApplication* app = CreateApplication("Tramel Help generator");
    TForm* form = CreateForm(app, "Generating help");
    hooks.ProgressBar = CreateProgressBar(form);
    hooks.StartButton = CreateButton(form, "Start");
    hooks.StatusLabel = CreateLabel(form, "");
    // Takes a listing at the moment of the save, which tells whether a page was written before or
    // after it. An empty list means that no save took place.
    hooks.SaveSourceSection = [this] { saved.push_back(Listing()); };
    // The whole run happens inside this click, so Press() in Generate returns when the run is
    // over.
    SetClickAction(hooks.StartButton, [this] { RunGeneration(hooks); });
    ProgramState& p = Program();
    p.SourcePath = std::string(TEST_DATA_DIR) + "/run/";
    p.ResultPath = result.Path();
    p.FileList.clear();
    for (const char* name : {"Alpha.pas", "Broken.pas", "Beta.pas"})
      p.FileList.push_back(TSourceFile{name, {}, true});
    p.GenerationDate.Year = 2024;
    p.GenerationDate.Month = 5;
    p.GenerationDate.Day = 17;
  }
  void TearDown() override {
    // The hook holds this fixture's address and must not be called once the fixture is gone.
    SetPendingMessagesHook(nullptr);
    ResetWindowBackend();
    ResetRun();
    ResetProgram();
  }

  // Records the status text and the bar at every check point, and presses
  // the button (Cancel by then) at check point `cancel_at` (1-based).
  void Generate(int cancel_at = 0) {
    SetPendingMessagesHook([this, cancel_at] {
      // An entry looks like "Alpha.pas @16": the status text, then the bar's position.
      checks.push_back(ControlText(hooks.StatusLabel) + " @" +
                       std::to_string(ProgressPosition(hooks.ProgressBar)));
      // checks already includes the current point, so the count is 1-based and the default 0 never
      // presses.
      if (static_cast<int>(checks.size()) == cancel_at) Press(hooks.StartButton);
    });
    Press(hooks.StartButton);
  }

  // Lists names directly inside the folder, directories included, and doesn't descend into them.
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(result.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  ScriptedUser user;
  TempFolder result;
  RunHooks hooks = OneThread();
  TextLines checks;
  std::vector<std::set<std::string>> saved;  // the result folder at each save
};

const std::set<std::string> kAlphaPage = {"alpha_pas.htm"};
// A class gives four files: the page named after it and its top, left and main parts.
const std::set<std::string> kFirstPages = {"tfirst.htm", "top_tfirst.htm", "left_tfirst.htm",
                                           "main_tfirst.htm"};
const std::set<std::string> kSecondPages = {"tsecond.htm", "top_tsecond.htm", "left_tsecond.htm",
                                            "main_tsecond.htm"};
const std::set<std::string> kBetaPage = {"beta_pas.htm"};
const std::set<std::string> kThirdPages = {"tthird.htm", "top_tthird.htm", "left_tthird.htm",
                                           "main_tthird.htm"};

std::set<std::string> Union(std::initializer_list<std::set<std::string>> parts) {
  std::set<std::string> all;
  for (const auto& part : parts) all.insert(part.begin(), part.end());
  return all;
}

// Pins down the 14 check points whose numbers the cancel tests use. Reading fills the first 50
// percent, cut to whole numbers: 50 / 3 is 16, 100 / 3 is 33. Writing shares the other 50 among
// the units that document something, so Alpha and Beta get 25 each and Broken.pas none. Within a
// unit there is one step for its own page and one for each class.
TEST_F(RunTest, CheckPointsShowTheStatusAndTheProgress) {
  Generate();
  // Reading: 3 entries (Broken.pas is read but documents nothing). Pages:
  // Alpha (a constant, then TFirst and TSecond: k = 3) from 50 toward 75,
  // Beta (TThird: k = 2) from 75 toward 100.
  EXPECT_EQ(checks, (TextLines{
                        " @0",
                        "Alpha.pas @16",
                        "Broken.pas @33",
                        "Beta.pas @50",
                        "Alpha.pas @58",           // 50 + 25 / 3
                        "Alpha.pas @58",           // before MaxCount
                        "Alpha.pas @58",           // before TFirst
                        "Alpha.pas - TFirst @66",  // 50 + 25 * 2 / 3
                        "Alpha.pas - TFirst @66",  // before TSecond
                        "Alpha.pas - TSecond @75",
                        "Beta.pas @87",  // 75 + 25 / 2
                        "Beta.pas @87",  // before TThird
                        "Beta.pas - TThird @100",
                        "Building glossary @100",
                    }));
  EXPECT_EQ(ControlText(hooks.StartButton), "Cancel");
  EXPECT_FALSE(scrivane::Run().Cancelled);
  std::set<std::string> all =
      Union({kAlphaPage, kFirstPages, kSecondPages, kBetaPage, kThirdPages, {"index.htm"}});
  EXPECT_EQ(Listing(), all);
  ASSERT_EQ(saved.size(), 1u);
  // The listing taken at the save equals the final one, so nothing is written after it.
  EXPECT_EQ(saved[0], all) << "the configuration is saved after index.htm";
}

TEST_F(RunTest, AFileThatCannotBeWrittenEndsTheRunUnrecorded) {
  // A directory in the page's place cannot be replaced by a file, so the write of that page fails
  // in the middle of Alpha's classes.
  fs::create_directory(result.File("tsecond.htm"));
  Generate();
  EXPECT_EQ(Program().Failure.rfind("Cannot write " + result.File("tsecond.htm") + ": ", 0), 0u)
      << Program().Failure;
  // What was written before stays; nothing comes after, and the run is not
  // recorded, so the next start runs again.
  EXPECT_EQ(Listing(), Union({kAlphaPage, kFirstPages, {"tsecond.htm"}}));
  EXPECT_TRUE(saved.empty());
  EXPECT_FALSE(scrivane::Run().Cancelled);
  // A failed run releases its model and posts the quit message just as a finished one does.
  EXPECT_TRUE(scrivane::Run().UnitItems.empty());
  EXPECT_TRUE(ProcessOneMessage(Application()));
  EXPECT_TRUE(ApplicationTerminated(Application()));
}

TEST_F(RunTest, TheRunNotesWhatItReadAndTellsWhatItCouldNot) {
  // No such file exists in the library; it comes last, so the indexes of the other three stay as
  // they were.
  Program().FileList.push_back(TSourceFile{"Gone.pas", {}, true});
  std::vector<std::optional<TSourceRead>> reads;
  // Takes the place of the fixture's hook and copies the reads as they stand at the save.
  hooks.SaveSourceSection = [&reads] { reads = scrivane::Run().SourceReads; };
  ::testing::internal::CaptureStderr();
  Generate();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("Cannot read the unit " + Program().SourcePath + "Gone.pas: ", 0), 0u) << err;
  EXPECT_TRUE(err.ends_with("; it is left out.\n")) << err;
  // One line in total: Broken.pas, though it documents nothing, causes no message.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  ASSERT_EQ(reads.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(reads[static_cast<size_t>(i)].has_value()) << i;
    EXPECT_TRUE(reads[static_cast<size_t>(i)]->Read) << i;
    // The entries are in the order of FileList. The sources do not change during the test, so the
    // time on disk now must match the one the run noted.
    TCalendarTime now;
    ASSERT_TRUE(LastWriteTime(Program().SourcePath + Program().FileList[size_t(i)].Path, now));
    EXPECT_EQ(CompareDateTimes(reads[static_cast<size_t>(i)]->LastWrite, now), 0) << i;
  }
  ASSERT_TRUE(reads[3].has_value());
  // The missing file still has its entry, marked as not read, instead of being skipped.
  EXPECT_FALSE(reads[3]->Read);
}

TEST_F(RunTest, TheSameClassNameInTwoUnitsGivesTwoPageSetsAndLinksToEach) {
  test_support::TempFolder source;
  // Both units declare TShape with descriptions that name their unit, so each page's text tells
  // which class it came from.
  for (const char* unit : {"Circles", "Squares"})
    WriteFile(source.File(std::string(unit) + ".pas"),
              std::string("unit ") + unit + ";\n{* The " + unit +
                  ".}\ninterface\ntype\n  TShape = class(TObject)\n  {* A shape of " + unit +
                  ".}\n  end;\nimplementation\nend.\n");
  Program().SourcePath = source.Path();
  Program().FileList.clear();
  Program().FileList.push_back(TSourceFile{"Circles.pas", {}, true});
  Program().FileList.push_back(TSourceFile{"Squares.pas", {}, true});
  ::testing::internal::CaptureStderr();
  Generate();
  // Compares everything written to stderr, so the clash is told once and nothing else is reported.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Page name tshape.htm is taken by the class TShape of unit Circles; the class TShape "
            "of unit Squares is written as tshape-2.htm.\n");
  EXPECT_EQ(Listing(), (std::set<std::string>{"circles_pas.htm", "squares_pas.htm", "index.htm",
                                              "tshape.htm", "top_tshape.htm", "left_tshape.htm",
                                              "main_tshape.htm", "tshape-2.htm", "top_tshape-2.htm",
                                              "left_tshape-2.htm", "main_tshape-2.htm"}));
  EXPECT_NE(ReadFile(result.File("main_tshape.htm")).find("A shape of Circles."),
            std::string::npos);
  EXPECT_NE(ReadFile(result.File("main_tshape-2.htm")).find("A shape of Squares."),
            std::string::npos);
  // The suffix has to reach the references as well as the file names: the frame page must load its
  // own main part, and the unit page must link to its own class.
  EXPECT_NE(ReadFile(result.File("tshape-2.htm")).find("src=\"main_tshape-2.htm\""),
            std::string::npos);
  EXPECT_NE(ReadFile(result.File("squares_pas.htm")).find("<a href=tshape-2.htm>"),
            std::string::npos);
  std::string index = ReadFile(result.File("index.htm"));
  // Both links show the plain name TShape; they differ just in their target.
  EXPECT_NE(index.find("<a href=tshape.htm>TShape</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=tshape-2.htm>TShape</a>"), std::string::npos);
}

TEST_F(RunTest, EndsByReleasingTheModelAndPostingQuit) {
  Generate();
  EXPECT_TRUE(scrivane::Run().UnitItems.empty());
  EXPECT_TRUE(scrivane::Run().Glossary.empty());
  EXPECT_TRUE(scrivane::Run().TopicAnchors.empty());
  EXPECT_EQ(scrivane::Run().ClassTreeRoot, nullptr);
  TApplication* app = Application();
  // The run posts the quit message without handling it, so the application ends when the next
  // message is processed.
  EXPECT_FALSE(ApplicationTerminated(app));
  EXPECT_TRUE(ProcessOneMessage(app));
  EXPECT_TRUE(ApplicationTerminated(app));
  EXPECT_EQ(ApplicationExitCode(app), 0);
}

// A Cancel press at check point n: what is on disk afterwards.
TEST_F(RunTest, CancelAtEachCheckPoint) {
  const std::set<std::string> none;
  struct Case {
    int check_point;
    std::set<std::string> files;
  } cases[] = {
      {1, none},  // seen at the first file
      {2, none},
      {5, none},  // reading and ordering done, no unit page yet
      {6, kAlphaPage},
      {8, kAlphaPage},  // after TFirst's status: no TFirst pages
      {9, Union({kAlphaPage, kFirstPages})},
      {11, Union({kAlphaPage, kFirstPages, kSecondPages})},  // at Beta's unit
      {12, Union({kAlphaPage, kFirstPages, kSecondPages, kBetaPage})},
      {13, Union({kAlphaPage, kFirstPages, kSecondPages, kBetaPage})},
  };
  for (const Case& c : cases) {
    // Ends the previous round, empties the folder and starts afresh. The framework's own TearDown
    // then pairs with the last SetUp.
    TearDown();
    result.Empty();
    SetUp();
    Generate(c.check_point);
    EXPECT_TRUE(scrivane::Run().Cancelled) << c.check_point;
    EXPECT_EQ(Listing(), c.files) << "cancel at check point " << c.check_point;
    // Without a save the cancelled run is not recorded as done.
    EXPECT_TRUE(saved.empty()) << "no configuration save after a cancel at " << c.check_point;
    EXPECT_TRUE(scrivane::Run().UnitItems.empty());
    EXPECT_TRUE(ProcessOneMessage(Application()));
    EXPECT_TRUE(ApplicationTerminated(Application())) << "the quit message ends every run";
  }
}

TEST_F(RunTest, CancelAtTheGlossaryStillWritesTheIndexAndTheConfiguration) {
  // Point 14 is "Building glossary", the last one, reached when the pages are already written. A
  // press there sets the flag but stops neither the index nor the save.
  Generate(14);
  EXPECT_TRUE(scrivane::Run().Cancelled) << "the flag still keeps the help from opening";
  EXPECT_EQ(checks.size(), 14u);
  EXPECT_EQ(Listing().count("index.htm"), 1u);
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(RunTest, CancelDuringTheRunKeepsThePreviousIndex) {
  WriteFile(result.File("index.htm"), "old index\r\n");
  // Point 13 is the last one before the glossary, so this is the latest press that still leaves
  // the index alone.
  Generate(13);
  EXPECT_EQ(ReadFile(result.File("index.htm")), "old index\r\n");
}

TEST_F(RunTest, IndexOnlyModeWritesOnlyTheIndex) {
  Generate();
  // Kept to show at the end that MaxCount does appear in the index of a full run.
  std::string full_index = ReadFile(result.File("index.htm"));
  for (const char* param : {"-io", "-IndexOnly", "-INDEXONLY", "-iO"}) {
    TearDown();
    result.Empty();
    SetUp();
    // Has to follow SetUp, which resets the program state.
    Program().FirstParam = param;
    Generate();
    EXPECT_EQ(Listing(), (std::set<std::string>{"index.htm"})) << param;
    EXPECT_EQ(saved.size(), 1u) << param;
    // The pages are passed over, but the steps and their check points are not.
    EXPECT_EQ(checks.size(), 14u) << param << ": the same check points";
    std::string index = ReadFile(result.File("index.htm"));
    // Units, classes and class members enter the glossary; the unit's other
    // declarations only while a unit page is built.
    for (const char* name : {"<b>Alpha.pas</b>", "<b>TFirst class</b>", "<b>Run</b>", "<b>Size</b>",
                             "<b>TThird class</b>"})
      EXPECT_NE(index.find(name), std::string::npos) << param << " " << name;
    EXPECT_EQ(index.find("<b>MaxCount</b>"), std::string::npos) << param;
  }
  EXPECT_NE(full_index.find("<b>MaxCount</b>"), std::string::npos);
}

TEST_F(RunTest, IndexOnlyNamedSecondDoesNotCount) {
  // This is just the beginning of -IndexOnly; the whole word or -io is needed, so a full run
  // follows.
  Program().FirstParam = "-index";
  Generate();
  EXPECT_EQ(Listing().count("alpha_pas.htm"), 1u);
}

TEST_F(RunTest, EmptyOrMissingFileListWritesAnEmptyIndex) {
  for (bool missing : {false, true}) {
    TearDown();
    result.Empty();
    SetUp();
    if (missing)
      Program().FileList.clear();
    else
      Program().FileList.clear();
    Generate();
    EXPECT_EQ(Listing(), (std::set<std::string>{"index.htm"})) << missing;
    EXPECT_EQ(saved.size(), 1u) << missing;
    // With no entries neither the reading nor the writing steps occur, which leaves the first
    // check point and the glossary, and the bar stays at 0.
    EXPECT_EQ(checks, (TextLines{" @0", "Building glossary @0"})) << missing;
  }
}

TEST_F(RunTest, SecondRunOnAnotherDayRewritesNoPage) {
  Generate();
  std::map<std::string, std::string> first;
  for (const std::string& name : Listing()) {
    first[name] = ReadFile(result.File(name));
    // Made old so that a rewrite in the second run would show in the file time.
    fs::last_write_time(result.File(name), OldTime());
  }
  std::map<std::string, fs::file_time_type> times;
  for (const std::string& name : Listing()) times[name] = fs::last_write_time(result.File(name));
  // The result folder is deliberately not emptied here, because the second run must find the first
  // one's pages.
  TearDown();
  SetUp();
  // Set after SetUp, which puts the day back to 17. Each footer now differs from the one on disk.
  Program().GenerationDate.Day = 18;
  Generate();
  for (const auto& [name, time] : times) {
    EXPECT_EQ(fs::last_write_time(result.File(name)), time) << name << " was rewritten";
    EXPECT_EQ(ReadFile(result.File(name)), first[name]) << name;
  }
  // The pages do carry the first day's date: only the rule kept them.
  EXPECT_NE(first["alpha_pas.htm"].find("generated 17-May-2024"), std::string::npos);
  EXPECT_NE(first["index.htm"].find("generated 17-May-2024"), std::string::npos);
  // A third run whose sources changed a page rewrites that page.
  TearDown();
  SetUp();
  // Index 2 is Beta.pas, after Alpha.pas and Broken.pas.
  Program().FileList.erase(Program().FileList.begin() + 2);  // Beta.pas: gone from the help
  Generate();
  // The index loses Beta's entries and must be written anew, whereas TFirst's page has no change
  // and keeps its old time.
  EXPECT_NE(fs::last_write_time(result.File("index.htm")), times["index.htm"]);
  EXPECT_EQ(fs::last_write_time(result.File("tfirst.htm")), times["tfirst.htm"]);
}

// A run without a window over units of tests/site/data/<library>, on
// `threads` threads, into the result folder; the generation day is the
// `day` of May 2024.
void RunOn(int threads, const std::string& library, const TextLines& units,
           const TempFolder& result, int day = 17) {
  ResetProgram();
  ResetRun();
  ProgramState& p = Program();
  p.SourcePath = std::string(TEST_DATA_DIR) + "/" + library + "/";
  p.ResultPath = result.Path();
  p.FileList.clear();
  for (const std::string& name : units) p.FileList.push_back(TSourceFile{name, {}, true});
  p.GenerationDate.Year = 2024;
  p.GenerationDate.Month = 5;
  p.GenerationDate.Day = day;
  // The window controls and the save hook are left at their defaults; a run works without them.
  RunHooks hooks;
  hooks.Threads = threads;
  RunGeneration(hooks);
  // Checked ahead of ResetProgram, which would clear the failure text.
  EXPECT_FALSE(Failed()) << Program().Failure;
  ResetRun();
  ResetProgram();
}

// File names with their contents, so comparing two of these maps finds missing, extra and
// differing files alike.
std::map<std::string, std::string> FolderBytes(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

// Three units with two samples titled "Demo" each (one in the unit's
// description, one in its class's): the first and the last unit with the
// same texts, the second with others. The run names them in its order
// (Demo.htm and Demo-2.htm for the first unit's, Demo-3.htm and Demo-4.htm
// for the second's), and a page of a shared name holds what the last unit
// wrote into it (its link to Limit goes to its own unit), on every thread
// count.
TEST(ParallelRun, EveryThreadCountWritesTheSameFilesAndSamplePagesEndAsInOrder) {
  const TextLines samples = {"SampleA.pas", "SampleB.pas", "SampleC.pas"};
  const TextLines run = {"Alpha.pas", "Broken.pas", "Beta.pas"};
  // The results of one thread serve as the reference for the larger counts.
  TempFolder one, one_run;
  RunOn(1, "samples", samples, one);
  RunOn(1, "run", run, one_run);
  const std::map<std::string, std::string> expected = FolderBytes(one);
  for (const char* name : {"Demo.htm", "Demo-2.htm", "Demo-3.htm", "Demo-4.htm"})
    ASSERT_TRUE(expected.count(name)) << name;
  // The third unit's samples have the same texts as the first's and reuse their names, so two
  // units with different texts need four pages and no fifth.
  EXPECT_FALSE(expected.count("Demo-5.htm"));
  // SampleA gave these pages their names, but SampleC wrote them last, so the link to Limit leads
  // to SampleC's page.
  for (const char* name : {"Demo.htm", "Demo-2.htm"}) {
    const std::string& demo = expected.at(name);
    EXPECT_NE(demo.find("samplec_pas.htm#limit"), std::string::npos) << demo;
    EXPECT_EQ(demo.find("samplea_pas.htm"), std::string::npos) << demo;
  }
  EXPECT_NE(expected.at("Demo-3.htm").find("Another demo"), std::string::npos);
  EXPECT_NE(expected.at("samplec_pas.htm").find("href=\"Demo.htm\""), std::string::npos);
  EXPECT_NE(expected.at("sampleb_pas.htm").find("href=\"Demo-3.htm\""), std::string::npos);
  // 16 is more than the number of units, so some threads may find no work.
  for (int threads : {2, 4, 16}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    TempFolder many, many_run;
    RunOn(threads, "samples", samples, many);
    RunOn(threads, "run", run, many_run);
    EXPECT_EQ(FolderBytes(many), expected);
    EXPECT_EQ(FolderBytes(many_run), FolderBytes(one_run));
  }
}

// A second run over the same sources rewrites the same files on every
// thread count: none but the sample pages two units write in turn (each
// write differs from what the other unit left).
TEST(ParallelRun, UnchangedPagesKeepTheirFilesOnEveryThreadCount) {
  const TextLines samples = {"SampleA.pas", "SampleB.pas", "SampleC.pas"};
  // Writes the library with one thread, makes the files old, runs again on the given number of
  // threads and returns the names of the files whose time changed.
  auto rewritten_on = [&](int threads) {
    TempFolder result;
    RunOn(1, "samples", samples, result);
    std::map<std::string, fs::file_time_type> times;
    for (const auto& [name, bytes] : FolderBytes(result)) {
      fs::last_write_time(result.File(name), OldTime());
      // Read back because the file system may round the time that was set.
      times[name] = fs::last_write_time(result.File(name));
    }
    // The day is 18 instead of 17, so unchanged pages differ in their footer date, which must not
    // count.
    RunOn(threads, "samples", samples, result, 18);
    std::set<std::string> rewritten;
    for (const auto& [name, time] : times)
      if (fs::last_write_time(result.File(name)) != time) rewritten.insert(name);
    return rewritten;
  };
  // SampleC wrote these last in the first run. In the second, SampleA finds other lines and writes
  // its own, then SampleC finds SampleA's and writes again. Their final lines may match the
  // earlier ones, but the files are new each time.
  const std::set<std::string> shared = {"Demo.htm", "Demo-2.htm"};
  EXPECT_EQ(rewritten_on(1), shared);
  EXPECT_EQ(rewritten_on(4), shared);
}

}  // namespace
}  // namespace scrivane
