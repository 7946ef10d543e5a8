// What every flying ship's weapons share: the score economy (points into the score and the power gauge, power-ups
// and extends), the firing yaw and muzzles, the charged shot's phases and the sub-weapon.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "actors/ShipTables.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// The sum is taken in 64 bits and clamped to the int32 range, so the score and the gauge stop at
// INT32_MAX rather than wrapping negative.
std::int32_t saturatedSum(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(sum);
}

}  // namespace

// The level is clamped so it can index scoreThresholds and bound the option loops even if the
// stored level is out of range.
int Stage::shipPowerLevel(int player) const
{
    return std::clamp(playerStatuses[player].powerLevel, 0, actors::kTopPowerLevel);
}

// Heading and the lateral yaw are truncated separately. For example, 10.9 and 2.9 give 12, not 13.
// The turning ship's yawOffset is not part of this yaw.
int Stage::shipFiringYaw(const actors::Actor& ship) const
{
    return actors::truncToInt(heading) + actors::truncToInt(ship.ship.viewYawOffset);
}

engine::Vector3 Stage::shipMuzzle(const actors::Actor& ship, const engine::Vector3& offset) const
{
    return actors::plus(ship.worldPosition, actors::turned(offset, shipFiringYaw(ship)));
}

// Pending points move into both the gauge and the score at once. Zero or negative pending points
// are left untouched.
void Stage::scoreShip(int player)
{
    PlayerStatus& status = playerStatuses[player];
    const std::int32_t points = status.pendingPoints;
    if (points <= 0)
        return;
    actors::Actor& ship = ships[player];
    status.powerGauge = saturatedSum(status.powerGauge, points);
    status.score = saturatedSum(status.score, points);
    status.pendingPoints = 0;

    // One power-up a tick at most: a gauge still over the next threshold waits for the next points.
    const std::int32_t threshold = scoreThresholds[shipPowerLevel(player)];
    if (status.powerGauge >= threshold) {
        status.powerGauge -= threshold;
        if (status.powerLevel < actors::kTopPowerLevel)
            status.powerLevel += 1;
        ship.hitPoints = actors::kMaxShipLife[ship.type];
        createEffect(actors::kPowerUpEffect, ship.worldPosition, 0, 1.0f, 0, &ship.worldPosition);
        platform::requestSound(actors::kPowerUpSound);
        if (ship.type == actors::kOptionShip)
            placeOption(player, shipPowerLevel(player));
    }
    // extendsGiven walks the extend thresholds that start at kExtendThreshold, one extend a tick
    // at most, and stops after kExtendCount.
    const std::int32_t given = status.extendsGiven;
    if (given >= 0 && given < actors::kExtendCount && status.score >= scoreThresholds[actors::kExtendThreshold + given]) {
        platform::requestSound(actors::kExtendSound);
        status.lives += 1;
        status.extendsGiven += 1;
    }
}

// Returns -1 except in the release phase, which returns 0, 1, … lastRelease on successive ticks.
// On the tick the counter passes lastRelease it returns -1 and clears the charge and the
// sub-weapon timer. For example, lastRelease 2 gives 0, 1, 2, then -1. Holding past chargedHeld
// charges and resets the counter; a shorter hold only sparkles past kSparkleHeld.
int Stage::runCharge(int player, int chargedHeld, int lastRelease, float chargeScale)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    PlayerInput& fire = playerStatuses[player].inputs[kInputFire];
    const int yaw = shipFiringYaw(ship);
    const int options = ship.type == actors::kOptionShip ? shipPowerLevel(player) : 0;
    const int h = actors::truncToInt(heading);
    // Effects show on held counts that are a multiple of kChargeEffectEvery, a count of 0
    // included.
    const bool effectTick = fire.held % actors::kChargeEffectEvery == 0;

    if (fire.held > chargedHeld) {
        if (effectTick) {
            createEffect(actors::kChargeEffect, ship.worldPosition, yaw, chargeScale, 0, &ship.worldPosition);
            for (int k = 1; k <= options; ++k)
                createEffect(actors::kChargeEffect, optionWorld[player][k], h, chargeScale, 0, &optionWorld[player][k]);
        }
        f.chargeFlag = 1;
        f.chargeCounter = 0;
        return -1;
    }
    if (f.chargeFlag == 1) {
        // Let go: the button reads as just pressed on every tick of the release, so that its held count can never
        // reach a new charge.
        fire.held = -1;
        if (f.chargeCounter > lastRelease) {
            f.subWeaponTimer = 0;
            f.chargeFlag = 0;
            return -1;
        }
        return f.chargeCounter++;
    }
    if (fire.held > actors::kSparkleHeld && effectTick) {
        createEffect(actors::kSparkleEffect, ship.worldPosition, yaw, 0.0f, 0, &ship.worldPosition);
        for (int k = 1; k <= options; ++k)
            createEffect(actors::kSparkleEffect, optionWorld[player][k], h, 0.0f, 0, &optionWorld[player][k]);
    }
    return -1;
}

