// The Pascal reader over every .pas unit of the Free Pascal source tree:
// reading the files alone, loading them as lines, and loading and parsing
// them, so that the cost of the reader shows beside the cost of the files.
// Reports files, bytes and bytes per second for one pass over the tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pascal/source_unit.h"
#include "pascal/unit_parser.h"
#include "support/platform.h"

namespace {

using namespace scrivane;

struct Tree {
  std::vector<std::string> files;
  int64_t bytes = 0;
};

const Tree& CorpusTree() {
  static const Tree tree = [] {
    Tree t;
    std::error_code ec;
    const char* root = "/usr/share/fpcsrc";
    if (!std::filesystem::is_directory(root, ec)) return t;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".pas") continue;
      t.files.push_back(it->path().string());
      t.bytes += static_cast<int64_t>(it->file_size(ec));
    }
    std::sort(t.files.begin(), t.files.end());
    return t;
  }();
  return tree;
}

template <typename Pass>
void RunOverTree(benchmark::State& state, Pass pass) {
  const Tree& tree = CorpusTree();
  if (tree.files.empty()) {
    state.SkipWithError("no .pas files under /usr/share/fpcsrc (package fpc-source)");
    return;
  }
  for (auto _ : state) {
    for (const std::string& file : tree.files) pass(file);
  }
  state.SetBytesProcessed(state.iterations() * tree.bytes);
  state.counters["files"] = static_cast<double>(tree.files.size());
  state.counters["bytes"] = static_cast<double>(tree.bytes);
}

void BM_ReadFiles(benchmark::State& state) {
  RunOverTree(state, [](const std::string& file) {
    std::string content;
    platform::ReadWholeFile(file, content);
    benchmark::DoNotOptimize(content.data());
  });
}

void BM_LoadUnits(benchmark::State& state) {
  RunOverTree(state, [](const std::string& file) {
    TSourceUnit unit;
    LoadUnitFile(unit, DiskSourceReader(), file);
    benchmark::DoNotOptimize(unit.Lines.Count());
  });
}

void BM_LoadAndParseUnits(benchmark::State& state) {
  RunOverTree(state, [](const std::string& file) {
    TSourceUnit unit;
    LoadUnitFile(unit, DiskSourceReader(), file);
    ParseUnit(unit);
    benchmark::DoNotOptimize(unit.DeclarationCount());
  });
}

BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndParseUnits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
