// Class member sections: the main-frame member blocks and the left-frame
// member lists, each walking the class's own members and then those of its
// documented ancestors (model/class_walk.h gives the walk and the counts).
#pragma once

#include "model/class_walk.h"
#include "model/doc_item.h"
#include "output/classic/context.h"
#include "support/text_list.h"

namespace scrivane {

void WriteMemberSection(RenderContext& ctx, TTextList& out, const TDocItem* item,
                        const MemberCategory& category);
void WriteMemberList(TTextList& out, const TDocItem* item, const MemberCategory& category);
bool IsReadOnlyProperty(const TDocItem* member);

}  // namespace scrivane
