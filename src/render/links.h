// Page names and cross-reference links: PageName names every page and
// anchor of the site; the resolvers turn a name met in text, code or a
// declaration into the text that follows "<a href=" (an address, possibly
// followed by a target attribute), or the empty text for no link.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/doc_item.h"
#include "render/context.h"

namespace scrivane {

// A name as page names and anchors spell it: ASCII letters in lower case,
// digits, "_", "-", "." and "#" as they are, and every other byte written as
// "-" and its two hexadecimal digits (a Windows-1251 "\xC0" becomes "-c0",
// the blank and "+" of "operator +" become "-20" and "-2b"). Every address
// of the site is ASCII, so that a link names the file it was written to on
// every file system, and meets its anchor whatever code page the browser
// reads the pages in. Spelling a spelt name again changes nothing.
std::string LinkName(std::string_view name);

std::string PageName(const TDocItem* item);
// The anchor of an item on its parent's page, as LinkName spells it: its
// name, and, for an item after another of that name in the same unit whose
// type parameters are others (TAction<T1, T2> after TAction<T>), the count
// of its type parameters after "_" ("taction_2"). A name looked up finds
// the first of its items, whose anchor is the name.
std::string AnchorName(const TDocItem* item);
// The names a generic's parameter text declares, in order: "<T: class,
// constructor; U>" declares T and U (the constraints are no names of it).
std::vector<std::string> TypeParamNames(const std::string& params);
std::string UnitLink(const RenderContext& ctx, const std::string& name);
// unit_name may be null (no unit name given).
std::string DeclarationLink(const RenderContext& ctx, const std::string* unit_name,
                            const std::string& name);
std::string ResolveName(const RenderContext& ctx, const std::string& name);

// The length of the longest dotted name of a documented unit (one with a
// "." in it, such as System.SysUtils) that stands in the text at `pos` and
// is not followed by a letter, digit or "_"; 0 when there is none.
size_t DottedUnitNameAt(std::string_view text, size_t pos);

}  // namespace scrivane
