#pragma once
// An explosion, smoke puff, flash, spark, debris or pick-up in the pool of 2000. Its first word is the alive flag.

#include <cstdint>

#include "engine/Vector.h"

namespace actors {

struct Effect {
    std::int32_t alive;
    std::int32_t type;  // visual type 1..35, also the effect type
    std::int32_t age;
    std::int32_t life;
    const engine::Vector3* follow;  // the point it is attached to; a shared zero vector when none
    engine::Vector3 position;
    std::int32_t angle;
    float scale;
    std::int32_t param;  // 0: moves with the whole course scroll, else with a fifth of it
    engine::Vector3 basePosition;
    std::int32_t baseAngle;
};

}  // namespace actors
