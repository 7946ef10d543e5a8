#pragma once
// The ships' constant tables: handling by ship type, the presentation offsets of the showcase screens, the weapon
// table by power level and the sub-weapon tables by level.

#include <cstdint>

#include "actors/Actor.h"
#include "actors/ActorConstants.h"
#include "engine/Vector.h"

namespace actors {

inline constexpr ShipHandling kShipHandling[kShipCount] = {
    {{0.00075f, 0.000625f, 0.001f}, 0.03f, 1.12f, 1.0f, 300.0f, 0.0f},
    {{0.0f, 0.00105f, 0.0f}, 0.04f, 1.04f, 1.0f, 120.0f, 0.0f},
    {{0.001f, 0.0015f, 0.002f}, 0.04f, 1.2f, 1.0f, 450.0f, 0.0f},
};

// Where each ship type hovers on the showcase screens: an offset turned about the vertical by the angle (added to
// the course heading for the ship, without it for its shadow, which also leaves out the height).
struct ShowcaseOffset {
    engine::Vector3 offset;
    std::int32_t angle;
};

inline constexpr ShowcaseOffset kShowcaseOffsets[kShipCount] = {
    {{0.0f, 0.0f, 10.0f}, -600},
    {{0.0f, 20.0f, 180.0f}, -1700},
    {{0.0f, 0.0f, 30.0f}, 1200},
};

// The weapon table, by row and power level.
enum WeaponRow : int {
    kLaserTicks = 0,        // the laser ship's beam lasts one tick more
    kRapidBurst = 1,        // rapid fire: ticks of fire per burst
    kRapidCharged = 2,      // rapid fire: charged shots
    kHomingRest = 3,        // homing: least ticks between volleys
    kHomingVolley = 4,      // homing: shots per volley
    kHomingCharged = 5,     // homing: half the charged release
    kBarrierRest = 6,       // barrier: least ticks between shots
    kBarrierCharged = 7,    // barrier: half the charged release
    kWeaponRows,
};

inline constexpr std::int32_t kWeaponTable[kWeaponRows][kPowerLevels] = {
    {30, 35, 40, 45, 50, 55, 60},
    {10, 11, 12, 13, 14, 15, 16},
    {40, 50, 60, 70, 80, 90, 100},
    {15, 12, 8, 6, 5, 4, 3},
    {2, 2, 2, 2, 2, 2, 2},
    {12, 14, 16, 18, 20, 22, 24},
    {15, 15, 15, 14, 14, 14, 13},
    {3, 4, 4, 5, 5, 6, 6},
};

// Sub-weapons by level: level 0 never fires.
inline constexpr int kSubWeaponLevels = 4;
inline constexpr std::int32_t kSubWeaponCooldown[kSubWeaponLevels] = {2147483647, 30, 30, 25};
inline constexpr std::int32_t kSubWeaponVolley[kSubWeaponLevels] = {0, 2, 3, 4};

// The laser ship's missiles: below level 4 one a side every 5 - level ticks, from level 4 two a side every
// 4 - level mod 4 ticks.
inline constexpr int kDoubleMissileLevel = 4;
inline constexpr engine::Vector3 kMissileMuzzles[2] = {{5.0f, 0.25f, 1.5f}, {8.0f, 0.25f, 1.5f}};

inline constexpr engine::Vector3 kGunMuzzle{0.0f, 0.3f, 5.0f};
inline constexpr engine::Vector3 kOptionShipMuzzle{0.0f, 0.0f, 5.0f};
inline constexpr engine::Vector3 kLaserBase{0.0f, 0.3f, 25.0f};
inline constexpr engine::Vector3 kHomingLaunch{0.0f, 20.0f, 10.0f};

}  // namespace actors
