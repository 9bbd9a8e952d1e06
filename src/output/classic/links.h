// Cross-reference links: the resolvers turn a name met in text, code or a
// declaration into the text that follows "<a href=" (an address, possibly
// followed by a target attribute), or the empty text for no link. The page
// names they give come from model/page_names.h.
#pragma once

#include <string>
#include <string_view>

#include "model/doc_item.h"
#include "model/library.h"
#include "model/page_names.h"
#include "output/classic/context.h"

namespace scrivane {

std::string UnitLink(const RenderContext& ctx, const std::string& name);
// unit_name may be null (no unit name given).
std::string DeclarationLink(const RenderContext& ctx, const std::string* unit_name,
                            const std::string& name);
std::string ResolveName(const RenderContext& ctx, const std::string& name);

// The length of the longest dotted name of a documented unit (one with a
// "." in it, such as System.SysUtils) that stands in the text at `pos` and
// is not followed by a letter, digit or "_"; 0 when there is none.
size_t DottedUnitNameAt(const Library& library, std::string_view text, size_t pos);

}  // namespace scrivane
