#include "render/links.h"

#include "model/lookup.h"
#include "render/class_walk.h"
#include "render/context.h"
#include "render/page_names.h"
#include "support/text.h"

namespace scrivane {

std::string LinkName(std::string_view name) {
  std::string spelt;
  spelt.reserve(name.size());
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    // "-" stays, so that a name spelt once is spelt the same again.
    bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '.' || c == '#' || c == '-';
    if (kept)
      spelt += c;
    else
      spelt += "-" + IntToHexText(byte, 2);
  }
  return LowerText(spelt);
}

std::vector<std::string> TypeParamNames(const std::string& params) {
  // Names separated by "," or ";" at the outer level; a constraint after ":"
  // runs to the next ";".
  std::vector<std::string> names;
  int depth = 0;
  bool in_constraint = false;
  bool in_name = false;  // the characters read belong to the last name
  for (char c : params) {
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (depth != 1 || c <= ' ') {
      // inside a constraint's own arguments, or a blank
    } else if (c == ';') {
      in_constraint = false;
      in_name = false;
    } else if (c == ':') {
      in_constraint = true;
    } else if (c == ',') {
      in_name = in_name && in_constraint;
    } else if (!in_constraint) {
      if (!in_name) names.emplace_back();
      names.back() += c;
      in_name = true;
    }
  }
  return names;
}

namespace {

int TypeParamCount(const std::string& params) {
  return static_cast<int>(TypeParamNames(params).size());
}

}  // namespace

std::string AnchorName(const TDocItem* item) {
  std::string name = item->Name;
  // Only the items of a unit page share it with declarations of other kinds.
  if (item->Parent != nullptr && item->Parent->Parent == nullptr) {
    const TDocItem* first = FindChildItem(item->Parent, item->Name);
    int count = TypeParamCount(item->TypeParams);
    if (first != nullptr && first != item && count != TypeParamCount(first->TypeParams))
      name += "_" + IntToText(count);
  }
  return LinkName(name);
}

std::string PageName(const TDocItem* item) {
  if (item == nullptr) return std::string();
  // A page that another page of the run had the name of has its own.
  if (const std::string* renamed = RenamedPage(item)) return *renamed;
  std::string name;
  if (item->Parent == nullptr) {
    name = item->Name + "_" + item->FileExt.substr(1) + ".htm";
  } else if (item->Kind == ItemKind::kClass) {
    // A generic class's page carries the count of its type parameters, so
    // that TList<T> and a plain TList have pages of their own.
    name = item->Name;
    if (!item->TypeParams.empty()) name += "_" + IntToText(TypeParamCount(item->TypeParams));
    name += ".htm";
  } else {
    return PageName(item->Parent) + "#" + AnchorName(item);
  }
  return LinkName(name);
}

std::string UnitLink(const RenderContext& ctx, const std::string& name) {
  if (ctx.CurrentUnit != nullptr && name == ctx.CurrentUnit->Name) return std::string();
  return PageName(FindUnitItem(name));
}

std::string DeclarationLink(const RenderContext& ctx, const std::string* unit_name,
                            const std::string& name) {
  if (ctx.CurrentClass != nullptr && name == ctx.CurrentClass->Name) return std::string();
  std::string result;
  if (ctx.CurrentUnit != nullptr) {
    const TDocItem* unit = FindUnitItem(unit_name != nullptr ? *unit_name : ctx.CurrentUnit->Name);
    if (unit != nullptr) result = PageName(FindChildItem(unit, name));
  }
  // A unit-qualified name is looked up in that unit only.
  if (unit_name != nullptr || !result.empty()) return result;
  return PageName(FindAnyUnitChild(name));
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

size_t DottedUnitNameAt(std::string_view text, size_t pos) {
  size_t longest = 0;
  size_t end = pos;
  std::string name;
  for (;;) {
    size_t start = end;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    if (end == start) break;
    name.append(text.substr(start, end - start));
    // From the second part on, the name has a dot in it.
    if (start > pos && FindUnitItem(name) != nullptr) longest = end - pos;
    if (end + 1 >= text.size() || text[end] != '.' || !IsUnitNamePrefix(name)) break;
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
      if (ctx.WritingUnitPage && !ctx.WritingCode) return LocalAnchor(name);
      if (ctx.CurrentClass != nullptr && page == PageName(ctx.CurrentClass))
        return LocalAnchor(name) + " target=\"main\"";
      return page + " target=_top";
    }
  }

  if (ctx.CurrentClass != nullptr) {
    const TDocItem* owner = nullptr;
    ForClassAndAncestors(ctx.CurrentClass, [&](const TDocItem* cls) {
      if (FindMemberItem(cls, name) == nullptr) return true;
      owner = cls;
      return false;
    });
    if (owner != nullptr) {
      if (!ctx.WritingCode && !ctx.WritingUnitPage) return LocalAnchor(name) + " target=\"main\"";
      return PageName(owner) + LocalAnchor(name);
    }
  }

  std::string page = DeclarationLink(ctx, nullptr, name);
  // A type declared inside the class, named so without its qualification.
  if (page.empty() && ctx.CurrentClass != nullptr) {
    if (TDocItem* nested = FindAnyUnitChild(ctx.CurrentClass->Name + "." + name))
      page = PageName(nested) + (ctx.WritingUnitPage ? "" : " target=_top");
  }
  return page;
}

}  // namespace scrivane
