/*
 * Tests of the shot pool and of shot collisions. Each test builds a world in the Shots fixture,
 * creates shots with createShot, advances them with updateShots, and reads back the shot, the
 * parts' damage, the players' pending points and the live effects. They cover how many sub-steps a
 * shot is tested in, terrain in the hit matrix and the shot limit, player shots against actor
 * parts, enemy shots against ships and barriers, the rank's row, a shot's life, scroll drift, and
 * the pool's own bookkeeping.
 */
#include <gtest/gtest.h>

#include "tests/actors/ActorWorld.h"

namespace {

using actortest::ActorWorld;
using actortest::kCameraZ;

constexpr int kPlayer = static_cast<int>(actors::ShotSide::Player);
constexpr int kEnemy = static_cast<int>(actors::ShotSide::Enemy);
constexpr int kTarget = 10;  // a one-part actor type
constexpr int kTower = 11;   // a three-part actor type

class Shots : public ActorWorld {
protected:
    // Tests that loop over cases call SetUp again for each case, so no case inherits shots, damage
    // or effects from the one before.
    void SetUp() override
    {
        ActorWorld::SetUp();
        defineType(kTarget, 1, 10.0f, 100);
        defineType(kTower, 3, 10.0f, 100);
        defineStill(1, 100);
        stage->effectTypes[40] = {0, 5, 0};  // hit
        stage->effectTypes[41] = {0, 5, 0};  // terrain
        stage->effectTypes[42] = {0, 5, 0};  // spawn
    }

    // Shot type `type` at every rank: the given speed, life 100, radius 1, power and damage, hit effect 40,
    // terrain effect 41.
    void defineShot(int type, float speed, int power = 10, int damage = 10, int radius = 1)
    {
        // The rows of a type sit at type × 5 + rank. Their fields, in order, are speed, life,
        // radius, power, damage, spawn effect, terrain effect and hit effect, so every shot
        // defined here spawns no effect.
        for (int r = 0; r < actors::kRankCount; ++r)
            stage->shotTypes[type * 5 + r] = {speed, 100, radius, power, damage, 0, 41, 40};
    }

    // The slot is read before createShot because the new shot takes the first free slot. Flag 1
    // anchors the shot so it ignores the scroll, and a null owner falls back to player 0's ship.
    actors::Shot& fire(int side, int type, const engine::Vector3& at, int yaw = 0, actors::Actor* owner = nullptr)
    {
        const int slot = stage->shotFirstFree;
        stage->createShot(side, type, owner != nullptr ? owner : &stage->ships[0], nullptr, at, yaw, 0, 1);
        return stage->shots[slot];
    }

    // A live actor placed by hand, as its last tick left it.
    actors::Actor& place(int type, const engine::Vector3& at)
    {
        // The parts are set by hand, 10 apart in z, so a test does not depend on what the actor's
        // own update would place there.
        actors::Actor& a = stage->actors[spawn(type, 1, at)];
        a.worldPosition = at;
        for (int p = 0; p < stage->actorTypes[type].partCount; ++p)
            a.partPosition[p] = {at.x, at.y, at.z + 10.0f * static_cast<float>(p)};
        return a;
    }
};

// Damage 1 against a part wide enough to hold every sub-step makes the part's damage count the
// sub-steps, starting from the untouched value -1. The count works as speed / 32 + 1, truncated:
// 31 gives 1, 32 gives 2, 100 gives 3.125 + 1 = 4, and 0.5 gives 1.
TEST_F(Shots, AShotIsTestedOncePerThirtyTwoUnitsOfItsSpeed)
{
    struct Case {
        float speed;
        int subSteps;
    };
    for (const Case c : {Case{31.0f, 1}, Case{32.0f, 2}, Case{100.0f, 4}, Case{0.5f, 1}}) {
        SetUp();
        defineShot(20, c.speed, 1000, 1);
        actors::Actor& a = place(kTarget, {0.0f, 0.0f, kCameraZ + 100.0f});
        stage->actorTypes[kTarget].partRadius[0] = 2000.0f;  // every sub-step lies inside the part
        fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ + 100.0f});
        stage->updateShots();
        EXPECT_EQ(a.partDamage[0], -1 + c.subSteps) << c.speed;
    }
}

