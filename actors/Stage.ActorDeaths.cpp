// The moment of an actor's death by its part table's death kind, the death sequence that follows it, and the end of
// every actor tick: the terrain crash and the boss's dressing.

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

using actors::plus;
using actors::turned;

namespace {

// A random offset within a cube of side `size` around the origin, drawn x, y, z.
engine::Vector3 scatter(float size)
{
    const int n = actors::truncToInt(size);
    const float x = static_cast<float>(engine::randomGlobal(n)) - size / 2.0f;
    const float y = static_cast<float>(engine::randomGlobal(n)) - size / 2.0f;
    const float z = static_cast<float>(engine::randomGlobal(n)) - size / 2.0f;
    return {x, y, z};
}

// A part other than the first, as the boss's explosions pick them; an actor with one part has only part 0.
int randomLaterPart(int parts)
{
    const int pick = engine::randomGlobal(parts - 1) + 1;
    return pick < parts ? pick : 0;
}

}  // namespace

// Each used part is placed at its offset turned by the actor's world yaw, then its drawn position
// adds the shape's centre turned by the part's own yaw, so a part whose yaw is not updated here
// keeps the yaw it last had.
void Stage::placeParts(actors::Actor& actor, bool dying)
{
    const actors::ActorType& type = actorTypes[actor.type];
    const actors::ActorPartTable& table = partTables[actor.type];
    const int parts = type.usedParts();
    for (int p = 0; p < parts; ++p) {
        actor.partBase[p] = plus(turned(type.partOffset[p], actor.worldYaw), actor.worldPosition);
        // While dying, only armoured parts follow the body's yaw. While alive, every part does
        // except a turret on an actor with a positive turn rate, which keeps its own aim.
        const bool turns = dying ? table.partRule[p] == static_cast<int>(actors::PartRule::Armoured)
                                 : !(table.partMotion[p] == static_cast<int>(actors::PartMotion::Turret) &&
                                     actor.turnRate > 0);
        if (turns)
            actor.partYaw[p] = actor.worldYaw + type.partYawOffset[p];
        const int shape = type.partShape[p];
        // A shape index outside the shape table gives a zero centre, so the part's drawn position
        // is its base.
        const engine::Vector3 centre =
            shape >= 0 && shape < engine::kShapeCount ? *shapes[shape].center() : engine::kZeroVector;
        actor.partPosition[p] = plus(actor.partBase[p], turned(centre, actor.partYaw[p]));
    }
}

void Stage::payEndBonus(const actors::Actor& actor)
{
    // Player slots 0 and 1, whatever the playing list holds.
    for (int player = 0; player < 2; ++player) {
        // Each flying player is paid the full score of part 0, not a share of it.
        if (playerStatuses[player].state == kPlayerFlying)
            payPlayer(player, partTables[actor.type].partScore[0]);
    }
}

// freeActor clears only the alive flag and the boss view, so the record's type is still there for
// payEndBonus to read after the free.
void Stage::endActor(int i, int effect, float scale, int param)
{
    actors::Actor& actor = actors[i];
    createEffect(effect, actor.worldPosition, 0, scale, param, nullptr);
    freeActor(i);
    payEndBonus(actor);
}

