#include "generator/run.h"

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
#include "output/page_sink.h"
#include "recording_observer.h"
#include "support/files.h"
#include "support/settings.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;
using TextLines = std::vector<std::string>;
using test_support::ReadFile;
using test_support::RecordingObserver;
using test_support::TempFolder;
using test_support::WriteFile;

fs::file_time_type OldTime() {
  return fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
}

// Generation runs over the fixture library in tests/generator/data/run on one
// thread, into a result folder of their own, with an observer that records
// the check points (those of a run on one thread) and presses Cancel where
// a case asks.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.SourcePath = std::string(TEST_DATA_DIR) + "/run/";
    settings.ResultPath = result.Path();
    for (const char* name : {"Alpha.pas", "Broken.pas", "Beta.pas"})
      files.push_back(TSourceFile{name, {}, true});
    settings.GenerationDate.Year = 2024;
    settings.GenerationDate.Month = 5;
    settings.GenerationDate.Day = 17;
  }

  // One run with a fresh observer; Cancel is pressed at check point
  // `cancel_at` (1-based) when it is not 0.
  RunResult Generate(int cancel_at = 0) {
    observer = RecordingObserver();
    observer.cancel_at = cancel_at;
    DiskPageSink sink(result.Path());
    return RunGeneration(settings, files, *reader, sink, observer, 1);
  }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(result.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  TempFolder result;
  Settings settings;
  TFileList files;
  DiskSourceReader disk_reader;
  const SourceReader* reader = &disk_reader;
  RecordingObserver observer;
};

const std::set<std::string> kAlphaPage = {"alpha_pas.htm"};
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

