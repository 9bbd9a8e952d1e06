// The rendering context of one page set: the settings the pages are written
// with, the frozen library they are written from, where on the site the text
// being rendered stands (its unit, class and declaration, the unit page or a
// class page, code or prose), the macro table of the page set, and where the
// pages go. The page writers make one for the pages of each unit and pass it
// to every renderer; nothing of it is global, so the page sets of several
// units can be rendered at once.
#pragma once

#include "model/doc_item.h"
#include "model/library.h"
#include "output/page_sink.h"
#include "support/settings.h"
#include "support/text_list.h"

namespace scrivane {

struct RenderContext {
  const Settings* settings = nullptr;  // the settings and colours of the pages
  const Library* library = nullptr;    // what the pages are written from
  PageSink* sink = nullptr;            // where the pages go (none: not saved)
  // Where sample pages go (none: into `sink`): a run on several threads
  // keeps them apart, so that they reach the folder in the order of units.
  PageSink* sample_sink = nullptr;
  const TDocItem* CurrentUnit = nullptr;
  const TDocItem* CurrentClass = nullptr;
  const TDocItem* CurrentDecl = nullptr;
  bool WritingUnitPage = false;
  // The macros the page set's descriptions defined so far, in order (the
  // last definition of a name wins); none outside a page set.
  TTextList* CurrentMacros = nullptr;
  bool WritingCode = false;
};

// A context for the pages of `library` with these settings, writing into
// `sink`, and nothing being written yet.
RenderContext NewRenderContext(const Settings& settings, const Library& library,
                               PageSink* sink = nullptr);

}  // namespace scrivane
