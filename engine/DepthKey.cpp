/*
 * Sorts depth keys by their float key with the shared first-pivot quicksort.
 */
#include "engine/DepthKey.h"

#include "engine/FirstPivotSort.h"

namespace engine {

void sortDepthKeys(DepthKey* keys, int low, int high)
{
    sortFirstPivot(keys, low, high, [](const DepthKey& key) { return key.key; });
}

}  // namespace engine
