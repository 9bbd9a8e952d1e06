#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/library.h"
#include "support/text.h"

namespace scrivane {
namespace {

// The unit order and the class tree of a frozen library.
class OrderingTest : public ::testing::Test {
 protected:
  TDocItem* AddUnit(const std::string& name, std::string uses) {
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit =
        NewDocItem(nullptr, ItemKind::kUnit, name, nullptr, "unit " + name, &owned, nullptr);
    while (!uses.empty()) unit->Uses.Append(CutToken(uses, ","));
    library.Units.push_back(std::move(owned));
    return unit;
  }
  // "Name:Parent" adds a class, "Name:" one without ancestor, "=Name" a
  // record.
  static void AddChildren(TDocItem* unit, std::initializer_list<std::string> children) {
    for (std::string entry : children) {
      if (entry[0] == '=') {
        NewDocItem(unit, ItemKind::kRecord, entry.substr(1), nullptr, entry.substr(1), nullptr);
        continue;
      }
      std::string name = CutToken(entry, ":");
      TDocItem* c = NewDocItem(unit, ItemKind::kClass, name, nullptr, name, nullptr);
      c->Ancestor = entry;
    }
  }
  void Freeze() { FreezeLibrary(library, settings); }
  std::string Order() const {
    std::string order;
    for (const TDocItem* unit : library.UnitsByDependency)
      order += (order.empty() ? "" : " ") + unit->Name;
    return order;
  }

  Settings settings;
  Library library;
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
    library = Library();
    for (const std::string& entry : c.units) {
      std::string rest = entry;
      std::string name = CutToken(rest, ":");
      AddUnit(name, rest);
    }
    Freeze();
    EXPECT_EQ(Order(), c.order) << c.units[0];
    TDocItem* first = nullptr;
    for (const auto& unit : library.Units)
      if (!unit->Prev) first = unit.get();
    EXPECT_EQ(Chain(first), c.order) << c.units[0];
    // Freezing again gives the same order.
    Freeze();
    EXPECT_EQ(Order(), c.order);
  }
}

TEST_F(OrderingTest, UnitsByNameFollowTheBytesOfTheirNames) {
  for (const char* name : {"beta", "Alpha", "alpha", "Zed", "_x"}) AddUnit(name, "");
  Freeze();
  std::string names;
  for (const TDocItem* unit : library.UnitsByName) names += unit->Name + " ";
  EXPECT_EQ(names, "Alpha Zed _x alpha beta ");
  Library empty;
  FreezeLibrary(empty, settings);
  EXPECT_TRUE(empty.UnitsByDependency.empty());
  EXPECT_TRUE(empty.UnitsByName.empty());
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
    library = Library();
    for (size_t i = 0; i < c.units.size(); ++i) {
      TDocItem* unit = AddUnit("U" + std::to_string(i), "");
      for (const std::string& entry : c.units[i]) AddChildren(unit, {entry});
    }
    Freeze();
    ASSERT_NE(library.ClassTree, nullptr);
    std::string tree;
    DumpTree(library.ClassTree.get(), 0, tree);
    EXPECT_EQ(tree, c.tree) << c.chain;
    const TNamedNode* root = library.ClassTree.get();
    TDocItem* first =
        ChildCount(root) > 0 ? static_cast<TDocItem*>(ChildAt(root, 0)->Data) : nullptr;
    EXPECT_EQ(Chain(first), c.chain);
    std::string unplaced;
    for (const auto& unit : library.Units) {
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
  Freeze();
  Freeze();
  std::string tree;
  DumpTree(library.ClassTree.get(), 0, tree);
  EXPECT_EQ(tree, "TA\n");
  EXPECT_EQ(unit->ChildAt(0)->TreeNode, nullptr);
  EXPECT_EQ(unit->ChildAt(1)->Prev, nullptr);
  EXPECT_EQ(unit->ChildAt(1)->Next, nullptr);
}

}  // namespace
}  // namespace scrivane
