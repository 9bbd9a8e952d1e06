// The rendering context of one page set: the settings the pages are written
// with, where on the site the text being rendered stands (its unit, class
// and declaration, the unit page or a class page, code or prose), and the
// macro table of the unit. The page writers make one for the pages of each
// unit and pass it to every renderer; nothing of it is global, so the page
// sets of several units can be rendered at once.
#pragma once

#include "model/doc_item.h"
#include "support/program_state.h"
#include "support/text_list.h"

namespace scrivane {

struct RenderContext {
  const Settings* settings = nullptr;  // the settings and colours of the pages
  TDocItem* CurrentUnit = nullptr;
  TDocItem* CurrentClass = nullptr;
  TDocItem* CurrentDecl = nullptr;
  bool WritingUnitPage = false;
  TTextList* CurrentMacros = nullptr;
  bool WritingCode = false;
  // How many code samples enclose the description being formatted (a code
  // sample may embed a description, which may hold a code sample again).
  int CodeNesting = 0;
};

// A context with the program's settings and nothing being written.
RenderContext NewRenderContext();

}  // namespace scrivane
