// Fuzz target for the model assembly: the input, split at NUL bytes into up
// to four unit texts, goes through the same steps as the generation run's
// reading phase (items of each unit, the unit order, the class tree, the
// lookups), so that no source text can crash or hang them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/assembly.h"
#include "model/lookup.h"
#include "model/run_state.h"
#include "pascal/source_unit.h"
#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"
#include "support/program_state.h"

namespace {

void BuildUnit(std::string_view text) {
  using namespace scrivane;
  TSourceUnit unit;
  unit.Lines.AssignText(text, false);
  // Name the file after the unit so that the file-name check passes.
  TSourceUnit probe;
  probe.Lines.AssignText(text, false);
  TSourcePos pos;
  NextToken(probe, pos);
  std::string name = ReadUnitName(probe, pos);
  BuildUnitItemsOf(unit, DiskSourceReader(), name + ".pas");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrivane;
  ResetRun();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int part = 0; part < 4 && !input.empty(); ++part) {
    size_t end = input.find('\0');
    BuildUnit(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  int chosen = 0;
  OrderUnits([&chosen](TDocItem*) { ++chosen; });
  if (chosen != static_cast<int>(Run().UnitItems.size())) __builtin_trap();
  BuildClassTree();
  for (const auto& unit : Run().UnitItems) {
    if (FindUnitItem(unit->Name) == nullptr) __builtin_trap();
    for (const auto& child : unit->Children) {
      if (FindAnyUnitChild(child->Name) == nullptr) __builtin_trap();
      if (child->Kind == ItemKind::kClass && FindClassItem(child->Name) == nullptr)
        __builtin_trap();
    }
  }
  ResetRun();
  return 0;
}
