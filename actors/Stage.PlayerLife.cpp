// A ship's life by state: the appearance, the flight's life and damage with the blinking start, the death, the
// explosion and the respawn, and the terrain test.
//
// Damage is never applied when it lands: hits add to the ship's accumulator, which rests at -1, and the next flying
// tick applies a positive total. So a lone hit of d costs d - 1, and a hit in the tick after a hit costs d.

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

namespace {

using actors::ShipState;

void resetWeapons(actors::ShipFields& f)
{
    f.shotTimer = actors::kUnfiredShotTimer;
    f.subWeaponTimer = 0;
    f.bombTimer = actors::kRestingBombTimer;
    f.chargeFlag = 0;
    f.chargeCounter = 0;
}

}  // namespace

void Stage::runAppearing(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    rankTicks = 0;
    ship.roll = 0;
    if (f.stateTimer == actors::kAppearSoundTick) {
        platform::requestSound(actors::kAppearSound);
        resetWeapons(f);
        playerStatuses[player].inputs[kInputFire].held = 0;
    }
    if (f.stateTimer >= actors::kAppearTicks) {
        ship.state = static_cast<int>(ShipState::Flying);
        f.stateTimer = 0;
    } else {
        ++f.stateTimer;
    }
}

void Stage::runFlying(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    if (ship.hitPoints < actors::kMaxShipLife[ship.type])
        ++ship.hitPoints;

    std::int32_t& damage = ship.partDamage[0];
    if (f.stateTimer > actors::kInvulnerableTicks) {
        if (damage > 0) {
            // The option ship's bomb shields it: the hit still shows, but costs nothing.
            if (ship.type == actors::kOptionShip && bombCameraCounters[player] > 0) {
                damage = 0;
            } else {
                ship.hitPoints -= damage;
                createEffect(actors::kHitEffect, ship.worldPosition, 0,
                             shipRadii[ship.type] * actors::kShipEffectScale, 0, nullVector());
                damage = 0;
                hitFlash = 1;
                if (ship.hitPoints <= 0)
                    killShip(player);
            }
        } else if (damage == 0) {
            damage = -1;
        }
        f.flashFlag = 0;
    } else if (f.stateTimer == actors::kInvulnerableTicks) {
        // The hits of this tick are kept and applied from the next one on.
        f.stateTimer = actors::kSettledFlightTimer;
        f.flashFlag = 0;
    } else {
        damage = -1;
        f.flashFlag = ship.age % 2 != 0 ? 1 : 0;
        ++f.stateTimer;
    }

    // A ship that died in this tick still scores and fires once more.
    scoreShip(player);
    switch (ship.type) {
    case actors::kLaserShip:
        fireLaserShip(player);
        break;
    case actors::kModeShip:
        fireModeShip(player);
        break;
    default:
        fireOptionShip(player);
        break;
    }
    fireSubWeapon(player);
}

void Stage::killShip(int player)
{
    actors::Actor& ship = ships[player];
    createEffect(actors::kShipDeathEffect, ship.worldPosition, 0,
                 shipRadii[ship.type] * actors::kShipEffectScale * actors::kShipDeathEffectShare, 0, nullVector());
    ship.state = static_cast<int>(ShipState::Destroyed);
    ship.ship.stateTimer = 0;
    if (ship.type == actors::kOptionShip)
        bombCameraCounters[player] = -1;
    resetWeapons(ship.ship);
    if (stageIndex != actors::kNoDeathBurstStage)
        applyDeathBurst();
}

void Stage::runDestroyed(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    const float scale = shipRadii[ship.type] * actors::kShipEffectScale;
    if (f.stateTimer < actors::kDestroyedSmokeTicks) {
        const int blast = engine::randomGlobal(actors::kDestroyedBlastChance);
        if (blast == 0)
            createEffect(actors::kHitEffect, ship.worldPosition, 0, scale, 0, nullVector());
        if (f.stateTimer < actors::kDestroyedFireTicks)
            createEffect(actors::kShipFireEffect, ship.worldPosition, 0, scale, 0, &ship.worldPosition);
        createEffect(actors::kSmokeEffect, ship.worldPosition, 0, scale, 1, nullVector());
    }
    if (f.stateTimer == actors::kDestroyedBlastTick)
        createEffect(actors::kShipBlastEffect, ship.worldPosition, 0, scale * actors::kShipBlastEffectShare, 0,
                     &ship.worldPosition);
    if (f.stateTimer <= actors::kDestroyedTicks)
        ++f.stateTimer;
    else if (gameMode == 0)
        respawnShip(player);
    else
        playerStatuses[player].modeFlag = 0;
}

void Stage::respawnShip(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    PlayerStatus& status = playerStatuses[player];
    status.lives -= 1;
    status.bombs = startBombs;
    ship.hitPoints = actors::kMaxShipLife[ship.type];
    if (status.powerLevel > 0)
        status.powerLevel -= 1;
    status.powerGauge = 0;
    if (status.subWeaponLevel > 1)
        status.subWeaponLevel = 1;

    f.yawOffset = 0;
    ship.partDamage[0] = -1;
    f.flashFlag = 0;
    ship.state = static_cast<int>(ShipState::Appearing);
    f.stateTimer = 0;
    if (player == 0 || player == 1) {
        f.viewPosition[0] = player == 0 ? -actors::kStartViewX : actors::kStartViewX;
        f.viewPosition[1] = 0.0f;
        f.viewPosition[2] = actors::kStartViewZ;
    }
    ship.worldPosition = engine::kZeroVector;
    if (ship.type == actors::kOptionShip) {
        f.bombTimer = actors::kRestingBombTimer;
        bombCameraCounters[player] = -1;
    }
}

void Stage::testShipTerrain(actors::Actor& ship)
{
    if (ship.state != static_cast<int>(ShipState::Flying) || !(ship.position.z < actors::kTerrainTestLimitZ))
        return;
    // A cell outside the matrix touches nothing.
    if (!hitMatrix.touches(ship.position.x, ship.position.y, ship.position.z))
        return;
    ship.partDamage[0] += actors::kTerrainDamage;
    createEffect(actors::kSmokeEffect, ship.worldPosition, 0, shipRadii[ship.type] * actors::kShipEffectScale, 1,
                 nullVector());
}

}  // namespace stage
