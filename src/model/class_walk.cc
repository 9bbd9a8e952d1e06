/*
 * Answers questions about a class's members by looking at its own children and, where asked, those
 * of its documented ancestors. The counters share one helper, which adds up per-class counts along
 * the walk; the search for an inherited member uses the walk that leaves the class itself out.
 */
#include "model/class_walk.h"

#include <algorithm>

namespace scrivane {

const TDocItem* DocumentedAncestor(const TDocItem* cls) {
  // The name is tested first: an empty one ends the chain whatever AncestorItem holds.
  if (cls == nullptr || cls->Ancestor.empty()) return nullptr;
  return cls->AncestorItem;
}

bool VisitedClasses::Enter(const TDocItem* cls) {
  constexpr size_t kFew = 16;
  if (many.empty()) {
    if (std::find(few.begin(), few.end(), cls) != few.end()) return false;
    if (few.size() < kFew) {
      few.push_back(cls);
      return true;
    }
    // The 17th distinct class brings the first 16 along, because from here on only the set is
    // consulted; without the copy a cycle back to one of them would be missed once.
    many.insert(few.begin(), few.end());
  }
  return many.insert(cls).second;
}

const TDocItem* FindMemberItem(const TDocItem* cls, const std::string& name) {
  if (cls == nullptr) return nullptr;
  for (const auto& child : cls->Children)
    if (child->Name == name) return child.get();
  return nullptr;
}

bool InCategory(const TDocItem* member, const MemberCategory& category) {
  if (member->Kind != category.kind) return false;
  if (category.kind == ItemKind::kProperty && category.events) return BeginsWithOn(member->Name);
  // For properties on_names changes nothing: with events false, "OnClick" stays out either way.
  if (category.on_names && category.kind != ItemKind::kProperty) return true;
  return !BeginsWithOn(member->Name);
}

int CountOwn(const TDocItem* cls, const MemberCategory& category) {
  int n = 0;
  for (const auto& child : cls->Children) {
    if (child->Kind != category.kind) continue;
    // The counters of properties and events split the property items by
    // the "On" prefix; those of the other kinds count every member.
    if (category.kind == ItemKind::kProperty && BeginsWithOn(child->Name) != category.events)
      continue;
    ++n;
  }
  return n;
}

namespace {

int Count(const TDocItem* item, bool with_ancestors, const MemberCategory& category) {
  if (item == nullptr || item->Kind != ItemKind::kClass) return 0;
  if (!with_ancestors) return CountOwn(item, category);
  int n = 0;
  // A name declared again in a descendant counts once per declaring class: 3 methods here and 2 in
  // the parent give 5, even if one name is shared.
  ForClassAndAncestors(item, [&](const TDocItem* cls) {
    n += CountOwn(cls, category);
    return true;
  });
  return n;
}

}  // namespace

int CountProperties(const TDocItem* item, bool with_ancestors) {
  return Count(item, with_ancestors, {ItemKind::kProperty, false});
}
int CountMethods(const TDocItem* item, bool with_ancestors) {
  return Count(item, with_ancestors, {ItemKind::kRoutine, false});
}
int CountEvents(const TDocItem* item, bool with_ancestors) {
  return Count(item, with_ancestors, {ItemKind::kProperty, true});
}
int CountFields(const TDocItem* item, bool with_ancestors) {
  return Count(item, with_ancestors, {ItemKind::kVar, false});
}

bool HasOwnDescription(const TDocItem* member) {
  // Once the comment is parsed, Doc alone decides; the raw lines no longer matter.
  if (member->DocParsed) return !member->Doc.empty();
  const TTextList* d = member->Description.get();
  return d != nullptr && (d->Count() > 1 || (d->Count() == 1 && !d->ItemText(0).empty()));
}

const TDocItem* InheritedDefinition(const TDocItem* cls, const TDocItem* member) {
  const TDocItem* found = nullptr;
  ForAncestors(cls, [&](const TDocItem* ancestor) {
    found = FindMemberItem(ancestor, member->Name);
    // Stopping at the first hit keeps a farther ancestor from overwriting it.
    return found == nullptr;
  });
  return found;
}

}  // namespace scrivane
