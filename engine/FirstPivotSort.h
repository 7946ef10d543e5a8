#pragma once
// The quicksort every ordered list of the game shares: the render lists and the lock-on list by their depth keys,
// the actor spawns of a course by their steps. Ascending by `keyOf(item)`; nothing to do when low >= high.
//
// The first item of a range is its pivot and both scans stop on keys equal to it, so equal keys are swapped
// across: the order it leaves equal keys in is part of the behaviour (it decides which of two blended records draws
// first) and is kept exactly. The upward scan is bounded only by the end of the whole range; inside a sub-range it
// stops at the pivot of an enclosing partition. Each partition depends only on its own range and the key after it,
// so the parts may be sorted in any order: the larger part is deferred and the smaller one sorted next, which keeps
// the pending ranges below log2(n) + 1 where sorting the left part first would need one frame per item on sorted
// input. A range whose keys strictly rise or strictly fall has a single sorted order and is settled in one pass.

#include <utility>

namespace engine {

namespace detail {

// Deferred ranges: one per halving, so 32 covers any int range.
inline constexpr int kPendingSortRanges = 32;

// A run of strictly ascending or strictly descending keys has only one sorted order, whatever the algorithm, so it
// is settled in one pass instead of one partition per item (the quadratic case of a first-item pivot). Ranges with
// equal keys or NaNs fail the test and take the partitions, which alone decide their order. Returns true when the
// range is now sorted.
template <typename Item, typename KeyOf>
bool settleMonotonicRun(Item* items, int lo, int hi, KeyOf keyOf)
{
    if (keyOf(items[lo]) < keyOf(items[lo + 1])) {
        for (int i = lo + 1; i < hi; ++i) {
            if (!(keyOf(items[i]) < keyOf(items[i + 1])))
                return false;
        }
        return true;
    }
    if (keyOf(items[lo]) > keyOf(items[lo + 1])) {
        for (int i = lo + 1; i < hi; ++i) {
            if (!(keyOf(items[i]) > keyOf(items[i + 1])))
                return false;
        }
        for (int a = lo, b = hi; a < b; ++a, --b)
            std::swap(items[a], items[b]);
        return true;
    }
    return false;
}

// Returns the pivot's final position.
template <typename Item, typename KeyOf>
int partition(Item* items, int lo, int hi, int wholeHigh, KeyOf keyOf)
{
    const auto pivot = keyOf(items[lo]);
    int i = lo;
    int j = hi + 1;
    do {
        do
            ++i;
        while (i < wholeHigh && keyOf(items[i]) < pivot);
        do
            --j;
        while (keyOf(items[j]) > pivot);
        if (i < j)
            std::swap(items[i], items[j]);
    } while (i < j);
    std::swap(items[lo], items[j]);
    return j;
}

}  // namespace detail

template <typename Item, typename KeyOf>
void sortFirstPivot(Item* items, int low, int high, KeyOf keyOf)
{
    if (low >= high)
        return;
    struct Range {
        int low;
        int high;
    };
    Range pending[detail::kPendingSortRanges];
    int count = 0;
    Range range{low, high};
    for (;;) {
        while (range.low < range.high && !detail::settleMonotonicRun(items, range.low, range.high, keyOf)) {
            const int j = detail::partition(items, range.low, range.high, high, keyOf);
            const Range left{range.low, j - 1};
            const Range right{j + 1, range.high};
            const bool leftLarger = left.high - left.low > right.high - right.low;
            pending[count++] = leftLarger ? left : right;
            range = leftLarger ? right : left;
        }
        if (count == 0)
            return;
        range = pending[--count];
    }
}

}  // namespace engine
