/*
 * Builds small libraries of units and checks which item a name lookup returns. The tests add their
 * items first, then call BuildNameIndexes on the finished library, and only then look names up.
 * Repeated names are planted on purpose, so the returned pointer shows which candidate won:
 * earlier units come before later ones, and earlier children before later ones. The library owns
 * the units and, through them, their children, so the raw pointers stay valid for the whole test.
 */
#include "model/lookup.h"

#include <gtest/gtest.h>

namespace scrivane {
namespace {

class LookupTest : public ::testing::Test {
 protected:
  // Moving the owning pointer into the library does not move the item itself, so the returned raw
  // pointer remains usable.
  TDocItem* AddUnit(const std::string& name) {
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit =
        NewDocItem(nullptr, ItemKind::kUnit, name, nullptr, "unit " + name, &owned, nullptr);
    library.Units.push_back(std::move(owned));
    return unit;
  }
  static TDocItem* Add(TDocItem* parent, ItemKind kind, const std::string& name) {
    return NewDocItem(parent, kind, name, nullptr, name, nullptr, nullptr);
  }
  Library library;
};

TEST_F(LookupTest, TheFirstMatchInScanOrderWins) {
  TDocItem* a = AddUnit("A");
  // A class lookup has to pass over this record and go on to unit B, while a child lookup in A
  // returns it whatever its kind.
  TDocItem* a_rec = Add(a, ItemKind::kRecord, "TThing");  // same name, not a class
  TDocItem* a_const = Add(a, ItemKind::kConst, "Max");
  TDocItem* b = AddUnit("B");
  TDocItem* b_thing = Add(b, ItemKind::kClass, "TThing");
  TDocItem* b_max = Add(b, ItemKind::kConst, "Max");
  Add(b, ItemKind::kClass, "TThing");  // a second class of the name in the same unit
  TDocItem* b_only = Add(b, ItemKind::kVar, "OnlyB");
  TDocItem* a_again = AddUnit("A");
  // Runs after the duplicates are in place, so an index that let later entries overwrite earlier
  // ones would return a_again for "A".
  BuildNameIndexes(library);

  EXPECT_EQ(FindUnitItem(library, "A"), a);
  EXPECT_NE(FindUnitItem(library, "A"), a_again);
  EXPECT_EQ(FindUnitItem(library, "B"), b);
  EXPECT_EQ(FindUnitItem(library, "a"), nullptr);  // names compare exactly
  EXPECT_EQ(FindUnitItem(library, ""), nullptr);

  EXPECT_EQ(FindClassItem(library, "TThing"), b_thing);
  EXPECT_EQ(FindClassItem(library, "tthing"), nullptr);
  EXPECT_EQ(FindClassItem(library, "Max"), nullptr);

  EXPECT_EQ(FindChildItem(library, a, "TThing"), a_rec);
  EXPECT_EQ(FindChildItem(library, b, "Max"), b_max);
  EXPECT_EQ(FindChildItem(library, a, "OnlyB"), nullptr);
  EXPECT_EQ(FindChildItem(library, nullptr, "Max"), nullptr);

  // Both units declare Max; A was added first, so its constant wins.
  EXPECT_EQ(FindAnyUnitChild(library, "Max"), a_const);
  EXPECT_EQ(FindAnyUnitChild(library, "OnlyB"), b_only);
  EXPECT_EQ(FindAnyUnitChild(library, "A"), nullptr);  // units are not children
}

TEST_F(LookupTest, ChildrenOfItemsOutsideTheIndexesAreScanned) {
  TDocItem* a = AddUnit("A");
  TDocItem* cls = Add(a, ItemKind::kClass, "TC");
  TDocItem* member = Add(cls, ItemKind::kRoutine, "Run");
  BuildNameIndexes(library);
  EXPECT_EQ(FindChildItem(library, cls, "Run"), member);
  EXPECT_EQ(FindAnyUnitChild(library, "Run"), nullptr);  // only unit-level children
}

TEST_F(LookupTest, AncestorsAndDottedUnitNames) {
  TDocItem* classes = AddUnit("System.Classes");
  TDocItem* persistent = Add(classes, ItemKind::kClass, "TPersistent");
  TDocItem* qualified = Add(classes, ItemKind::kClass, "Vcl.TControl");
  BuildNameIndexes(library);
  EXPECT_EQ(FindAncestorItem(library, "TPersistent"), persistent);
  // A qualified name that names no class as a whole stands for its last part.
  EXPECT_EQ(FindAncestorItem(library, "Classes.TPersistent"), persistent);
  // The whole name is tried before its last part. No class here is called plain TControl, so
  // cutting off "Vcl." first would find nothing.
  EXPECT_EQ(FindAncestorItem(library, "Vcl.TControl"), qualified);
  EXPECT_EQ(FindAncestorItem(library, "TMissing"), nullptr);
  // A prefix has to end at a dot and leave something after it: "System" fits "System.Classes", the
  // full name does not, and "Sys" stops inside a part.
  EXPECT_TRUE(IsUnitNamePrefix(library, "System"));
  EXPECT_FALSE(IsUnitNamePrefix(library, "System.Classes"));
  EXPECT_FALSE(IsUnitNamePrefix(library, "Sys"));
}

}  // namespace
}  // namespace scrivane
