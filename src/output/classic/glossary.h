// The glossary section of the index page: the letter bar and every entry of
// the library's glossary with a link to its description.
#pragma once

#include "model/library.h"
#include "support/settings.h"
#include "support/text_list.h"

namespace scrivane {

// The address of an entry: its class's page, else its unit's page, with the
// name's anchor unless the entry is the page's own item.
std::string GlossaryEntryTarget(const TGlossaryEntry& e);
// What an entry shows: a unit's file name, a class's name with its kind
// word ("TShape class"), else the name.
std::string GlossaryEntryLabel(const TGlossaryEntry& e);

void WriteGlossary(const Settings& settings, const Library& library, TTextList& out);

}  // namespace scrivane
