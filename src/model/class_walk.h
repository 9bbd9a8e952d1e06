// Walks over a class and its documented ancestors, and the member
// categories of the class pages (properties, methods, events, fields) with
// their counts. Each next class of a walk is the previous one's
// AncestorItem, which the frozen library settles. Every walk stops at a
// class it has already visited, so an ancestor cycle or a class naming
// itself as its ancestor ends the walk instead of looping.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "model/doc_item.h"
#include "support/settings.h"

namespace scrivane {

// The documented ancestor of a class; none when its ancestor name is empty
// or names no documented class.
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

// The member categories of a class page: properties and events are both
// property items, told apart by the "On" prefix; by the classic rules no
// other category lists a name that begins so, beyond them (`on_names`) the
// methods and fields of such names are listed too.
struct MemberCategory {
  ItemKind kind;
  bool events;
  bool on_names = false;
};

// Whether the categories list the methods and fields named "On...": beyond
// the classic rules, where every declaration is on the pages.
inline bool ListsOnNames(const Settings& settings) {
  return settings.ReadComments || settings.DocumentAll;
}
bool InCategory(const TDocItem* member, const MemberCategory& category);
// The members of the category the class itself declares.
int CountOwn(const TDocItem* cls, const MemberCategory& category);

// Calls section(cls, inherited) for the class itself and then for each
// documented ancestor that declares members of the category: the sections
// of a class page.
template <typename Section>
void ForEachSection(const TDocItem* cls, const MemberCategory& category, Section section) {
  section(cls, false);
  ForAncestors(cls, [&](const TDocItem* ancestor) {
    if (CountOwn(ancestor, category) > 0) section(ancestor, true);
    return true;
  });
}

// The counts of a class item, its ancestors' members included when asked;
// 0 for anything but a class. Methods and fields count every member of
// their kind, "On" names included.
int CountProperties(const TDocItem* item, bool with_ancestors);
int CountMethods(const TDocItem* item, bool with_ancestors);
int CountEvents(const TDocItem* item, bool with_ancestors);
int CountFields(const TDocItem* item, bool with_ancestors);

// A member with a description of its own (a comment of more than one line,
// or of one line that is not empty).
bool HasOwnDescription(const TDocItem* member);
// The nearest member of an ancestor of `cls` that has the member's name.
const TDocItem* InheritedDefinition(const TDocItem* cls, const TDocItem* member);

}  // namespace scrivane
