// What the modern pages tell of an item besides its declaration and its
// description: its kind in words, the file and line of its declaration,
// and the condition under which it exists.
#pragma once

#include <string>
#include <vector>

#include "model/doc_item.h"
#include "output/classic/context.h"
#include "support/text_list.h"

namespace scrivane {

// "unit", "class", "object", "interface", "helper", "record", "type",
// "constant", "resource string", "routine", "variable", "property",
// "thread variable"; for a member of a class or record "method",
// "property", "event" or "field".
std::string KindWord(const TDocItem* item);

// The lines under a declaration: "Shapes.pas, line 40" with the marks
// given (protected, read-only), then "Only when <condition>" when the
// condition is not empty. The condition is the item's own, or for a member
// what its condition adds to its class's.
void WriteItemFacts(TTextList& out, const TDocItem* item, const std::string& condition,
                    const std::vector<std::string>& marks = {});

// The links to the previous and the next unit or class ("&larr; Shapes.pas",
// "TCircle &rarr;") in a navigation block named `label`; empty when there
// is neither.
std::string NeighbourLinks(const TDocItem* prev, const TDocItem* next, const std::string& label);

// The picture of a class, "<lower-case name>.gif" or else ".jpg" in the
// result folder, with its alternative text; linked to the class's page
// when asked. Nothing when there is none.
void WriteClassPicture(const RenderContext& ctx, TTextList& out, const TDocItem* cls, bool link);

}  // namespace scrivane
