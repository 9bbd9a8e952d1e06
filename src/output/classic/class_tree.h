// The class tree outline: nested tables that the index page's script can
// fold and unfold.
#pragma once

#include "support/named_node.h"
#include "support/settings.h"
#include "support/text_list.h"

namespace scrivane {

void WriteClassTree(const Settings& settings, TTextList& out, const TNamedNode* node);

}  // namespace scrivane