// Starting a bomb sets its timer to 0, spends one bomb and plays the sound the caller passes.
void Stage::startBomb(int player, int sound)
{
    actors::ShipFields& f = ships[player].ship;
    PlayerStatus& status = playerStatuses[player];
    const PlayerInput& bomb = status.inputs[kInputBomb];
    // A new bomb may start at any negative timer: the rest after a bomb is no cooldown.
    if (bomb.justPressed() && status.bombs > 0 && f.bombTimer < 0) {
        f.bombTimer = 0;
        status.bombs -= 1;
        platform::requestSound(sound);
    }
}

// Only the two sub-weapon kinds named here fire; any other kind returns without touching the
// timer. The level is clamped to the tables' range.
void Stage::fireSubWeapon(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    const PlayerStatus& status = playerStatuses[player];
    const int kind = status.subWeaponKind;
    if (kind != actors::kSubWeaponSix && kind != actors::kSubWeaponSeven)
        return;
    const int level = std::clamp(status.subWeaponLevel, 0, actors::kSubWeaponLevels - 1);
    const std::int32_t cooldown = actors::kSubWeaponCooldown[level];
    const PlayerInput& fire = status.inputs[kInputFire];
    // Fires only when the timer is past the cooldown and fire is pressed with a held count under
    // the cooldown, so a longer hold stops the sub-weapon; otherwise the timer counts up.
    if (!(f.subWeaponTimer > cooldown && fire.pressed == 1 && fire.held < cooldown)) {
        actors::countUp(f.subWeaponTimer);
        return;
    }
    const int h = actors::truncToInt(heading);
    for (int n = 0; n < actors::kSubWeaponVolley[level]; ++n) {
        if (kind == actors::kSubWeaponSix) {
            const actors::TargetEntry* target = pickTargetAhead(ship);
            // The random offset less half the spread sets the missile's yaw around the firing yaw.
            // The seeker below instead aims from the plain heading and is pitched by its own
            // spread less its lift.
            const int spread = engine::randomGlobal(actors::kSubWeaponSixSpread);
            createShot(0, actors::kSpreadMissileShot, &ship, target, ship.worldPosition,
                       shipFiringYaw(ship) + spread - actors::kSubWeaponSixSpread / 2, 0, 0);
            platform::requestSound(actors::kSubWeaponSixSound);
        } else {
            const actors::TargetEntry* target = pickRandomTargetAhead(ship);
            const int pitch = engine::randomGlobal(actors::kSubWeaponSevenPitchSpread) - actors::kSubWeaponSevenPitchLift;
            const int yaw = engine::randomGlobal(actors::kSubWeaponSevenYawSpread) + h -
                            actors::kSubWeaponSevenYawSpread / 2;
            createShot(0, actors::kSeekerShot, &ship, target, ship.worldPosition, yaw, pitch, 0);
            platform::requestSound(actors::kSubWeaponSevenSound);
        }
    }
    // The whole volley shares one cooldown, which starts again after the last shot.
    f.subWeaponTimer = 0;
}

}  // namespace stage
