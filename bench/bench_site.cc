// Whole generation runs (reading, ordering, every page, the index with its
// glossary) over synthetic libraries of 100, 1,000 and 5,000 units. "Fresh"
// writes every page into an empty result folder; "Unchanged" runs again over
// pages already on disk, so each page is only compared. The counters give
// pages per second and the time per unit, which stays flat while the cost
// grows linearly; the complexity fit shows the growth over N. A third set
// gives every member a name of its own, to show what the long glossary
// groups of shared member names cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "corpus_generator.h"
#include "generator/run.h"
#include "output/page_sink.h"
#include "support/run_observer.h"
#include "support/settings.h"
#include "support/source_reader.h"
#include "support/task_group.h"

namespace scrivane {
namespace {

struct BenchLibrary {
  std::string Source;
  std::string Result;
  std::vector<std::string> Files;
};

// One library per size, written once for all benchmarks of the process and
// removed when it ends.
struct Libraries {
  std::map<std::pair<int, bool>, BenchLibrary> BySize;
  ~Libraries() {
    for (const auto& [key, lib] : BySize) {
      bench::RemoveFolder(lib.Source);
      bench::RemoveFolder(lib.Result);
    }
  }
};

const BenchLibrary& LibraryOf(int units, bool shared_member_names) {
  static Libraries libraries;
  auto key = std::make_pair(units, shared_member_names);
  auto found = libraries.BySize.find(key);
  if (found != libraries.BySize.end()) return found->second;
  BenchLibrary lib;
  lib.Source = bench::MakeTempFolder("scrivane-bench-src");
  lib.Result = bench::MakeTempFolder("scrivane-bench-out");
  bench::CorpusShape shape;
  shape.Units = units;
  shape.SharedMemberNames = shared_member_names;
  lib.Files = bench::WriteSyntheticLibrary(lib.Source, shape);
  return libraries.BySize.emplace(key, lib).first->second;
}

int CountPages(const std::string& folder) {
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".htm") ++pages;
  return pages;
}

// The settings and the file list of a run over the library, on the threads
// the program would use.
struct PreparedRun {
  Settings settings;
  TFileList files;
};

PreparedRun PrepareRun(const BenchLibrary& lib) {
  PreparedRun run;
  run.settings.SourcePath = lib.Source;
  run.settings.ResultPath = lib.Result;
  for (const std::string& name : lib.Files) run.files.push_back(TSourceFile{name, {}, true});
  run.settings.GenerationDate.Year = 2024;
  run.settings.GenerationDate.Month = 6;
  run.settings.GenerationDate.Day = 1;
  return run;
}

void GenerationRun(benchmark::State& state, bool fresh, bool shared_member_names = true) {
  const int units = static_cast<int>(state.range(0));
  const BenchLibrary& lib = LibraryOf(units, shared_member_names);
  const PreparedRun run = PrepareRun(lib);
  DiskSourceReader reader;
  RunObserver observer;
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (fresh) bench::RemoveFilesEndingWith(lib.Result, ".htm");
    DiskPageSink sink(lib.Result);
    state.ResumeTiming();
    RunResult result =
        RunGeneration(run.settings, run.files, reader, sink, observer, ConfiguredThreads());
    state.PauseTiming();
    pages = CountPages(lib.Result);
    state.ResumeTiming();
    if (result.outcome != RunResult::Outcome::kDone) {
      state.SkipWithError(("the run did not end as done: " + result.Failure).c_str());
      break;
    }
  }
  state.SetComplexityN(units);
  state.counters["pages"] = pages;
  state.counters["pages_per_s"] =
      benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["s_per_unit"] =
      benchmark::Counter(static_cast<double>(units) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GenerateFresh(benchmark::State& state) {
  GenerationRun(state, true);
}
void BM_GenerateUnchanged(benchmark::State& state) {
  GenerationRun(state, false);
}
// Every member name unique to its class: tells the cost of long glossary
// groups (one name in thousands of classes) from the rest of the run.
void BM_GenerateFreshUniqueMembers(benchmark::State& state) {
  GenerationRun(state, true, false);
}

BENCHMARK(BM_GenerateFresh)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_GenerateFreshUniqueMembers)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_GenerateUnchanged)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace scrivane

BENCHMARK_MAIN();
