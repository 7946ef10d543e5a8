// Deaths by the part table's death kind, the death sequences, the boss's death and time limit, the terrain crash
// and the carrier's drops.

#include <gtest/gtest.h>

#include "tests/actors/ActorLifeFixture.h"

namespace {

using actortest::ActorLife;
using actortest::kBoss;
using actortest::kCameraStep;
using actortest::kCameraZ;
using actortest::kStill;
using actors::DeathKind;

// For each death kind, the first dying tick is run with scripted random draws, the first being the
// blast's scale. The test checks how many draws were taken, that exactly one death blast exists,
// and whether the slot was freed. For actors that stay, hit points and state are 0, age is set by
// the kind, and startPosition holds the dying velocity. A wreck with 89 as its second draw
// vanishes while 95 keeps it. A burn on five parts with draw 4 lasts (4 + 15) x 2 = 38.
TEST_F(ActorLife, TheMomentOfDeathFollowsTheDeathKind)
{
    struct Case {
        const char* name;
        DeathKind kind;
        std::initializer_list<std::uint32_t> draws;  // the blast's scale first
        bool freed;
        engine::Vector3 velocity;
        int age;
        std::uint32_t drawn;
    };
    const Case cases[] = {
        {"vanish", DeathKind::Vanish, {0}, true, {}, 0, 1},
        {"wreck that vanishes", DeathKind::Wreck, {0, 89}, true, {}, 0, 2},
        {"wreck", DeathKind::Wreck, {0, 95, 2, 3, 4}, false, {0.0f, -3.0f, 9.0f}, 19, 5},
        {"burn", DeathKind::Burn, {0, 4}, false, {}, (4 + 15) * 2, 2},
        {"boss outside the boss view", DeathKind::Boss, {0, 3}, false, {}, 8, 2},
        {"drop that vanishes", DeathKind::Drop, {0, 91}, true, {}, 0, 2},
        {"drop", DeathKind::Drop, {0, 92, 1, 4}, false, {0.0f, -4.0f, 6.0f}, 40, 4},
        {"bounce", DeathKind::Bounce, {0, 6}, false, {0.0f, 16.0f, 0.0f}, 7, 2},
        {"no kind", static_cast<DeathKind>(0), {0}, false, {0.0f, 0.0f, kCameraZ + 100.0f}, 40, 1},  // keeps its origin
    };
    for (const Case& c : cases) {
        // SetUp is rerun so every case starts from a fresh stage.
        SetUp();
        defineType(30, 5, 10.0f, 20);  // five parts: a burn lasts (r15 + 15) x 2
        setKind(30, c.kind);
        const int slot = spawn(30, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
        stage->updateActors();
        actors::Actor& a = stage->actors[slot];
        // Age 40 is set before the kill so that kinds which leave the age alone (drop, no kind)
        // can be told apart from those that set their own.
        a.age = 40;
        doom(slot);
        scriptRandom(c.draws);
        stage->updateActors();
        EXPECT_EQ(drawsSinceScript(), c.drawn) << c.name;
        EXPECT_EQ(liveEffects(actors::kDeathBlastEffect), 1) << c.name;
        EXPECT_EQ(a.alive == 0, c.freed) << c.name;
        if (c.freed)
            continue;
        EXPECT_EQ(a.hitPoints, 0) << c.name;
        EXPECT_EQ(a.state, 0) << c.name;
        EXPECT_EQ(a.age, c.age) << c.name;
        // x and z are compared with a tolerance because they come from trigonometry; y is exact.
        EXPECT_NEAR(a.startPosition.x, c.velocity.x, 1e-5f) << c.name;
        EXPECT_EQ(a.startPosition.y, c.velocity.y) << c.name;
        EXPECT_NEAR(a.startPosition.z, c.velocity.z, 1e-5f) << c.name;
    }
}

// A dying bounce with upward speed 16 is followed for one more tick. Its age and state counter
// change as checked below, and step ends at 1 after stepsThisTick is set to 0.
TEST_F(ActorLife, DyingActorsDoNotAgeAndTravelWithTheirVelocity)
{
    setKind(kPlane, DeathKind::Bounce);
    const int slot = spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->updateActors();
    doom(slot);
    scriptRandom({0, 6});
    stage->updateActors();
    actors::Actor& a = stage->actors[slot];
    const engine::Vector3 at = a.position;
    stage->stepsThisTick = 0;
    scriptRandom({1});  // no extra blast
    stage->updateActors();
    // The bounce dies away before it moves: the upward speed is cut to a twentieth first.
    EXPECT_FLOAT_EQ(a.startPosition.y, 0.8f);
    EXPECT_FLOAT_EQ(a.position.y, at.y + 0.8f);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(a.age, 7);
    EXPECT_EQ(a.step, 1);
}

TEST_F(ActorLife, ADeathSequencePaysTheEndBonusToFlyingPlayersZeroAndOne)
{
    setKind(kPlane, DeathKind::Bounce);
    // Player 1 is started but left in the continue state, which is why it gets none of the end
    // bonus below.
    stage->playerStatuses[1].start(1, 3, 0, 3);
    stage->playerStatuses[1].state = stage::kPlayerContinue;
    const int slot = spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->updateActors();
    doom(slot);
    stage->updateActors();
    int ticks = 0;
    while (stage->actors[slot].alive == 1 && ticks < 20) {
        stage->updateActors();
        ++ticks;
    }
    // Player 0, flying, receives 300 pending points from the end bonus, and at least one effect of
    // type 7 is live.
    EXPECT_EQ(ticks, 8);  // sequence ticks with state 0..7; the eighth ends it
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 300);
    EXPECT_EQ(stage->playerStatuses[1].pendingPoints, 0);
    EXPECT_GE(liveEffects(7), 1);
}

// The default death kind frees the slot on the killing tick, paying no points and starting no
// effect 7.
TEST_F(ActorLife, AVanishingActorPaysNoBonus)
{
    const int slot = spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->updateActors();
    doom(slot);
    stage->updateActors();
    EXPECT_EQ(stage->actors[slot].alive, 0);
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 0);
    EXPECT_EQ(liveEffects(7), 0);
}

