// The weapons of ship type 1: three weapon modes, each with its charged release, cycled by the bomb button (the
// ship has no bomb and never spends one). Rapid fire streams a burst on each press; homing shots climb and strike
// the targets ahead; barrier shots absorb enemy shots.

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "actors/ShipTables.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// The values are the ship's fireProgram: the switch in fireModeShip picks the weapon by it, and a
// bomb press steps it to the next mode.
enum WeaponMode : int {
    kRapidMode = 0,
    kHomingMode = 1,
    kBarrierMode = 2,
};

}  // namespace

// Each call runs the weapon of the current mode, then checks the bomb button. The mode changes
// after the firing, so a new mode first acts on the next call. A controlLock other than zero lets
// the timers run but suppresses every shot.
void Stage::fireModeShip(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    PlayerStatus& status = playerStatuses[player];
    const PlayerInput& fire = status.inputs[kInputFire];
    const bool edge = fire.justPressed();
    const int level = shipPowerLevel(player);
    const int yaw = shipFiringYaw(ship);
    const bool unlocked = f.controlLock == 0;
    const actors::TargetEntry* own = &playerTargets[player];
    // Reads the weapon table row r in the column of the current power level, so every rest, burst,
    // volley and charge length here depends on the level.
    auto row = [level](int r) { return actors::kWeaponTable[r][level]; };

    switch (ship.fireProgram) {
    case kRapidMode: {
        // A press restarts the burst once the last one has rested; a button held down a frame or two still counts.
        if (f.chargeFlag == 0 && fire.pressed == 1 && fire.held < actors::kRapidHeldLimit &&
            f.shotTimer > actors::kRapidRestTicks)
            f.shotTimer = 0;
        else
            actors::countUp(f.shotTimer);
        // While the timer is below the level's burst length, one shot is fired per call, so a
        // restarted burst streams shots until the timer passes that length. The shot type rises
        // with the level.
        if (f.shotTimer < row(actors::kRapidBurst) && unlocked) {
            platform::requestSound(actors::kRapidSound);
            createShot(0, actors::kRapidShots + level, &ship, own, shipMuzzle(ship, actors::kGunMuzzle), yaw, 0, 0);
            f.flashFlag = 1;
        }
        // runCharge yields a non-negative value on the calls that release the charge. In this mode
        // each such call fires one charged shot, and the level's row minus one is passed as the
        // end of the charge.
        if (unlocked &&
            runCharge(player, actors::kChargedHeld, row(actors::kRapidCharged) - 1, actors::kModeChargeScale) >= 0) {
            platform::requestSound(actors::kHomingSound);
            createShot(0, actors::kRapidChargedShot, &ship, own, shipMuzzle(ship, actors::kGunMuzzle), yaw, 0, 0);
            f.flashFlag = 1;
        }
        break;
    }
    case kHomingMode: {
        // Fires only on a fresh press, when no charge is held and the timer, restarted at 1 by the
        // previous volley, has reached the level's rest length.
        const bool firing = f.chargeFlag == 0 && f.shotTimer >= row(actors::kHomingRest) && edge;
        if (firing)
            f.shotTimer = 1;
        else
            actors::countUp(f.shotTimer);
        // Each shot of the volley takes the next target index, and the first index rotates with
        // the ship's age. For example, with age % cycle equal to 2 and a volley of 3, the shots
        // aim at indices 2, 3 and 4.
        if (firing && unlocked) {
            for (int k = 0; k < row(actors::kHomingVolley); ++k)
                fireHomingShot(ship, ship.age % actors::kHomingTargetCycle + k, 0);
            f.flashFlag = 1;
        }
        if (unlocked) {
            // The charge end is twice the row, and only even releases fire, so every other release
            // launches a charged homing shot. The release value itself is the target index, for
            // example 0, 2 and 4.
            const int release =
                runCharge(player, actors::kChargedHeld, 2 * row(actors::kHomingCharged), actors::kModeChargeScale);
            if (release >= 0 && release % 2 == 0) {
                fireHomingShot(ship, release, 1);
                f.flashFlag = 1;
            }
        }
        break;
    }
    case kBarrierMode: {
        // The gate is the same as in homing mode: a fresh press, no charge held, and the level's
        // rest reached.
        const bool firing = f.chargeFlag == 0 && f.shotTimer >= row(actors::kBarrierRest) && edge;
        if (firing)
            f.shotTimer = 1;
        else
            actors::countUp(f.shotTimer);
        auto barrier = [&] {
            platform::requestSound(actors::kBarrierSound);
            createShot(0, actors::kBarrierShots + level, &ship, own, shipMuzzle(ship, actors::kGunMuzzle), yaw, 0, 0);
            f.flashFlag = 1;
        };
        // A fresh press and an even charge release can fall on the same call, and then two barrier
        // shots leave together.
        if (firing && unlocked)
            barrier();
        if (unlocked) {
            const int release =
                runCharge(player, actors::kChargedHeld, 2 * row(actors::kBarrierCharged), actors::kModeChargeScale);
            if (release >= 0 && release % 2 == 0)
                barrier();
        }
        break;
    }
    default:
        break;
    }

    const PlayerInput& bomb = status.inputs[kInputBomb];
    // Adding the count before the second remainder keeps the result in 0..kModeCount-1 even for a
    // negative fireProgram. With three modes, mode 2 wraps to 0, and an out-of-range value such as
    // 5 becomes 0.
    if (bomb.justPressed())
        ship.fireProgram = ((ship.fireProgram + 1) % actors::kModeCount + actors::kModeCount) % actors::kModeCount;
}

// Launches from the ship's world position plus kHomingLaunch turned by a random angle over a full
// turn, so the shots start at random points around the ship. The flag reaches createShot
// unchanged, 0 from a volley and 1 from a charged release.
void Stage::fireHomingShot(actors::Actor& ship, int index, int flag)
{
    const actors::TargetEntry* target = pickTargetByIndex(ship, index);
    const int turn = engine::randomGlobal(engine::kFullTurn);
    const engine::Vector3 at = actors::plus(ship.worldPosition, actors::turned(actors::kHomingLaunch, turn));
    platform::requestSound(actors::kHomingSound);
    createShot(0, actors::kHomingShot, &ship, target, at, 0, 0, flag);
}

}  // namespace stage
