// The glossary section of the index page: the letter bar and every entry of
// the library's glossary with a link to its description.
#pragma once

#include "model/library.h"
#include "support/settings.h"
#include "support/text_list.h"

namespace scrivane {

void WriteGlossary(const Settings& settings, const Library& library, TTextList& out);

}  // namespace scrivane