// The carrier's pattern decides the drop. Pattern 36 drops type 92 on pattern 34. Pattern 154 uses
// one more draw, where 0 picks type 90 on 157 and 1 picks 91 on 158. Pattern 200 drops nothing.
// The item takes the slot after the carrier, the carrier's x, and its spawn yaw of 300.
TEST_F(ActorLife, TheCarrierDropsItsItemByItsPattern)
{
    struct Case {
        int pattern;
        std::initializer_list<std::uint32_t> draws;  // blast scale, the item pick, then the wreck's r100
        int itemType;
        int itemPattern;
    };
    const Case cases[] = {
        {36, {0, 10}, 92, 34},
        {154, {0, 0, 10}, 90, 157},
        {154, {0, 1, 10}, 91, 158},
        {200, {0}, -1, -1},  // no drop, and the carrier goes at once without the wreck's draw
    };
    for (const Case& c : cases) {
        SetUp();
        defineType(actors::kCarrierType, 1, 10.0f, 5);
        setKind(actors::kCarrierType, DeathKind::Wreck);
        for (int p : {34, 36, 154, 157, 158, 200})
            defineStill(p, 2000);
        for (int item : {90, 91, 92})
            defineType(item, 1, 1.0f, 1);
        const int slot = spawn(actors::kCarrierType, c.pattern, {5.0f, 6.0f, kCameraZ + 100.0f}, 300);
        stage->updateActors();
        doom(slot);
        scriptRandom(c.draws);
        stage->updateActors();
        // The draw count must equal the script, so no case takes a draw it was not given.
        EXPECT_EQ(drawsSinceScript(), c.draws.size()) << c.pattern;
        EXPECT_EQ(stage->actors[slot].alive, 0) << c.pattern;
        const actors::Actor& item = stage->actors[slot + 1];
        if (c.itemType < 0) {
            EXPECT_EQ(item.alive, 0);
            continue;
        }
        ASSERT_EQ(item.alive, 1) << c.pattern;
        EXPECT_EQ(item.type, c.itemType);
        EXPECT_EQ(item.pattern, c.itemPattern);
        EXPECT_EQ(item.startPosition.x, stage->actors[slot].position.x);
        EXPECT_EQ(item.startYaw, 300);
    }
}

