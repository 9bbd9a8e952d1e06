// The description writer of the modern pages: each block of a description
// tree keeps its meaning. Prose is escaped, its macros expanded and its
// names linked (output/classic/description.h cuts it into pieces); code
// samples are highlighted; raw lines are copied with their macros
// expanded; macro definitions join the page set's table; a sample page is
// linked and written as a page of its own; a topic anchor is an id, and a
// topic table lists the topic's entries.
#pragma once

#include <string>

#include "markup/markup.h"
#include "output/classic/context.h"
#include "output/modern/html.h"
#include "support/text_list.h"

namespace scrivane {

void WriteModernMarkup(RenderContext& ctx, TTextList& out, const Markup& markup, PageIds& ids);
// The page of a sample: its title and what the sample says.
void WriteModernSamplePage(RenderContext& ctx, const std::string& file_name,
                           const std::string& title, const Markup& content);

}  // namespace scrivane
