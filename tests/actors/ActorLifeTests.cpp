// Spawning ahead of the camera, the removal behind it, items, and the mass operations.

#include <gtest/gtest.h>

#include "tests/actors/ActorLifeFixture.h"

namespace {

using actortest::ActorLife;
using actortest::kBoss;
using actortest::kCameraStep;
using actortest::kCameraZ;
using actortest::kStill;
using actors::DeathKind;

TEST_F(ActorLife, SpawnsAreCreatedInListOrderOnceTheyAreLessThanAThousandStepsAhead)
{
    // kCameraStep + 999 is under a thousand steps ahead and spawns at once; + 1000 waits.
    stage->spawns[0] = {kPlane, kCameraStep + 999, {0.0f, 0.0f, 100.0f}, 0, kStill};
    stage->spawns[1] = {kPlane, kCameraStep + 1000, {0.0f, 0.0f, 200.0f}, 0, kStill};
    stage->spawns[2] = {kPlane, kCameraStep - 50, {0.0f, 0.0f, 300.0f}, 0, kStill};  // waits behind the second
    stage->spawnCount = 3;
    stage->initActors();
    EXPECT_EQ(stage->spawnNext, 1);
    EXPECT_EQ(stage->actorHighWater, 1);
    EXPECT_EQ(stage->actors[0].startPosition.z, 100.0f);

    // One step on, the second spawn is 999 ahead, and the third, long due, follows it in the same
    // update.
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
    // With all kActorCapacity slots taken, the due spawn is consumed anyway and spawnNext moves to
    // 1.
    stage->spawnAhead();
    EXPECT_EQ(stage->spawnNext, 1);
    stage->freeActor(3);
    // Freeing slot 3 does not bring the dropped spawn back.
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
    // Unknown types (100, -1) or patterns (500, -3) still advance spawnNext past each entry but
    // create no actor.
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
    // More than 1000 steps either way is far; an actor of age 15 stays, and a boss type stays at
    // any distance.
    const Case cases[] = {
        {16, kPlane, 1001, false}, {16, kPlane, 1000, true}, {16, kPlane, -1001, false},
        {15, kPlane, 5000, true},  {16, kBoss, 5000, true},
    };
    for (const Case& c : cases) {
        SetUp();
        // Path point k lies at z 2k, so this puts the actor c.steps course steps from the camera.
        const int slot = spawn(c.type, kStill, {0.0f, 0.0f, 2.0f * static_cast<float>(kCameraStep + c.steps)});
        stage->actors[slot].age = c.age;
        stage->updateActors();
        EXPECT_EQ(stage->actors[slot].alive == 1, c.kept) << c.age << " " << c.type << " " << c.steps;
        if (!c.kept) {
            // Removal leaves no death effect behind.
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
    // At draw 0, scales up to 20 halve (8 to 4, 20 to 10), 21 to 240 become 20 and 242 becomes
    // 100; draw 49 moves 8 from 4 to 7.92.
    const Case cases[] = {{8.0f, 0, 4.0f}, {20.0f, 0, 10.0f}, {21.0f, 0, 20.0f}, {8.0f, 49, 7.92f},
                          {240.0f, 0, 20.0f}, {242.0f, 0, 100.0f}, {50.0f, 0, 20.0f}};
    for (const Case& c : cases) {
        scriptRandom({c.draw});
        EXPECT_FLOAT_EQ(stage::randomEffectScale(c.a), c.scale) << c.a << " " << c.draw;
    }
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
    // Item 90 gives sub-weapon 7 and 91 gives 6, raising the level of the same kind up to 3 or
    // switching kind at the level held; past 3 it pays 2000. Item 92 adds a bomb unless ship type
    // 1 already has 6, which pays 5000; item 93 pays 1000.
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
        // Type 1 needs its own radius for the cases that switch ship 0 to it.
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
        // The effect follows the ship's world position, and each case requests the pick-up sound
        // once.
        EXPECT_EQ(e->follow, &stage->ships[0].worldPosition);
        EXPECT_EQ(requests(actors::kPickUpSound), 1);
    }
}

TEST_F(ActorLife, AnItemIsTakenByTheFirstShipInThePlayingListAndOnlyWhileItFlies)
{
    defineType(93, 1, 1.0f, 1);
    stage->playerStatuses[1].start(0, 3, 0, 3);
    // Player 1 is first in the playing list, so ship 1 is tried before ship 0.
    stage->playingPlayers[0] = 1;
    stage->playingPlayers[1] = 0;
    stage->playingShipCount = 2;
    placeShip(1, {0.0f, 0.0f, kCameraZ});
    const int slot = spawn(93, kStill, {0.0f, 0.0f, kCameraZ + 22.0f});
    // A destroyed ship is passed over and the item goes to ship 0, next in the list.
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
    // Exactly 25 is out, so the reach test is strict.
    EXPECT_EQ(stage->actors[far].alive, 1);
}

TEST_F(ActorLife, TheDeathBurstTakesAQuarterOfEveryLivePartAndTheBossOnlyOnce)
{
    const int plane = spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    const int boss = spawn(kBoss, kStill, {0.0f, 0.0f, kCameraZ + 500.0f});
    stage->actors[plane].partHitPoints[0] = 10;
    stage->bossMode = 1;
    // Each live part's damage grows by a quarter of its points, rounded down: 10 adds 2 to the
    // starting -1, 50 adds 12.
    stage->applyDeathBurst();
    EXPECT_EQ(stage->actors[plane].partDamage[0], -1 + 2);
    EXPECT_EQ(stage->actors[boss].partDamage[2], -1 + 12);
    EXPECT_EQ(stage->bossQuarterDone, 1);
    // A second burst adds again to the plane, but the boss was marked done and takes no more.
    stage->applyDeathBurst();
    EXPECT_EQ(stage->actors[plane].partDamage[0], 1 + 2);
    EXPECT_EQ(stage->actors[boss].partDamage[2], 11);
}

TEST_F(ActorLife, KillingAllAndClearingTheStageSpareWhatTheyShould)
{
    const int plane = spawn(kPlane, kStill, {0.0f, 0.0f, kCameraZ + 100.0f});
    const int boss = spawn(kBoss, kStill, {0.0f, 0.0f, kCameraZ + 500.0f});
    stage->actors[boss].partHitPoints[1] = 0;
    // Live parts take damage 9999; the boss's part at 0 points is passed over and keeps -1.
    stage->killAllActors();
    EXPECT_EQ(stage->actors[plane].partDamage[0], 9999);
    EXPECT_EQ(stage->actors[boss].partDamage[0], 9999);
    EXPECT_EQ(stage->actors[boss].partDamage[1], -1);

    stage->bossMode = 1;
    // While bossMode is set the boss survives; once cleared, the boss goes too and the boss view
    // empties.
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
    // Path point k is at z 2k: 201 gives 100, and -3 gives -1, so the step truncates toward zero.
    EXPECT_EQ(stage->courseStepAt({0.0f, 0.0f, 201.0f}), 100);
    EXPECT_EQ(stage->courseStepAt({0.0f, 0.0f, -3.0f}), -1);
    stage->playingPlayers[1] = 2;
    EXPECT_EQ(&stage->playingTarget(0), &stage->playerTargets[0]);
    EXPECT_EQ(&stage->playingTarget(1), &stage->playerTargets[2]);
    // A target index outside the playing list is re-picked with one draw; with nobody playing, without one.
    std::int32_t index = 5;
    scriptRandom({7});
    // Index 5 is outside the one-ship playing list and is picked afresh with one draw; with nobody
    // playing it becomes 0 with none.
    EXPECT_EQ(stage->pickedTarget(index), 0);
    EXPECT_EQ(drawsSinceScript(), 1u);
    stage->playingShipCount = 0;
    scriptRandom({7});
    EXPECT_EQ(stage->pickedTarget(index), 0);
    EXPECT_EQ(drawsSinceScript(), 0u);
}

}  // namespace
