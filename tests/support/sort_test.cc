#include "support/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace scrivane {
namespace {

// Sorts `keys` and returns the original index of each item in its final
// place, so that the order left among equal keys is visible. Positions
// handed to the callbacks are checked against the range.
std::vector<int> SortedOrder(const std::vector<int>& keys, std::string* trace = nullptr) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  int n = static_cast<int>(keys.size());
  auto pos = [&](int i) {
    EXPECT_TRUE(i >= 0 && i < n) << i;
    return static_cast<size_t>(std::clamp(i, 0, n - 1));
  };
  SortByCallbacks(
      n,
      [&](int i, int j) {
        if (trace) *trace += " c" + std::to_string(i) + std::to_string(j);
        int a = keys[static_cast<size_t>(order[pos(i)])],
            b = keys[static_cast<size_t>(order[pos(j)])];
        return a < b ? -1 : (a > b ? 1 : 0);
      },
      [&](int i, int j) {
        if (trace) *trace += " s" + std::to_string(i) + std::to_string(j);
        std::swap(order[pos(i)], order[pos(j)]);
      });
  return order;
}

TEST(Sort, LeavesEqualItemsInItsOwnOrder) {
  struct Case {
    std::vector<int> keys;
    std::vector<int> order;
  } cases[] = {
      {{2, 1, 2, 1}, {1, 3, 0, 2}},
      {{1, 1, 1, 1, 1}, {4, 1, 0, 3, 2}},
      {{0, 0, 1}, {0, 1, 2}},
      {{7, 7, 7, 3, 3}, {4, 3, 0, 1, 2}},
      {{3, 1, 2, 1, 3, 2, 1}, {3, 1, 6, 5, 2, 4, 0}},
      {{5, 5, 1, 5, 1, 1, 5, 1}, {4, 5, 2, 7, 0, 1, 3, 6}},
      {{2, 2, 2, 1, 1, 1, 0, 0, 0, 3}, {6, 8, 7, 3, 4, 5, 2, 1, 0, 9}},
      {{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, {6, 10, 2, 8, 4, 0, 11, 7, 3, 5, 1, 9}},
      {{4, 3, 3, 1, 4, 2, 2, 4, 1, 3, 0, 2, 0, 4, 1},
       {10, 12, 14, 8, 3, 11, 5, 6, 1, 9, 2, 0, 13, 4, 7}},
      {{2, 1, 3, 0, 0, 4, 0, 2, 4, 0, 4, 1, 0, 0, 3, 3, 0, 1, 0, 4},
       {6, 18, 13, 16, 4, 9, 12, 3, 1, 17, 11, 7, 0, 2, 14, 15, 10, 8, 5, 19}},
      {{3, 0, 4, 0, 1, 4, 0, 4, 4, 3, 0, 1, 0, 4, 1, 2, 3,
        1, 4, 0, 4, 2, 4, 1, 0, 4, 4, 1, 2, 0, 4, 0, 4},
       {3,  24, 12, 19, 29, 1,  6,  31, 10, 14, 11, 27, 4, 23, 17, 15, 21,
        28, 0,  9,  16, 32, 22, 18, 13, 25, 26, 20, 7,  5, 30, 2,  8}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SortedOrder(c.keys), c.order) << ::testing::PrintToString(c.keys);
}

TEST(Sort, CallsTheCallbacksInItsFixedSteps) {
  // Median of three, the partition with one equal item, the move of the
  // equal items to the middle, then the last pair.
  std::string trace;
  SortedOrder({2, 1, 2, 1}, &trace);
  EXPECT_EQ(trace, " c32 s32 c02 c30 s30 c10 c20 c30 s31 c30 s03 s12 c01");
}

TEST(Sort, SmallCounts) {
  struct Case {
    std::vector<int> keys;
    std::string trace;
  } cases[] = {
      {{}, ""}, {{5}, ""}, {{1, 2}, " c01"}, {{2, 2}, " c01"}, {{2, 1}, " c01 s01"},
  };
  for (const Case& c : cases) {
    std::string trace;
    SortedOrder(c.keys, &trace);
    EXPECT_EQ(trace, c.trace) << ::testing::PrintToString(c.keys);
  }
  int calls = 0;
  SortByCallbacks(
      -3, [&](int, int) { return ++calls; }, [&](int, int) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(Sort, AllEqualItemsAreEachComparedAndNoneIsLost) {
  for (int n : {3, 4, 17, 100}) {
    std::vector<bool> compared(static_cast<size_t>(n));
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    SortByCallbacks(
        n,
        [&](int i, int j) {
          compared[static_cast<size_t>(i)] = compared[static_cast<size_t>(j)] = true;
          return 0;
        },
        [&](int i, int j) {
          std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
        });
    EXPECT_EQ(std::count(compared.begin(), compared.end(), false), 0) << n;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i) << n;
  }
}

// The lowest stack address seen in the callbacks, as a measure of how deep
// the sort has recursed.
uintptr_t StackMark() {
#if defined(__GNUC__)
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
#else
  volatile char mark = 0;
  return reinterpret_cast<uintptr_t>(&mark);
#endif
}

TEST(Sort, LargeSortedAndReversedInputsStayShallow) {
  const int n = 100000;
  for (bool reversed : {false, true}) {
    std::vector<int> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) keys[static_cast<size_t>(i)] = reversed ? n - i : i;
    uintptr_t top = StackMark();
    uintptr_t lowest = top;
    int64_t compares = 0;
    SortByCallbacks(
        n,
        [&](int i, int j) {
          ++compares;
          lowest = std::min(lowest, StackMark());
          int a = keys[static_cast<size_t>(i)], b = keys[static_cast<size_t>(j)];
          return a < b ? -1 : (a > b ? 1 : 0);
        },
        [&](int i, int j) {
          std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
        });
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << reversed;
    EXPECT_EQ(keys.front(), reversed ? 1 : 0);
    EXPECT_EQ(keys.back(), reversed ? n : n - 1);
    // About 17 nested ranges; a recursion that followed the larger range
    // would go thousands of frames deep.
    EXPECT_LT(top - lowest, 64u * 1024u) << reversed;
    // n log n compares, not n squared.
    EXPECT_LT(compares, int64_t{2} * n * 17) << reversed;
  }
}

TEST(Sort, AnInconsistentComparisonStillEnds) {
  // A comparison that contradicts itself must not make the partition loop
  // for ever, nor hand out positions outside the range.
  std::vector<int> order(50);
  std::iota(order.begin(), order.end(), 0);
  int64_t calls = 0;
  SortByCallbacks(
      50,
      [&](int i, int j) {
        ++calls;
        EXPECT_TRUE(i >= 0 && i < 50 && j >= 0 && j < 50);
        return i < j ? 0 : 1;  // equal one way, greater the other
      },
      [&](int i, int j) {
        std::swap(order[static_cast<size_t>(std::clamp(i, 0, 49))],
                  order[static_cast<size_t>(std::clamp(j, 0, 49))]);
      });
  EXPECT_LT(calls, 100000);
  std::sort(order.begin(), order.end());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace scrivane
