// Spawning ahead of the camera, the removal behind it, deaths by the part table's death kind, the boss's death and
// time limit, the terrain crash, items and drops, and the mass operations.

#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

using actortest::ActorWorld;
using actortest::kCameraStep;
using actortest::kCameraZ;
using actors::DeathKind;

constexpr int kBoss = 55;
constexpr int kStill = 1;

class ActorLife : public ActorWorld {
protected:
    void SetUp() override
    {
        ActorWorld::SetUp();
        defineUsualActors();
        defineType(kBoss, 3, 10.0f, 50);
        stage->partTables[kBoss].deathKind = static_cast<int>(DeathKind::Boss);
        stage->partTables[kPlane].deathEffect = 7;
        stage->partTables[kPlane].partScore[0] = 300;
        defineStill(kStill, 2000);
    }

    // An actor whose damage this tick takes exactly its hit points: it dies without a break effect (no draw).
    void doom(int slot)
    {
        actors::Actor& a = stage->actors[slot];
        for (int p = 0; p < stage->partTables[a.type].partCount; ++p)
            a.partDamage[p] = a.partHitPoints[p];
    }
    void setKind(int type, DeathKind kind) { stage->partTables[type].deathKind = static_cast<int>(kind); }
};

TEST_F(ActorLife, SpawnsAreCreatedInListOrderOnceTheyAreLessThanAThousandStepsAhead)
{
    stage->spawns[0] = {kPlane, kCameraStep + 999, {0.0f, 0.0f, 100.0f}, 0, kStill};
    stage->spawns[1] = {kPlane, kCameraStep + 1000, {0.0f, 0.0f, 200.0f}, 0, kStill};
    stage->spawns[2] = {kPlane, kCameraStep - 50, {0.0f, 0.0f, 300.0f}, 0, kStill};  // waits behind the second
    stage->spawnCount = 3;
    stage->initActors();
    EXPECT_EQ(stage->spawnNext, 1);
    EXPECT_EQ(stage->actorHighWater, 1);
    EXPECT_EQ(stage->actors[0].startPosition.z, 100.0f);

    stage->currentStep += 1;
    stage->updateActors();
    EXPECT_EQ(stage->spawnNext, 3);
    EXPECT_EQ(stage->actors[1].startPosition.z, 200.0f);
    EXPECT_EQ(stage->actors[2].startPosition.z, 300.0f);
}

TEST_F(ActorLife, ASpawnIntoAFullPoolIsDroppedAndNotTriedAgain)
{
    for (int i = 0; i < actors::kActorCapacity; ++i)
        spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ});
    stage->spawns[0] = {kPlane, kCameraStep, {0.0f, 0.0f, 100.0f}, 0, kStill};
    stage->spawnCount = 1;
    stage->spawnAhead();
    EXPECT_EQ(stage->spawnNext, 1);
    stage->freeActor(3);
    stage->spawnAhead();
    EXPECT_EQ(stage->actors[3].alive, 0);
}

TEST_F(ActorLife, SpawnsNamingNoTypeOrPatternAreDropped)
{
    stage->spawns[0] = {100, kCameraStep, {0.0f, 0.0f, 100.0f}, 0, kStill};
    stage->spawns[1] = {kPlane, kCameraStep, {0.0f, 0.0f, 100.0f}, 0, 500};
    stage->spawns[2] = {-1, kCameraStep, {0.0f, 0.0f, 100.0f}, 0, -3};
    stage->spawnCount = 3;
    stage->initActors();
    EXPECT_EQ(stage->spawnNext, 3);
    EXPECT_EQ(stage->actorHighWater, 0);
}

