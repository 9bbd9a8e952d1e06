/*
 * Checks TPointerList with pointers into local int arrays. Only the addresses matter and the ints
 * are never read, so the arrays stay uninitialised. Dump turns the stored pointers back into array
 * indexes, so a whole list can be compared with one expected vector.
 */
#include "support/pointer_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace scrivane {
namespace {

// The list's references as indexes into `items`, -1 for none.
std::vector<int> Dump(const TPointerList<int>& list, const int* items) {
  std::vector<int> out;
  // Null is tested first, because a pointer difference has meaning only inside one array.
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.ItemAt(i) ? int(list.ItemAt(i) - items) : -1);
  return out;
}

TEST(PointerList, GrowsByFour) {
  int items[9];
  TPointerList<int> list;
  EXPECT_EQ(list.Capacity(), 0);
  std::vector<int> capacities;
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(list.Append(&items[i]), i);
    capacities.push_back(list.Capacity());
  }
  // Capacity changes only when an append finds the list full: the fifth goes from 4 to 8, the
  // ninth from 8 to 12.
  EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 12}));
  list.RemoveAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(PointerList, IndexOperations) {
  int items[6];
  TPointerList<int> list;
  list.Append(&items[1]);
  list.Append(&items[3]);
  list.InsertAt(0, &items[0]);
  list.InsertAt(2, &items[2]);
  // Index 4 equals the count here, so this insert lands at the end.
  list.InsertAt(4, &items[4]);
  list.Append(nullptr);
  EXPECT_EQ(Dump(list, items), (std::vector<int>{0, 1, 2, 3, 4, -1}));
  EXPECT_EQ(list.ItemAt(-1), nullptr);
  EXPECT_EQ(list.ItemAt(list.Count()), nullptr);

  list.SwapItems(0, 4);
  EXPECT_EQ(Dump(list, items), (std::vector<int>{4, 1, 2, 3, 0, -1}));
  list.DeleteAt(1);
  EXPECT_EQ(Dump(list, items), (std::vector<int>{4, 2, 3, 0, -1}));
  EXPECT_EQ(list.FindRef(&items[3]), 2);
  EXPECT_EQ(list.FindRef(&items[5]), -1);
  // Null is searched for like any other reference.
  EXPECT_EQ(list.FindRef(nullptr), 4);
}

TEST(PointerList, DeleteRangeStopsAtTheEnd) {
  int items[5];
  struct Case {
    int index, length;
    std::vector<int> left;
  } cases[] = {
      {3, 10, {0, 1, 2}},  {1, 2, {0, 3, 4}}, {0, 5, {}},           {2, 0, {0, 1, 2, 3, 4}},
      {2, -1, {0, 1, 2, 3, 4}}, {5, 1, {0, 1, 2, 3, 4}}, {-1, 2, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    TPointerList<int> list;
    for (int& item : items) list.Append(&item);
    // A length past the end is cut: from index 3 with length 10, two items go. A start of -1
    // deletes nothing, not even item 0.
    list.DeleteRange(c.index, c.length);
    EXPECT_EQ(Dump(list, items), c.left) << c.index << "," << c.length;
  }
}

TEST(PointerList, RemoveRefTakesTheFirstOccurrenceOnly) {
  int items[3];
  TPointerList<int> list;
  list.Append(&items[0]);
  list.Append(&items[1]);
  list.Append(&items[0]);
  list.RemoveRef(&items[0]);
  EXPECT_EQ(Dump(list, items), (std::vector<int>{1, 0}));
  list.RemoveRef(&items[2]);  // absent: nothing happens
  EXPECT_EQ(Dump(list, items), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace scrivane
