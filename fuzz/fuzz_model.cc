// Fuzz target for the model assembly: the input, split at NUL bytes into up
// to four unit texts, goes through the same steps as the generation run
// before its first page (the items of each unit joining a library, which
// is then frozen: lookups, unit order, class tree, page names, parsed
// texts, glossary), so that no source text can crash or hang them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/assembly.h"
#include "model/library.h"
#include "model/lookup.h"
#include "pascal/source_unit.h"
#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"
#include "support/settings.h"
#include "support/source_reader.h"

namespace {

using namespace scrivane;

void AddUnit(Library& library, TReadRecord& record, int index, const Settings& settings,
             std::string_view text) {
  TSourceUnit unit;
  unit.Lines.AssignText(text, false);
  // Name the file after the unit so that the file-name check passes.
  TSourceUnit probe;
  probe.Lines.AssignText(text, false);
  TSourcePos pos;
  NextToken(probe, pos);
  std::string name = ReadUnitName(probe, pos);
  TUnitRead read;
  ReadUnitItemsOf(unit, name + ".pas", settings, DiskSourceReader(), read);
  AddUnitRead(library, record, index, read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings settings;
  Library library;
  TReadRecord record;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int part = 0; part < 4 && !input.empty(); ++part) {
    size_t end = input.find('\0');
    AddUnit(library, record, -1, settings, input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  FreezeLibrary(library, settings);
  if (library.UnitsByDependency.size() != library.Units.size()) __builtin_trap();
  for (const auto& unit : library.Units) {
    if (FindUnitItem(library, unit->Name) == nullptr) __builtin_trap();
    for (const auto& child : unit->Children) {
      if (FindAnyUnitChild(library, child->Name) == nullptr) __builtin_trap();
      if (child->Kind == ItemKind::kClass && FindClassItem(library, child->Name) == nullptr)
        __builtin_trap();
    }
  }
  return 0;
}
