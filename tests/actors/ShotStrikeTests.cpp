// What the guided shots leave besides their paths: the spread missile's sound and smoke, the seekers' and bombs'
// smoke, and the homing shot's strike with its damage, points and hit effect.

#include <gtest/gtest.h>

#include "tests/actors/ShotGuidanceWorld.h"

namespace {

using actortest::Flight;
using actortest::kHitEffect;
using actortest::kLaunchZ;
using actortest::kPlayerSide;
using actortest::ShotGuidance;

TEST_F(ShotGuidance, TheSpreadMissileSoundsAtItsFifthTickAndSmokesFromItsSixth)
{
    launch(Flight::SpreadRight);
    for (int u = 1; u <= 4; ++u)
        stage->updateShots();
    EXPECT_EQ(requests(actors::kSpreadMissileSound), 0);
    stage->updateShots();
    EXPECT_EQ(requests(actors::kSpreadMissileSound), 1);
    EXPECT_EQ(liveEffects(actors::kTrailEffect), 0);
    stage->updateShots();
    EXPECT_EQ(requests(actors::kSpreadMissileSound), 1);
    ASSERT_EQ(liveEffects(actors::kTrailEffect), 1);
    // At the point shown in that tick, scale 7.5, carried with the whole scroll.
    const actors::Effect* smoke = findEffect(actors::kTrailEffect);
    EXPECT_EQ(smoke->position.y, -5.0f);
    EXPECT_EQ(smoke->position.z, kLaunchZ + 50.0f);
    EXPECT_EQ(smoke->scale, 7.5f);
    EXPECT_EQ(smoke->param, 0);
}

TEST_F(ShotGuidance, SeekersAndTargetedBombsSmokeEveryTick)
{
    struct Case {
        Flight flight;
        float scale;
    };
    for (const Case c : {Case{Flight::SeekerBehind, 7.5f}, Case{Flight::Bomb, 20.0f}}) {
        SetUp();
        launch(c.flight);
        for (int u = 1; u <= 3; ++u) {
            stage->updateShots();
            EXPECT_EQ(liveEffects(actors::kTrailEffect), u);
        }
        EXPECT_EQ(findEffect(actors::kTrailEffect)->scale, c.scale);
    }
    // A bomb without a target is not guided.
    SetUp();
    fire(kPlayerSide, 9, 10.0f, nullptr, {0.0f, 0.0f, kLaunchZ});
    stage->updateShots();
    EXPECT_EQ(liveEffects(actors::kTrailEffect), 0);
}

TEST_F(ShotGuidance, TheHomingShotStrikesItsPartOnItsTwentySeventhTick)
{
    stage->partTables[kTank].partScore[1] = 500;  // of 20 hit points
    stage->playerStatuses[0].pendingPoints = 0;
    const int slot = launch(Flight::Homing);
    const actors::Actor& tank = stage->actors[0];
    for (int u = 1; u <= 26; ++u)
        stage->updateShots();
    ASSERT_EQ(stage->shots[slot].alive, 1);
    const engine::Vector3 landing = stage->shots[slot].nextPosition;
    EXPECT_EQ(tank.partDamage[1], -1);
    stage->updateShots();
    EXPECT_EQ(stage->shots[slot].alive, 0);
    EXPECT_EQ(tank.partDamage[1], -1 + 30);                            // its power
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 500 * 30 / 20);  // trunc(500 x 30 / 20) = 750
    const actors::Effect* hit = findEffect(kHitEffect);
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->position.x, landing.x);
    EXPECT_FLOAT_EQ(hit->position.y, landing.y);
    EXPECT_FLOAT_EQ(hit->position.z, landing.z);
}

TEST_F(ShotGuidance, TheHomingShotGoesWithADyingTargetAndStrikesNoSentinel)
{
    // Its actor's hit points spent: freed at once, whatever its age.
    const int dying = launch(Flight::Homing);
    for (int u = 1; u <= 5; ++u)
        stage->updateShots();
    stage->actors[0].hitPoints = 0;
    stage->updateShots();
    EXPECT_EQ(stage->shots[dying].alive, 0);
    EXPECT_EQ(stage->actors[0].partDamage[1], -1);

    // Aimed at the no-target point, it flies its arc to that point and is freed without a strike.
    SetUp();
    stage->playerStatuses[0].pendingPoints = 0;
    stage->actors[actors::kSentinelActor].partPosition[0] = {30.0f, 200.0f, kLaunchZ + 400.0f};
    const int aimless = fire(kPlayerSide, 26, 1.0f, &stage->noTarget, {0.0f, 0.0f, kLaunchZ});
    for (int u = 1; u <= 26; ++u)
        stage->updateShots();
    ASSERT_EQ(stage->shots[aimless].alive, 1);
    EXPECT_NEAR(stage->shots[aimless].nextPosition.x, 30.0f, 1e-3f);
    stage->updateShots();
    EXPECT_EQ(stage->shots[aimless].alive, 0);
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 0);
    EXPECT_EQ(liveEffects(kHitEffect), 0);
}

}  // namespace
