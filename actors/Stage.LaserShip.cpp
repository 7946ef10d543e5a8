// The weapons of ship type 0: a main gun that fires a burst of seven on each press, missiles that fire by
// themselves at targets in the cones beside the ship, a charged laser, and a bomb that sweeps ahead.

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "actors/ShipTables.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

void Stage::fireLaserShip(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    const PlayerInput& fire = playerStatuses[player].inputs[kInputFire];
    const int level = shipPowerLevel(player);
    const int yaw = shipFiringYaw(ship);

    // A press fires at once and then every third tick up to the 20th; while the laser is charged or released the
    // gun is quiet with its timer at 0, so the end of a laser starts a burst by itself.
    bool firing = false;
    // The press fires now, and the timer at 1 starts a new burst. With a spacing of 3 and a burst
    // of 20, the later shots fall at 3, 6, 9, 12, 15 and 18, seven in all.
    if (fire.justPressed()) {
        firing = true;
        f.shotTimer = 1;
    } else {
        firing = f.shotTimer < actors::kGunBurstTicks && f.shotTimer % actors::kLaserGunSpacing == 0;
        actors::countUp(f.shotTimer);
    }
    if (f.chargeFlag == 1) {
        firing = false;
        f.shotTimer = 0;
    }
    // controlLock stops the gun, missiles and laser, but the bomb below still runs.
    if (firing && f.controlLock == 0) {
        const engine::Vector3 m = shipMuzzle(ship, actors::kGunMuzzle);
        createEffect(actors::kMuzzleFlashEffect, m, yaw, 0.0f, 0, nullVector());
        createShot(0, actors::kLaserShipShots + level, &ship, nullptr, m, yaw, 0, 0);
        f.flashFlag = 1;
    }

    if (f.controlLock == 0) {
        const bool doubled = level >= actors::kDoubleMissileLevel;
        // Below the doubling level the interval is 5 - level: level 2 fires every third age. From
        // that level on it is 4 - level % 4.
        const int interval = doubled ? 4 - level % 4 : 5 - level;
        if (ship.age % interval == 0) {
            // mirror picks the left or right cone and flips the muzzle's x; n adds a second muzzle
            // once doubled. A missile with no target in its cone is skipped.
            for (int mirror = 0; mirror < 2; ++mirror) {
                for (int n = 0; n < (doubled ? 2 : 1); ++n) {
                    const actors::TargetEntry* target = pickTargetInCone(ship, mirror);
                    if (target == nullptr)
                        continue;
                    engine::Vector3 offset = actors::kMissileMuzzles[n];
                    if (mirror == 1)
                        offset.x = -offset.x;
                    // The aim is the course heading plus the course-space angle from the ship to
                    // the target.
                    const int aim = actors::truncToInt(heading) + engine::coarseAtan2(target->position.z - ship.position.z,
                                                                                       target->position.x - ship.position.x);
                    const engine::Vector3 m = shipMuzzle(ship, offset);
                    createEffect(actors::kMissileFlashEffect, m, yaw, 0.0f, 0, nullVector());
                    createShot(0, actors::kMissileShot, &ship, target, m, aim, 0, 0);
                }
            }
        }
        // runCharge returns a release value of 0 or more on the ticks the laser fires. The charge
        // length comes from the weapon table for the level.
        const int release = runCharge(player, actors::kLaserChargedHeld, actors::kWeaponTable[actors::kLaserTicks][level],
                                      actors::kChargeScale);
        if (release >= 0)
            fireLaser(ship, release);
    }
    fireLaserBomb(player);
}

void Stage::fireLaser(actors::Actor& ship, int release)
{
    const int yaw = shipFiringYaw(ship);
    // Only release 0 plays the beam sound.
    if (release == 0)
        platform::requestSound(actors::kBeamSound);
    createEffect(actors::kBeamFlashEffect, shipMuzzle(ship, actors::kGunMuzzle), yaw, 0.0f, 0, nullVector());
    const engine::Vector3 base = shipMuzzle(ship, actors::kLaserBase);
    // kLaserSegments shots are laid in a line along the firing yaw from the laser base.
    for (int k = 0; k < actors::kLaserSegments; ++k) {
        const engine::Vector3 along{0.0f, 0.0f, actors::kLaserSegmentSpacing * static_cast<float>(k)};
        createShot(0, actors::kLaserSegment, &ship, nullptr, actors::plus(base, actors::turned(along, yaw)), yaw, 0, 0);
    }
    ship.ship.flashFlag = 1;
}

void Stage::fireLaserBomb(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    startBomb(player, actors::kLaserBombSound);
    // While bombTimer is 0 or more the bomb is sweeping. Every tick it clears the enemy shots and
    // places a shot bombTimer steps ahead at the ship's height.
    if (f.bombTimer >= 0) {
        // The screen flash fades linearly to 0 over the first kBombFlashTicks ticks.
        if (static_cast<float>(f.bombTimer) < actors::kBombFlashTicks)
            screenFlash = (actors::kBombFlashTicks - static_cast<float>(f.bombTimer)) / actors::kBombFlashTicks;
        removeShotsOfSide(static_cast<int>(actors::ShotSide::Enemy));
        const int yaw = shipFiringYaw(ship);
        const engine::Vector3 t =
            actors::turned({0.0f, 0.0f, static_cast<float>(f.bombTimer) * actors::kBombStepAhead}, yaw);
        const engine::Vector3 at{ship.worldPosition.x + t.x, ship.worldPosition.y, ship.worldPosition.z + t.z};
        createShot(0, actors::kLaserBombShot, &ship, nullptr, at, yaw, 0, 0);
        f.bombTimer += 1;
        // Past kBombTicksAhead the sweep ends and the timer is set to the resting value.
        if (f.bombTimer > actors::kBombTicksAhead)
            f.bombTimer = actors::kRestingBombTimer;
    } else if (f.bombTimer < -1) {
        f.bombTimer += 1;
    }
}

}  // namespace stage
