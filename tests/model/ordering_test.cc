#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/assembly.h"
#include "model/run_state.h"
#include "support/text.h"

namespace scrivane {
namespace {

class OrderingTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRun(); }
  void TearDown() override { ResetRun(); }

  static TDocItem* AddUnit(const std::string& name, std::string uses) {
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, name, nullptr, "unit " + name, &owned);
    while (!uses.empty()) unit->Uses.Append(CutToken(uses, ","));
    scrivane::Run().UnitItems.push_back(std::move(owned));
    ++scrivane::Run().ItemsVersion;
    return unit;
  }
  // "Name:Parent" adds a class, "Name:" one without ancestor, "=Name" a
  // record.
  static void AddChildren(TDocItem* unit, std::initializer_list<std::string> children) {
    for (std::string entry : children) {
      if (entry[0] == '=') {
        NewDocItem(unit, ItemKind::kRecord, entry.substr(1), nullptr, entry.substr(1));
        continue;
      }
      std::string name = CutToken(entry, ":");
      TDocItem* c = NewDocItem(unit, ItemKind::kClass, name, nullptr, name);
      c->Ancestor = entry;
    }
  }
};

// The names along Next from the first item, checking the Prev links.
std::string Chain(TDocItem* first) {
  std::string out;
  TDocItem* prev = nullptr;
  for (TDocItem* item = first; item; item = item->Next) {
    EXPECT_EQ(item->Prev, prev) << item->Name;
    out += (out.empty() ? "" : " ") + item->Name;
    prev = item;
  }
  return out;
}

struct OrderCase {
  std::vector<std::string> units;  // "Name:Use1,Use2"
  const char* order;
};

TEST_F(OrderingTest, UnitsComeInDependencyOrder) {
  const OrderCase cases[] = {
      {{"C:A,B", "A:", "B:A"}, "A B C"},
      // Mutual use: the tie goes to the earlier file.
      {{"A:B", "B:A"}, "A B"},
      {{"B:A", "A:B"}, "B A"},
      // Only documented units count, with their exact letter case.
      {{"A:SysUtils,B", "B:Classes"}, "B A"},
      {{"A:utils", "Utils:"}, "A Utils"},
      {{"A:C", "B:A", "C:B", "D:"}, "D A B C"},
      {{"A:A", "B:"}, "B A"},
      // A name listed twice counts twice.
      {{"A:B,B", "B:C", "C:", "D:C,C,C"}, "C B A D"},
      {{"A:B,C", "B:C", "C:D", "D:"}, "D C B A"},
      // A later unit replaces the best only with a strictly smaller count;
      // of two units of one name, the first is the one others use.
      {{"A:", "A:B", "B:"}, "A B A"},
      {{"X:A,B", "Y:A", "A:", "B:"}, "A Y B X"},
  };
  for (const OrderCase& c : cases) {
    ResetRun();
    for (const std::string& entry : c.units) {
      std::string rest = entry;
      std::string name = CutToken(rest, ":");
      AddUnit(name, rest);
    }
    std::string chosen;
    OrderUnits([&chosen](TDocItem* unit) { chosen += (chosen.empty() ? "" : " ") + unit->Name; });
    EXPECT_EQ(chosen, c.order) << c.units[0];
    TDocItem* first = nullptr;
    for (const auto& unit : scrivane::Run().UnitItems) {
      EXPECT_TRUE(unit->Mark);
      if (!unit->Prev) first = unit.get();
    }
    EXPECT_EQ(Chain(first), c.order) << c.units[0];
    // The index page runs the ordering again and gets the same order.
    std::string again;
    OrderUnits([&again](TDocItem* unit) { again += (again.empty() ? "" : " ") + unit->Name; });
    EXPECT_EQ(again, c.order);
  }
}

TEST_F(OrderingTest, NoUnitsNoCalls) {
  int calls = 0;
  OrderUnits([&calls](TDocItem*) { ++calls; });
  OrderUnits();
  EXPECT_EQ(calls, 0);
}

// The tree as indented names, one line per node.
void DumpTree(const TNamedNode* node, int depth, std::string& out) {
  for (int i = 0; i < ChildCount(node); ++i) {
    const TNamedNode* child = ChildAt(node, i);
    auto* item = static_cast<TDocItem*>(child->Data);
    EXPECT_NE(item, nullptr);
    if (item) {
      EXPECT_EQ(item->TreeNode, child);
      EXPECT_EQ(item->Name, child->Name);
    }
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + child->Name + "\n";
    DumpTree(child, depth + 1, out);
  }
}

