// Rendering cost on a synthetic library of N units: every unit-level
// description and declaration as on the unit pages, and every member
// section and member list of every class as in the class page sets, from
// the frozen library (the descriptions are parsed when it is frozen, which
// is not timed). Each
// unit has classes whose ancestors lie in the unit before (chains of at most
// eight classes), members, constants and descriptions that name classes,
// members and units of the library, so that nearly every word goes through
// the name lookups. The complexity fit shows how the cost grows with N.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/class_walk.h"
#include "model/doc_item.h"
#include "model/library.h"
#include "output/classic/context.h"
#include "output/classic/description.h"
#include "output/classic/highlight.h"
#include "output/classic/member_sections.h"
#include "support/settings.h"

namespace scrivane {
namespace {

constexpr int kClassesPerUnit = 3;
constexpr int kConstsPerUnit = 6;
// With 8, units 0 to 7 form one chain for each class number, and unit 8 starts the next chain from
// TObject.
constexpr int kChainLength = 8;

// One string becomes one line of the list. The caller owns the new list and hands it on to the
// item it describes.
std::unique_ptr<TTextList> Description(std::initializer_list<std::string> lines) {
  auto list = std::make_unique<TTextList>();
  for (const std::string& line : lines) list->Append(line);
  return list;
}

// The x keeps the two numbers apart: (1, 12) gives TItem1x12 and (11, 2) gives TItem11x2, which
// would both read TItem112 without it.
std::string ClassName(int unit, int k) {
  return "TItem" + std::to_string(unit) + "x" + std::to_string(k);
}

// A child item of the library; its topic anchors go to the library's.
TDocItem* NewChild(Library& library, TDocItem* parent, ItemKind kind, const std::string& name,
                   std::unique_ptr<TTextList> description, const std::string& decl) {
  return NewDocItem(parent, kind, name, std::move(description), decl, nullptr,
                    &library.TopicAnchors);
}

void BuildLibrary(Library& library, const Settings& settings, int units) {
  library = Library();
  for (int u = 0; u < units; ++u) {
    std::string unit_name = "Unit" + std::to_string(u);
    std::string other_unit = "Unit" + std::to_string(u / 2);
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, unit_name,
                                Description({"The unit " + unit_name + " uses " + other_unit +
                                             ".pas and " + ClassName(u / 3, 0) + "."}),
                                "unit " + unit_name, &owned, &library.TopicAnchors);
    library.Units.push_back(std::move(owned));
    for (int k = 0; k < kClassesPerUnit; ++k) {
      std::string name = ClassName(u, k);
      bool derived = u % kChainLength != 0;
      std::string ancestor = derived ? ClassName(u - 1, k) : "TObject";
      TDocItem* cls = NewChild(
          library, unit, ItemKind::kClass, name,
          Description({"A class " + name + " derived from " + ancestor + ".",
                       "See " + ancestor + ".Clear and Const" + std::to_string(u) + "x1 too."}),
          name + " = class(" + ancestor + ")");
      cls->Ancestor = ancestor;
      NewChild(library, cls, ItemKind::kProperty, "OnChange",
               Description({"Fires when " + name + " changes."}),
               "property OnChange: TNotifyEvent;");
      NewChild(library, cls, ItemKind::kVar, "FCount", Description({"Counter of Items."}),
               "FCount: Integer;");
      NewChild(library, cls, ItemKind::kRoutine, "Clear", nullptr, "procedure Clear; override;");
      NewChild(library, cls, ItemKind::kRoutine, "Add" + std::to_string(k),
               Description({"Adds an item to Items; see Clear and Count.",
                            "!Result := " + other_unit + ".Const" + std::to_string(u / 2) +
                                "x0 + Count; // count"}),
               "function Add" + std::to_string(k) + "(Item: " + ancestor + "): Integer;");
      TDocItem* items =
          NewChild(library, cls, ItemKind::kProperty, "Items", Description({"The items."}),
                   "property Items[Index: Integer]: " + name + "; default;");
      items->PropAccess = 1;
      NewChild(library, cls, ItemKind::kProperty, "Count", nullptr, "property Count: Integer;");
    }
    for (int j = 0; j < kConstsPerUnit; ++j) {
      std::string name = "Const" + std::to_string(u) + "x" + std::to_string(j);
      NewChild(library, unit, ItemKind::kConst, name,
               Description({"Limit used by " + ClassName(u, j % kClassesPerUnit) + ".Add0 and " +
                            other_unit + ".pas, next to Const" + std::to_string(u) + "x" +
                            std::to_string((j + 1) % kConstsPerUnit) + "."}),
               name + " = " + other_unit + ".Const" + std::to_string(u / 2) + "x0 + 1;");
    }
  }
  FreezeLibrary(library, settings);
}

// Renders what the pages of every unit and class show of the library.
size_t RenderLibrary(const Settings& settings, const Library& library) {
  RenderContext ctx = NewRenderContext(settings, library);
  TTextList out;
  size_t lines = 0;
  for (const auto& unit_ptr : library.Units) {
    const TDocItem* unit = unit_ptr.get();
    TTextList macros;  // of the unit's page set
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &macros;
    ctx.WritingUnitPage = true;
    for (const auto& child : unit->Children) {
      if (child->Kind == ItemKind::kClass) {
        ctx.CurrentClass = child.get();
      } else {
        ctx.CurrentDecl = child.get();
      }
      WriteDeclaration(ctx, out, child->DeclText, child.get(), std::string());
      WriteMarkup(ctx, out, child->Doc);
      ctx.CurrentClass = nullptr;
      ctx.CurrentDecl = nullptr;
    }
    ctx.WritingUnitPage = false;
    for (const auto& child : unit->Children) {
      if (child->Kind != ItemKind::kClass) continue;
      const TDocItem* cls = child.get();
      ctx.CurrentClass = cls;
      for (const MemberCategory& category :
           {MemberCategory{ItemKind::kProperty, false}, MemberCategory{ItemKind::kRoutine, false},
            MemberCategory{ItemKind::kProperty, true}, MemberCategory{ItemKind::kVar, false}}) {
        WriteMemberList(out, cls, category);
        WriteMemberSection(ctx, out, cls, category);
      }
      ctx.CurrentClass = nullptr;
    }
    ctx.CurrentUnit = nullptr;
    ctx.CurrentMacros = nullptr;
    lines += static_cast<size_t>(out.Count());
    out.RemoveAll();
  }
  return lines;
}

void BM_RenderLibrary(benchmark::State& state) {
  Settings settings;
  Library library;
  BuildLibrary(library, settings, static_cast<int>(state.range(0)));
  size_t lines = 0;
  for (auto _ : state) {
    lines = RenderLibrary(settings, library);
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderLibrary)
    ->RangeMultiplier(4)
    ->Range(64, 4096)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace scrivane

BENCHMARK_MAIN();
