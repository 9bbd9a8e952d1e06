// Class member sections: the per-category counters (ancestors included),
// the main-frame member blocks and the left-frame member lists, each walking
// the class's own members and then those of its documented ancestors.
#pragma once

#include "model/doc_item.h"
#include "render/context.h"
#include "support/text_list.h"

namespace scrivane {

int CountProperties(const TDocItem* item, bool with_ancestors);
int CountMethods(const TDocItem* item, bool with_ancestors);
int CountEvents(const TDocItem* item, bool with_ancestors);
int CountFields(const TDocItem* item, bool with_ancestors);
void WriteMemberSection(RenderContext& ctx, TTextList& out, TDocItem* item, ItemKind kind,
                        bool events);
void WriteMemberList(TTextList& out, TDocItem* item, ItemKind kind, bool events);
bool IsReadOnlyProperty(const TDocItem* member);

}  // namespace scrivane
