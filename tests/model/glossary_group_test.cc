#include "model/glossary_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace scrivane {
namespace {

// The insertion walk over one plain list, step by step as the glossary
// defines it; the blocked group must leave exactly the same order.
void PlainInsert(std::vector<const TGlossaryEntry*>& list, const TGlossaryEntry* e) {
  for (size_t i = 0; i < list.size(); ++i) {
    const TGlossaryEntry* q = list[i];
    if (q->Name == e->Name && q->Unit == e->Unit && q->Class == e->Class) return;
    if ((e->Unit && q->Unit && e->Unit->Name < q->Unit->Name) ||
        (e->Class && q->Class && e->Class->Name < q->Class->Name)) {
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), e);
      return;
    }
  }
  list.push_back(e);
}

TEST(GlossaryGroup, LeavesTheOrderOfThePlainWalk) {
  // Units and classes with names in random order; some entries lack a unit
  // or a class, and repeated triples are duplicates.
  std::mt19937 rng(7);
  std::vector<std::unique_ptr<TDocItem>> units, classes;
  for (int i = 0; i < 40; ++i) {
    units.push_back(std::make_unique<TDocItem>());
    units.back()->Name = "U" + std::to_string(rng() % 1000);
    classes.push_back(std::make_unique<TDocItem>());
    classes.back()->Name = "T" + std::to_string(rng() % 1000);
  }
  for (int round = 0; round < 20; ++round) {
    TGlossaryGroup group;
    std::vector<const TGlossaryEntry*> plain;
    std::vector<std::unique_ptr<TGlossaryEntry>> kept;  // the reference copies
    size_t dropped = 0;
    for (int n = 0; n < 1500; ++n) {
      auto e = std::make_unique<TGlossaryEntry>();
      e->Name = (rng() % 2) ? "Create" : "create";
      e->Unit = (rng() % 10) ? units[rng() % units.size()].get() : nullptr;
      e->Class = (rng() % 3) ? classes[rng() % classes.size()].get() : nullptr;
      size_t before = plain.size();
      PlainInsert(plain, e.get());
      bool plain_took = plain.size() != before;
      EXPECT_EQ(group.Insert(*e), plain_took);
      if (!plain_took) ++dropped;
      kept.push_back(std::move(e));
    }
    ASSERT_GT(dropped, 0u);
    ASSERT_EQ(group.size(), plain.size());
    size_t i = 0;
    for (const TGlossaryEntry& e : group) {
      ASSERT_EQ(e.Name, plain[i]->Name) << i;
      ASSERT_EQ(e.Unit, plain[i]->Unit) << i;
      ASSERT_EQ(e.Class, plain[i]->Class) << i;
      ++i;
    }
  }
}

}  // namespace
}  // namespace scrivane
