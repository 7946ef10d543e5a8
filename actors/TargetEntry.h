#pragma once
// A lock-on record: an enemy's lockable part or a player ship, with its position in course coordinates.

#include <cstdint>

#include "engine/DepthKey.h"
#include "engine/Vector.h"

namespace actors {

struct TargetEntry {
    std::int32_t serial;      // an actor part: the actor's serial; a ship: the player number
    std::int32_t actorIndex;  // an actor part: the slot; a ship: its place among the playing players
    std::int32_t part;
    engine::Vector3 position;

    // The lock-on list's sort: keys lo..hi ascending, with the render lists' quicksort.
    static void sortByDepth(engine::DepthKey* list, int lo, int hi) { engine::sortDepthKeys(list, lo, hi); }
};

}  // namespace actors
