// The ships' bombs with the bomb camera, the score economy (power-ups and extends at their scores) and the
// sub-weapons, and two option ships that keep their own options and bombs.

#include <gtest/gtest.h>

#include <vector>

#include "tests/actors/ShipWorld.h"

namespace {

using actortest::kBomb;
using actortest::kFire;
using actortest::kRight;

class ShipBombs : public actortest::ShipWorld {
protected:
    int liveEnemyShots() const
    {
        int n = 0;
        for (int i = 0; i < stage->shotHighWater; ++i)
            n += stage->shots[i].alive == 1 && stage->shots[i].side == static_cast<int>(actors::ShotSide::Enemy);
        return n;
    }
    void addEnemyShot() { stage->createShot(1, 11, &stage->actors[0], nullptr, {0.0f, 0.0f, 20500.0f}, 1800, 0, 0); }
};

TEST_F(ShipBombs, TheLaserShipsBombSweepsAheadForElevenTicks)
{
    const actors::Actor& ship = flying(0, 0);
    press(0, kBomb);
    for (int t = 0; t <= 10; ++t) {
        clearPools();
        addEnemyShot();
        tick();
        press(0, 0);
        EXPECT_EQ(liveEnemyShots(), 0) << t;
        ASSERT_EQ(liveShots(8), 1) << t;
        EXPECT_FLOAT_EQ(shotsOf(8)[0]->position.z, ship.worldPosition.z + 100.0f * static_cast<float>(t)) << t;
        EXPECT_FLOAT_EQ(stage->screenFlash, (15.0f - static_cast<float>(t)) / 15.0f) << t;
    }
    EXPECT_EQ(stage->playerStatuses[0].bombs, 2);
    EXPECT_EQ(requests(58), 1);
    EXPECT_EQ(ship.ship.bombTimer, -30);
    clearPools();
    addEnemyShot();
    tick();
    EXPECT_EQ(liveEnemyShots(), 1);
    EXPECT_EQ(liveShots(8), 0);
    EXPECT_EQ(ship.ship.bombTimer, -29);
    // A new bomb may start at any negative timer.
    press(0, kBomb);
    tick();
    EXPECT_EQ(stage->playerStatuses[0].bombs, 1);
}

TEST_F(ShipBombs, TheOptionShipsBombLasts76TicksShieldsTheShipAndPullsTheCameraBack)
{
    actors::Actor& ship = flying(0, 2);
    ship.ship.rearPoint = {5.0f, 6.0f, 19700.0f};
    EXPECT_EQ(stage->bombCameraCounter(), -1);
    press(0, kBomb);
    std::vector<int> applied;
    const std::uint32_t before = engine::randomPosition();
    for (int t = 1; t <= 78; ++t) {
        ship.hitPoints = 50;
        ship.partDamage[0] += 10;
        clearPools();
        tick();
        press(0, 0);
        if (ship.hitPoints < 51)
            applied.push_back(t);
        // A dropped hit still shows: the accumulator says hit.
        EXPECT_EQ(ship.partDamage[0], 0) << t;
        EXPECT_EQ(liveShots(9), t <= 76 ? 1 : 0) << t;
        EXPECT_EQ(stage->bombCameraCounter(), t <= 75 ? t - 1 : -1) << t;
    }
    EXPECT_EQ(applied, (std::vector<int>{1, 2, 77, 78}));
    EXPECT_EQ(engine::randomPosition() - before, 152u);
    EXPECT_EQ(stage->playerStatuses[0].bombs, 2);
    EXPECT_EQ(requests(59), 1);

    // From the escort's point: 100 ahead of it, the height spread by one draw and the yaw by another.
    SetUp();
    actors::Actor& bomber = flying(0, 2);
    bomber.ship.rearPoint = {5.0f, 6.0f, 19700.0f};
    press(0, kBomb);
    scriptRandom({30, 100});
    clearPools();
    tick();
    ASSERT_EQ(liveShots(9), 1);
    const actors::Shot& shot = *shotsOf(9)[0];
    EXPECT_FLOAT_EQ(shot.position.x, 5.0f);
    EXPECT_FLOAT_EQ(shot.position.y, 6.0f + 5.0f);
    EXPECT_FLOAT_EQ(shot.position.z, 19800.0f);
    EXPECT_EQ(shot.yaw, 100 - 80);
    EXPECT_EQ(shot.targetSerial, 0);
}

TEST_F(ShipBombs, TheBombOriginAndTheOptionsAreSetAtSetUpAndByEveryDrawnFrame)
{
    // Whatever an earlier ship of the slot left, the set-up puts the options on the reset trail.
    stage->optionCourse[0][1] = {50.0f, 60.0f, 70.0f};
    stage->optionWorld[0][1] = {50.0f, 60.0f, 70.0f};
    const actors::Actor& ship = join(0, 2);
    EXPECT_EQ(stage->optionCourse[0][1].z, 0.0f);
    EXPECT_EQ(stage->optionWorld[0][1].x, 0.0f);
    EXPECT_EQ(stage->optionWorld[0][1].z, 0.0f);
    EXPECT_EQ(ship.ship.rearPoint.z, actortest::kCameraZ - 300.0f);
    stage->coursePosition.z += 50.0f;
    stage->drawEntryCount = stage::kRenderListCapacity;
    stage->drawPlayer(0);
    EXPECT_EQ(ship.ship.rearPoint.z, actortest::kCameraZ + 50.0f - 300.0f);
}

TEST_F(ShipBombs, PointsRaiseThePowerAndTheLivesAtTheirScores)
{
    actors::Actor& ship = flying(0, 0);
    stage::PlayerStatus& status = stage->playerStatuses[0];
    ship.hitPoints = 10;
    status.pendingPoints = 30000;
    clearPools();
    tick();
    EXPECT_EQ(status.powerLevel, 1);
    EXPECT_EQ(status.powerGauge, 24000);
    EXPECT_EQ(status.score, 30000);
    EXPECT_EQ(status.pendingPoints, 0);
    EXPECT_EQ(ship.hitPoints, 80);
    EXPECT_EQ(liveEffects(35), 1);
    EXPECT_EQ(requests(53), 1);
    // No points, nothing; one point more is the next level.
    tick();
    EXPECT_EQ(status.powerLevel, 1);
    status.pendingPoints = 1;
    tick();
    EXPECT_EQ(status.powerLevel, 2);
    EXPECT_EQ(status.powerGauge, 9001);

    // At the top level every threshold still refills the life.
    status.powerLevel = 6;
    status.powerGauge = 139999;
    ship.hitPoints = 20;
    status.pendingPoints = 1;
    tick();
    EXPECT_EQ(status.powerLevel, 6);
    EXPECT_EQ(status.powerGauge, 0);
    EXPECT_EQ(ship.hitPoints, 80);
    EXPECT_EQ(requests(53), 3);

    status.score = 299999;
    status.pendingPoints = 1;
    tick();
    EXPECT_EQ(status.lives, 4);
    EXPECT_EQ(status.extendsGiven, 1);
    EXPECT_EQ(requests(24), 1);
    status.score = 2999999;
    status.extendsGiven = 5;
    status.pendingPoints = 1;
    tick();
    EXPECT_EQ(status.lives, 4);
}

TEST_F(ShipBombs, TheScoreAndTheGaugeStopAtTheIntRange)
{
    flying(0, 0, 6);
    stage::PlayerStatus& status = stage->playerStatuses[0];
    status.score = 2147483000;
    status.powerGauge = 2147483000;
    status.extendsGiven = 5;
    status.pendingPoints = 100000;
    tick();
    EXPECT_EQ(status.score, 2147483647);
    EXPECT_EQ(status.powerGauge, 2147483647 - 140000);
}

TEST_F(ShipBombs, PointsOfAShipNotYetFlyingWaitForItsFirstFlyingTick)
{
    actors::Actor& ship = join(0, 2);
    stage::PlayerStatus& status = stage->playerStatuses[0];
    status.pendingPoints = 7000;
    press(0, kRight);
    ticks(30);
    EXPECT_EQ(status.pendingPoints, 7000);
    EXPECT_EQ(status.score, 0);
    // The tick that ends the appearance still runs the appearance's actions; the next one is the first to fly.
    tick();
    ASSERT_EQ(ship.state, static_cast<int>(actors::ShipState::Flying));
    EXPECT_EQ(status.score, 0);
    tick();
    EXPECT_EQ(status.score, 7000);
    EXPECT_EQ(status.powerLevel, 1);
    // The option ship's new option takes its place at once.
    const int at = (stage->optionTrailIndex[0] - 4 + 25) % 25;
    EXPECT_NE(stage->optionTrail[0][at].z, 0.0f);
    EXPECT_EQ(stage->optionCourse[0][1].z, stage->optionTrail[0][at].z);
}

TEST_F(ShipBombs, SubWeaponsFireAVolleyAPressAfterTheirCooldown)
{
    flying(0, 0);
    stage::PlayerStatus& status = stage->playerStatuses[0];
    status.subWeaponKind = 6;
    status.subWeaponLevel = 0;
    ticks(40);
    press(0, kFire);
    clearPools();
    tick();
    EXPECT_EQ(liveShots(6), 0);

    status.subWeaponLevel = 3;
    press(0, 0);
    ticks(30);
    press(0, kFire);
    clearPools();
    tick();
    EXPECT_EQ(liveShots(6), 4);
    EXPECT_EQ(requests(55), 4);
    // Held on, it does not fire again.
    ticks(40);
    EXPECT_EQ(requests(55), 4);

    struct Case {
        int after;
        int shots;
    };
    for (const Case c : {Case{26, 0}, Case{27, 4}}) {
        SetUp();
        flying(0, 0);
        stage->playerStatuses[0].subWeaponKind = 6;
        stage->playerStatuses[0].subWeaponLevel = 3;
        ticks(30);
        press(0, kFire);
        tick();
        press(0, 0);
        ticks(c.after - 1);
        press(0, kFire);
        clearPools();
        tick();
        EXPECT_EQ(liveShots(6), c.shots) << c.after;
    }
}

TEST_F(ShipBombs, TheSeekerSubWeaponDrawsItsTargetThenItsPitchThenItsYaw)
{
    defineStill(1, 5000);
    const engine::Vector3 ahead{0.0f, 0.0f, actortest::kCameraZ + 300.0f};
    const int enemy = spawn(kPlane, 1, ahead);
    stage->actors[enemy].partPosition[0] = ahead;
    stage->actors[enemy].partOnScreen[0] = 1;
    flying(0, 0);
    stage->playerStatuses[0].subWeaponKind = 7;
    stage->playerStatuses[0].subWeaponLevel = 1;
    ticks(40);
    press(0, kFire);
    scriptRandom({5, 1000, 1700, 5, 100, 200});
    clearPools();
    tick();
    const std::vector<const actors::Shot*> seekers = shotsOf(7);
    ASSERT_EQ(seekers.size(), 2u);
    EXPECT_EQ(drawsSinceScript(), 6u);
    EXPECT_EQ(seekers[0]->pitch, 100);
    EXPECT_EQ(seekers[0]->yaw, 800);
    EXPECT_EQ(seekers[0]->targetActor, enemy);
    EXPECT_EQ(seekers[1]->pitch, -800);
    EXPECT_EQ(seekers[1]->yaw, -700);
    EXPECT_EQ(requests(54), 2);
}

TEST_F(ShipBombs, TwoOptionShipsKeepTheirOwnTrailsOptionsAndBombs)
{
    actors::Actor& first = flying(0, 2, 2);
    actors::Actor& second = flying(1, 2, 2);
    press(0, kRight);
    ticks(10);
    press(0, 0);
    tick();
    // Only the first moved: the second's trail holds nothing it did not record.
    EXPECT_NE(stage->optionTrail[0][1].z, 0.0f);
    EXPECT_EQ(stage->optionTrail[1][1].z, 0.0f);
    EXPECT_EQ(stage->optionTrailIndex[1], 0);

    press(0, kBomb);
    ticks(5);
    press(0, 0);
    EXPECT_EQ(stage->bombCameraCounters[0], 4);
    EXPECT_EQ(stage->bombCameraCounters[1], -1);
    EXPECT_EQ(stage->bombCameraCounter(), 4);
    // The bomb shields its own ship only.
    first.partDamage[0] += 20;
    second.partDamage[0] += 20;
    tick();
    EXPECT_EQ(first.hitPoints, 80);
    EXPECT_EQ(second.hitPoints, 80 - 19);
    // A new set-up of the second ship leaves the first's trail and bomb alone.
    const engine::Vector3 kept = stage->optionTrail[0][1];
    stage->initPlayer(1, 2, 1);
    EXPECT_EQ(stage->optionTrail[0][1].z, kept.z);
    EXPECT_EQ(stage->bombCameraCounters[0], 5);
    EXPECT_EQ(stage->bombCameraCounter(), 5);
}

}  // namespace
