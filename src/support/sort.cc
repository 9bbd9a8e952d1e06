// SortByCallbacks: a quicksort with a median-of-three pivot and a three-way
// partition. Items equal to the pivot gather at the front of the range while
// it is partitioned and are moved to the middle afterwards; the routine then
// recurses into the smaller side and loops on the larger one, so the stack
// stays logarithmic in the count. The exact steps fix the order equal items
// end up in, which the generated pages show.
#include "support/sort.h"

namespace scrivane {

namespace {

void SortRange(int L, int n, const SortCompare& compare, const SortSwap& swap) {
  for (;;) {
    if (n <= 2) {
      if (n == 2 && compare(L, L + 1) > 0) swap(L, L + 1);
      return;
    }
    int R = L + n - 1;
    int M = L + n / 2;

    // Median of three; the median ends at L.
    if (compare(R, M) <= 0) swap(R, M);
    if (compare(L, M) <= 0) {
      swap(L, M);
    } else if (compare(R, L) <= 0) {
      swap(R, L);
    }
    if (n == 3) {
      swap(L, M);
      return;
    }

    // Partition around the pivot at L; L to e - 1 hold items equal to it.
    int e = L + 1;
    int i = L + 1;
    // Set after a swap that advanced neither end. A consistent comparison
    // then finds the item at i equal to the pivot; if it does not, the
    // next such swap advances anyway, so the loop always ends.
    bool stalled = false;
    for (;;) {
      int c = compare(i, L);
      if (c <= 0) {
        stalled = false;
        if (c == 0) {
          swap(i, e);
          ++e;
        }
        if (i >= R) break;
        ++i;
        continue;
      }
      int last = 0;
      while (i < R && (last = compare(L, R)) < 0) --R;
      if (i < R) {
        swap(i, R);
        if (last != 0 || stalled) {
          ++i;
          --R;
          stalled = false;
        } else {
          stalled = true;
        }
      }
      if (i >= R) break;
    }
    if (compare(i, L) <= 0) ++i;

    // Move the equal items from the front to the middle.
    for (int a = L, b = i - 1; a < e && b >= e; ++a, --b) swap(a, b);

    int left = i - e;
    int right = L + n - i;
    if (right < left) {
      SortRange(i, right, compare, swap);
      n = left;
    } else {
      SortRange(L, left, compare, swap);
      L = i;
      n = right;
    }
  }
}

}  // namespace

void SortByCallbacks(int count, const SortCompare& compare, const SortSwap& swap) {
  if (count < 2) return;
  SortRange(0, count, compare, swap);
}

}  // namespace scrivane
