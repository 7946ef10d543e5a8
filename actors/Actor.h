#pragma once
// The record of every flying body: the three player ships and the enemies, bosses and items. Its first word is the
// serial number given when the record is filled, its second the alive flag. Angles are tenths of a degree; part
// arrays are indexed by part number.

#include <cstdint>

#include "actors/ActorConstants.h"
#include "engine/Vector.h"

namespace actors {

// What a ship's state word holds.
enum class ShipState : std::int32_t {
    Showcase = 0,
    Appearing = 1,  // 31 ticks
    Flying = 2,
    Destroyed = 3,  // 62 ticks, then the respawn
};

// The handling constants of a ship type.
struct ShipHandling {
    float hoverSpeed[3];
    float hoverRange;
    float speedFactor;
    float acceleration;
    float rollFactor;
    float damping;
};

// Fields only the player ships use. They are kept apart from the part entries 1 and above, which a ship leaves
// unused, so that no field of one kind can overwrite the other.
struct ShipFields {
    std::int32_t stateTimer;
    std::int32_t yawOffset;
    std::int32_t flashFlag;
    std::int32_t shotTimer;
    std::int32_t subWeaponTimer;
    std::int32_t bombTimer;
    std::int32_t chargeFlag;
    std::int32_t chargeCounter;
    std::int32_t controlLock;
    std::int32_t movedFlag;
    std::int32_t hoverFlags[4];
    ShipHandling handling;
    float velocityX;
    float velocityZ;
    float viewPosition[3];
    engine::Vector3 rearPoint;
    float viewYawOffset;
};

struct Actor {
    std::int32_t serial;  // enemy slots: the pool serial; ships: the player index
    std::int32_t alive;
    std::int32_t type;
    std::int32_t age;
    std::int32_t state;
    std::int32_t pattern;
    std::int32_t step;
    engine::Vector3 startPosition;  // after death: the wreck's velocity; ships: the view at the tick's start
    std::int32_t startYaw;
    std::int32_t fireProgram;
    std::int32_t fireTimer;
    std::int32_t hitPoints;
    std::int32_t partHitPoints[kPartCount];
    std::int32_t partDamage[kPartCount];  // -1 no hit, 0 hit without damage, above 0 damage for the next tick
    std::int32_t targetPlayer;
    std::int32_t followX;
    std::int32_t followY;
    std::int32_t turnRate;
    std::int32_t aimLimit;
    engine::Vector3 position;  // course coordinates
    engine::Vector3 worldPosition;
    std::int32_t pitchMode;
    std::int32_t yaw;
    std::int32_t pitch;
    std::int32_t worldYaw;
    std::int32_t roll;
    engine::Vector3 partBase[kPartCount];
    engine::Vector3 partPosition[kPartCount];
    std::int32_t partPitch[kPartCount];
    std::int32_t partYaw[kPartCount];
    std::int32_t partRoll[kPartCount];
    std::int32_t partBeamPitch[kPartCount];
    std::int32_t partFireYaw[kPartCount];
    std::int32_t partTargetPlayer[kPartCount];
    engine::Vector3 partEyePosition[kPartCount];
    engine::PixelPoint partScreenPoint[kPartCount];
    std::int32_t partOnScreen[kPartCount];
    std::int32_t focusPart;
    std::int32_t maxHitPoints;
    ShipFields ship;
};

}  // namespace actors
