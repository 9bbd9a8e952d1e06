// The blocks of plain text (the descriptions that plain comments and
// description files give) as the modern pages show them: paragraphs and
// lists as HTML, the parameters, the values of an enumerated type and the
// exceptions as lists of terms under a caption, the result, the see-also
// links and the deprecation mark under theirs. Text is escaped and the
// names of documented items are linked as in prose.
#pragma once

#include "markup/markup.h"
#include "output/classic/context.h"
#include "support/text_list.h"

namespace scrivane {

// True for the blocks this writer takes.
bool IsPlainBlock(MarkupKind kind);
void WriteModernPlainBlock(RenderContext& ctx, TTextList& out, const MarkupNode& node);

}  // namespace scrivane