struct TreeCase {
  std::vector<std::vector<std::string>> units;  // children of each unit
  const char* tree;
  const char* chain;
  const char* unplaced;  // classes left out of tree and chain
};

TEST_F(OrderingTest, ClassTree) {
  const TreeCase cases[] = {
      {{{"TA:TObject", "TB:TA", "TC:TObject"}}, "TA\n  TB\nTC\n", "TA TC TB", ""},
      // An ancestor placed later in the same pass takes its descendant in
      // the next pass; one placed earlier, in the same pass.
      {{{"TChild:TMid", "TMid:TBase", "TBase:"}},
       "TBase\n  TMid\n    TChild\n",
       "TBase TMid TChild",
       ""},
      {{{"TBase:", "TMid:TBase", "TChild:TMid"}},
       "TBase\n  TMid\n    TChild\n",
       "TBase TMid TChild",
       ""},
      // The chain runs across units in placement order.
      {{{"TA:TB"}, {"TB:", "TC:TA"}}, "TB\n  TA\n    TC\n", "TB TA TC", ""},
      // Descendants hang under the first class of the name.
      {{{"TX:TObject"}, {"TX:TObject", "TY:TX"}}, "TX\n  TY\nTX\n", "TX TX TY", ""},
      // Only classes are ancestors: a record of the name does not count.
      {{{"=TR", "TK:TR"}}, "TK\n", "TK", ""},
      // Ancestor cycles: the classes in them, and their descendants, stay out.
      {{{"TSelf:TSelf", "TOk:"}}, "TOk\n", "TOk", "TSelf"},
      {{{"TA:TB", "TB:TA", "TC:TA", "TD:"}}, "TD\n", "TD", "TA TB TC"},
      {{{"TA:TB"}, {"TB:TA"}}, "", "", "TA TB"},
  };
  for (const TreeCase& c : cases) {
    ResetRun();
    for (size_t i = 0; i < c.units.size(); ++i) {
      TDocItem* unit = AddUnit("U" + std::to_string(i), "");
      for (const std::string& entry : c.units[i]) AddChildren(unit, {entry});
    }
    BuildClassTree();
    ASSERT_NE(scrivane::Run().ClassTreeRoot, nullptr);
    std::string tree;
    DumpTree(scrivane::Run().ClassTreeRoot.get(), 0, tree);
    EXPECT_EQ(tree, c.tree) << c.chain;
    const TNamedNode* root = scrivane::Run().ClassTreeRoot.get();
    TDocItem* first =
        ChildCount(root) > 0 ? static_cast<TDocItem*>(ChildAt(root, 0)->Data) : nullptr;
    EXPECT_EQ(Chain(first), c.chain);
    std::string unplaced;
    for (const auto& unit : scrivane::Run().UnitItems) {
      for (const auto& child : unit->Children) {
        if (child->Kind != ItemKind::kClass || child->TreeNode) continue;
        EXPECT_EQ(child->Prev, nullptr) << child->Name;
        EXPECT_EQ(child->Next, nullptr) << child->Name;
        EXPECT_FALSE(child->Mark) << child->Name;
        unplaced += (unplaced.empty() ? "" : " ") + child->Name;
      }
    }
    EXPECT_EQ(unplaced, c.unplaced) << c.chain;
  }
}

TEST_F(OrderingTest, RebuildingTheClassTreeForgetsTheOldOne) {
  TDocItem* unit = AddUnit("U", "");
  AddChildren(unit, {"TSelf:TSelf", "TA:"});
  BuildClassTree();
  BuildClassTree();
  std::string tree;
  DumpTree(scrivane::Run().ClassTreeRoot.get(), 0, tree);
  EXPECT_EQ(tree, "TA\n");
  EXPECT_EQ(unit->ChildAt(0)->TreeNode, nullptr);
  EXPECT_EQ(unit->ChildAt(1)->Prev, nullptr);
  EXPECT_EQ(unit->ChildAt(1)->Next, nullptr);
}

}  // namespace
}  // namespace scrivane