// At speed 100 the second tick is swept in four sub-steps of 25. The wall lies between two of
// those points, so a test at only the tick's end would pass through it.
TEST_F(Shots, AFastShotCannotPassAThinWall)
{
    defineShot(20, 100.0f);
    const float start = kCameraZ + 100.0f;
    // One matrix row, 20 units thick, between the shot's positions of two ticks.
    const int row = static_cast<int>((start + 40.0f) / 20.0f);
    for (int column = 0; column < stage::kMatrixColumns; ++column)
        stage->hitMatrix.floor[row][column] = 500;
    actors::Shot& shot = fire(kPlayer, 20, {0.0f, 0.0f, start});
    stage->updateShots();  // the first tick sweeps no distance
    EXPECT_EQ(shot.alive, 1);
    EXPECT_EQ(shot.nextPosition.z, start + 100.0f);
    stage->updateShots();
    EXPECT_EQ(shot.alive, 0);
    const actors::Effect* e = findEffect(41);
    ASSERT_NE(e, nullptr);
    // A terrain contact creates the type's terrain effect (41) at the sub-step that touched the
    // floor, not at the tick's end.
    EXPECT_EQ(e->position.z, start + 50.0f);  // the second of four sub-steps
    EXPECT_EQ(e->param, 1);
}

// A shot beyond shotLimitZ is left out of the collision tests entirely. It stays alive and the
// overlapping part keeps its untouched -1.
TEST_F(Shots, BeyondTheShotLimitNothingIsTested)
{
    defineShot(20, 100.0f);
    stage->shotLimitZ = kCameraZ;
    actors::Actor& a = place(kTarget, {0.0f, 0.0f, kCameraZ + 100.0f});
    actors::Shot& shot = fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->updateShots();
    EXPECT_EQ(shot.alive, 1);
    EXPECT_EQ(a.partDamage[0], -1);
}

// The limit is raised so that only the matrix bounds decide. The empty floor means these first
// shots only show that points beyond the matrix cause no error or contact.
TEST_F(Shots, TerrainOutsideTheMatrixIsNoContact)
{
    defineShot(20, 100.0f);
    for (const engine::Vector3 at : {engine::Vector3{-900.0f, 0.0f, kCameraZ}, engine::Vector3{900.0f, 0.0f, kCameraZ},
                                     engine::Vector3{0.0f, 0.0f, -500.0f}, engine::Vector3{0.0f, 0.0f, 300000.0f}}) {
        stage->shotLimitZ = 1.0e9f;
        actors::Shot& shot = fire(kPlayer, 20, at);
        stage->updateShots();
        EXPECT_EQ(shot.alive, 1) << at.x << " " << at.z;
    }
    // Inside it the same floor catches the shot.
    for (int row = 0; row < stage::kMatrixRows; ++row)
        for (int column = 0; column < stage::kMatrixColumns; ++column)
            stage->hitMatrix.floor[row][column] = 500;
    // x 399 still falls within the matrix's width, so the floor of 500 set over the whole matrix
    // kills this shot.
    actors::Shot& inside = fire(kPlayer, 20, {399.0f, 0.0f, kCameraZ});
    stage->updateShots();
    EXPECT_EQ(inside.alive, 0);
}

