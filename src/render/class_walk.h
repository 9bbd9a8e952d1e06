// Walks over a class and its documented ancestors, as the renderers need
// them: each next class is FindClassItem of the previous one's ancestor name.
// Every walk stops at a class it has already visited, so an ancestor cycle
// or a class naming itself as its ancestor ends the walk instead of looping.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "model/doc_item.h"

namespace scrivane {

// The documented ancestor of a class: FindClassItem of its ancestor name, or
// none when that name is empty or names no documented class.
const TDocItem* DocumentedAncestor(const TDocItem* cls);

// The classes a walk has met. Short chains are searched in a small vector;
// long ones switch to a hash set so that a walk stays linear.
struct VisitedClasses {
  // True when the class was not met before (it is recorded now).
  bool Enter(const TDocItem* cls);

  std::vector<const TDocItem*> few;
  std::unordered_set<const TDocItem*> many;
};

// Calls visit(c) for the class itself and then for each documented ancestor
// in order, until visit returns false or the chain ends or comes back to a
// class already visited.
template <typename Visit>
void ForClassAndAncestors(const TDocItem* cls, Visit visit) {
  VisitedClasses visited;
  for (const TDocItem* c = cls; c != nullptr && visited.Enter(c); c = DocumentedAncestor(c))
    if (!visit(c)) return;
}

// The same walk without the class itself: its ancestors only. The class
// counts as visited, so a chain that comes back to it stops there.
template <typename Visit>
void ForAncestors(const TDocItem* cls, Visit visit) {
  VisitedClasses visited;
  if (cls == nullptr) return;
  visited.Enter(cls);
  for (const TDocItem* c = DocumentedAncestor(cls); c != nullptr && visited.Enter(c);
       c = DocumentedAncestor(c))
    if (!visit(c)) return;
}

// The first child of the class whose name equals the text exactly.
const TDocItem* FindMemberItem(const TDocItem* cls, const std::string& name);

}  // namespace scrivane
