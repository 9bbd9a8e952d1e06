// Member items of a class or record: events, fields, methods, properties,
// each group in source order, private members left out, property texts
// shortened.
#pragma once

#include "model/doc_item.h"
#include "pascal/source_unit.h"

namespace scrivane {

// The topic anchors of the member items go to `anchors` (none: the run's).
void ExtractMembers(TDocItem* item, const TTypeDecl& decl, TSourceUnit& unit,
                    TTopicAnchors* anchors = nullptr);

// The access value and shortened text of a property declaration text.
struct PropertyText {
  unsigned char access = 2;
  std::string text;
};
PropertyText ShortenPropertyText(const std::string& decl_text);

}  // namespace scrivane