// Power 30 and damage 10 allow three hits. Each hit adds 10 to the part's damage, takes 10 from
// the power and pays the part's score × damage / its max hit points, here 500 × 10 / 100 = 50.
TEST_F(Shots, APlayerShotSpendsItsPowerOnHitsAndPaysScoreByDamage)
{
    defineShot(20, 1.0f, 30, 10);
    stage->partTables[kTower].partScore[2] = 500;
    stage->partTables[kTower].partScore[1] = 500;
    stage->partTables[kTower].partScore[0] = 500;
    actors::Actor& a = place(kTower, {0.0f, 0.0f, kCameraZ + 100.0f});
    // Every part lies within reach of the shot: the last is hit first.
    for (int p = 0; p < 3; ++p)
        a.partPosition[p] = {0.0f, 0.0f, kCameraZ + 100.0f};
    // With part 1 skipped, the first tick hits part 2 and then part 0, spending 20 of the 30
    // power.
    a.partHitPoints[1] = 0;  // a dead part is passed over
    stage->playerStatuses[0].pendingPoints = 0;
    actors::Shot& shot = fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->updateShots();
    EXPECT_EQ(a.partDamage[2], 9);
    EXPECT_EQ(a.partDamage[1], -1);
    EXPECT_EQ(a.partDamage[0], 9);
    EXPECT_EQ(shot.power, 10);
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 100);  // 500 x 10 / 100, twice
    EXPECT_EQ(liveEffects(40), 2);
    // The same part again in the next tick's sub-step: the third hit spends the shot.
    stage->updateShots();
    EXPECT_EQ(shot.alive, 0);
    EXPECT_EQ(a.partDamage[2], 19);
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 150);
}

// A part with a max of 0 hit points still takes damage, but the score division is skipped, so
// pending points stay at 7.
TEST_F(Shots, APartWithoutHitPointsPaysNoScore)
{
    defineShot(20, 10.0f, 100, 10);
    stage->partTables[kTarget].partMaxHitPoints[0] = 0;
    stage->partTables[kTarget].partScore[0] = 500;
    actors::Actor& a = place(kTarget, {0.0f, 0.0f, kCameraZ + 100.0f});
    a.hitPoints = 5;
    stage->playerStatuses[0].pendingPoints = 7;
    fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->updateShots();
    EXPECT_EQ(a.partDamage[0], 9);
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 7);
}

// Only the high actor is hit. At y 8.9 it lies just inside the height reach of 9, while the aside
// actor at x 6.0 sits exactly on the across bound of 6, which counts as out of reach.
TEST_F(Shots, PlayerShotsPassItemsDyingActorsAndActorsOutOfReach)
{
    defineShot(20, 10.0f, 100, 10);
    defineType(90, 1, 10.0f, 3);
    actors::Actor& item = place(90, {0.0f, 0.0f, kCameraZ + 100.0f});
    actors::Actor& dying = place(kTarget, {0.0f, 0.0f, kCameraZ + 100.0f});
    dying.hitPoints = 0;
    // Hit box: part radius x 0.5 + shot radius = 6 across and along, 9 in height.
    actors::Actor& high = place(kTarget, {0.0f, 8.9f, kCameraZ + 100.0f});
    actors::Actor& aside = place(kTarget, {6.0f, 0.0f, kCameraZ + 100.0f});
    fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ + 100.0f});
    stage->updateShots();
    EXPECT_EQ(item.partDamage[0], -1);
    EXPECT_EQ(dying.partDamage[0], -1);
    EXPECT_EQ(high.partDamage[0], 9);
    EXPECT_EQ(aside.partDamage[0], -1);
}

// Radius 20, power 10 and damage 4. The shot is owned by actor 0, so it is an enemy shot that only
// a flying ship can take.
TEST_F(Shots, EnemyShotsHitFlyingShipsOnly)
{
    defineShot(21, 10.0f, 10, 4, 20);
    actors::Shot& shot = fire(kEnemy, 21, {0.0f, 0.0f, kCameraZ}, 0, &stage->actors[0]);
    stage->ships[0].state = static_cast<int>(actors::ShipState::Appearing);
    stage->updateShots();
    EXPECT_EQ(stage->ships[0].partDamage[0], -1);
    stage->ships[0].state = static_cast<int>(actors::ShipState::Flying);
    stage->updateShots();
    // A ship hit works like a part hit: -1 + 4 = 3 damage and 10 - 4 = 6 power left. The hit
    // effect carries param 1.
    EXPECT_EQ(stage->ships[0].partDamage[0], 3);
    EXPECT_EQ(shot.power, 6);
    const actors::Effect* e = findEffect(40);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->param, 1);
}

