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
};

RenderContext& Ctx();
void ResetContext();

}  // namespace scrivane
