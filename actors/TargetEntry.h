#pragma once
// A lock-on record: an enemy's lockable part or a player ship, with its position in course coordinates.

#include <cstdint>

#include "engine/Vector.h"

namespace actors {

struct TargetEntry {
    std::int32_t serial;      // an actor part: the actor's serial; a ship: the player number
    std::int32_t actorIndex;  // an actor part: the slot; a ship: its place among the playing players
    std::int32_t part;
    engine::Vector3 position;
};

}  // namespace actors
