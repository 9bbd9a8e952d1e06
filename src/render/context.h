// The rendering context: the values the page writers set while a page is
// built and the renderers read. One instance, reachable through Ctx().
#pragma once

#include "model/doc_item.h"
#include "support/text_list.h"

namespace scrivane {

struct RenderContext {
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

RenderContext& Ctx();
void ResetContext();

}  // namespace scrivane
