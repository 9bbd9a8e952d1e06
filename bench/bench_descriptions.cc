// The description files of the Lazarus components that come with them: the
// time to read every file of a component (and its examples), and how many of
// the elements with text match a declaration of their unit, and how many
// declarations of the component (its units' declarations and their members
// that are not private) they describe. The counts come from parsing the
// units once, outside the timing; elements of a module whose unit is not in
// the component count apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/description_files.h"
#include "pascal/conditionals.h"
#include "pascal/includes.h"
#include "pascal/source_unit.h"
#include "pascal/unit_parser.h"
#include "support/text.h"

namespace {

using namespace scrivane;

constexpr const char* kComponents = "/usr/lib/lazarus/2.2.6/components/";

struct Component {
  std::string folder;
  std::vector<std::string> xml;    // the description files
  std::vector<std::string> units;  // .pas and .pp files
};

Component Scan(const std::string& name) {
  Component c;
  c.folder = kComponents + name + "/";
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(c.folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string path = it->path().string();
    std::string ext = LowerText(it->path().extension().string());
    if (ext == ".pas" || ext == ".pp") c.units.push_back(path);
    if (ext != ".xml") continue;
    std::ifstream in(path, std::ios::binary);
    std::string head(kDescriptionHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (StartsDescriptionFile(head)) c.xml.push_back(path);
  }
  std::sort(c.xml.begin(), c.xml.end());
  std::sort(c.units.begin(), c.units.end());
  return c;
}

// The unknown elements, which the label shows.
std::string JoinedUnknown(const DescriptionFiles& files) {
  std::string out;
  for (const std::string& tag : files.UnknownTags) out += (out.empty() ? "" : " ") + tag;
  return out;
}

void BM_ReadDescriptionFiles(benchmark::State& state, const std::string& name) {
  const Component c = Scan(name);
  if (c.xml.empty()) {
    state.SkipWithError("no description files (package lazarus-src-2.2)");
    return;
  }
  DiskSourceReader reader;
  for (auto _ : state) {
    DescriptionFiles files = ReadDescriptionFiles(c.xml, reader, c.folder);
    benchmark::DoNotOptimize(files.Modules.size());
  }
  DescriptionFiles files = ReadDescriptionFiles(c.xml, reader, c.folder);
  int64_t bytes = 0;
  for (const std::string& path : c.xml)
    bytes += static_cast<int64_t>(std::filesystem::file_size(path));
  // SCRIVANE_BENCH_NAMES=1 lists the elements that match nothing, and the
  // warnings.
  const char* env = std::getenv("SCRIVANE_BENCH_NAMES");
  const bool show_names = env != nullptr && env[0] == '1';
  if (show_names)
    for (const std::string& w : files.Warnings) std::fprintf(stderr, "%s\n", w.c_str());
  int elements = 0, with_text = 0, unmatched = 0, without_unit = 0, modules_without_unit = 0;
  for (auto& [key, module] : files.Modules) {
    int text = 0;
    for (auto& [k, element] : module.Elements) {
      ++elements;
      if (!element.Doc.empty()) ++text;
    }
    with_text += text;
    auto unit_file = std::find_if(c.units.begin(), c.units.end(), [&](const std::string& path) {
      std::string stem = LowerText(std::filesystem::path(path).stem().string());
      return stem == key;
    });
    if (unit_file == c.units.end()) {
      without_unit += text;
      ++modules_without_unit;
      continue;
    }
    TSourceUnit unit;
    LoadUnitFile(unit, reader, *unit_file);
    ExpandIncludes(unit, reader, c.folder);
    ReadSplitConditionals(unit);
    ParseUnit(unit);
    std::vector<std::string> names = UnmatchedElements(module, unit);
    unmatched += static_cast<int>(names.size());
    if (show_names)
      for (const std::string& n : names)
        std::fprintf(stderr, "%s: %s\n", module.Name.c_str(), n.c_str());
  }
  // How many declarations of the component's units (members that are not
  // private included) the files describe.
  int declarations = 0, described = 0;
  auto count = [&](const std::string& unit, const std::string& name, DeclKind kind) {
    ++declarations;
    Subelements subelements = kind == DeclKind::kRoutine ? Subelements::kParameters
                              : kind == DeclKind::kType  ? Subelements::kValues
                                                         : Subelements::kNone;
    if (!DescribeDeclaration(files, unit, name, subelements).empty()) ++described;
  };
  for (const std::string& path : c.units) {
    TSourceUnit unit;
    LoadUnitFile(unit, reader, path);
    ExpandIncludes(unit, reader, c.folder);
    ReadSplitConditionals(unit);
    ParseUnit(unit);
    if (unit.Name.empty()) continue;
    for (const TDeclaration& d : unit.Declarations) {
      if (d.IsSimple()) {
        count(unit.Name, d.simple->Name, d.simple->Kind);
        continue;
      }
      count(unit.Name, d.type->Name, DeclKind::kType);
      for (const auto& m : d.type->Members)
        if (m->Visibility != MemberVisibility::kPrivate)
          count(unit.Name, d.type->Name + "." + m->Name, m->Kind);
    }
  }
  state.counters["declarations"] = declarations;
  state.counters["described"] = described;
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["files"] = static_cast<double>(c.xml.size());
  state.counters["modules"] = static_cast<double>(files.Modules.size());
  state.counters["elements"] = elements;
  state.counters["with_text"] = with_text;
  state.counters["matched"] = with_text - unmatched - without_unit;
  state.counters["unmatched"] = unmatched;
  state.counters["no_unit"] = without_unit;
  state.counters["no_unit_modules"] = modules_without_unit;
  state.counters["unknown_tags"] = static_cast<double>(files.UnknownTags.size());
  state.counters["warnings"] = static_cast<double>(files.Warnings.size());
  state.SetLabel(JoinedUnknown(files));
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* name :
       {"lazcontrols", "ideintf", "synedit", "buildintf", "codetools", "tachart", "rtticontrols"})
    benchmark::RegisterBenchmark((std::string("BM_ReadDescriptionFiles/") + name).c_str(),
                                 BM_ReadDescriptionFiles, std::string(name))
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
