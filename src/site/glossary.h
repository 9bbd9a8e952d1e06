// The glossary: every documented name with a link to its description, kept
// sorted on insertion, and its section of the index page with the letter bar.
#pragma once

#include <string>

#include "model/doc_item.h"
#include "render/context.h"
#include "support/text_list.h"

namespace scrivane {

void AddGlossaryEntry(const std::string& name, TDocItem* unit, TDocItem* cls);
// A name the page set adds: kept in the context when it keeps them (a page
// set rendered apart from the others), else added at once.
void AddGlossaryName(RenderContext& ctx, const std::string& name, TDocItem* unit, TDocItem* cls);
void WriteGlossary(TTextList& out);

}  // namespace scrivane
