// Code in the modern pages: declarations and code samples as monospace
// blocks whose pieces (output/classic/highlight.h cuts them) are spans of a
// class each (k: reserved word, s: string, c: comment, n: the declared
// name) and links; the style sheet colours them for each colour scheme.
#pragma once

#include <string>
#include <vector>

#include "markup/markup.h"
#include "model/doc_item.h"
#include "output/classic/context.h"
#include "output/modern/html.h"
#include "support/text_list.h"

namespace scrivane {

// The declaration as one block: <pre class="decl"><code>...</code></pre>.
// `item` (the item declared) may be null.
std::string ModernDeclaration(const RenderContext& ctx, const std::string& decl_text,
                              const TDocItem* item);
// A code sample: its code lines in <pre class="code"> blocks, its raw lines
// among them as written, and the descriptions it embeds between them.
void WriteModernCodeBlock(RenderContext& ctx, TTextList& out, const std::vector<CodeLine>& code,
                          PageIds& ids);

}  // namespace scrivane
