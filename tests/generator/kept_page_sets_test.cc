// A run that keeps the page sets the last run wrote with the same keys
// writes the same site as a run that renders every page: after each kind
// of change, the site of a run with the last run's sets and the site of a
// full run are the same files, byte for byte, on one thread and on four;
// and what nothing touched is kept, not rendered.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "generator/run.h"
#include "output/page_sink.h"
#include "support/run_observer.h"
#include "support/source_reader.h"

namespace scrivane {
namespace kept_page_sets_test {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

const char kShapes[] =
    "unit Shapes;\n{* Shapes.}\ninterface\nuses Base;\ntype\n"
    "  TShape = class(TBase)\n  {* A shape.}\n  public\n    procedure Draw;\n    {* Draws.}\n"
    "  end;\n\nconst\n  Sides = 4;\n  {* How many sides.}\n\nimplementation\nend.\n";
const char kBase[] =
    "unit Base;\n{* Base.}\ninterface\ntype\n  TBase = class(TObject)\n  {* The base.}\n"
    "  public\n    procedure Draw; virtual;\n    {* Draws the base.}\n    procedure Move;\n"
    "    {* Moves it.}\n  end;\n\nfunction Twice(X: Integer): Integer;\n{* Twice X.}\n"
    "\nimplementation\nend.\n";
const char kTools[] =
    "unit Tools;\n{* Tools, with a sample.\n!  Twice(2);\n|<#usage>Using the tools}\n"
    "interface\nprocedure Use;\n{* Uses them.}\nimplementation\nend.\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class KeptPageSetsTest : public ::testing::Test {
 public:
  void SetUp() override {
    Write("Shapes.pas", kShapes);
    Write("Base.pas", kBase);
    Write("Tools.pas", kTools);
    settings.SourcePath = sources.Path();
    settings.GenerationDate.Year = 2024;
    settings.GenerationDate.Month = 5;
    settings.GenerationDate.Day = 17;
  }
  void Write(const std::string& name, const std::string& text) {
    WriteFile(sources.File(name), text);
  }
  TFileList Files() const {
    TFileList files;
    for (const char* name : {"Base.pas", "Shapes.pas", "Tools.pas", "Extra.pas"})
      if (fs::exists(sources.File(name))) files.push_back(TSourceFile{name, {}, true});
    return files;
  }
  // A run into the folder, with the sets of `last` when given; its sets.
  RunResult Run(TempFolder& folder, const LastPageSets* last, int threads) {
    settings.ResultPath = folder.Path();
    DiskSourceReader reader;
    DiskPageSink sink(folder.Path());
    RunObserver observer;
    RunResult run = RunGeneration(settings, Files(), reader, sink, observer, threads, last);
    EXPECT_EQ(run.outcome, RunResult::Outcome::kDone) << run.Failure;
    counts = sink.Counts();
    return run;
  }
  static LastPageSets SetsOf(const RunResult& run) {
    LastPageSets sets;
    for (const TPageSet& set : run.PageSets) sets[set.Key] = set.Pages;
    return sets;
  }
  static std::map<std::string, std::string> Site(const TempFolder& folder) {
    std::map<std::string, std::string> site;
    for (const auto& entry : fs::directory_iterator(folder.Root()))
      site[entry.path().filename().string()] = ReadFile(entry.path());
    return site;
  }

  TempFolder sources;
  Settings settings;
  DiskPageSink::PageCounts counts;
};

TEST_F(KeptPageSetsTest, EachKindOfChangeGivesTheSiteOfAFullRun) {
  struct Case {
    const char* change;
    std::function<void(KeptPageSetsTest&)> make;  // none: a class picture appears
    int kept;                                     // of the three units' sets
  } cases[] = {
      {"nothing", [](KeptPageSetsTest&) {}, 3},
      // Only its own unit's pages show the text of a routine.
      {"the comment of a routine",
       [](KeptPageSetsTest& t) {
         t.Write("Tools.pas", Replaced(kTools, "Uses them.", "Uses them well."));
       },
       2},
      // A name is a link on every page: the names change every set's key.
      {"a declaration added",
       [](KeptPageSetsTest& t) {
         t.Write("Tools.pas", Replaced(kTools, "implementation",
                                       "const\n  Spare = 1;\n  {* A spare.}\nimplementation"));
       },
       0},
      {"a declaration removed",
       [](KeptPageSetsTest& t) {
         t.Write("Shapes.pas",
                 Replaced(kShapes, "const\n  Sides = 4;\n  {* How many sides.}\n", ""));
       },
       0},
      // TShape shows what it inherits from TBase, with its text.
      {"the comment of a member that a class of another unit inherits",
       [](KeptPageSetsTest& t) {
         t.Write("Base.pas", Replaced(kBase, "Moves it.", "Moves it far."));
       },
       0},
      {"a unit added",
       [](KeptPageSetsTest& t) {
         t.Write("Extra.pas",
                 "unit Extra;\n{* Extra.}\ninterface\nprocedure More;\n{* More.}\n"
                 "implementation\nend.\n");
       },
       0},
      {"a unit removed", [](KeptPageSetsTest& t) { fs::remove(t.sources.File("Tools.pas")); }, 0},
      {"a setting of the pages", [](KeptPageSetsTest& t) { t.settings.Title = "Other Help"; }, 0},
      {"a class picture in the result folder", nullptr, 0},
  };
  for (int threads : {1, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.change) + ", " + std::to_string(threads) + " threads");
      SetUp();
      settings.Title = "Orvik Help";
      fs::remove(sources.File("Extra.pas"));
      TempFolder kept;
      LastPageSets last = SetsOf(Run(kept, nullptr, threads));
      ASSERT_EQ(last.size(), 3u);
      TempFolder full;
      if (c.make) {
        c.make(*this);
      } else {
        WriteFile(kept.File("tshape.gif"), "GIF89a");
        WriteFile(full.File("tshape.gif"), "GIF89a");
      }
      RunResult again = Run(kept, &last, threads);
      EXPECT_EQ(again.KeptSets, c.kept);
      Run(full, nullptr, threads);
      std::map<std::string, std::string> expected = Site(full);
      std::map<std::string, std::string> site = Site(kept);
      std::set<std::string> listed{"index.htm", "tshape.gif"};
      for (const TPageSet& set : again.PageSets) listed.insert(set.Pages.begin(), set.Pages.end());
      for (const auto& [name, bytes] : expected) {
        if (name.starts_with(".")) continue;  // the lock file
        EXPECT_EQ(listed.count(name), 1u) << name << " is on no list";
        auto found = site.find(name);
        ASSERT_NE(found, site.end()) << name;
        EXPECT_EQ(found->second, bytes) << name;
      }
    }
  }
}

}  // namespace kept_page_sets_test
}  // namespace scrivane