// Every death kind starts with a blast at twice the explosion size. The kinds that stay on then
// get a velocity and an age, and state restarts at 0 so updateDyingActor counts the dying ticks
// against that age.
void Stage::startActorDeath(int i)
{
    actors::Actor& actor = actors[i];
    const actors::ActorType& type = actorTypes[actor.type];
    const actors::ActorPartTable& table = partTables[actor.type];
    const int anchored = actorAnchored(actor);
    // From here startPosition is reused as the falling velocity, which updateDyingActor adds to
    // the position every dying tick.
    engine::Vector3& velocity = actor.startPosition;
    createEffect(actors::kDeathBlastEffect, actor.worldPosition, 0, randomEffectScale(type.explosionSize * 2.0f),
                 anchored, nullptr);
    switch (static_cast<actors::DeathKind>(table.deathKind)) {
    case actors::DeathKind::Vanish:
        freeActor(i);
        return;
    case actors::DeathKind::Wreck: {
        // A carrier leaves an item only for the bomb pattern range or the three sub-weapon
        // patterns, where one of two drops is picked on an even draw. Any other carrier pattern is
        // freed at once with no wreck.
        if (actor.type == actors::kCarrierType) {
            const int pattern = actor.pattern;
            actors::CarrierDrop drop{};
            if (pattern >= actors::kBombDrop.firstPattern && pattern <= actors::kBombDrop.lastPattern) {
                drop = actors::kBombDrop;
            } else if (pattern == actors::kSubWeaponDropPatterns[0] || pattern == actors::kSubWeaponDropPatterns[1] ||
                       pattern == actors::kSubWeaponDropPatterns[2]) {
                drop = actors::kSubWeaponDrops[engine::randomGlobal(2) == 0 ? 0 : 1];
            } else {
                freeActor(i);
                return;
            }
            // The item is spawned while the carrier is still alive, so it takes a different slot,
            // at the carrier's position and yaw and at the course step of its z.
            spawnActor({drop.itemType, courseStepAt(actor.position), actor.position, actor.yaw, drop.itemPattern});
        }
        // A draw below 90 of 100 frees the wreck at once. Otherwise it flies forward at 7 plus a
        // draw of 4, turned to its yaw, falls by a draw of 10 per tick and lasts 15 plus a draw of
        // 15 ticks.
        if (engine::randomGlobal(100) < 90) {
            freeActor(i);
            return;
        }
        const int forward = engine::randomGlobal(4) + 7;
        velocity = turned({0.0f, 0.0f, static_cast<float>(forward)}, actor.yaw);
        velocity.y = -static_cast<float>(engine::randomGlobal(10));
        actor.age = engine::randomGlobal(15) + 15;
        break;
    }
    case actors::DeathKind::Burn:
        velocity = engine::kZeroVector;
        // The length grows with half the part count, truncated. For example, 6 parts with a draw
        // of 5 give 20 * 3 = 60 ticks, while a one-part actor gets age 0 and ends on its first
        // dying tick.
        actor.age = (engine::randomGlobal(15) + 15) * (type.usedParts() / 2);
        break;
    case actors::DeathKind::Boss:
        velocity = engine::kZeroVector;
        if (bossMode == 1 && boss == &actor) {
            removeShotsOfSide(static_cast<int>(actors::ShotSide::Enemy));
            killAllActors();
            screenFlash = 1.0f;
            // The limit counts the seconds the time display shows.
            if (static_cast<std::int64_t>(course.bossTimeLimit) * kTicksPerSecond > actor.age) {
                bossDestroyed = 1;
                for (int k = 0; k < playingShipCount && k < kPlayerSlots; ++k) {
                    const int player = playingPlayers[k];
                    if (player < 0 || player >= kPlayerSlots || playerStatuses[player].state != kPlayerFlying)
                        continue;
                    const PlayerStatus& status = playerStatuses[player];
                    const int level = status.powerLevel;
                    if (level >= 0 && level < kScoreThresholdCount)
                        payPlayer(player, static_cast<std::int64_t>(scoreThresholds[level]) - status.powerGauge);
                }
            }
            actor.age = actors::kBossSequenceAge;
        } else {
            actor.age = engine::randomGlobal(5) + 5;
        }
        break;
    case actors::DeathKind::Drop: {
        // A Drop keeps its living age and has no end of its own. The few that are not freed here
        // fall until finishActorTick's terrain test ends them.
        if (engine::randomGlobal(100) < 92) {
            freeActor(i);
            return;
        }
        const int forward = engine::randomGlobal(5) + 5;
        velocity = turned({0.0f, 0.0f, static_cast<float>(forward)}, actor.yaw);
        velocity.y = -static_cast<float>(engine::randomGlobal(10));
        break;
    }
    case actors::DeathKind::Bounce:
        // The bounce rises at 10 plus a draw of 10 and is damped to 5% each tick: 15 becomes 0.75,
        // then 0.0375.
        velocity = {0.0f, static_cast<float>(engine::randomGlobal(10) + 10), 0.0f};
        actor.age = 7;
        break;
    default:
        break;
    }
    // This is the same push as every dying tick: an actor whose pattern is not anchored moves two
    // z units per course step of this tick.
    if (anchored == 0)
        actor.position.z += static_cast<float>(stepsThisTick * 2);
    actor.state = 0;
}

