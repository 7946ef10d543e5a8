// The player ships' render records: the ship's model and its shadow, and for ship type 2 its options with their
// shadows and the escort behind the course position with its shadow. The stage renderer draws the lists later in the
// frame. A record that finds its list full is dropped; a full object list ends the ship's drawing there.

#include "actors/ActorMath.h"
#include "actors/ShipTables.h"
#include "stage/Stage.h"

namespace stage {

namespace {

using actors::ShipState;

constexpr int kPlayersInPlay = 2;

enum ColorMode : std::int32_t {
    kShaded = 0,
    kRed = 1,
    kWhite = 2,
};

void setUV(Shadow& s, const float (&uv)[4])
{
    s.uv[0] = {uv[0], uv[1]};
    s.uv[1] = {uv[2], uv[1]};
    s.uv[2] = {uv[2], uv[3]};
    s.uv[3] = {uv[0], uv[3]};
}

// A quad symmetric about p: p + a, p + b, p - a, p - b, on the ground (y 0).
void setSymmetricCorners(Shadow& s, const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b)
{
    s.corners[0] = {p.x + a.x, 0.0f, p.z + a.z};
    s.corners[1] = {p.x + b.x, 0.0f, p.z + b.z};
    s.corners[2] = {p.x - a.x, 0.0f, p.z - a.z};
    s.corners[3] = {p.x - b.x, 0.0f, p.z - b.z};
}

}  // namespace

void Stage::drawPlayers()
{
    for (int p = 0; p < kPlayersInPlay; ++p) {
        if (playerStatuses[p].state == kPlayerFlying)
            drawPlayer(p);
    }
}

void Stage::drawPlayer(int player)
{
    if (player < 0 || player >= actors::kShipCount)
        return;
    actors::Actor& ship = ships[player];
    const actors::ShipFields& f = ship.ship;
    if (ship.type < 0 || ship.type >= actors::kShipCount)
        return;
    const auto state = static_cast<ShipState>(ship.state);
    // A destroyed ship vanishes in its explosion after 31 frames.
    if (state == ShipState::Destroyed && f.stateTimer > actors::kDrawnDestroyedTicks)
        return;
    // The option ship's next bomb is fired from its escort's point, taken in every drawn frame, even one whose
    // object list is too full to show the escort.
    if (ship.type == actors::kOptionShip)
        ship.ship.rearPoint = escortPoint(state == ShipState::Showcase);
    ObjectDrawEntry* shipEntry = newDrawEntry();
    if (shipEntry == nullptr)
        return;
    ObjectDrawEntry& entry = *shipEntry = ObjectDrawEntry{};
    entry.object = &objects[ship.type];
    entry.colorMode = ship.partDamage[0] >= 0 ? kRed : f.flashFlag == 1 ? kWhite : kShaded;
    entry.alpha = 1.0f;
    entry.position = ship.worldPosition;
    entry.angles[1] = ship.worldYaw;
    entry.angles[2] = ship.roll - actors::truncToInt(turnBank);
    if (ship.type == actors::kTurningShipType) {
        entry.placingType = engine::kPlaceYZX;
        entry.angles[0] = ship.pitch;
    } else {
        entry.placingType = engine::kPlaceZY;
    }

    if (Shadow* shadow = shadowsOn == 1 ? newShadow() : nullptr) {
        engine::Vector3 p = ship.position;
        if (state == ShipState::Showcase) {
            const actors::ShowcaseOffset& show = actors::kShowcaseOffsets[ship.type];
            const engine::Vector3 flat{show.offset.x, 0.0f, show.offset.z};
            const engine::Vector3 d = actors::turned(flat, show.angle);
            p.x += d.x;
            p.z += d.z;
        }
        const actors::ActorType& type = actorTypes[ship.type];
        const int yaw = f.yawOffset + actors::truncToInt(f.viewYawOffset);
        const float x0 = type.shadowRect[0];
        const float z0 = type.shadowRect[1];
        const float x1 = type.shadowRect[2];
        Shadow& s = *shadow;
        s.position = p;
        setSymmetricCorners(s, p, actors::turned({x0, 0.0f, z0}, yaw), actors::turned({x1, 0.0f, z0}, yaw));
        setUV(s, type.shadowUV);
        s.alpha = 1.0f;
    }

    if (ship.type != actors::kOptionShip)
        return;
    if (state == ShipState::Appearing || state == ShipState::Flying) {
        if (!drawOptions(player))
            return;
    }
    drawEscort(ship);
}

bool Stage::drawOptions(int player)
{
    const actors::Actor& ship = ships[player];
    const int options = shipPowerLevel(player);
    const int h = actors::truncToInt(heading);
    for (int k = 1; k <= options; ++k) {
        ObjectDrawEntry* optionEntry = newDrawEntry();
        if (optionEntry == nullptr)
            return false;
        ObjectDrawEntry& entry = *optionEntry = ObjectDrawEntry{};
        entry.object = &objects[ship.ship.chargeFlag == 1 ? actors::kChargedOptionObject : actors::kOptionObject];
        entry.colorMode = kShaded;
        entry.alpha = 1.0f;
        entry.placingType = engine::kPlaceZY;
        entry.position = optionWorld[player][k];
        entry.angles[1] = h;
        // 15 degrees a tick, each option 15 degrees ahead of the one before; taken within a turn, so no age
        // overflows it.
        const std::int64_t spin = (static_cast<std::int64_t>(ship.age) + k) * actors::kOptionSpin;
        entry.angles[2] = static_cast<std::int32_t>(spin % engine::kFullTurn);
    }
    if (shadowsOn != 1)
        return true;
    constexpr float half = actors::kOptionShadowHalf;
    for (int k = 1; k <= options; ++k) {
        Shadow* shadow = newShadow();
        if (shadow == nullptr)
            break;
        const engine::Vector3& p = optionCourse[player][k];
        Shadow& s = *shadow;
        s.position = p;
        s.corners[0] = {p.x + half, 0.0f, p.z + half};
        s.corners[1] = {p.x - half, 0.0f, p.z + half};
        s.corners[2] = {p.x - half, 0.0f, p.z - half};
        s.corners[3] = {p.x + half, 0.0f, p.z - half};
        setUV(s, actors::kOptionShadowUV);
        s.alpha = 1.0f;
    }
    return true;
}

void Stage::drawEscort(const actors::Actor& ship)
{
    const engine::Vector3 q = escortOffset(ship.state == static_cast<int>(ShipState::Showcase));
    const int h = actors::truncToInt(heading);
    ObjectDrawEntry* escortEntry = newDrawEntry();
    if (escortEntry == nullptr)
        return;
    ObjectDrawEntry& entry = *escortEntry = ObjectDrawEntry{};
    entry.object = &objects[actors::kEscortObject];
    entry.colorMode = kShaded;
    entry.alpha = 1.0f;
    entry.placingType = engine::kPlaceY;
    entry.position = ship.ship.rearPoint;
    entry.angles[1] = h;

    Shadow* shadow = shadowsOn == 1 ? newShadow() : nullptr;
    if (shadow == nullptr)
        return;
    // The same point in course coordinates: straight behind along the course, so its shadow is not turned.
    const engine::Vector3 p{-q.x, coursePosition.y - q.y, static_cast<float>(currentStep) * 2.0f - q.z};
    const actors::ActorType& type = actorTypes[actors::kEscortShadowType];
    Shadow& s = *shadow;
    s.position = p;
    setSymmetricCorners(s, p, {type.shadowRect[0], 0.0f, type.shadowRect[1]},
                        {type.shadowRect[2], 0.0f, type.shadowRect[1]});
    setUV(s, type.shadowUV);
    s.alpha = 1.0f;
}

}  // namespace stage