TEST_F(Shots, BarriersHoldEnemyShotsByPower)
{
    struct Case {
        int barrierPower;
        int shotPower;
        bool barrierLives;
        int barrierLeft;
        bool shotLives;
        int shotLeft;
    };
    // The meeting subtracts the smaller power from both sides, and a side whose power reaches 0 is
    // freed, except that a shot left with 0 flies on.
    const Case cases[] = {
        {30, 10, true, 20, false, 0},  // the barrier holds and loses the shot's power
        {10, 10, false, 0, true, 0},   // equal: the barrier goes, the shot flies on with nothing
        {5, 10, false, 0, true, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        // The barrier has speed 0 and radius 10, so it stays on the launch point and reaches the
        // enemy shot created on the same spot.
        defineShot(70, 0.0f, c.barrierPower, 1, 10);
        defineShot(21, 10.0f, c.shotPower, 1, 1);
        // Out of the ship's reach, so only the barrier meets the shot.
        const engine::Vector3 at{0.0f, 0.0f, kCameraZ + 500.0f};
        actors::Shot& barrier = fire(kPlayer, 70, at);
        actors::Shot& shot = fire(kEnemy, 21, at, 0, &stage->actors[0]);
        const engine::Vector3 velocity = shot.velocity;
        stage->updateShots();
        EXPECT_EQ(barrier.alive == 1, c.barrierLives) << c.barrierPower;
        EXPECT_EQ(shot.alive == 1, c.shotLives) << c.barrierPower;
        if (c.barrierLives) {
            EXPECT_EQ(barrier.power, c.barrierLeft);
            EXPECT_EQ(barrier.trailYaw[0], 1);
        }
        if (c.shotLives) {
            EXPECT_EQ(shot.power, c.shotLeft);
            // Met before its tenth tick: aged to 10 at once (then 11 by the tick) and slowed by its type.
            EXPECT_EQ(shot.age, 11);
            // The enemy shot type's factor here is 0.05 + 1 × 0.05 = 0.1 of the velocity it had
            // before the meeting.
            EXPECT_FLOAT_EQ(shot.velocity.z, velocity.z * (0.05f + 1 * 0.05f));
        }
        EXPECT_EQ(liveEffects(40), 1);
    }
}

// Each barrier has power 1, so the enemy shot's 1000 falls by one per barrier met: 1000 - 300 =
// 700 shows that every one of the 300 was tested in one tick.
TEST_F(Shots, ThreeHundredBarriersAllMeetAnEnemyShot)
{
    defineShot(70, 0.0f, 1, 1, 10);
    defineShot(21, 10.0f, 1000, 1, 1);
    const engine::Vector3 at{0.0f, 0.0f, kCameraZ + 500.0f};
    for (int i = 0; i < 300; ++i)
        fire(kPlayer, 70, at);
    actors::Shot& shot = fire(kEnemy, 21, at, 0, &stage->actors[0]);
    stage->updateShots();
    EXPECT_EQ(liveShots(70), 0);
    EXPECT_EQ(shot.power, 700);
}

TEST_F(Shots, TheRowIsChosenByTheRank)
{
    // Each rank's row differs in speed, life and power, so the fields read back identify the row
    // createShot used.
    for (int r = 0; r < actors::kRankCount; ++r)
        stage->shotTypes[20 * 5 + r] = {10.0f * static_cast<float>(r + 1), 10 + r, 1, 100 + r, 1, 0, 0, 0};
    stage->rank = 0;
    actors::Shot& low = fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ});
    stage->rank = 4;
    actors::Shot& high = fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ});
    EXPECT_EQ(low.life, 10);
    EXPECT_EQ(low.power, 100);
    EXPECT_EQ(low.velocity.z, 10.0f);
    EXPECT_EQ(high.life, 14);
    EXPECT_EQ(high.power, 104);
    EXPECT_EQ(high.velocity.z, 50.0f);
}

