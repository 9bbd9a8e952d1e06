// The page writers of the help site: unit pages, class page sets, the index
// page, and the two lines every page kind shares (the body line and the
// footer date line).
#pragma once

#include <string>
#include <vector>

#include "model/doc_item.h"
#include "model/library.h"
#include "output/classic/context.h"
#include "support/run_observer.h"
#include "support/settings.h"
#include "support/text_list.h"

namespace scrivane {

// "<body bgcolor=..." with the page colours, the given text colour and
// closing text.
std::string PageBodyLine(const Settings& settings, const std::string& text_colour,
                         const std::string& closing = "\">");
// GenerationDate as the footers write it: "2-Jan-2027".
std::string GenerationDateText(const Settings& settings);
// The footer line with GenerationDate and the given credit text.
std::string FooterDateLine(const Settings& settings, const std::string& credit);

// The section keyword a unit page writes before a declaration of the item:
// "type ", "var ", "const ", "threadvar ", a resourcestring constant's own
// keyword, or nothing (routines, properties).
std::string DeclarationPrefix(const TDocItem* item);
// The classes of the units by name, sorted by name with the program's one
// sort; classes of one name keep the order of their units by name.
std::vector<const TDocItem*> ClassesByName(const Library& library);

// Builds and saves the page of one unit item (the context's CurrentUnit,
// WritingUnitPage and CurrentMacros are set by the caller).
void WriteUnitPage(RenderContext& ctx, const TDocItem* unit);
// Builds and saves the four pages of one class item of that unit (the
// context's CurrentClass is set by the caller).
void WriteClassPages(RenderContext& ctx, const TDocItem* unit, const TDocItem* cls);
// Builds and saves index.htm; tells the observer "Building glossary" before
// the glossary section.
void WriteIndexPage(const Settings& settings, const Library& library, PageSink& sink,
                    RunObserver& observer);

}  // namespace scrivane