void Stage::updateDyingActor(int i)
{
    actors::Actor& actor = actors[i];
    const actors::ActorType& type = actorTypes[actor.type];
    const actors::ActorPartTable& table = partTables[actor.type];
    const int parts = type.usedParts();
    const int anchored = actorAnchored(actor);
    const float es = type.explosionSize;
    engine::Vector3& velocity = actor.startPosition;

    courseToWorldAndYaw(actor.position, actor.worldPosition, actor.worldYaw);
    actor.worldYaw += actor.yaw + static_cast<int>(headingDelta);
    placeParts(actor, true);
    const auto kind = static_cast<actors::DeathKind>(table.deathKind);
    // A one-part wreck is drawn by roll and spins by an amount set by its slot. Slot 3 turns (3 -
    // 5) * 50 = -100 per tick, and slot 5 does not spin.
    if (parts == 1 && kind == actors::DeathKind::Wreck) {
        actor.pitchMode = 0;
        actor.roll += (i % 11 - 5) * 50;
    }
    // The end is judged before state grows, so an age of 0 ends on the first dying tick, and an
    // ended actor neither moves nor gets finishActorTick.
    const bool ends = actor.state >= actor.age;
    switch (kind) {
    case actors::DeathKind::Wreck:
        // The smoke's param of 1 makes it move with a fifth of the course scroll, whatever the
        // actor's anchoring.
        createEffect(actors::kSmokeEffect, actor.worldPosition, 0, es, 1, nullptr);
        if (ends) {
            endActor(i, table.deathEffect, randomEffectScale(es), anchored);
            return;
        }
        break;
    case actors::DeathKind::Burn:
        if (engine::randomGlobal(6) == 0) {
            const int n = actors::truncToInt(es);
            const int half = actors::truncToInt(es / 2.0f);
            const float x = static_cast<float>(engine::randomGlobal(n)) - es / 2.0f;
            // The vertical spread is half the horizontal one: y draws from half the size and is
            // centred on a quarter of it.
            const float y = static_cast<float>(engine::randomGlobal(half)) - es / 4.0f;
            const float z = static_cast<float>(engine::randomGlobal(n)) - es / 2.0f;
            const float scale = randomEffectScale(es * 0.5f);
            createEffect(actors::kDeathBlastEffect, plus(actor.worldPosition, {x, y, z}), 0, scale, anchored, nullptr);
        }
        if (ends) {
            endActor(i, table.deathEffect, randomEffectScale(es), anchored);
            return;
        }
        break;
    case actors::DeathKind::Boss: {
        // Only the boss in the Stage's boss view sinks (on the first stage), ends the stage at its
        // set tick and shakes the camera. The shake falls linearly from 1 at state 0 to 0 at
        // kBossShakeTicks.
        const bool theBoss = bossMode == 1 && boss == &actor;
        if (theBoss) {
            if (stageIndex == 0) {
                actor.position.y -= 1.0f;
                actor.yaw += 1;
            }
            if (actor.state == actors::kBossStageEndTick) {
                stageEnd = 1;
                courseHalt = 0;
            }
            if (actor.state < actors::kBossShakeTicks)
                cameraShake = static_cast<float>(actors::kBossShakeTicks - actor.state) /
                              static_cast<float>(actors::kBossShakeTicks);
        }
        // The boss view's one-in-three draw is made only for that boss. When it fails, the
        // one-in-five draw is still taken, so the boss uses one or two draws per tick and other
        // actors use one.
        if ((theBoss && engine::randomGlobal(3) == 0) || engine::randomGlobal(5) == 0) {
            const int p = randomLaterPart(parts);
            const float r = type.partRadius[p];
            const engine::Vector3 offset = scatter(r);
            const float scale = randomEffectScale(2.0f * r);
            createEffect(actors::kBossBlastEffect, plus(actor.partPosition[p], offset), 0, scale, anchored, nullptr);
        }
        // Fire stops ten ticks before the end. It follows the part's position through the pointer,
        // so it moves with the sinking boss.
        if (actor.age - 10 > actor.state) {
            const int q = randomLaterPart(parts);
            createEffect(actors::kBossFireEffect, actor.partPosition[q], actors::truncToInt(cameraYaw),
                         type.partRadius[q], anchored, &actor.partPosition[q]);
        }
        if (theBoss) {
            const float m = stageIndex >= 0 && stageIndex < kStageCount ? actors::kBossSmokeScale[stageIndex] : 1.0f;
            for (int p = 0; p < parts; ++p)
                createEffect(actors::kSmokeEffect, actor.partPosition[p], 0, randomEffectScale(type.partRadius[p]) * m,
                             1, nullptr);
        }
        if (ends) {
            // The final blast is doubled and, with param 1, moves with a fifth of the scroll
            // rather than by the actor's anchoring.
            endActor(i, table.deathEffect, randomEffectScale(es) * 2.0f, 1);
            return;
        }
        break;
    }
    case actors::DeathKind::Drop:
        break;
    case actors::DeathKind::Bounce:
        if (engine::randomGlobal(5) == 0)
            createEffect(actors::kDeathBlastEffect, actor.worldPosition, 0, randomEffectScale(es), anchored, nullptr);
        createEffect(actors::kSmokeEffect, actor.worldPosition, 0, es, anchored, nullptr);
        if (ends) {
            endActor(i, table.deathEffect, randomEffectScale(es), anchored);
            return;
        }
        velocity.y *= 0.05f;
        break;
    default:
        // A table without a death kind: the actor goes at once, with its bonus and no effect.
        freeActor(i);
        payEndBonus(actor);
        return;
    }
    actor.position = plus(actor.position, velocity);
    if (anchored == 0)
        actor.position.z += static_cast<float>(stepsThisTick * 2);
    ++actor.state;
    // The terrain result is not needed here: the tick ends either way.
    finishActorTick(i);
}

