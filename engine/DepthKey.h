#pragma once
// The key by which the render lists and the lock-on list are ordered, and their sort: ascending keys, so with
// eye-space z (negative in front of the camera) the farthest record comes first.

namespace engine {

struct DepthKey {
    void* record;
    float key;
};

static_assert(sizeof(DepthKey) == 16);

// Sorts keys[low..high] ascending in place; nothing to do when low >= high.
//
// A quicksort whose first key is the pivot and whose scans stop on keys equal to the pivot, so equal keys are
// swapped across: the order it leaves equal keys in decides which of two blended records draws first, and is kept
// exactly. The upward scan is bounded only by the end of the whole range; inside a sub-range it stops at the pivot
// of an enclosing partition. Each partition depends only on its own range and the key after it, so the parts may be
// sorted in any order: the larger part is deferred and the smaller one sorted next, which keeps the pending ranges
// below log2(n) + 1 where sorting the left part first would need one frame per key on sorted input. A range whose
// keys strictly rise or strictly fall has a single sorted order and is settled in one pass.
void sortDepthKeys(DepthKey* keys, int low, int high);

}  // namespace engine
