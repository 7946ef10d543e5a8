#pragma once
// The scenery placements and enemy spawns of a course, both by course step and in course coordinates (x lateral,
// y height, z = 2 x step).

#include <cstdint>

#include "engine/Vector.h"

namespace stage {

struct SceneryPlacement {
    std::int32_t objectIndex;  // the Object 0..599 to draw
    std::int32_t step;
    engine::Vector3 position;
    std::int32_t yaw;  // relative to the path's yaw at its step
};

struct ActorSpawn {
    std::int32_t actorType;
    std::int32_t step;  // the actor is created 1000 steps ahead of it
    engine::Vector3 position;
    std::int32_t yaw;
    std::int32_t pattern;
};

static_assert(sizeof(SceneryPlacement) == 24);
static_assert(sizeof(ActorSpawn) == 28);

}  // namespace stage