TEST_F(ActorLife, KillingTheBossInItsViewWithinTheTimeLimitPaysTheWayToTheNextPowerLevel)
{
    // Limit 60 s: the display shows time left up to age 60 x 32 - 1.
    struct Case {
        int age;
        bool paid;
    };
    // At 32 ticks a second, 60 s ends at age 1920, so 1919 is the last paying age. When paid,
    // player 0 (level 1, gauge 100) gets 15000 - 100 and player 1 (level 3) gets 60000.
    for (const Case c : {Case{1919, true}, Case{1920, false}}) {
        SetUp();
        stage->course.bossTimeLimit = 60;
        stage->playerStatuses[1].start(1, 3, 0, 3);
        stage->playerStatuses[0].powerLevel = 1;
        stage->playerStatuses[0].powerGauge = 100;
        stage->playerStatuses[1].powerLevel = 3;
        stage->playingPlayers[1] = 1;
        stage->playingShipCount = 2;
        placeShip(1, {0.0f, 0.0f, kCameraZ});
        const int other = spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ + 300.0f});
        const int slot = spawn(kBoss, kStill, {0.0f, 0.0f, kCameraZ + 500.0f});
        // Spawning the boss type sets stage->boss to its slot.
        ASSERT_EQ(stage->boss, &stage->actors[slot]);
        stage->bossMode = 1;
        // One enemy shot in slot 0 and one player shot in slot 1. The boss's death clears the
        // enemy shot and keeps the player's, paid or not.
        stage->createShot(1, 20, &stage->actors[slot], nullptr, {0.0f, 0.0f, 0.0f}, 0, 0, 1);
        stage->createShot(0, 20, &stage->ships[0], nullptr, {0.0f, 0.0f, 0.0f}, 0, 0, 1);
        stage->updateActors();
        actors::Actor& boss = stage->actors[slot];
        boss.age = c.age;
        doom(slot);
        stage->updateActors();
        EXPECT_EQ(stage->bossDestroyed, c.paid ? 1 : 0) << c.age;
        EXPECT_EQ(stage->playerStatuses[0].pendingPoints, c.paid ? 15000 - 100 : 0) << c.age;
        EXPECT_EQ(stage->playerStatuses[1].pendingPoints, c.paid ? 60000 : 0) << c.age;
        EXPECT_EQ(boss.age, actors::kBossSequenceAge);
        EXPECT_EQ(stage->screenFlash, 1.0f);
        EXPECT_EQ(liveShots(), 1);
        EXPECT_EQ(stage->shots[1].alive, 1);  // the player's shot stays
        // The other live actor takes 10000 damage on part 0 from the boss's death, on top of its
        // -1.
        EXPECT_EQ(stage->actors[other].partDamage[0], -1 + 10000);
    }
}

TEST_F(ActorLife, TheKilledBossEndsTheStageWhenItsSequenceCounterReachesNinety)
{
    stage->course.bossTimeLimit = 60;
    const int slot = spawn(kBoss, kStill, {0.0f, 0.0f, kCameraZ + 500.0f});
    stage->bossMode = 1;
    stage->courseHalt = 1;
    stage->updateActors();
    doom(slot);
    stage->updateActors();
    // For the first 12 ticks after the kill, the camera shake falls from 1 in steps of 1/12; the
    // state counter then reaches 90.
    for (int tick = 0; tick < 90; ++tick) {
        stage->updateActors();
        if (tick < 12) {
            EXPECT_FLOAT_EQ(stage->cameraShake, static_cast<float>(12 - tick) / 12.0f) << tick;
        }
    }
    EXPECT_EQ(stage->stageEnd, 0);
    EXPECT_EQ(stage->actors[slot].state, 90);
    stage->updateActors();
    // The tick after the counter reaches 90 sets stageEnd and clears courseHalt.
    EXPECT_EQ(stage->stageEnd, 1);
    EXPECT_EQ(stage->courseHalt, 0);
    EXPECT_EQ(stage->actors[slot].alive, 1);  // dying until the next course
}

