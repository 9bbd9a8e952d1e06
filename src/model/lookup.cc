#include "model/lookup.h"

namespace scrivane {

namespace {

const TDocItem* Lookup(const TNameIndexes::NameIndex& index, const std::string& name) {
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

void BuildNameIndexes(Library& library) {
  TNameIndexes& ix = library.Indexes;
  ix = TNameIndexes();
  for (const auto& unit : library.Units) {
    // emplace leaves an existing entry alone: the first of a name stays.
    ix.units.emplace(unit->Name, unit.get());
    for (size_t dot = unit->Name.find('.'); dot != std::string::npos;
         dot = unit->Name.find('.', dot + 1))
      ix.unit_prefixes.insert(unit->Name.substr(0, dot));
    TNameIndexes::NameIndex& own = ix.children[unit.get()];
    for (const auto& child : unit->Children) {
      own.emplace(child->Name, child.get());
      ix.any_child.emplace(child->Name, child.get());
      if (child->Kind == ItemKind::kClass) ix.classes.emplace(child->Name, child.get());
    }
  }
}

const TDocItem* FindUnitItem(const Library& library, const std::string& name) {
  return Lookup(library.Indexes.units, name);
}

const TDocItem* FindClassItem(const Library& library, const std::string& name) {
  return Lookup(library.Indexes.classes, name);
}

const TDocItem* FindChildItem(const Library& library, const TDocItem* item,
                              const std::string& name) {
  if (!item) return nullptr;
  auto it = library.Indexes.children.find(item);
  if (it != library.Indexes.children.end()) return Lookup(it->second, name);
  for (const auto& child : item->Children)
    if (child->Name == name) return child.get();
  return nullptr;
}

const TDocItem* FindAncestorItem(const Library& library, const std::string& ancestor) {
  const TDocItem* found = FindClassItem(library, ancestor);
  size_t dot = ancestor.rfind('.');
  if (found == nullptr && dot != std::string::npos)
    found = FindClassItem(library, ancestor.substr(dot + 1));
  return found;
}

bool IsUnitNamePrefix(const Library& library, const std::string& text) {
  return library.Indexes.unit_prefixes.count(text) != 0;
}

const TDocItem* FindAnyUnitChild(const Library& library, const std::string& name) {
  return Lookup(library.Indexes.any_child, name);
}

}  // namespace scrivane