TEST_F(RunTest, CheckPointsShowTheStatusAndTheProgress) {
  RunResult run = Generate();
  // Reading: 3 entries (Broken.pas is read but documents nothing). Pages:
  // Alpha (a constant, then TFirst and TSecond: k = 3) from 50 toward 75,
  // Beta (TThird: k = 2) from 75 toward 100.
  EXPECT_EQ(observer.checks, (TextLines{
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
  EXPECT_EQ(run.outcome, RunResult::Outcome::kDone);
  EXPECT_TRUE(observer.warnings.empty()) << observer.warnings.front();
  EXPECT_EQ(Listing(),
            Union({kAlphaPage, kFirstPages, kSecondPages, kBetaPage, kThirdPages, {"index.htm"}}));
  // What the configuration records of the run: every entry was read.
  ASSERT_EQ(run.Reads.SourceReads.size(), 3u);
  for (const auto& read : run.Reads.SourceReads) EXPECT_TRUE(read && read->Read);
  EXPECT_EQ(observer.reads,
            (TextLines{"Alpha.pas", "Broken.pas (no documented unit)", "Beta.pas"}));
  // Alpha, MaxCount, TFirst, Run, TSecond, Size, Beta, TThird.
  ASSERT_TRUE(run.Coverage.has_value());
  EXPECT_EQ(run.Coverage->Listed, 8);
  EXPECT_EQ(run.Coverage->Described, 8);
}

TEST_F(RunTest, AFileThatCannotBeWrittenEndsTheRunAsAFailure) {
  fs::create_directory(result.File("tsecond.htm"));
  RunResult run = Generate();
  EXPECT_EQ(run.outcome, RunResult::Outcome::kFailed);
  EXPECT_EQ(run.Failure.rfind("Cannot write " + result.File("tsecond.htm") + ": ", 0), 0u)
      << run.Failure;
  // What was written before stays; nothing comes after. A failed run is not
  // recorded, so the next start runs again.
  EXPECT_EQ(Listing(), Union({kAlphaPage, kFirstPages, {"tsecond.htm"}}));
}

TEST_F(RunTest, TheRunNotesWhatItReadAndTellsWhatItCouldNot) {
  files.push_back(TSourceFile{"Gone.pas", {}, true});
  RunResult run = Generate();
  EXPECT_EQ(run.outcome, RunResult::Outcome::kDone);
  ASSERT_EQ(observer.warnings.size(), 1u) << ::testing::PrintToString(observer.warnings);
  const std::string& warning = observer.warnings[0];
  EXPECT_EQ(warning.rfind("Cannot read the unit " + settings.SourcePath + "Gone.pas: ", 0), 0u)
      << warning;
  EXPECT_TRUE(warning.ends_with("; it is left out.")) << warning;
  const auto& reads = run.Reads.SourceReads;
  ASSERT_EQ(reads.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(reads[static_cast<size_t>(i)].has_value()) << i;
    EXPECT_TRUE(reads[static_cast<size_t>(i)]->Read) << i;
    TCalendarTime now;
    ASSERT_TRUE(LastWriteTime(settings.SourcePath + files[size_t(i)].Path, now));
    EXPECT_EQ(CompareDateTimes(reads[static_cast<size_t>(i)]->LastWrite, now), 0) << i;
  }
  ASSERT_TRUE(reads[3].has_value());
  EXPECT_FALSE(reads[3]->Read);
  EXPECT_TRUE(run.Reads.IncludedFiles.empty());
}

TEST_F(RunTest, TheRunCarriesTheIncludeFilesItRead) {
  MemorySourceReader memory;
  settings.SourcePath = "library/";
  const TCalendarTime unit_time{2003, 4, 0, 5, 6, 7, 8, 0};
  const TCalendarTime include_time{2004, 5, 0, 6, 7, 8, 9, 0};
  memory.Add("library/Gears.pas",
             "unit Gears;\n{* Gears.}\ninterface\n{$I shared.inc}\nimplementation\nend.\n",
             unit_time);
  memory.Add("library/shared.inc", "const\n  Shared = 1;\n  {* From the include.}\n", include_time);
  reader = &memory;
  files = {TSourceFile{"Gears.pas", {}, true}};
  RunResult run = Generate();
  EXPECT_EQ(run.outcome, RunResult::Outcome::kDone);
  EXPECT_TRUE(observer.warnings.empty()) << observer.warnings.front();
  ASSERT_EQ(run.Reads.IncludedFiles.size(), 1u);
  EXPECT_EQ(run.Reads.IncludedFiles.begin()->first, "library/shared.inc");
  EXPECT_EQ(CompareDateTimes(run.Reads.IncludedFiles.begin()->second, include_time), 0);
  ASSERT_EQ(run.Reads.SourceReads.size(), 1u);
  ASSERT_TRUE(run.Reads.SourceReads[0].has_value());
  EXPECT_EQ(CompareDateTimes(run.Reads.SourceReads[0]->LastWrite, unit_time), 0);
  EXPECT_NE(ReadFile(result.File("gears_pas.htm")).find("From the include."), std::string::npos);
}

// A library that misses one include file in many units is told so once,
// with the count, after its units are read; each missing name is told apart.
TEST_F(RunTest, AMissingIncludeFileIsToldOncePerName) {
  MemorySourceReader memory;
  settings.SourcePath = "library/";
  const std::string unit_text = "\n{* Doc }\ninterface\n{$I kylix.inc}\n{$I KYLIX.INC}\n";
  memory.Add("library/A.pas", "unit A;" + unit_text + "{$I gone.inc}\nimplementation\nend.");
  memory.Add("library/B.pas", "unit B;" + unit_text + "implementation\nend.");
  reader = &memory;
  files = {TSourceFile{"A.pas", {}, true}, TSourceFile{"B.pas", {}, true}};
  EXPECT_EQ(Generate().outcome, RunResult::Outcome::kDone);
  EXPECT_EQ(
      observer.warnings,
      (std::vector<std::string>{"library/A.pas: include file 'kylix.inc' not found, 4 times in all",
                                "library/A.pas: include file 'gone.inc' not found"}));
}

TEST_F(RunTest, TheDescriptionFilesAreReadBeforeTheUnitsWhenCommentsAreRead) {
  MemorySourceReader memory;
  settings.SourcePath = "library/";
  const TCalendarTime xml_time{2005, 6, 0, 7, 8, 9, 10, 0};
  memory.Add("library/Gears.pas",
             "unit Gears;\n{* Gears.}\ninterface\nprocedure Turn;\nimplementation\nend.\n");
  memory.Add("library/docs/gears.xml",
             "<fpdoc-descriptions><package name=\"p\"><module name=\"Gears\">"
             "<element name=\"Turn\"><short>Turns <blink>it</blink>.</short></element>"
             "<element name=\"Walk\"><short>Gone.</short></element></module>"
             "<module name=\"Wheels\"><short>No unit.</short></module></package>"
             "</fpdoc-descriptions>",
             xml_time);
  reader = &memory;
  files = {TSourceFile{"Gears.pas", {}, true}};
  settings.DescriptionFiles = {"library/docs/gears.xml"};
  // Classic settings read none.
  RunResult run = Generate();
  EXPECT_TRUE(observer.warnings.empty()) << observer.warnings.front();
  EXPECT_TRUE(run.Reads.DescriptionFilesRead.empty());
  settings.ReadComments = true;
  const TextLines expected = {
      "The description files write <blink>, which means nothing here; its text is read as text.",
      "library/docs/gears.xml: 1 element of the module Gears matches no declaration of the unit: "
      "Walk.",
      "library/docs/gears.xml: the module Wheels describes no unit of the help (0 elements with "
      "text)."};
  for (int threads : {1, 3}) {
    observer = RecordingObserver();
    DiskPageSink sink(result.Path());
    run = RunGeneration(settings, files, *reader, sink, observer, threads);
    EXPECT_EQ(run.outcome, RunResult::Outcome::kDone);
    EXPECT_EQ(observer.warnings, expected) << threads;
    ASSERT_EQ(run.Reads.DescriptionFilesRead.size(), 1u);
    EXPECT_EQ(
        CompareDateTimes(run.Reads.DescriptionFilesRead.at("library/docs/gears.xml"), xml_time), 0);
  }
}

TEST_F(RunTest, TheIntroductionOfTheSourceFolderOpensTheIndex) {
  MemorySourceReader memory;
  settings.SourcePath = "library/";
  memory.Add("library/Intro.bdy",
             "<p>Welcome to <b>the</b> library & more.</p>\r\n\r\n<p>Second</p>\r\n");
  reader = &memory;
  files.clear();
  EXPECT_EQ(Generate().outcome, RunResult::Outcome::kDone);
  EXPECT_NE(ReadFile(result.File("index.htm"))
                .find("Orvik Help</font></h1>\r\n<p>Welcome to <b>the</b> library & "
                      "more.</p>\r\n\r\n<p>Second</p>\r\n<hr>\r\n"),
            std::string::npos);
}

TEST_F(RunTest, TheSameClassNameInTwoUnitsGivesTwoPageSetsAndLinksToEach) {
  MemorySourceReader memory;
  settings.SourcePath = "library/";
  files.clear();
  for (const char* unit : {"Circles", "Squares"}) {
    memory.Add(std::string("library/") + unit + ".pas",
               std::string("unit ") + unit + ";\n{* The " + unit +
                   ".}\ninterface\ntype\n  TShape = class(TObject)\n  {* A shape of " + unit +
                   ".}\n  end;\nimplementation\nend.\n");
    files.push_back(TSourceFile{std::string(unit) + ".pas", {}, true});
  }
  reader = &memory;
  EXPECT_EQ(Generate().outcome, RunResult::Outcome::kDone);
  EXPECT_EQ(observer.warnings,
            (TextLines{"Page name tshape.htm is taken by the class TShape of unit Circles; the "
                       "class TShape of unit Squares is written as tshape-2.htm."}));
  EXPECT_EQ(Listing(), (std::set<std::string>{"circles_pas.htm", "squares_pas.htm", "index.htm",
                                              "tshape.htm", "top_tshape.htm", "left_tshape.htm",
                                              "main_tshape.htm", "tshape-2.htm", "top_tshape-2.htm",
                                              "left_tshape-2.htm", "main_tshape-2.htm"}));
  EXPECT_NE(ReadFile(result.File("main_tshape.htm")).find("A shape of Circles."),
            std::string::npos);
  EXPECT_NE(ReadFile(result.File("main_tshape-2.htm")).find("A shape of Squares."),
            std::string::npos);
  EXPECT_NE(ReadFile(result.File("tshape-2.htm")).find("src=\"main_tshape-2.htm\""),
            std::string::npos);
  EXPECT_NE(ReadFile(result.File("squares_pas.htm")).find("<a href=tshape-2.htm>"),
            std::string::npos);
  std::string index = ReadFile(result.File("index.htm"));
  EXPECT_NE(index.find("<a href=tshape.htm>TShape</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=tshape-2.htm>TShape</a>"), std::string::npos);
}

// A Cancel press at check point n: what is on disk afterwards. A cancelled
// run is not recorded.
TEST_F(RunTest, CancelAtEachCheckPoint) {
  const std::set<std::string> none;
  struct Case {
    int check_point;
    std::set<std::string> files;
  } cases[] = {
      {1, none},  // at the first file
      {2, none},
      {4, none},  // reading and ordering done, no unit page yet
      {5, kAlphaPage},
      {7, kAlphaPage},  // after TFirst's status: no TFirst pages
      {8, Union({kAlphaPage, kFirstPages})},
      {10, Union({kAlphaPage, kFirstPages, kSecondPages})},  // at Beta's unit
      {11, Union({kAlphaPage, kFirstPages, kSecondPages, kBetaPage})},
      {12, Union({kAlphaPage, kFirstPages, kSecondPages, kBetaPage})},
  };
  for (const Case& c : cases) {
    result.Empty();
    RunResult run = Generate(c.check_point);
    EXPECT_EQ(run.outcome, RunResult::Outcome::kCancelled) << c.check_point;
    EXPECT_EQ(Listing(), c.files) << "cancel at check point " << c.check_point;
    EXPECT_EQ(static_cast<int>(observer.checks.size()), c.check_point)
        << "the run stops at the check point of the cancel";
    // The coverage is known once the library is frozen, after the reading.
    EXPECT_EQ(run.Coverage.has_value(), c.check_point > 3) << c.check_point;
  }
}

TEST_F(RunTest, CancelAtTheGlossaryStillWritesTheIndexAndEndsAsDone) {
  RunResult run = Generate(13);
  EXPECT_EQ(observer.checks.size(), 13u);
  EXPECT_EQ(observer.checks.back(), "Building glossary @100");
  EXPECT_EQ(Listing().count("index.htm"), 1u);
  // Done: the configuration records it.
  EXPECT_EQ(run.outcome, RunResult::Outcome::kDone);
  EXPECT_EQ(run.Reads.SourceReads.size(), 3u);
}

TEST_F(RunTest, CancelDuringTheRunKeepsThePreviousIndex) {
  WriteFile(result.File("index.htm"), "old index\r\n");
  EXPECT_EQ(Generate(12).outcome, RunResult::Outcome::kCancelled);
  EXPECT_EQ(ReadFile(result.File("index.htm")), "old index\r\n");
}

TEST_F(RunTest, IndexOnlyModeWritesOnlyTheIndex) {
  Generate();
  std::string full_index = ReadFile(result.File("index.htm"));
  result.Empty();
  settings.IndexOnly = true;
  RunResult run = Generate();
  EXPECT_EQ(run.outcome, RunResult::Outcome::kDone);
  EXPECT_EQ(Listing(), (std::set<std::string>{"index.htm"}));
  EXPECT_EQ(observer.checks.size(), 13u) << "the same check points";
  std::string index = ReadFile(result.File("index.htm"));
  // Units, classes and class members enter the glossary; the unit's other
  // declarations only with a unit page.
  for (const char* name : {"<b>Alpha.pas</b>", "<b>TFirst class</b>", "<b>Run</b>", "<b>Size</b>",
                           "<b>TThird class</b>"})
    EXPECT_NE(index.find(name), std::string::npos) << name;
  EXPECT_EQ(index.find("<b>MaxCount</b>"), std::string::npos);
  EXPECT_NE(full_index.find("<b>MaxCount</b>"), std::string::npos);
}

TEST_F(RunTest, EmptyFileListWritesAnEmptyIndex) {
  files.clear();
  EXPECT_EQ(Generate().outcome, RunResult::Outcome::kDone);
  EXPECT_EQ(Listing(), (std::set<std::string>{"index.htm"}));
  EXPECT_EQ(observer.checks, (TextLines{"Building glossary @0"}));
}

TEST_F(RunTest, SecondRunOnAnotherDayRewritesNoPage) {
  Generate();
  std::map<std::string, std::string> first;
  for (const std::string& name : Listing()) {
    first[name] = ReadFile(result.File(name));
    fs::last_write_time(result.File(name), OldTime());
  }
  std::map<std::string, fs::file_time_type> times;
  for (const std::string& name : Listing()) times[name] = fs::last_write_time(result.File(name));
  settings.GenerationDate.Day = 18;
  Generate();
  for (const auto& [name, time] : times) {
    EXPECT_EQ(fs::last_write_time(result.File(name)), time) << name << " was rewritten";
    EXPECT_EQ(ReadFile(result.File(name)), first[name]) << name;
  }
  // The pages do carry the first day's date: only the rule kept them.
  EXPECT_NE(first["alpha_pas.htm"].find("generated 17-May-2024"), std::string::npos);
  EXPECT_NE(first["index.htm"].find("generated 17-May-2024"), std::string::npos);
  // A third run whose sources changed a page rewrites that page.
  files.erase(files.begin() + 2);  // Beta.pas: gone from the help
  Generate();
  EXPECT_NE(fs::last_write_time(result.File("index.htm")), times["index.htm"]);
  EXPECT_EQ(fs::last_write_time(result.File("tfirst.htm")), times["tfirst.htm"]);
}

// A run over units of tests/generator/data/<library>, on `threads` threads, into
// the result folder; the generation day is the `day` of May 2024.
void RunOn(int threads, const std::string& library, const TextLines& units,
           const TempFolder& result, int day = 17) {
  Settings settings;
  settings.SourcePath = std::string(TEST_DATA_DIR) + "/" + library + "/";
  settings.ResultPath = result.Path();
  TFileList files;
  for (const std::string& name : units) files.push_back(TSourceFile{name, {}, true});
  settings.GenerationDate.Year = 2024;
  settings.GenerationDate.Month = 5;
  settings.GenerationDate.Day = day;
  DiskSourceReader reader;
  DiskPageSink sink(result.Path());
  RunObserver observer;
  RunResult run = RunGeneration(settings, files, reader, sink, observer, threads);
  EXPECT_EQ(run.outcome, RunResult::Outcome::kDone) << run.Failure;
}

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
  TempFolder one, one_run;
  RunOn(1, "samples", samples, one);
  RunOn(1, "run", run, one_run);
  const std::map<std::string, std::string> expected = FolderBytes(one);
  for (const char* name : {"Demo.htm", "Demo-2.htm", "Demo-3.htm", "Demo-4.htm"})
    ASSERT_TRUE(expected.count(name)) << name;
  EXPECT_FALSE(expected.count("Demo-5.htm"));
  for (const char* name : {"Demo.htm", "Demo-2.htm"}) {
    const std::string& demo = expected.at(name);
    EXPECT_NE(demo.find("samplec_pas.htm#limit"), std::string::npos) << demo;
    EXPECT_EQ(demo.find("samplea_pas.htm"), std::string::npos) << demo;
  }
  EXPECT_NE(expected.at("Demo-3.htm").find("Another demo"), std::string::npos);
  EXPECT_NE(expected.at("samplec_pas.htm").find("href=\"Demo.htm\""), std::string::npos);
  EXPECT_NE(expected.at("sampleb_pas.htm").find("href=\"Demo-3.htm\""), std::string::npos);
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
  auto rewritten_on = [&](int threads) {
    TempFolder result;
    RunOn(1, "samples", samples, result);
    std::map<std::string, fs::file_time_type> times;
    for (const auto& [name, bytes] : FolderBytes(result)) {
      fs::last_write_time(result.File(name), OldTime());
      times[name] = fs::last_write_time(result.File(name));
    }
    RunOn(threads, "samples", samples, result, 18);
    std::set<std::string> rewritten;
    for (const auto& [name, time] : times)
      if (fs::last_write_time(result.File(name)) != time) rewritten.insert(name);
    return rewritten;
  };
  const std::set<std::string> shared = {"Demo.htm", "Demo-2.htm"};
  EXPECT_EQ(rewritten_on(1), shared);
  EXPECT_EQ(rewritten_on(4), shared);
}

}  // namespace
}  // namespace scrivane
