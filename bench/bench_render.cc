// Rendering cost on a synthetic library of N units: every unit-level
// description and declaration as on the unit pages, and every member
// section and member list of every class as in the class page sets. Each
// unit has classes whose ancestors lie in the unit before (chains of at most
// eight classes), members, constants and descriptions that name classes,
// members and units of the library, so that nearly every word goes through
// the name lookups. The complexity fit shows how the cost grows with N.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/doc_item.h"
#include "model/run_state.h"
#include "render/context.h"
#include "render/description.h"
#include "render/highlight.h"
#include "render/member_sections.h"

namespace scrivane {
namespace {

constexpr int kClassesPerUnit = 3;
constexpr int kConstsPerUnit = 6;
constexpr int kChainLength = 8;

std::unique_ptr<TTextList> Description(std::initializer_list<std::string> lines) {
  auto list = std::make_unique<TTextList>();
  for (const std::string& line : lines) list->Append(line);
  return list;
}

std::string ClassName(int unit, int k) {
  return "TItem" + std::to_string(unit) + "x" + std::to_string(k);
}

void BuildLibrary(int units) {
  ResetRun();
  for (int u = 0; u < units; ++u) {
    std::string unit_name = "Unit" + std::to_string(u);
    std::string other_unit = "Unit" + std::to_string(u / 2);
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, unit_name,
                                Description({"The unit " + unit_name + " uses " + other_unit +
                                             ".pas and " + ClassName(u / 3, 0) + "."}),
                                "unit " + unit_name, &owned);
    Run().UnitItems.push_back(std::move(owned));
    for (int k = 0; k < kClassesPerUnit; ++k) {
      std::string name = ClassName(u, k);
      bool derived = u % kChainLength != 0;
      std::string ancestor = derived ? ClassName(u - 1, k) : "TObject";
      TDocItem* cls = NewDocItem(
          unit, ItemKind::kClass, name,
          Description({"A class " + name + " derived from " + ancestor + ".",
                       "See " + ancestor + ".Clear and Const" + std::to_string(u) + "x1 too."}),
          name + " = class(" + ancestor + ")");
      cls->Ancestor = ancestor;
      NewDocItem(cls, ItemKind::kProperty, "OnChange",
                 Description({"Fires when " + name + " changes."}),
                 "property OnChange: TNotifyEvent;");
      NewDocItem(cls, ItemKind::kVar, "FCount", Description({"Counter of Items."}),
                 "FCount: Integer;");
      NewDocItem(cls, ItemKind::kRoutine, "Clear", nullptr, "procedure Clear; override;");
      NewDocItem(cls, ItemKind::kRoutine, "Add" + std::to_string(k),
                 Description({"Adds an item to Items; see Clear and Count.",
                              "!Result := " + other_unit + ".Const" + std::to_string(u / 2) +
                                  "x0 + Count; // count"}),
                 "function Add" + std::to_string(k) + "(Item: " + ancestor + "): Integer;");
      TDocItem* items = NewDocItem(cls, ItemKind::kProperty, "Items", Description({"The items."}),
                                   "property Items[Index: Integer]: " + name + "; default;");
      items->PropAccess = 1;
      NewDocItem(cls, ItemKind::kProperty, "Count", nullptr, "property Count: Integer;");
    }
    for (int j = 0; j < kConstsPerUnit; ++j) {
      std::string name = "Const" + std::to_string(u) + "x" + std::to_string(j);
      NewDocItem(unit, ItemKind::kConst, name,
                 Description({"Limit used by " + ClassName(u, j % kClassesPerUnit) + ".Add0 and " +
                              other_unit + ".pas, next to Const" + std::to_string(u) + "x" +
                              std::to_string((j + 1) % kConstsPerUnit) + "."}),
                 name + " = " + other_unit + ".Const" + std::to_string(u / 2) + "x0 + 1;");
    }
  }
  ++Run().ItemsVersion;
}

// Renders what the pages of every unit and class show of the model.
size_t RenderLibrary() {
  RenderContext ctx = NewRenderContext();
  TTextList out;
  size_t lines = 0;
  for (const auto& unit_ptr : Run().UnitItems) {
    TDocItem* unit = unit_ptr.get();
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &unit->Macros;
    ctx.WritingUnitPage = true;
    for (const auto& child : unit->Children) {
      if (child->Kind == ItemKind::kClass) {
        ctx.CurrentClass = child.get();
      } else {
        ctx.CurrentDecl = child.get();
      }
      WriteDeclaration(ctx, out, child->DeclText, child.get(), std::string());
      if (child->Description) FormatDescription(ctx, out, *child->Description);
      ctx.CurrentClass = nullptr;
      ctx.CurrentDecl = nullptr;
    }
    ctx.WritingUnitPage = false;
    for (const auto& child : unit->Children) {
      if (child->Kind != ItemKind::kClass) continue;
      TDocItem* cls = child.get();
      ctx.CurrentClass = cls;
      for (auto [kind, events] : {std::pair<ItemKind, bool>{ItemKind::kProperty, false},
                                  {ItemKind::kRoutine, false},
                                  {ItemKind::kProperty, true},
                                  {ItemKind::kVar, false}}) {
        WriteMemberList(out, cls, kind, events);
        WriteMemberSection(ctx, out, cls, kind, events);
      }
      ctx.CurrentClass = nullptr;
    }
    ctx.CurrentUnit = nullptr;
    lines += static_cast<size_t>(out.Count());
    out.RemoveAll();
  }
  return lines;
}

void BM_RenderLibrary(benchmark::State& state) {
  BuildLibrary(static_cast<int>(state.range(0)));
  size_t lines = 0;
  for (auto _ : state) {
    lines = RenderLibrary();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetComplexityN(state.range(0));
  ResetRun();
}
BENCHMARK(BM_RenderLibrary)
    ->RangeMultiplier(4)
    ->Range(64, 4096)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace scrivane

BENCHMARK_MAIN();
