// Start-up over a library that needs no work: the scan of N units, the
// change detection against the N File keys of the last run, and the
// rewrite of [Colors] and [Settings]. "OneDeleted" times the comparison by
// search that a changed file count forces (every entry against every saved
// File key), which must stay linear too. The counter gives the time per
// unit; the complexity fit shows the growth over N.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "corpus_generator.h"
#include "shell/config.h"
#include "shell/program_state.h"
#include "shell/source_scan.h"
#include "shell/startup.h"
#include "support/config_file.h"
#include "support/platform.h"
#include "ui/window.h"

namespace scrivane {
namespace {

// A library with the File keys of a completed run in its Scrivane.ini.
struct RecordedLibrary {
  std::string Source;
};

void SetCommandLine(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  platform::SetArguments(static_cast<int>(argv.size()), argv.data());
}

// Written once per size for all benchmarks of the process, removed at its end.
struct RecordedLibraries {
  std::map<int, RecordedLibrary> BySize;
  ~RecordedLibraries() {
    for (const auto& [units, lib] : BySize) bench::RemoveFolder(lib.Source);
  }
};

const RecordedLibrary& LibraryOf(int units) {
  static RecordedLibraries libraries;
  auto found = libraries.BySize.find(units);
  if (found != libraries.BySize.end()) return found->second;
  RecordedLibrary lib;
  lib.Source = bench::MakeTempFolder("scrivane-bench-startup");
  bench::CorpusShape shape;
  shape.Units = units;
  bench::WriteSyntheticLibrary(lib.Source, shape);
  // Record the library as a completed run would.
  ResetProgram();
  ProgramState& p = Program();
  p.ProgramFile = platform::ProgramFilePath();
  p.ConfigPath = p.settings.SourcePath = p.settings.ResultPath = lib.Source;
  BuildFileList();
  // No reads: every file is recorded with the time it has.
  SaveSourceSection(TReadRecord());
  ResetProgram();
  return libraries.BySize.emplace(units, lib).first->second;
}

void BM_StartUpUnchanged(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const RecordedLibrary& lib = LibraryOf(units);
  SetCommandLine({platform::ProgramFilePath(), lib.Source});
  for (auto _ : state) {
    ResetProgram();
    StartUpResult r = StartUp(CreateApplication("Tramel Help generator"));
    if (r.ProgressWindow != nullptr || static_cast<int>(Program().FileList.size()) != units) {
      state.SkipWithError("the recorded library was taken as changed");
      break;
    }
  }
  state.SetComplexityN(units);
  state.counters["per_unit"] = benchmark::Counter(
      units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DetectChangesOneDeleted(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const RecordedLibrary& lib = LibraryOf(units);
  ResetProgram();
  Program().settings.SourcePath = lib.Source;
  BuildFileList();
  TFileList scanned = Program().FileList;
  scanned.erase(scanned.begin() + units / 2);
  TConfigFile file(lib.Source + "Scrivane.ini");
  file.Section = "Source";
  for (auto _ : state) {
    Program().FileList = scanned;
    benchmark::DoNotOptimize(DetectChanges(file));
  }
  state.SetComplexityN(units);
  state.counters["per_unit"] = benchmark::Counter(
      units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ResetProgram();
}

BENCHMARK(BM_StartUpUnchanged)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_DetectChangesOneDeleted)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace scrivane

BENCHMARK_MAIN();