// A terrain crash ends actors of types below kFirstBossType once they reach the settling age and
// are below the z test limit. For boss types, the rest adds the stage's dressing each tick and
// returns true.
bool Stage::finishActorTick(int i)
{
    actors::Actor& actor = actors[i];
    const actors::ActorType& type = actorTypes[actor.type];
    if (actor.age >= actors::kSettlingAge && actor.position.z < actors::kTerrainTestLimitZ &&
        actor.type < actors::kFirstBossType &&
        hitMatrix.touches(actor.position.x, actor.position.y, actor.position.z)) {
        endActor(i, partTables[actor.type].deathEffect, randomEffectScale(type.explosionSize), actorAnchored(actor));
        return false;
    }
    if (actor.type < actors::kFirstBossType || actor.type >= actors::kFirstItemType)
        return true;
    if (stageIndex == 1 || stageIndex == 2) {
        const float(&row)[3] = actors::kBossDressingRows[stageIndex - 1];
        // The two dust puffs are mirrored across the boss, at ±row[0] sideways and row[1] up,
        // turned by part 0's yaw.
        for (const float side : {row[0], -row[0]}) {
            const engine::Vector3 e = plus(actor.worldPosition, turned({side, row[1], 0.0f}, actor.partYaw[0]));
            createEffect(actors::kDustEffect, e, 0, row[2], 1, nullptr);
        }
    } else if (stageIndex == 3) {
        // The chance grows with the course steps of this tick. With 0 steps, only a draw of 0
        // sprays.
        if (engine::randomGlobal(20) <= stepsThisTick)
            createEffect(actors::kSprayEffect, actor.partBase[0], 0, 0.0f, 1, nullptr);
    }
    return true;
}

}  // namespace stage
