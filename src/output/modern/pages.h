// The pages of the modern theme: a page per unit, one page per class,
// object or interface with its members (own and inherited, in the
// sections of the classic frameset) and a member list in its sidebar, the
// index page, and the files they share (style sheet, script, search
// index). Page names and anchors are those of the classic pages, so links
// to either theme's pages land on the same items. The writers read the
// frozen library only.
#pragma once

#include <string>

#include "model/doc_item.h"
#include "model/library.h"
#include "output/classic/context.h"
#include "output/page_sink.h"
#include "support/run_observer.h"
#include "support/settings.h"

namespace scrivane {

// The page of one unit item (the context's CurrentUnit, WritingUnitPage and
// CurrentMacros are set by the caller).
void WriteModernUnitPage(RenderContext& ctx, const TDocItem* unit);
// The page of one class item of that unit (the context's CurrentClass is
// set by the caller).
void WriteModernClassPage(RenderContext& ctx, const TDocItem* unit, const TDocItem* cls);
// index.htm; tells the observer "Building glossary" before the glossary.
void WriteModernIndexPage(const Settings& settings, const Library& library, PageSink& sink,
                          RunObserver& observer);

// The search index: a script that hands the names of the library's items
// to the page script (scrivane.js reads it).
std::string ModernSearchIndex(const Library& library);
// The style sheet, the script and the search index, beside the pages. Into
// the result folder they are written like pages: a file that cannot be
// written ends the run.
void WriteModernFiles(const Library& library, PageSink& sink);

}  // namespace scrivane
