/*
 * Resolves a name to a link by trying scopes from near to far: the names being written about,
 * units, declarations of the current unit, members of the current class and its ancestors, then
 * declarations of any unit. The context's current unit, class and declaration may each be null,
 * and a null one skips its step. Its two writing flags choose between an anchor on the page, an
 * anchor in the main frame and a full page address.
 */
#include "output/classic/links.h"

#include "model/class_walk.h"
#include "model/lookup.h"
#include "output/classic/context.h"
#include "support/text.h"

namespace scrivane {

std::string UnitLink(const RenderContext& ctx, const std::string& name) {
  if (ctx.CurrentUnit != nullptr && name == ctx.CurrentUnit->Name) return std::string();
  return PageName(FindUnitItem(*ctx.library, name));
}

// With no unit name, the current unit is searched first and then all units. When there is no
// current unit, a unit-qualified name gives no link, since the first lookup is skipped and the
// second is not for qualified names.
std::string DeclarationLink(const RenderContext& ctx, const std::string* unit_name,
                            const std::string& name) {
  if (ctx.CurrentClass != nullptr && name == ctx.CurrentClass->Name) return std::string();
  std::string result;
  if (ctx.CurrentUnit != nullptr) {
    const TDocItem* unit =
        FindUnitItem(*ctx.library, unit_name != nullptr ? *unit_name : ctx.CurrentUnit->Name);
    if (unit != nullptr) result = PageName(FindChildItem(*ctx.library, unit, name));
  }
  // A unit-qualified name is looked up in that unit only.
  if (unit_name != nullptr || !result.empty()) return result;
  return PageName(FindAnyUnitChild(*ctx.library, name));
}

namespace {

// "#" and the name's anchor: an anchor on the page being written.
std::string LocalAnchor(const std::string& name) {
  std::string anchor(1, '#');
  anchor += LinkName(name);
  return anchor;
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Grows the name part by part and remembers the last length that matched a unit. In
// "System.SysUtils.Foo" with System.SysUtils documented, "System" alone is not tested, the second
// part gives 15, and a longer name replaces that only if it is a unit too.
size_t DottedUnitNameAt(const Library& library, std::string_view text, size_t pos) {
  size_t longest = 0;
  size_t end = pos;
  std::string name;
  for (;;) {
    size_t start = end;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    if (end == start) break;
    name.append(text.substr(start, end - start));
    // From the second part on, the name has a dot in it.
    if (start > pos && FindUnitItem(library, name) != nullptr) longest = end - pos;
    // A dot that ends the text cannot start another part.
    if (end + 1 >= text.size() || text[end] != '.' || !IsUnitNamePrefix(library, name)) break;
    name += '.';
    ++end;
  }
  return longest;
}

std::string ResolveName(const RenderContext& ctx, const std::string& name) {
  // Words without a capital letter are ordinary words, never links.
  bool has_capital = false;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') {
      has_capital = true;
      break;
    }
  }
  if (!has_capital) return std::string();

  if (ctx.CurrentUnit != nullptr && name == ctx.CurrentUnit->Name) return std::string();
  if (ctx.CurrentClass != nullptr && name == ctx.CurrentClass->Name) {
    // A unit page also describes its classes, so there the class name leads to the class's own
    // page; elsewhere it would link to itself.
    if (ctx.WritingUnitPage && ctx.CurrentClass->Parent == ctx.CurrentUnit)
      return PageName(ctx.CurrentClass);
    return std::string();
  }
  if (ctx.CurrentDecl != nullptr && name == ctx.CurrentDecl->Name) return std::string();

  std::string unit_page = UnitLink(ctx, name);
  if (!unit_page.empty()) return unit_page;

  if (ctx.CurrentUnit != nullptr) {
    std::string page = DeclarationLink(ctx, &ctx.CurrentUnit->Name, name);
    if (!page.empty()) {
      // Descriptions on a unit page can jump within the page; code there goes on to the full
      // address.
      if (ctx.WritingUnitPage && !ctx.WritingCode) return LocalAnchor(name);
      if (ctx.CurrentClass != nullptr && page == PageName(ctx.CurrentClass))
        return LocalAnchor(name) + " target=\"main\"";
      return page + " target=_top";
    }
  }

  if (ctx.CurrentClass != nullptr) {
    const TDocItem* owner = nullptr;
    // Returning true continues to the next ancestor, so the nearest class that has the member
    // wins.
    ForClassAndAncestors(ctx.CurrentClass, [&](const TDocItem* cls) {
      if (FindMemberItem(cls, name) == nullptr) return true;
      owner = cls;
      return false;
    });
    if (owner != nullptr) {
      // A plain anchor suffices even for an inherited member, because WriteMemberBlocks writes one
      // for those as well.
      if (!ctx.WritingCode && !ctx.WritingUnitPage) return LocalAnchor(name) + " target=\"main\"";
      return PageName(owner) + LocalAnchor(name);
    }
  }

  std::string page = DeclarationLink(ctx, nullptr, name);
  // A type declared inside the class, named so without its qualification.
  if (page.empty() && ctx.CurrentClass != nullptr) {
    if (const TDocItem* nested =
            FindAnyUnitChild(*ctx.library, ctx.CurrentClass->Name + "." + name))
      page = PageName(nested) + (ctx.WritingUnitPage ? "" : " target=_top");
  }
  return page;
}

}  // namespace scrivane
