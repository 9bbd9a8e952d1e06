// Test helpers: a source unit made from a literal Pascal snippet, and a
// compact dump of text lists for comparisons.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pascal/source_unit.h"
#include "support/text_list.h"

namespace scrivane {

inline std::unique_ptr<TSourceUnit> UnitFromText(std::string_view text) {
  auto unit = std::make_unique<TSourceUnit>();
  unit->Lines.AssignText(text, false);
  return unit;
}

// The items joined with "|" between them, so that empty lines stay visible.
inline std::string Joined(const TTextList& list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i) {
    if (i > 0) out += '|';
    out += list.ItemText(i);
  }
  return out;
}

}  // namespace scrivane