TEST_F(ActorLife, ActorsFarFromTheCameraAreRemovedOnceSettledExceptBosses)
{
    struct Case {
        int age;
        int type;
        int steps;  // ahead of the camera
        bool kept;
    };
    const Case cases[] = {
        {16, kPlane, 1001, false}, {16, kPlane, 1000, true}, {16, kPlane, -1001, false},
        {15, kPlane, 5000, true},  {16, kBoss, 5000, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const int slot = spawn(c.type, kStill, {0.0f, 0.0f, 2.0f * static_cast<float>(kCameraStep + c.steps)});
        stage->actors[slot].age = c.age;
        stage->updateActors();
        EXPECT_EQ(stage->actors[slot].alive == 1, c.kept) << c.age << " " << c.type << " " << c.steps;
        if (!c.kept) {
            EXPECT_EQ(stage->effectHighWater, 0);
        }
    }
}

TEST_F(ActorLife, RandomEffectScaleKeepsSmallScalesAndMakesTheOthersTwentyOrAHundred)
{
    struct Case {
        float a;
        std::uint32_t draw;
        float scale;
    };
    const Case cases[] = {{8.0f, 0, 4.0f}, {20.0f, 0, 10.0f}, {21.0f, 0, 20.0f}, {8.0f, 49, 7.92f},
                          {240.0f, 0, 20.0f}, {242.0f, 0, 100.0f}, {50.0f, 0, 20.0f}};
    for (const Case& c : cases) {
        scriptRandom({c.draw});
        EXPECT_FLOAT_EQ(stage::randomEffectScale(c.a), c.scale) << c.a << " " << c.draw;
    }
}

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
        SetUp();
        defineType(30, 5, 10.0f, 20);  // five parts: a burn lasts (r15 + 15) x 2
        setKind(30, c.kind);
        const int slot = spawn(30, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
        stage->updateActors();
        actors::Actor& a = stage->actors[slot];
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
        EXPECT_NEAR(a.startPosition.x, c.velocity.x, 1e-5f) << c.name;
        EXPECT_EQ(a.startPosition.y, c.velocity.y) << c.name;
        EXPECT_NEAR(a.startPosition.z, c.velocity.z, 1e-5f) << c.name;
    }
}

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
    EXPECT_EQ(ticks, 8);  // sequence ticks with state 0..7; the eighth ends it
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 300);
    EXPECT_EQ(stage->playerStatuses[1].pendingPoints, 0);
    EXPECT_GE(liveEffects(7), 1);
}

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
        ASSERT_EQ(stage->boss, &stage->actors[slot]);
        stage->bossMode = 1;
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
    for (int tick = 0; tick < 90; ++tick) {
        stage->updateActors();
        if (tick < 12) {
            EXPECT_FLOAT_EQ(stage->cameraShake, static_cast<float>(12 - tick) / 12.0f) << tick;
        }
    }
    EXPECT_EQ(stage->stageEnd, 0);
    EXPECT_EQ(stage->actors[slot].state, 90);
    stage->updateActors();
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
    EXPECT_EQ(fire->follow, &a.partPosition[0]);
    EXPECT_EQ(fire->scale, 7.0f);
    const actors::Effect* blast = findEffect(actors::kBossBlastEffect);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->position.x, a.partPosition[0].x - 3.5f);
}

TEST_F(ActorLife, SettledEnemiesCrashIntoTheTerrainButBossesAndPointsOutsideTheMatrixDoNot)
{
    struct Case {
        int type;
        engine::Vector3 at;
        bool crashes;
    };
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

TEST_F(ActorLife, ItemsGoToTheFirstFlyingShipThatTouchesThem)
{
    struct Case {
        const char* name;
        int item;
        int shipType;
        int kind;
        int level;
        int bombs;
        int expectKind;
        int expectLevel;
        int expectBombs;
        int points;
        int effect;
    };
    const Case cases[] = {
        {"first sub-weapon", 90, 0, -1, 0, 3, 7, 1, 3, 0, 32},
        {"same kind", 90, 0, 7, 2, 3, 7, 3, 3, 0, 32},
        {"same kind past the cap", 90, 0, 7, 3, 3, 7, 3, 3, 2000, 34},
        {"other kind keeps the level", 90, 0, 6, 2, 3, 7, 2, 3, 0, 32},
        {"sub-weapon 6", 91, 0, -1, 0, 3, 6, 1, 3, 0, 31},
        {"bomb", 92, 0, -1, 0, 6, -1, 0, 7, 0, 33},
        {"bomb past the cap of type 1", 92, 1, -1, 0, 6, -1, 0, 6, 5000, 34},
        {"points", 93, 0, -1, 0, 3, -1, 0, 3, 1000, 34},
    };
    for (const Case& c : cases) {
        SetUp();
        defineType(c.item, 1, 1.0f, 1);
        stage->playerStatuses[0].subWeaponKind = c.kind;
        stage->playerStatuses[0].subWeaponLevel = c.level;
        stage->playerStatuses[0].bombs = c.bombs;
        stage->ships[0].type = c.shipType;
        stage->shipRadii[1] = 5.0f;
        const int slot = spawn(c.item, kStill, {0.0f, 0.0f, kCameraZ + 20.0f});  // within 10 x 2 + 5
        stage->updateActors();
        const stage::PlayerStatus& status = stage->playerStatuses[0];
        EXPECT_EQ(stage->actors[slot].alive, 0) << c.name;
        EXPECT_EQ(status.subWeaponKind, c.expectKind) << c.name;
        EXPECT_EQ(status.subWeaponLevel, c.expectLevel) << c.name;
        EXPECT_EQ(status.bombs, c.expectBombs) << c.name;
        EXPECT_EQ(status.pendingPoints, c.points) << c.name;
        const actors::Effect* e = findEffect(c.effect);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->follow, &stage->ships[0].worldPosition);
        EXPECT_EQ(requests(actors::kPickUpSound), 1);
    }
}

