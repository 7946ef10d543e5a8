// The actor pool of the Stage: filling a record from a spawn, allocation, freeing and clearing.

#include <cstdint>

#include "actors/SlotPool.h"
#include "stage/Stage.h"

namespace stage {

void Stage::createActor(int i, const ActorSpawn& spawn)
{
    actors::Actor& actor = actors[i];
    actor.serial = actorSerial;
    ++actorSerial;
    actor.alive = 1;
    actor.type = spawn.actorType;
    actor.age = 0;
    actor.state = 0;
    actor.pattern = spawn.pattern;
    actor.step = 0;
    actor.startPosition = spawn.position;
    actor.startYaw = spawn.yaw;
    actor.fireProgram = 0;
    actor.fireTimer = 0;
    actor.hitPoints = 0;
    // Every part entry starts afresh: parts past the table's count get no hit points, and nothing of the slot's last
    // actor (screen flags, angles, beam pitch, targets) stays behind.
    const actors::ActorPartTable& table = partTables[spawn.actorType];
    const int parts = table.usedParts();
    std::int64_t total = 0;
    for (int p = 0; p < actors::kPartCount; ++p) {
        const std::int32_t most = p < parts ? table.partMaxHitPoints[p] : 0;
        actor.partHitPoints[p] = most;
        total += most;
        actor.partDamage[p] = -1;
        actor.partTargetPlayer[p] = -1;
        actor.partBase[p] = engine::kZeroVector;
        actor.partPosition[p] = engine::kZeroVector;
        actor.partPitch[p] = 0;
        actor.partYaw[p] = 0;
        actor.partRoll[p] = 0;
        actor.partBeamPitch[p] = 0;
        actor.partFireYaw[p] = 0;
        actor.partEyePosition[p] = engine::kZeroVector;
        actor.partScreenPoint[p] = {0, 0};
        actor.partOnScreen[p] = 0;
    }
    // The total of sixteen parts can pass the int range; it is held there.
    actor.hitPoints = total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(total);
    // The first tick's movement (part motions 4 and 5) is measured from here, not from the slot's last actor.
    actor.position = spawn.position;
    actor.pitchMode = 0;
    actor.pitch = 0;
    actor.roll = 0;
    actor.maxHitPoints = actor.hitPoints;
    actor.targetPlayer = -1;
    actor.followX = 0;
    actor.followY = 0;
    actor.turnRate = 0;
    actor.aimLimit = 0;
    actor.focusPart = 0;
    if (actor.type >= actors::kFirstBossType && actor.type < actors::kFirstItemType)
        boss = &actor;
}

void Stage::spawnActor(const ActorSpawn& spawn)
{
    // The course loader drops spawns outside the tables; spawns made by patterns are checked here.
    if (spawn.actorType < 0 || spawn.actorType >= actors::kActorTypeCount || spawn.pattern < 0 ||
        spawn.pattern >= actors::kPatternCount)
        return;
    const int slot = actors::allocateSlot<actors::kActorCapacity>(actors, actorHighWater, actorFirstFree);
    if (slot >= 0)
        createActor(slot, spawn);
}

void Stage::freeActor(int i)
{
    if (i < 0 || i >= actors::kActorCapacity)
        return;
    actors::Actor& actor = actors[i];
    // Before the free check: a boss freed twice still clears the boss view.
    if (actor.type >= actors::kFirstBossType && boss == &actor) {
        boss = nullptr;
        bossMode = 0;
    }
    actors::freeSlot<actors::kActorCapacity>(actors, actorHighWater, actorFirstFree, i);
}

void Stage::clearActors()
{
    for (int i = 0; i < actors::kActorCapacity; ++i)
        actors[i].alive = 0;
    actorHighWater = 0;
    actorFirstFree = 0;
    actorSerial = 0;
    spawnNext = 0;
}

}  // namespace stage
