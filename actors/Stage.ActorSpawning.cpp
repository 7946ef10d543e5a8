// The actor pass: actors created from the course's spawn list ahead of the camera, one tick for every live actor,
// and the mass operations of the boss's death, a ship's death and the stage clear.

#include "actors/ActorMath.h"
#include "actors/SlotPool.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"

namespace stage {

namespace {

constexpr float kEffectScaleCeiling = 120.0f;
constexpr float kEffectScaleCapped = 100.0f;
constexpr float kEffectScaleFloor = 10.0f;
constexpr float kEffectScaleUsual = 20.0f;

}  // namespace

// The scale is a times 50 plus a draw of 50, over 100, then snapped. For example, a = 30 with a
// draw of 20 gives 21, which is returned as 20; a = 200 with a draw of 30 gives 160, returned as
// 100; a = 10 with a draw of 0 gives 5, kept.
float randomEffectScale(float a)
{
    const int draw = engine::randomGlobal(50);
    const float s = a * static_cast<float>(50 + draw) / 100.0f;
    if (s > kEffectScaleCeiling)
        return kEffectScaleCapped;
    if (s > kEffectScaleFloor)
        return kEffectScaleUsual;
    return s;
}

void Stage::spawnAhead()
{
    // The loop stops at the first spawn not yet due; one dropped by a full pool is not tried again.
    const int count = spawnCount < kSpawnCapacity ? spawnCount : kSpawnCapacity;
    while (spawnNext < count && spawns[spawnNext].step < currentStep + actors::kSpawnAheadSteps) {
        spawnActor(spawns[spawnNext]);
        ++spawnNext;
    }
}

// This moves past every spawn whose step is below `step` without creating it, and later spawns
// then come through spawnAhead.
void Stage::skipSpawnsBefore(int step)
{
    const int count = spawnCount < kSpawnCapacity ? spawnCount : kSpawnCapacity;
    while (spawnNext < count && spawns[spawnNext].step < step)
        ++spawnNext;
}

// clearActors resets spawnNext to 0, so spawnAhead starts again from the first spawn of the list.
void Stage::initActors()
{
    clearActors();
    spawnAhead();
}

void Stage::updateActors()
{
    spawnAhead();
    actors::forEachLive(actors, actorHighWater, [this](int i) { updateActor(i); });
}

void Stage::killAllActors()
{
    // The kill is added to each part's pending damage, not to its hit points, and parts already at
    // zero are skipped.
    actors::forEachLive(actors, actorHighWater, [this](int i) {
        actors::Actor& actor = actors[i];
        const int parts = actorTypes[actor.type].usedParts();
        for (int p = 0; p < parts; ++p) {
            if (actor.partHitPoints[p] > 0)
                actor.partDamage[p] += actors::kMaxHitPointsKill;
        }
    });
}

void Stage::applyDeathBurst()
{
    actors::forEachLive(actors, actorHighWater, [this](int i) {
        actors::Actor& actor = actors[i];
        // The boss in its view takes the burst once per course.
        if (bossMode == 1 && boss == &actor) {
            if (bossQuarterDone != 0)
                return;
            bossQuarterDone = 1;
        }
        const int parts = actorTypes[actor.type].usedParts();
        for (int p = 0; p < parts; ++p) {
            if (actor.partHitPoints[p] > 0)
                actor.partDamage[p] += actor.partHitPoints[p] / 4;
        }
    });
}

void Stage::removeActorsExceptBoss()
{
    actors::forEachLive(actors, actorHighWater, [this](int i) {
        if (!(bossMode == 1 && boss == &actors[i]))
            freeActor(i);
    });
}

int Stage::courseStepAt(const engine::Vector3& position) const
{
    // The course step is half the z, truncated: a z of 101 gives step 50.
    return actors::truncToInt(position.z * 0.5f);
}

std::int32_t Stage::actorAnchored(const actors::Actor& actor) const
{
    if (actor.pattern < 0 || actor.pattern >= actors::kPatternCount)
        return 0;
    return patterns[actor.pattern].anchored;
}

float Stage::shipRadius(const actors::Actor& ship) const
{
    return ship.type >= 0 && ship.type < actors::kShipCount ? shipRadii[ship.type] : 0.0f;
}

namespace {

int heldPlayer(int player)
{
    return player < 0 ? 0 : player >= kPlayerSlots ? kPlayerSlots - 1 : player;
}

}  // namespace

const actors::TargetEntry& Stage::playingTarget(int k) const
{
    // Both the index and the player it names are held in range, so an empty playing list still
    // reads slot 0.
    return playerTargets[heldPlayer(playingPlayers[heldPlayer(k)])];
}

const engine::Vector3& Stage::playingShipPosition(int k) const
{
    return ships[heldPlayer(playingPlayers[heldPlayer(k)])].worldPosition;
}

actors::Actor* Stage::playingShip(int k)
{
    if (k < 0 || k >= playingShipCount || k >= kPlayerSlots)
        return nullptr;
    const int player = playingPlayers[k];
    return player >= 0 && player < actors::kShipCount ? &ships[player] : nullptr;
}

int Stage::pickedTarget(std::int32_t& index)
{
    if (index < 0 || index > playingShipCount - 1)
        index = engine::randomGlobal(playingShipCount);
    return index;
}

void Stage::payPlayer(int player, std::int64_t points)
{
    if (player < 0 || player >= kPlayerSlots)
        return;
    std::int32_t& pending = playerStatuses[player].pendingPoints;
    const std::int64_t sum = pending + points;
    // The sum is taken in 64 bits and held to the int range: a pending total of INT32_MAX - 5 plus
    // 10 stays at INT32_MAX.
    pending = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(sum);
}

}  // namespace stage
