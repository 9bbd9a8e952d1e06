/*
 * Looks up a class's documented ancestor and records the classes a walk has met, so that an
 * ancestor cycle ends.
 */
#include "render/class_walk.h"

#include <algorithm>

#include "model/lookup.h"

namespace scrivane {

const TDocItem* DocumentedAncestor(const TDocItem* cls) {
  if (cls == nullptr || cls->Ancestor.empty()) return nullptr;
  return FindAncestorItem(cls->Ancestor);
}

bool VisitedClasses::Enter(const TDocItem* cls) {
  constexpr size_t kFew = 16;
  if (many.empty()) {
    if (std::find(few.begin(), few.end(), cls) != few.end()) return false;
    if (few.size() < kFew) {
      few.push_back(cls);
      return true;
    }
    // The 17th distinct class copies the first 16 here; `many` then stays non-empty, so `few` is
    // no longer searched.
    many.insert(few.begin(), few.end());
  }
  return many.insert(cls).second;
}

const TDocItem* FindMemberItem(const TDocItem* cls, const std::string& name) {
  return FindChildItem(cls, name);
}

}  // namespace scrivane
