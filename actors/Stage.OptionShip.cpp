// The weapons of ship type 2: up to six options (one per power level) that follow the ship's recent positions and
// fire with it, charged volleys of ship and options, and a bomb fired from the escort behind the ship that shields
// it while it lasts. Every ship slot keeps its own trail, options and bomb counter.

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "actors/ShipTables.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

void Stage::placeOption(int player, int k)
{
    if (k < 1 || k >= kOptionSlots)
        return;
    // Option k sits 4k recorded positions behind the next write slot: option 1 on the fourth newest point.
    const int at = (optionTrailIndex[player] - actors::kOptionTrailStep * k + kOptionTrailLength) % kOptionTrailLength;
    optionCourse[player][k] = optionTrail[player][at];
    optionWorld[player][k] = courseToWorld(optionCourse[player][k]);
}

void Stage::updateOptionTrail(int player)
{
    const actors::Actor& ship = ships[player];
    // The recorded points are carried with the course.
    for (engine::Vector3& point : optionTrail[player]) {
        point.z += static_cast<float>(2 * stepsThisTick);
        point.y += scroll.y;
    }
    // Only a ship that moved in its last tick records, so a ship standing still keeps its options where they are.
    if (ship.ship.movedFlag == 1) {
        std::int32_t& index = optionTrailIndex[player];
        optionTrail[player][index] = ship.position;
        index = (index + 1) % kOptionTrailLength;
    }
    const int options = shipPowerLevel(player);
    for (int k = 1; k <= options; ++k)
        placeOption(player, k);
}

void Stage::fireOptionVolley(int player, int shipShot, int optionShot)
{
    actors::Actor& ship = ships[player];
    const int yaw = shipFiringYaw(ship);
    const engine::Vector3 m = shipMuzzle(ship, actors::kOptionShipMuzzle);
    createEffect(actors::kOptionFlashEffect, m, yaw, 0.0f, 0, nullVector());
    createShot(0, shipShot, &ship, nullptr, m, yaw, 0, 0);
    const int options = shipPowerLevel(player);
    for (int k = 1; k <= options; ++k) {
        const float across = flightBoxX > 0.0f ? optionCourse[player][k].x / flightBoxX * lateralYawFactor : 0.0f;
        const int optionYaw = actors::truncToInt(heading) + actors::truncToInt(across);
        createEffect(actors::kOptionFlashEffect, optionWorld[player][k], optionYaw, 0.0f, 0, nullVector());
        createShot(0, optionShot, &ship, nullptr, optionWorld[player][k], optionYaw, 0, 0);
    }
    ship.ship.flashFlag = 1;
}

void Stage::fireOptionShip(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    const PlayerInput& fire = playerStatuses[player].inputs[kInputFire];

    // A press fires at once and then every fifth tick up to the 20th: four volleys.
    bool firing = false;
    if (f.chargeFlag == 1) {
        actors::countUp(f.shotTimer);
    } else if (fire.justPressed()) {
        firing = true;
        f.shotTimer = 1;
    } else {
        firing = f.shotTimer < actors::kGunBurstTicks && f.shotTimer % actors::kOptionGunSpacing == 0;
        actors::countUp(f.shotTimer);
    }
    if (f.controlLock == 0) {
        if (firing)
            fireOptionVolley(player, actors::kOptionShipShot, actors::kOptionShot);
        const int release =
            runCharge(player, actors::kChargedHeld, actors::kOptionChargeEnd, actors::kChargeScale);
        if (release >= 0 && release % actors::kOptionChargeEvery == 0)
            fireOptionVolley(player, actors::kOptionChargedShot, actors::kOptionChargedShot);
    }
    fireOptionBomb(player);
}

void Stage::fireOptionBomb(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    startBomb(player, actors::kOptionBombSound);
    if (f.bombTimer < 0) {
        if (f.bombTimer < -1)
            f.bombTimer += 1;
        return;
    }
    std::int32_t& counter = bombCameraCounters[player];
    counter += 1;
    removeShotsOfSide(static_cast<int>(actors::ShotSide::Enemy));
    const int h = actors::truncToInt(heading);
    const int height = engine::randomGlobal(actors::kRearSpreadHeight);
    const engine::Vector3 lift{0.0f, static_cast<float>(height - actors::kRearSpreadHeight / 2), actors::kRearShotAhead};
    const engine::Vector3 at = actors::plus(actors::turned(lift, shipFiringYaw(ship)), f.rearPoint);
    const float across = flightBoxX > 0.0f ? ship.position.x / flightBoxX * actors::kRearYawFactor : 0.0f;
    const int yaw = h + actors::truncToInt(across);
    createEffect(actors::kBombFlashEffect, at, yaw, 0.0f, 0, nullVector());
    const int spread = engine::randomGlobal(actors::kRearYawSpread);
    createShot(0, actors::kBombShot, &ship, &playerTargets[player], at, yaw + spread - actors::kRearYawSpread / 2, 0, 0);
    f.bombTimer += 1;
    if (f.bombTimer > actors::kBombTicksBehind) {
        f.bombTimer = actors::kRestingBombTimer;
        counter = -1;
    }
}

}  // namespace stage
