/*
 * Turns a declaration's token range into what the pages show as its place. PlaceDeclaration finds
 * the name in the unit's merged text, maps that line back to the file it was read from, and stores
 * file, line and condition on the item; ShownFile later reads the stored file, comparing it with
 * the unit item's own.
 */
#include "model/source_place.h"

#include "pascal/tokenizer.h"
#include "support/files.h"
#include "support/text.h"

namespace scrivane {

namespace {

// A declaration's name lies a few tokens after its start (a keyword, an
// attribute's end, "generic"); the search ends well after.
constexpr int kMaxTokensToName = 64;

const TDocItem* UnitOf(const TDocItem* item) {
  while (item->Parent != nullptr) item = item->Parent;
  return item;
}

}  // namespace

TSourcePos NamePosition(TSourceUnit& unit, const TSourcePos& start, const TSourcePos& end,
                        const std::string& name, bool unit_name) {
  std::string part = name;
  // With "A.B.C" a unit searches for "A", any other declaration for "C"; a name without a dot is
  // searched whole.
  if (size_t dot = unit_name ? name.find('.') : name.rfind('.'); dot != std::string::npos)
    part = unit_name ? name.substr(0, dot) : name.substr(dot + 1);
  // An end that is negative or not after the start sets no bound, so only the token cap stops the
  // search.
  const bool bounded = end.Line >= 0 && ComparePos(start, end) < 0;
  TSourcePos pos = start;
  TSourcePos first{0, -1};
  for (int n = 0; n < kMaxTokensToName; ++n) {
    std::string token = NextToken(unit, pos);
    if (token.empty()) break;
    const TSourcePos at = unit.LastTokenPos;
    if (bounded && ComparePos(at, end) >= 0) break;
    if (first.Line < 0) first = at;
    if (SameTextAscii(token, part)) return at;
  }
  return first.Line < 0 ? start : first;
}

SourcePlaces PlacesOf(const TSourceUnit& unit) {
  SourcePlaces places;
  if (unit.OriginFiles.empty())
    places.files.push_back(std::make_shared<const std::string>(unit.FileName));
  for (const std::string& file : unit.OriginFiles)
    places.files.push_back(std::make_shared<const std::string>(file));
  return places;
}

void PlaceDeclaration(TDocItem* item, TSourceUnit& unit, const SourcePlaces& places,
                      const TConditions* conditions, const TSourcePos& start,
                      const TSourcePos& end) {
  const bool is_unit = item->Kind == ItemKind::kUnit;
  TSourcePos pos = NamePosition(unit, start, end, item->Name, is_unit);
  if (pos.Line < 0) return;
  size_t file = 0;
  int line = pos.Line;
  if (static_cast<size_t>(pos.Line) < unit.LineOrigins.size()) {
    const TLineOrigin& origin = unit.LineOrigins[static_cast<size_t>(pos.Line)];
    file = static_cast<size_t>(origin.File);
    line = origin.Line;
  }
  if (file < places.files.size()) item->File = places.files[file];
  item->Line = line + 1;
  // The condition is looked up by the position in the merged text, not by the mapped line.
  if (conditions != nullptr) item->Condition = ConditionOf(*conditions, pos, end);
}

std::string ShownFile(const TDocItem* item) {
  const TDocItem* unit = UnitOf(item);
  // The names are compared by text, so equal names held by different pointers still match.
  if (!item->File || !unit->File || *item->File == *unit->File) return UnitFileName(unit);
  std::string name = FileNamePart(*item->File);
#ifdef _WIN32
  name = name.substr(name.find_last_of('/') + 1);  // "/" separates there too
#endif
  return name;
}

}  // namespace scrivane
