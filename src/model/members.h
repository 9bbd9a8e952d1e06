// Member items of a class or record: events, fields, methods, properties,
// each group in source order, private members left out, property texts
// shortened.
#pragma once

#include "model/describe.h"
#include "model/doc_item.h"
#include "pascal/source_unit.h"

namespace scrivane {

// The members that the describer documents become children of the item;
// private members never do.
void ExtractMembers(TDocItem* item, const TTypeDecl& decl, UnitDescriber& describer);

// The access value and shortened text of a property declaration text.
struct PropertyText {
  unsigned char access = 2;
  std::string text;
};
PropertyText ShortenPropertyText(const std::string& decl_text);

}  // namespace scrivane
