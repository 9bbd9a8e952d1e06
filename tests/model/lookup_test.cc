#include "model/lookup.h"

#include <gtest/gtest.h>

#include "model/run_state.h"

namespace scrivane {
namespace {

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRun(); }
  void TearDown() override { ResetRun(); }

  TDocItem* AddUnit(const std::string& name) {
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, name, nullptr, "unit " + name, &owned);
    scrivane::Run().UnitItems.push_back(std::move(owned));
    ++scrivane::Run().ItemsVersion;
    return unit;
  }
  static TDocItem* Add(TDocItem* parent, ItemKind kind, const std::string& name) {
    return NewDocItem(parent, kind, name, nullptr, name);
  }
};

TEST_F(LookupTest, TheFirstMatchInScanOrderWins) {
  TDocItem* a = AddUnit("A");
  TDocItem* a_rec = Add(a, ItemKind::kRecord, "TThing");  // same name, not a class
  TDocItem* a_const = Add(a, ItemKind::kConst, "Max");
  TDocItem* b = AddUnit("B");
  TDocItem* b_thing = Add(b, ItemKind::kClass, "TThing");
  TDocItem* b_max = Add(b, ItemKind::kConst, "Max");
  Add(b, ItemKind::kClass, "TThing");  // a second class of the name in the same unit
  TDocItem* b_only = Add(b, ItemKind::kVar, "OnlyB");
  TDocItem* a_again = AddUnit("A");

  EXPECT_EQ(FindUnitItem("A"), a);
  EXPECT_NE(FindUnitItem("A"), a_again);
  EXPECT_EQ(FindUnitItem("B"), b);
  EXPECT_EQ(FindUnitItem("a"), nullptr);  // names compare exactly
  EXPECT_EQ(FindUnitItem(""), nullptr);

  EXPECT_EQ(FindClassItem("TThing"), b_thing);
  EXPECT_EQ(FindClassItem("tthing"), nullptr);
  EXPECT_EQ(FindClassItem("Max"), nullptr);

  EXPECT_EQ(FindChildItem(a, "TThing"), a_rec);
  EXPECT_EQ(FindChildItem(b, "Max"), b_max);
  EXPECT_EQ(FindChildItem(a, "OnlyB"), nullptr);
  EXPECT_EQ(FindChildItem(nullptr, "Max"), nullptr);

  EXPECT_EQ(FindAnyUnitChild("Max"), a_const);
  EXPECT_EQ(FindAnyUnitChild("OnlyB"), b_only);
  EXPECT_EQ(FindAnyUnitChild("A"), nullptr);  // units are not children
}

TEST_F(LookupTest, ItemsAddedAfterALookupAreFound) {
  TDocItem* a = AddUnit("A");
  EXPECT_EQ(FindClassItem("TLate"), nullptr);
  EXPECT_EQ(FindUnitItem("B"), nullptr);
  TDocItem* late = Add(a, ItemKind::kClass, "TLate");
  EXPECT_EQ(FindClassItem("TLate"), late);
  EXPECT_EQ(FindChildItem(a, "TLate"), late);
  // A unit appended without a version bump is still seen.
  std::unique_ptr<TDocItem> owned;
  TDocItem* b = NewDocItem(nullptr, ItemKind::kUnit, "B", nullptr, "unit B", &owned);
  scrivane::Run().UnitItems.push_back(std::move(owned));
  EXPECT_EQ(FindUnitItem("B"), b);
  // A child added directly to a unit's list is found by that unit's lookup.
  auto direct = std::make_unique<TDocItem>();
  direct->Name = "Direct";
  TDocItem* direct_item = direct.get();
  b->Children.push_back(std::move(direct));
  EXPECT_EQ(FindChildItem(b, "Direct"), direct_item);
}

TEST_F(LookupTest, AReleasedRunFindsNothing) {
  TDocItem* a = AddUnit("A");
  Add(a, ItemKind::kClass, "TGone");
  ASSERT_NE(FindClassItem("TGone"), nullptr);
  ResetRun();
  EXPECT_EQ(FindUnitItem("A"), nullptr);
  EXPECT_EQ(FindClassItem("TGone"), nullptr);
  TDocItem* fresh = AddUnit("A");
  EXPECT_EQ(FindUnitItem("A"), fresh);
  EXPECT_EQ(FindClassItem("TGone"), nullptr);
}

TEST_F(LookupTest, ChildrenOfItemsOutsideTheRunAreScanned) {
  TDocItem* a = AddUnit("A");
  TDocItem* cls = Add(a, ItemKind::kClass, "TC");
  TDocItem* member = Add(cls, ItemKind::kRoutine, "Run");
  EXPECT_EQ(FindChildItem(cls, "Run"), member);
  EXPECT_EQ(FindAnyUnitChild("Run"), nullptr);  // only unit-level children
}

}  // namespace
}  // namespace scrivane

namespace scrivane {
namespace {

class FrozenLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRun(); }
  void TearDown() override { ResetRun(); }
};

TEST_F(FrozenLookupTest, FrozenIndexesServeUntilTheModelChanges) {
  std::unique_ptr<TDocItem> owned;
  TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, "U", nullptr, "unit U", &owned);
  scrivane::Run().UnitItems.push_back(std::move(owned));
  ++scrivane::Run().ItemsVersion;
  TDocItem* a = NewDocItem(unit, ItemKind::kClass, "TA", nullptr, "TA = class");
  EXPECT_FALSE(LookupsFrozen());
  FreezeLookups();
  EXPECT_TRUE(LookupsFrozen());
  EXPECT_EQ(FindClassItem("TA"), a);
  EXPECT_FALSE(IsUnitNamePrefix("U"));
  // A change of the model ends the freeze; the lookups see it.
  TDocItem* b = NewDocItem(unit, ItemKind::kClass, "TB", nullptr, "TB = class");
  EXPECT_FALSE(LookupsFrozen());
  EXPECT_EQ(FindClassItem("TB"), b);
  FreezeLookups();
  ReleaseRunData();
  EXPECT_FALSE(LookupsFrozen());
  EXPECT_EQ(FindClassItem("TA"), nullptr);
}

}  // namespace
}  // namespace scrivane
