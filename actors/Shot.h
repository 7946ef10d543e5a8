#pragma once
// A bullet, missile, beam segment or barrier in the pool of 2000. Its first word is the alive flag.

#include <cstdint>

#include "engine/Vector.h"

namespace actors {

struct Actor;

enum class ShotSide : std::int32_t {
    Player = 0,
    Enemy = 1,
};

inline constexpr int kShotTrailLength = 10;

struct Shot {
    std::int32_t alive;
    std::int32_t side;
    std::int32_t type;
    Actor* owner;
    std::int32_t targetSerial;  // -1 no target
    std::int32_t targetActor;
    std::int32_t targetPart;
    std::int32_t age;
    std::int32_t life;
    std::int32_t power;
    engine::Vector3 position;  // drawn position of this tick
    std::int32_t yaw;
    std::int32_t pitch;
    engine::Vector3 velocity;
    std::int32_t anchored;  // 0: also moves with the course scroll
    engine::Vector3 nextPosition;
    std::int32_t nextYaw;
    engine::Vector3 aimPoint;
    engine::Vector3 trail[kShotTrailLength];
    std::int32_t trailYaw[kShotTrailLength];
};

// Where a player shot can hit an actor, rebuilt at the start of every shot pass: the box around the hit boxes of its
// live parts, without the shot's own radius. A shot whose sweep, widened by its radius, misses the box cannot hit
// the actor in any sub-step.
struct ActorReach {
    engine::Vector3 low;
    engine::Vector3 high;
    std::int32_t hittable;  // alive, not an item, hit points left, a part to hit
};

}  // namespace actors
