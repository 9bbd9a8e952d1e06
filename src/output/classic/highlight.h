// Pascal syntax highlighting: code samples as coloured preformatted blocks,
// declarations as one Courier line with bold keywords and linked names.
#pragma once

#include <string>

#include "markup/markup.h"
#include "model/doc_item.h"
#include "output/classic/context.h"
#include "support/text_list.h"

namespace scrivane {

void WriteCodeBlock(RenderContext& ctx, TTextList& out, const std::vector<CodeLine>& code);
// item may be null; an empty colour means the Name colour.
void WriteDeclaration(const RenderContext& ctx, TTextList& out, const std::string& decl_text,
                      const TDocItem* item, const std::string& colour);
bool IsDeclarationKeyword(const std::string& word);

}  // namespace scrivane