// Life 2: the shot survives ages 1 and 2 and is freed by the third update. Yaw 900 turns the speed
// of 10 fully onto +x.
TEST_F(Shots, ANewShotFliesItsFirstTickWithoutMovingAndDiesAtItsLife)
{
    stage->shotTypes[20 * 5] = {10.0f, 2, 1, 1, 1, 42, 0, 0};
    actors::Shot& shot = fire(kPlayer, 20, {1.0f, 2.0f, kCameraZ}, 900);
    EXPECT_EQ(liveEffects(42), 1);  // its spawn effect
    EXPECT_NEAR(shot.velocity.x, 10.0f, 1e-5f);
    stage->scroll = {0.0f, 0.0f, 3.0f};  // anchored: no scroll
    stage->updateShots();
    EXPECT_EQ(shot.age, 1);
    // The first update only computes nextPosition = position + velocity, moving nothing, so the
    // position stays at the launch x of 1.
    EXPECT_EQ(shot.position.x, 1.0f);
    EXPECT_NEAR(shot.nextPosition.x, 11.0f, 1e-5f);
    stage->updateShots();
    EXPECT_EQ(shot.age, 2);
    stage->updateShots();
    EXPECT_EQ(shot.alive, 0);
}

TEST_F(Shots, ShotsWithoutSpeedDriftWithTheScrollAndNeverCollide)
{
    stage->shotTypes[30 * 5] = {0.0f, 10, 1, 1, 1, 0, 0, 0};
    place(kTarget, {0.0f, 0.0f, kCameraZ});
    const int slot = stage->shotFirstFree;
    // Flag 0 leaves the shot unanchored, so it is carried by the scroll.
    stage->createShot(kPlayer, 30, &stage->ships[0], nullptr, {0.0f, 0.0f, kCameraZ}, 0, 0, 0);
    stage->scroll = {1.0f, 5.0f, 2.0f};
    stage->updateShots();
    stage->updateShots();
    // After two updates z has moved by a single scroll step of 2, while the scroll's y of 5 has
    // left y at 0.
    EXPECT_EQ(stage->shots[slot].position.z, kCameraZ + 2.0f);
    EXPECT_EQ(stage->shots[slot].position.y, 0.0f);
    EXPECT_EQ(stage->actors[0].partDamage[0], -1);
}

TEST_F(Shots, RemovingOneSideLeavesTheOther)
{
    defineShot(20, 10.0f);
    fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ});
    fire(kEnemy, 20, {0.0f, 0.0f, kCameraZ});
    fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ});
    // The enemy shot in slot 1 is freed and both player shots stay. initShots then resets the
    // high-water mark to 0.
    stage->removeShotsOfSide(kEnemy);
    EXPECT_EQ(liveShots(), 2);
    EXPECT_EQ(stage->shots[1].alive, 0);
    stage->initShots();
    EXPECT_EQ(stage->shotHighWater, 0);
}

TEST_F(Shots, AFullPoolDropsTheShot)
{
    defineShot(20, 10.0f);
    for (int i = 0; i < actors::kShotCapacity; ++i)
        fire(kPlayer, 20, {0.0f, 0.0f, kCameraZ});
    // After kShotCapacity shots the first free index reads 2000, one past the last slot.
    EXPECT_EQ(stage->shotFirstFree, 2000);
    // On a full pool the shot is dropped and the high-water mark stays at 2000.
    stage->createShot(kPlayer, 20, nullptr, nullptr, {0.0f, 0.0f, kCameraZ}, 0, 0, 0);
    EXPECT_EQ(stage->shotHighWater, 2000);
    // Freeing slot 1234 makes it the first free slot again.
    stage->freeShot(1234);
    EXPECT_EQ(stage->shotFirstFree, 1234);
}

}  // namespace
