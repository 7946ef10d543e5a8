/*
 * Exercises the actor pool of a bare Stage: createActor filling a slot from a spawn record and the
 * part tables, the choice and release of the boss, the first-free and high-water marks and the
 * serials as actors are spawned and freed, and clearActors. The fixture builds the Stage on the
 * heap, initializes it and empties the pool, and gives type 5 three parts of 10, 20 and 30 hit
 * points. Each test then drives the Stage through spawnActor, createActor, freeActor or
 * clearActors and reads its fields back.
 */
#include "stage/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using stage::ActorSpawn;
using stage::Stage;

class ActorPool : public testing::Test {
protected:
    void SetUp() override
    {
        stage->initialize();
        stage->clearActors();
        actors::ActorPartTable& table = stage->partTables[5];
        table.partCount = 3;
        table.partMaxHitPoints[0] = 10;
        table.partMaxHitPoints[1] = 20;
        table.partMaxHitPoints[2] = 30;
        table.partMaxHitPoints[3] = 999;  // past the count: not given
    }

    // Fields in order: type, course step, position, yaw and pattern.
    static ActorSpawn spawnOf(int type, int pattern = 7)
    {
        return {type, 12000, {1.0f, 2.0f, 24000.0f}, 450, pattern};
    }

    std::unique_ptr<Stage> stage = std::make_unique<Stage>();
};

TEST_F(ActorPool, CreatingFillsTheRecordFromTheSpawnAndThePartTable)
{
    // Slot 4 is dirtied first, so the checks below show what createActor resets.
    actors::Actor& actor = stage->actors[4];
    actor.partHitPoints[3] = -77;
    actor.partDamage[3] = -77;
    actor.partOnScreen[3] = 1;
    actor.partBeamPitch[0] = 55;
    actor.partRoll[15] = 66;
    actor.focusPart = 9;
    stage->actorSerial = 41;
    stage->createActor(4, spawnOf(5));

    EXPECT_EQ(actor.serial, 41);
    EXPECT_EQ(stage->actorSerial, 42);
    EXPECT_EQ(actor.alive, 1);
    EXPECT_EQ(actor.type, 5);
    EXPECT_EQ(actor.pattern, 7);
    EXPECT_EQ(actor.step, 0);
    EXPECT_EQ(actor.startPosition.z, 24000.0f);
    EXPECT_EQ(actor.startYaw, 450);
    // 60 is 10 + 20 + 30 from the three counted parts; the 999 past the count is not added.
    EXPECT_EQ(actor.hitPoints, 60);
    EXPECT_EQ(actor.maxHitPoints, 60);
    EXPECT_EQ(actor.partHitPoints[2], 30);
    EXPECT_EQ(actor.partDamage[0], -1);
    EXPECT_EQ(actor.partTargetPlayer[2], -1);
    EXPECT_EQ(actor.targetPlayer, -1);
    EXPECT_EQ(actor.focusPart, 0);
    // Nothing of the slot's last actor stays: entries past the part count get no hit points either.
    EXPECT_EQ(actor.partHitPoints[3], 0);
    EXPECT_EQ(actor.partDamage[3], -1);
    EXPECT_EQ(actor.partOnScreen[3], 0);
    EXPECT_EQ(actor.partBeamPitch[0], 0);
    EXPECT_EQ(actor.partRoll[15], 0);
    EXPECT_EQ(actor.partTargetPlayer[15], -1);
    EXPECT_EQ(stage->boss, nullptr);
}

TEST_F(ActorPool, APartTableCountAboveSixteenStopsAtTheSixteenthPart)
{
    actors::ActorPartTable& table = stage->partTables[6];
    table.partCount = 20;
    for (int p = 0; p < actors::kPartCount; ++p)
        table.partMaxHitPoints[p] = 1;
    stage->createActor(0, spawnOf(6));
    EXPECT_EQ(stage->actors[0].hitPoints, 16);
}

