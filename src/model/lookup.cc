#include "model/lookup.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "model/run_state.h"

namespace scrivane {

namespace {

using NameIndex = std::unordered_map<std::string_view, TDocItem*>;

// Name indexes over the unit items and their children. Every index keeps the
// first item of a name in scan order (emplace leaves an existing entry
// alone), so a lookup answers what the linear scan would. The keys view the
// items' own names, which live as long as the items do; the indexes are
// rebuilt before the next lookup after any change.
struct ItemIndexes {
  bool built = false;
  bool frozen = false;  // final until the run's data goes
  unsigned long version = 0;
  size_t unit_count = 0;
  const TDocItem* first_unit = nullptr;
  const TDocItem* last_unit = nullptr;
  NameIndex units;
  NameIndex classes;
  NameIndex any_child;
  std::unordered_set<std::string> unit_prefixes;  // leading parts of dotted unit names
  struct ChildIndex {
    size_t count = 0;  // the unit's child count when indexed
    NameIndex names;
  };
  std::unordered_map<const TDocItem*, ChildIndex> children;
};

ItemIndexes& Indexes() {
  static ItemIndexes indexes;
  return indexes;
}

const ItemIndexes& CurrentIndexes() {
  ItemIndexes& ix = Indexes();
  const RunState& run = Run();
  if (ix.frozen && ix.version == run.ItemsVersion) return ix;
  ix.frozen = false;
  // Besides the version, the count and the first and last unit are
  // compared, which catches a list replaced without a bump.
  const TDocItem* first = run.UnitItems.empty() ? nullptr : run.UnitItems.front().get();
  const TDocItem* last = run.UnitItems.empty() ? nullptr : run.UnitItems.back().get();
  if (ix.built && ix.version == run.ItemsVersion && ix.unit_count == run.UnitItems.size() &&
      ix.first_unit == first && ix.last_unit == last)
    return ix;
  ix.units.clear();
  ix.classes.clear();
  ix.any_child.clear();
  ix.children.clear();
  ix.unit_prefixes.clear();
  for (const auto& unit : run.UnitItems) {
    ix.units.emplace(unit->Name, unit.get());
    for (size_t dot = unit->Name.find('.'); dot != std::string::npos;
         dot = unit->Name.find('.', dot + 1))
      ix.unit_prefixes.insert(unit->Name.substr(0, dot));
    ItemIndexes::ChildIndex& own = ix.children[unit.get()];
    own.count = unit->Children.size();
    for (const auto& child : unit->Children) {
      own.names.emplace(child->Name, child.get());
      ix.any_child.emplace(child->Name, child.get());
      if (child->Kind == ItemKind::kClass) ix.classes.emplace(child->Name, child.get());
    }
  }
  ix.built = true;
  ix.version = run.ItemsVersion;
  ix.unit_count = run.UnitItems.size();
  ix.first_unit = first;
  ix.last_unit = last;
  return ix;
}

TDocItem* Lookup(const NameIndex& index, const std::string& name) {
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

void FreezeLookups() {
  Indexes().frozen = false;
  CurrentIndexes();
  Indexes().frozen = true;
}

bool LookupsFrozen() {
  const ItemIndexes& ix = Indexes();
  return ix.frozen && ix.version == Run().ItemsVersion;
}

TDocItem* FindUnitItem(const std::string& name) {
  return Lookup(CurrentIndexes().units, name);
}

TDocItem* FindClassItem(const std::string& name) {
  return Lookup(CurrentIndexes().classes, name);
}

TDocItem* FindChildItem(const TDocItem* unit, const std::string& name) {
  if (!unit) return nullptr;
  const ItemIndexes& ix = CurrentIndexes();
  auto it = ix.children.find(unit);
  if (it != ix.children.end() && it->second.count == unit->Children.size())
    return Lookup(it->second.names, name);
  // An item outside the index (a class, a unit not yet appended, or one
  // whose children changed since) is scanned directly.
  for (const auto& child : unit->Children)
    if (child->Name == name) return child.get();
  return nullptr;
}

TDocItem* FindAncestorItem(const std::string& ancestor) {
  TDocItem* found = FindClassItem(ancestor);
  size_t dot = ancestor.rfind('.');
  if (found == nullptr && dot != std::string::npos) found = FindClassItem(ancestor.substr(dot + 1));
  return found;
}

bool IsUnitNamePrefix(const std::string& text) {
  return CurrentIndexes().unit_prefixes.count(text) != 0;
}

TDocItem* FindAnyUnitChild(const std::string& name) {
  return Lookup(CurrentIndexes().any_child, name);
}

}  // namespace scrivane
