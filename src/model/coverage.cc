/*
 * Counts the listed and described items of a library in one walk over units, their children and
 * the members of classes. LibraryCoverage hands each item to Count, which asks IsDescribed and
 * records the undescribed ones in walking order; CoverageBelow compares the totals with a
 * threshold.
 */
#include "model/coverage.h"

#include <cstdint>

namespace scrivane {

namespace {

void Count(const TDocItem& item, const std::string& name, TCoverage& coverage) {
  ++coverage.Listed;
  if (IsDescribed(item)) {
    ++coverage.Described;
    return;
  }
  coverage.Undescribed.push_back(TUndescribed{item.File, item.Line, name});
}

}  // namespace

bool IsDescribed(const TDocItem& item) {
  // A description given parsed (plain comments, description files) says
  // something when it holds a block.
  if (item.DocParsed) return !item.Doc.empty();
  if (!item.Description) return false;
  for (const std::string& line : item.Description->items)
    for (char c : line)
      if (static_cast<unsigned char>(c) > 32) return true;
  return false;
}

TCoverage LibraryCoverage(const Library& library) {
  TCoverage coverage;
  for (const auto& unit : library.Units) {
    Count(*unit, unit->Name, coverage);
    for (const auto& child : unit->Children) {
      Count(*child, child->Name, coverage);
      if (child->Kind != ItemKind::kClass) continue;
      for (const auto& member : child->Children)
        Count(*member, child->Name + "." + member->Name, coverage);
    }
  }
  return coverage;
}

bool CoverageBelow(const TCoverage& coverage, int percent) {
  // Multiplying crosswise avoids rounding: 2 of 3 is below 67 percent, since 200 < 201. With
  // nothing listed both sides are 0, which is not below.
  return int64_t{coverage.Described} * 100 < int64_t{percent} * coverage.Listed;
}

}  // namespace scrivane