TEST_F(ActorLife, AnItemIsTakenByTheFirstShipInThePlayingListAndOnlyWhileItFlies)
{
    defineType(93, 1, 1.0f, 1);
    stage->playerStatuses[1].start(0, 3, 0, 3);
    stage->playingPlayers[0] = 1;
    stage->playingPlayers[1] = 0;
    stage->playingShipCount = 2;
    placeShip(1, {0.0f, 0.0f, kCameraZ});
    const int slot = spawn(93, kStill, {0.0f, 0.0f, kCameraZ + 22.0f});
    stage->ships[1].state = static_cast<int>(actors::ShipState::Destroyed);
    stage->updateActors();
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 1000);
    EXPECT_EQ(stage->playerStatuses[1].pendingPoints, 0);
    EXPECT_EQ(stage->actors[slot].alive, 0);

    const int next = spawn(93, kStill, {0.0f, 0.0f, kCameraZ + 22.0f});
    stage->ships[1].state = static_cast<int>(actors::ShipState::Flying);
    stage->updateActors();
    EXPECT_EQ(stage->playerStatuses[1].pendingPoints, 1000);
    EXPECT_EQ(stage->actors[next].alive, 0);

    // Just out of reach: 10 x 2 + 5 = 25 on each axis.
    const int far = spawn(93, kStill, {0.0f, 0.0f, kCameraZ + 25.0f});
    stage->updateActors();
    EXPECT_EQ(stage->actors[far].alive, 1);
}

TEST_F(ActorLife, TheDeathBurstTakesAQuarterOfEveryLivePartAndTheBossOnlyOnce)
{
    const int plane = spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    const int boss = spawn(kBoss, kStill, {0.0f, 0.0f, kCameraZ + 500.0f});
    stage->actors[plane].partHitPoints[0] = 10;
    stage->bossMode = 1;
    stage->applyDeathBurst();
    EXPECT_EQ(stage->actors[plane].partDamage[0], -1 + 2);
    EXPECT_EQ(stage->actors[boss].partDamage[2], -1 + 12);
    EXPECT_EQ(stage->bossQuarterDone, 1);
    stage->applyDeathBurst();
    EXPECT_EQ(stage->actors[plane].partDamage[0], 1 + 2);
    EXPECT_EQ(stage->actors[boss].partDamage[2], 11);
}

TEST_F(ActorLife, KillingAllAndClearingTheStageSpareWhatTheyShould)
{
    const int plane = spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    const int boss = spawn(kBoss, kStill, {0.0f, 0.0f, kCameraZ + 500.0f});
    stage->actors[boss].partHitPoints[1] = 0;
    stage->killAllActors();
    EXPECT_EQ(stage->actors[plane].partDamage[0], 9999);
    EXPECT_EQ(stage->actors[boss].partDamage[0], 9999);
    EXPECT_EQ(stage->actors[boss].partDamage[1], -1);

    stage->bossMode = 1;
    stage->removeActorsExceptBoss();
    EXPECT_EQ(stage->actors[plane].alive, 0);
    EXPECT_EQ(stage->actors[boss].alive, 1);
    stage->bossMode = 0;
    stage->removeActorsExceptBoss();
    EXPECT_EQ(stage->actors[boss].alive, 0);
    EXPECT_EQ(stage->boss, nullptr);
}

TEST_F(ActorLife, TheCourseStepAndTheTargetRecordOfAPlayingPlayer)
{
    EXPECT_EQ(stage->courseStepAt({0.0f, 0.0f, 201.0f}), 100);
    EXPECT_EQ(stage->courseStepAt({0.0f, 0.0f, -3.0f}), -1);
    stage->playingPlayers[1] = 2;
    EXPECT_EQ(&stage->playingTarget(0), &stage->playerTargets[0]);
    EXPECT_EQ(&stage->playingTarget(1), &stage->playerTargets[2]);
    // A target index outside the playing list is re-picked with one draw; with nobody playing, without one.
    std::int32_t index = 5;
    scriptRandom({7});
    EXPECT_EQ(stage->pickedTarget(index), 0);
    EXPECT_EQ(drawsSinceScript(), 1u);
    stage->playingShipCount = 0;
    scriptRandom({7});
    EXPECT_EQ(stage->pickedTarget(index), 0);
    EXPECT_EQ(drawsSinceScript(), 0u);
}

}  // namespace
