// What writing the files of a site costs with each kind of write, on the
// pages of a real generation run (a synthetic library of 300 units, about
// 2,700 files): "InPlace" opens, truncates and writes each file, as the
// program did before; "Replacing" writes a temporary file beside it and
// renames it over the old one (platform::ReplaceWholeFile), as every page is
// written now; "Durable" also flushes each file to the disk before the
// rename, as only Scrivane.ini is written. Each runs into an empty folder
// (the first run of a library) and over the files already there (a run that
// rewrites every page). Times are wall-clock times (the disk's waits
// count); the counters give the time per file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "corpus_generator.h"
#include "generator/run.h"
#include "output/page_sink.h"
#include "support/platform.h"
#include "support/run_observer.h"
#include "support/settings.h"
#include "support/source_reader.h"
#include "support/task_group.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;

struct Site {
  std::vector<std::pair<std::string, std::string>> Files;  // name, bytes
  size_t Bytes = 0;
};

// The files one generation run writes for the library, read back once.
const Site& SiteOfLibrary() {
  static const Site site = [] {
    std::string source = bench::MakeTempFolder("scrivane-bench-writes-src");
    std::string result = bench::MakeTempFolder("scrivane-bench-writes-site");
    bench::CorpusShape shape;
    shape.Units = 300;
    std::vector<std::string> files = bench::WriteSyntheticLibrary(source, shape);
    Settings settings;
    settings.SourcePath = source;
    settings.ResultPath = result;
    settings.UseWebdings = false;  // the images too
    TFileList list;
    for (const std::string& name : files) list.push_back(TSourceFile{name, {}, true});
    DiskSourceReader reader;
    DiskPageSink sink(result);
    RunObserver observer;
    RunGeneration(settings, list, reader, sink, observer, ConfiguredThreads());
    Site s;
    for (const auto& entry : fs::directory_iterator(result)) {
      std::string bytes;
      platform::ReadWholeFile(entry.path().string(), bytes);
      s.Bytes += bytes.size();
      s.Files.emplace_back(entry.path().filename().string(), std::move(bytes));
    }
    bench::RemoveFolder(source);
    bench::RemoveFolder(result);
    return s;
  }();
  return site;
}

enum Mode { kInPlace, kReplacing, kDurable };

bool Write(Mode mode, const std::string& path, const std::string& bytes) {
  if (mode == kInPlace) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
  }
  std::string reason;
  return platform::ReplaceWholeFile(path, bytes, mode == kDurable, reason);
}

void WriteSite(benchmark::State& state, Mode mode) {
  const bool over_old_files = state.range(0) != 0;
  const Site& site = SiteOfLibrary();
  std::string folder = bench::MakeTempFolder("scrivane-bench-writes");
  if (over_old_files)
    for (const auto& [name, bytes] : site.Files) Write(kInPlace, folder + name, bytes);
  for (auto _ : state) {
    if (!over_old_files) {
      state.PauseTiming();
      bench::RemoveFolder(folder);
      fs::create_directories(folder);
      state.ResumeTiming();
    }
    for (const auto& [name, bytes] : site.Files) {
      if (!Write(mode, folder + name, bytes)) {
        state.SkipWithError("a write failed");
        break;
      }
    }
  }
  bench::RemoveFolder(folder);
  const double files = static_cast<double>(site.Files.size());
  state.counters["files"] = files;
  state.counters["MB"] = static_cast<double>(site.Bytes) / 1e6;
  state.counters["per_file"] =
      benchmark::Counter(files * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Into an empty folder (over_old:0) and over the files already there.
void Shape(benchmark::internal::Benchmark* b) {
  b->ArgName("over_old")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(WriteSite, InPlace, kInPlace)->Apply(Shape);
BENCHMARK_CAPTURE(WriteSite, Replacing, kReplacing)->Apply(Shape);
BENCHMARK_CAPTURE(WriteSite, Durable, kDurable)->Apply(Shape);

}  // namespace
}  // namespace scrivane

BENCHMARK_MAIN();
