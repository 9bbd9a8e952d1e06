// The page writers of the help site: unit pages, class page sets, the index
// page, and the two lines every page kind shares (the body line and the
// footer date line).
#pragma once

#include <string>

#include "model/doc_item.h"
#include "render/context.h"
#include "support/text_list.h"
#include "ui/window.h"

namespace scrivane {

// "<body bgcolor=..." with the given text colour and closing text.
std::string PageBodyLine(const std::string& text_colour, const std::string& closing = "\">");
// The footer line with GenerationDate and the given credit text.
std::string FooterDateLine(const std::string& credit);

// Builds and saves the page of one unit item (the context's CurrentUnit,
// WritingUnitPage and CurrentMacros are set by the caller).
void WriteUnitPage(RenderContext& ctx, TDocItem* unit);
// Builds and saves the four pages of one class item of that unit (the
// context's CurrentClass is set by the caller).
void WriteClassPages(RenderContext& ctx, TDocItem* unit, TDocItem* cls);
// Builds and saves index.htm; sets the status label (may be null) to
// "Building glossary" before the glossary section. Sorts UnitItems by name
// and releases ClassTreeRoot.
void WriteIndexPage(PageSink& sink, TControl* status_label);

}  // namespace scrivane
