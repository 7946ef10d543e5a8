// The player ships: set-up, the tick of one ship in its fixed order, and the ships of the players in play.
//
// A ship flies in a frame that moves with the camera: its view position, in units of the flight box, scaled by the
// box's half-extents and turned with the camera gives its offset from the course position.

#include <algorithm>

#include "actors/ActorMath.h"
#include "actors/ShipTables.h"
#include "stage/Stage.h"

namespace stage {

namespace {

using actors::ShipState;

constexpr int kPlayersInPlay = 2;

bool validShipType(int type)
{
    return type >= 0 && type < actors::kShipCount;
}

void setView(actors::ShipFields& f, float x, float y, float z)
{
    f.viewPosition[0] = x;
    f.viewPosition[1] = y;
    f.viewPosition[2] = z;
}

}  // namespace

engine::Vector3 Stage::escortOffset(bool showcase) const
{
    if (!showcase)
        return {0.0f, 0.0f, actors::kEscortBehind};
    return actors::turned({0.0f, 0.0f, actors::kShowcaseEscortBehind}, actors::kShowcaseEscortTilt, engine::kAxisYZ);
}

engine::Vector3 Stage::escortPoint(bool showcase) const
{
    const engine::Vector3 behind = actors::turned(escortOffset(showcase), actors::truncToInt(heading));
    return {coursePosition.x - behind.x, coursePosition.y - behind.y, coursePosition.z - behind.z};
}

void Stage::initPlayer(int player, int type, int mode)
{
    // The type picks the handling, the life, the radius, the model and the actor type: one outside them would read
    // past every table, so such a set-up does nothing.
    if (player < 0 || player >= actors::kShipCount || !validShipType(type))
        return;
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    f.handling = actors::kShipHandling[type];

    ship.serial = player;
    ship.alive = 1;
    ship.age = 0;
    ship.type = type;
    ship.fireProgram = 0;
    ship.hitPoints = actors::kMaxShipLife[type];
    ship.partDamage[0] = -1;
    ship.yaw = 0;
    ship.pitch = 0;
    ship.worldYaw = 0;
    ship.roll = 0;
    std::fill(std::begin(f.hoverFlags), std::end(f.hoverFlags), 0);
    ship.state = static_cast<int>(ShipState::Showcase);
    f.stateTimer = 0;
    f.yawOffset = 0;
    f.velocityX = 0.0f;
    f.velocityZ = 0.0f;
    ship.startPosition = engine::kZeroVector;
    f.movedFlag = 0;

    if (mode == 0) {
        setView(f, 0.0f, 0.0f, 0.0f);
    } else {
        ship.state = static_cast<int>(ShipState::Appearing);
        if (player < kPlayersInPlay)
            setView(f, player == 0 ? -actors::kStartViewX : actors::kStartViewX, 0.0f, actors::kStartViewZ);
    }

    f.flashFlag = 0;
    f.shotTimer = actors::kUnfiredShotTimer;
    f.subWeaponTimer = 0;
    f.bombTimer = actors::kRestingBombTimer;
    f.chargeFlag = 0;
    f.controlLock = 0;

    // The slot's option state starts afresh for every ship, options included, so that the first drawn frame shows
    // the options on the reset trail rather than where a ship of an earlier set-up left them; the bomb's origin
    // starts where the first drawing would put it.
    std::fill(std::begin(optionTrail[player]), std::end(optionTrail[player]), engine::kZeroVector);
    optionTrailIndex[player] = 0;
    const engine::Vector3 trailWorld = courseToWorld(engine::kZeroVector);
    std::fill(std::begin(optionCourse[player]), std::end(optionCourse[player]), engine::kZeroVector);
    std::fill(std::begin(optionWorld[player]), std::end(optionWorld[player]), trailWorld);
    bombCameraCounters[player] = -1;
    f.rearPoint = escortPoint(mode == 0);

    playerTargets[player].serial = player;
    playerTargets[player].actorIndex = type;
    playerTargets[player].part = 0;
}

void Stage::initPlayers(int mode)
{
    for (int p = 0; p < kPlayersInPlay; ++p) {
        if (playerStatuses[p].state == kPlayerFlying)
            initPlayer(p, playerStatuses[p].shipType, mode);
    }
}

void Stage::updatePlayers()
{
    targetListValid = 0;
    for (int p = 0; p < kPlayersInPlay; ++p) {
        if (playerStatuses[p].state == kPlayerFlying)
            updatePlayer(p);
    }
}

std::int32_t Stage::bombCameraCounter() const
{
    std::int32_t most = -1;
    for (int p = 0; p < kPlayersInPlay; ++p) {
        if (playerStatuses[p].state == kPlayerFlying)
            most = std::max(most, bombCameraCounters[p]);
    }
    return most;
}

void Stage::placeShipInView(actors::Actor& ship)
{
    const actors::ShipFields& f = ship.ship;
    engine::Vector3 t{-f.viewPosition[0] * flightBoxX, -f.viewPosition[1] * flightBoxY, -f.viewPosition[2] * flightBoxZ};
    engine::rotateByAxis(t, engine::kAxisZX, actors::truncToInt(cameraYaw));
    ship.worldPosition = actors::plus(coursePosition, t);
    engine::rotateByAxis(t, engine::kAxisZX, -actors::truncToInt(heading));
    ship.position = {t.x, t.y + cameraReference.y, t.z + static_cast<float>(currentStep) * 2.0f};
    // Before the first camera frame the box has no width yet: the ship then has no lateral yaw.
    ship.ship.viewYawOffset = flightBoxX > 0.0f ? ship.position.x / flightBoxX * lateralYawFactor : 0.0f;
}

void Stage::orientShip(int player)
{
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    const int h = actors::truncToInt(heading);
    const auto state = static_cast<ShipState>(ship.state);
    if (state == ShipState::Appearing || state == ShipState::Flying) {
        const int camera = actors::truncToInt(cameraYaw);
        engine::Vector3 u{f.velocityX, 0.0f, f.velocityZ};
        if (ship.type == actors::kTurningShipType) {
            ship.worldYaw = h + f.yawOffset;
            engine::rotateByAxis(u, engine::kAxisZX, camera);
            ship.roll = actors::truncToInt(f.handling.rollFactor * u.x);
            ship.pitch = actors::truncToInt(-u.z * f.handling.rollFactor);
        } else {
            ship.worldYaw = h + f.yawOffset + actors::truncToInt(f.viewYawOffset);
            engine::rotateByAxis(u, engine::kAxisZX, camera - ship.worldYaw);
            ship.roll = actors::truncToInt(f.handling.rollFactor * u.x);
        }
        if (ship.type == actors::kOptionShip)
            updateOptionTrail(player);
    } else if (state == ShipState::Showcase) {
        const actors::ShowcaseOffset& show = actors::kShowcaseOffsets[ship.type];
        ship.worldPosition = actors::plus(ship.worldPosition, actors::turned(show.offset, h + show.angle));
    }
}

void Stage::updatePlayer(int player)
{
    if (player < 0 || player >= actors::kShipCount || !validShipType(ships[player].type))
        return;
    actors::Actor& ship = ships[player];
    actors::ShipFields& f = ship.ship;
    ship.startPosition = {f.viewPosition[0], f.viewPosition[1], f.viewPosition[2]};
    placeShipInView(ship);
    orientShip(player);
    playerTargets[player].position = ship.position;

    switch (static_cast<ShipState>(ship.state)) {
    case ShipState::Appearing:
        runAppearing(player);
        break;
    case ShipState::Flying:
        runFlying(player);
        break;
    case ShipState::Destroyed:
        runDestroyed(player);
        break;
    default:
        break;
    }

    testShipTerrain(ship);

    switch (static_cast<ShipState>(ship.state)) {
    case ShipState::Showcase:
        hoverShip(ship);
        break;
    case ShipState::Appearing:
        f.viewPosition[2] += (actors::kAppearDepth - f.viewPosition[2]) * actors::kAppearGlide;
        f.movedFlag = 1;
        break;
    case ShipState::Flying:
        flyShip(player);
        break;
    case ShipState::Destroyed:
        fallShip(ship);
        break;
    }

    // The turning ship's yaw is kept within a turn: every use wraps it, and it never overflows.
    if (ship.type == actors::kTurningShipType)
        f.yawOffset = (f.yawOffset + actors::kTurningShipYawStep) % engine::kFullTurn;
    ship.age = ship.age < INT32_MAX ? ship.age + 1 : 0;
}

}  // namespace stage
