#include "engine/DepthKey.h"

namespace engine {

namespace {

// Deferred ranges: one per halving, so 32 covers any int range.
constexpr int kPendingRanges = 32;

struct Range {
    int low;
    int high;
};

void swapKeys(DepthKey& a, DepthKey& b)
{
    const DepthKey t = a;
    a = b;
    b = t;
}

// A run of strictly ascending or strictly descending keys has only one sorted order, whatever the algorithm, so it
// is settled in one pass instead of one partition per key (the quadratic case of a first-key pivot). Ranges with
// equal keys or NaNs fail the test and take the partitions, which alone decide their order. Returns true when the
// range is now sorted.
bool settleMonotonicRun(DepthKey* keys, int lo, int hi)
{
    if (keys[lo].key < keys[lo + 1].key) {
        for (int i = lo + 1; i < hi; ++i) {
            if (!(keys[i].key < keys[i + 1].key))
                return false;
        }
        return true;
    }
    if (keys[lo].key > keys[lo + 1].key) {
        for (int i = lo + 1; i < hi; ++i) {
            if (!(keys[i].key > keys[i + 1].key))
                return false;
        }
        for (int a = lo, b = hi; a < b; ++a, --b)
            swapKeys(keys[a], keys[b]);
        return true;
    }
    return false;
}

// Returns the pivot's final position.
int partition(DepthKey* keys, int lo, int hi, int wholeHigh)
{
    const float pivot = keys[lo].key;
    int i = lo;
    int j = hi + 1;
    do {
        do
            ++i;
        while (i < wholeHigh && keys[i].key < pivot);
        do
            --j;
        while (keys[j].key > pivot);
        if (i < j)
            swapKeys(keys[i], keys[j]);
    } while (i < j);
    swapKeys(keys[lo], keys[j]);
    return j;
}

}  // namespace

void sortDepthKeys(DepthKey* keys, int low, int high)
{
    if (low >= high)
        return;
    Range pending[kPendingRanges];
    int count = 0;
    Range range{low, high};
    for (;;) {
        while (range.low < range.high && !settleMonotonicRun(keys, range.low, range.high)) {
            const int j = partition(keys, range.low, range.high, high);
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
