// Member items of a class or record: events, fields, methods, properties,
// each group in source order, private members left out, property texts
// shortened.
#pragma once

#include "model/conditions.h"
#include "model/doc_item.h"
#include "pascal/source_unit.h"

namespace scrivane {

// The members with a description (by the comment rule, with the special
// character of the documentation comments) become children of the item;
// their topic anchors go to `anchors` (when given). Each is placed in the
// sources (model/source_place.h), with its condition when `conditions` are
// given.
void ExtractMembers(TDocItem* item, const TTypeDecl& decl, TSourceUnit& unit, char special,
                    TTopicAnchors* anchors, const TConditions* conditions = nullptr);

// The access value and shortened text of a property declaration text.
struct PropertyText {
  unsigned char access = 2;
  std::string text;
};
PropertyText ShortenPropertyText(const std::string& decl_text);

}  // namespace scrivane
