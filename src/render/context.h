// The rendering context of one page set: the settings the pages are written
// with, where on the site the text being rendered stands (its unit, class
// and declaration, the unit page or a class page, code or prose), the macro
// table of the unit, and where the pages go. The page writers make one for
// the pages of each unit and pass it to every renderer; nothing of it is
// global, so the page sets of several units can be rendered at once.
#pragma once

#include <string>
#include <vector>

#include "model/doc_item.h"
#include "render/page_sink.h"
#include "support/program_state.h"
#include "support/text_list.h"

namespace scrivane {

// A name the page set adds to the glossary (AddGlossaryEntry's arguments).
struct TGlossaryName {
  std::string Name;
  TDocItem* Unit = nullptr;
  TDocItem* Class = nullptr;
};

// A sample page whose file name is given out later, in the run's order.
struct TSampleRequest {
  std::string Name;  // its own name, from its title
  std::string Title;
  TTextList Lines;
};

struct RenderContext {
  const Settings* settings = nullptr;  // the settings and colours of the pages
  PageSink* sink = nullptr;            // where the pages go
  TDocItem* CurrentUnit = nullptr;
  TDocItem* CurrentClass = nullptr;
  TDocItem* CurrentDecl = nullptr;
  bool WritingUnitPage = false;
  TTextList* CurrentMacros = nullptr;
  bool WritingCode = false;
  // When the page set is rendered apart from the others (on a worker
  // thread), the names it adds to the glossary and its sample pages are
  // kept here, to be added and named in the run's order: a sample page
  // then goes by its placeholder (SamplePlaceholder of its index here)
  // until its name is given out.
  std::vector<TGlossaryName>* glossary = nullptr;
  std::vector<TSampleRequest>* samples = nullptr;
};

// The name a kept sample page goes by until it has its own: a text framed by
// control characters, which no page name holds.
std::string SamplePlaceholder(size_t index);
// The text holds a placeholder (or a control character that may start one).
bool MayHoldSamplePlaceholder(const std::string& text);
// Puts names[i] in place of every SamplePlaceholder(i) in the text.
void NameSamplePlaceholders(std::string& text, const std::vector<std::string>& names);

// A context with the program's settings, writing into `sink` (none: pages
// are not saved), and nothing being written yet.
RenderContext NewRenderContext(PageSink* sink = nullptr);

}  // namespace scrivane
