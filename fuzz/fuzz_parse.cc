// Loads arbitrary bytes as a unit's lines (decoded as unit files are, with
// the conditional groups read) and parses them, then reads every token of
// the text. Besides the sanitizers' checks it asserts what must
// hold for any input: cleaned lines never grow, and tokens move forward.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pascal/conditionals.h"
#include "pascal/source_text.h"
#include "pascal/source_unit.h"
#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"

using namespace scrivane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string decoded(reinterpret_cast<const char*>(data), size);
  DecodeSourceText(decoded);
  std::string_view bytes = decoded;
  TSourceUnit unit;
  unit.FileName = "fuzz.pas";
  unit.Lines.AssignText(bytes, false);
  ReadSplitConditionals(unit);
  ParseUnit(unit);

  TSourceUnit fresh;
  fresh.Lines.AssignText(bytes, false);
  TSourcePos pos{0, 0};
  TSourcePos last{-1, -1};
  for (std::string t = NextToken(fresh, pos); !t.empty(); t = NextToken(fresh, pos)) {
    if (ComparePos(last, fresh.LastTokenPos) >= 0 || ComparePos(fresh.LastTokenPos, pos) >= 0)
      __builtin_trap();
    last = fresh.LastTokenPos;
  }
  for (int i = 0; i < fresh.Lines.Count(); ++i)
    if (CleanLine(fresh, i).size() > fresh.Lines.ItemText(i).size()) __builtin_trap();
  return 0;
}
