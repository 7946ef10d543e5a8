#pragma once
// The key by which the render lists and the lock-on list are ordered, and their sort: ascending keys, so with
// eye-space z (negative in front of the camera) the farthest record comes first.

namespace engine {

struct DepthKey {
    void* record;
    float key;
};

static_assert(sizeof(DepthKey) == 16);

// Sorts keys[low..high] ascending in place with the game's shared quicksort (engine/FirstPivotSort.h), whose order
// of equal keys decides which of two blended records draws first.
void sortDepthKeys(DepthKey* keys, int low, int high);

}  // namespace engine