TEST_F(ActorPool, BossTypesBecomeTheBossAndFreeingThemClearsTheBossView)
{
    // Types 50 and 89 become the boss; 49 and 90 do not.
    for (auto [type, isBoss] : {std::pair{49, false}, std::pair{50, true}, std::pair{89, true}, std::pair{90, false}}) {
        stage->boss = nullptr;
        stage->createActor(1, spawnOf(type));
        EXPECT_EQ(stage->boss == &stage->actors[1], isBoss) << type;
    }

    stage->clearActors();
    stage->spawnActor(spawnOf(50));  // slot 0
    stage->spawnActor(spawnOf(60));  // slot 1: the last created is the boss
    EXPECT_EQ(stage->boss, &stage->actors[1]);
    stage->bossMode = 1;
    // Freeing an actor that is not the boss leaves the boss and bossMode alone; freeing the boss
    // clears both.
    stage->freeActor(0);
    EXPECT_EQ(stage->boss, &stage->actors[1]);
    EXPECT_EQ(stage->bossMode, 1);
    stage->freeActor(1);
    EXPECT_EQ(stage->boss, nullptr);
    EXPECT_EQ(stage->bossMode, 0);

    // Also when the boss's slot is already free.
    stage->boss = &stage->actors[1];
    stage->bossMode = 1;
    stage->freeActor(1);
    EXPECT_EQ(stage->boss, nullptr);
    EXPECT_EQ(stage->bossMode, 0);
}

TEST_F(ActorPool, AFullPoolDropsTheSpawnAndNeverHandsOutTheSentinel)
{
    for (int i = 0; i < actors::kActorCapacity; ++i)
        stage->spawnActor(spawnOf(5));
    // 500 spawns fill the pool, and firstFree points past it.
    EXPECT_EQ(stage->actorHighWater, 500);
    EXPECT_EQ(stage->actorFirstFree, 500);
    EXPECT_EQ(stage->actorSerial, 500);

    // The extra spawn is dropped before taking a serial, and the kSentinelActor slot is never
    // filled.
    stage->spawnActor(spawnOf(5));
    EXPECT_EQ(stage->actorSerial, 500);
    EXPECT_EQ(stage->actors[actors::kSentinelActor].alive, 0);
    EXPECT_EQ(stage->actorHighWater, 500);

    stage->freeActor(250);
    EXPECT_EQ(stage->actorFirstFree, 250);
    // The spawn fills slot 250 with serial 500, and firstFree returns to 500.
    stage->spawnActor(spawnOf(5));
    EXPECT_EQ(stage->actors[250].serial, 500);
    EXPECT_EQ(stage->actorFirstFree, 500);

    stage->freeActor(actors::kSentinelActor);  // not a pool slot
    EXPECT_EQ(stage->actorFirstFree, 500);
}

TEST_F(ActorPool, ClearingEmptiesThePoolRestartsTheSerialsAndLeavesTheSentinel)
{
    stage->spawnActor(spawnOf(5));
    stage->spawnActor(spawnOf(5));
    stage->spawnNext = 12;
    stage->actors[actors::kSentinelActor].partPosition[0] = {0.0f, 5.0f, 2000.0f};
    // Clearing resets spawnNext, both marks and the serials but leaves the sentinel's part
    // position.
    stage->clearActors();
    EXPECT_EQ(stage->actors[0].alive, 0);
    EXPECT_EQ(stage->actorHighWater, 0);
    EXPECT_EQ(stage->actorFirstFree, 0);
    EXPECT_EQ(stage->spawnNext, 0);
    EXPECT_EQ(stage->actors[actors::kSentinelActor].partPosition[0].z, 2000.0f);
    stage->spawnActor(spawnOf(5));
    EXPECT_EQ(stage->actors[0].serial, 0);
}

TEST_F(ActorPool, SpawnsNamingNoTypeOrPatternAreDropped)
{
    // None of these takes a slot or a serial.
    for (auto [type, pattern] : {std::pair{100, 0}, std::pair{-1, 0}, std::pair{5, 500}, std::pair{5, -1}})
        stage->spawnActor(spawnOf(type, pattern));
    EXPECT_EQ(stage->actorHighWater, 0);
    EXPECT_EQ(stage->actorSerial, 0);
}

}  // namespace