TEST_F(ActorLife, AOnePartBossBurnsItsOnePart)
{
    // The boss's explosions pick among parts 1 and up; with one part they take part 0, and the fire's scale is that
    // part's radius.
    defineType(kBoss, 1, 7.0f, 50);
    setKind(kBoss, DeathKind::Boss);
    const int slot = spawn(kBoss, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->bossMode = 1;
    stage->updateActors();
    doom(slot);
    stage->updateActors();
    scriptRandom({0, 0, 0, 0, 0, 0});  // r3, three offsets and the scale of the explosion, the smoke's scale
    stage->updateActors();
    EXPECT_EQ(drawsSinceScript(), 6u);
    const actors::Actor& a = stage->actors[slot];
    const actors::Effect* fire = findEffect(actors::kBossFireEffect);
    ASSERT_NE(fire, nullptr);
    // The fire follows part 0's position and takes that part's radius, 7, as its scale.
    EXPECT_EQ(fire->follow, &a.partPosition[0]);
    EXPECT_EQ(fire->scale, 7.0f);
    const actors::Effect* blast = findEffect(actors::kBossBlastEffect);
    ASSERT_NE(blast, nullptr);
    // With every offset draw 0, the blast lands 3.5 to the negative x side of part 0, half its
    // radius.
    EXPECT_EQ(blast->position.x, a.partPosition[0].x - 3.5f);
}

TEST_F(ActorLife, SettledEnemiesCrashIntoTheTerrainButBossesAndPointsOutsideTheMatrixDoNot)
{
    struct Case {
        int type;
        engine::Vector3 at;
        bool crashes;
    };
    // With the floor at 100 everywhere, only a settled ordinary enemy inside the matrix crashes. x
    // of 500 and -500 fall outside it, and the boss never crashes.
    const Case cases[] = {
        {kPlane, {0.0f, 0.0f, kCameraZ + 100.0f}, true},
        {kBoss, {0.0f, 0.0f, kCameraZ + 100.0f}, false},
        {kPlane, {500.0f, 0.0f, kCameraZ + 100.0f}, false},
        {kPlane, {-500.0f, 0.0f, kCameraZ + 100.0f}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int row = 0; row < stage::kMatrixRows; ++row)
            for (int column = 0; column < stage::kMatrixColumns; ++column)
                stage->hitMatrix.floor[row][column] = 100;
        const int slot = spawn(c.type, kStill, c.at);
        // Age 15 makes the actor settled. A crash frees it, starts one effect 7 and pays player 0
        // its 300 points.
        stage->actors[slot].age = 15;
        stage->updateActors();
        EXPECT_EQ(stage->actors[slot].alive == 0, c.crashes) << c.at.x;
        if (c.crashes) {
            EXPECT_EQ(liveEffects(7), 1);
            EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 300);
        }
    }
}

TEST_F(ActorLife, AWreckKilledBeforeItSettledFallsWithoutEverCrashing)
{
    // The floor is at 0, and a drop wreck killed at y 50 before settling falls for 50 ticks to
    // below -100, still alive: its fall is never tested against the terrain.
    setKind(kPlane, DeathKind::Drop);
    for (int row = 0; row < stage::kMatrixRows; ++row)
        for (int column = 0; column < stage::kMatrixColumns; ++column)
            stage->hitMatrix.floor[row][column] = 0;
    const int slot = spawn(kPlane, kStill, {0.0f, 50.0f, kCameraZ + 100.0f});
    stage->updateActors();
    doom(slot);
    scriptRandom({0, 95, 0, 9});
    stage->updateActors();
    for (int tick = 0; tick < 50; ++tick)
        stage->updateActors();
    EXPECT_EQ(stage->actors[slot].alive, 1);
    EXPECT_LT(stage->actors[slot].position.y, -100.0f);
}

}  // namespace
