// The fire programs on one actor: the shots each program makes (count, type, angle, speed by the rank's row), the
// charged and wide beams, the aim and its limit, the fire groups and the parts that may fire.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/actors/ActorWorld.h"

namespace {

using actortest::ActorWorld;
using actortest::kCameraZ;

constexpr int kStill = 1;
constexpr int kRank = 3;
const engine::Vector3 kAt{0.0f, 0.0f, kCameraZ + 500.0f};

class FirePrograms : public ActorWorld {
protected:
    void SetUp() override
    {
        ActorWorld::SetUp();
        defineUsualActors();
        defineStill(kStill, 2000);
        // Every shot type's rows differ by rank: speed 10 + rank, so the row in use shows in the speed.
        for (int type = 0; type < 30; ++type)
            for (int r = 0; r < actors::kRankCount; ++r)
                stage->shotTypes[type * 5 + r] = {10.0f + static_cast<float>(r), 10, 1, 1, 1, 0, 0, 0};
        stage->rank = kRank;
        // The ship stands to the right of the actor: bearing 90 degrees.
        placeShip(0, {500.0f, 0.0f, kAt.z});
    }

    // Sets the program on a settled actor and runs `ticks` of its ticks.
    actors::Actor& runProgram(int program, int ticks, int type = kPlane)
    {
        const int slot = spawn(type, kStill, kAt);
        actors::Actor& a = stage->actors[slot];
        stage->updateActors();
        for (int p = 0; p < actors::kPartCount; ++p)
            a.partOnScreen[p] = 1;
        a.fireProgram = program;
        a.fireTimer = 0;
        for (int t = 0; t < ticks; ++t)
            stage->updateActors();
        return a;
    }
};

TEST_F(FirePrograms, EachProgramMakesItsShots)
{
    struct Case {
        int program;
        int ticks;     // run for this many ticks
        int shotType;
        int count;
        int firstYaw;  // of the first and the last shot
        int lastYaw;
        bool ended;    // the program has ended by then
    };
    const Case cases[] = {
        {1, 1, 11, 1, 900, 900, true},
        {5, 1, 11, 5, 800, 1000, true},
        {6, 1, 12, 1, 900, 900, true},
        {10, 1, 12, 5, 800, 1000, true},
        {11, 10, 13, 10, 900, 900, false},
        {11, 11, 13, 10, 900, 900, true},
        {12, 11, 13, 10, 0, 0, true},  // along the part's own yaw
        {21, 1, 18, 1, 0, 0, true},
        {22, 1, 19, 1, 0, 0, true},
        {26, 91, 21, 90, 900, 900, true},
        {27, 91, 21, 90, 0, 0, true},
        {28, 151, 22, 150, 900, 900, true},
        {29, 151, 22, 150, 0, 0, true},
        {36, 183, 25, 300, 900, 900, true},
        {37, 183, 25, 300, 0, 0, true},
        {13, 5, 13, 0, 0, 0, false},  // programs without shots stay set
        {20, 5, 13, 0, 0, 0, false},
        {40, 5, 13, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const actors::Actor& a = runProgram(c.program, c.ticks);
        const std::vector<const actors::Shot*> shots = shotsOf(c.shotType);
        ASSERT_EQ(static_cast<int>(shots.size()), c.count) << c.program;
        EXPECT_EQ(a.fireProgram == 0, c.ended) << c.program;
        EXPECT_EQ(a.fireTimer, c.ticks) << c.program;
        if (c.count == 0)
            continue;
        EXPECT_EQ(engine::wrapAngleIndex(shots.front()->yaw), c.firstYaw) << c.program;
        EXPECT_EQ(engine::wrapAngleIndex(shots.back()->yaw), c.lastYaw) << c.program;
        for (const actors::Shot* shot : shots) {
            const engine::Vector3& v = shot->velocity;
            EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 10.0f + kRank, 1e-4f) << c.program;
            EXPECT_EQ(shot->side, static_cast<int>(actors::ShotSide::Enemy));
            EXPECT_EQ(shot->owner, &a);
        }
    }
}

TEST_F(FirePrograms, VolleysSpreadFiveDegreesAndTenUnitsApart)
{
    runProgram(5, 1);
    const std::vector<const actors::Shot*> shots = shotsOf(11);
    ASSERT_EQ(shots.size(), 5u);
    // The muzzle lies the part's radius ahead of its base; the offsets run across the part's yaw (0 here).
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(shots[j]->position.x, -20.0f + 10.0f * static_cast<float>(j), 1e-4f) << j;
        EXPECT_NEAR(shots[j]->position.z, kAt.z + 10.0f, 1e-4f) << j;
        EXPECT_EQ(shots[j]->yaw, 900 - 100 + 50 * j) << j;
    }
    SetUp();
    runProgram(10, 1);
    const std::vector<const actors::Shot*> wide = shotsOf(12);
    ASSERT_EQ(wide.size(), 5u);
    EXPECT_NEAR(wide.front()->position.x, -40.0f, 1e-4f);
    EXPECT_NEAR(wide.back()->position.x, 40.0f, 1e-4f);
}

TEST_F(FirePrograms, MissilesCarryTheirTargetAndBurstsScatter)
{
    runProgram(21, 1);
    const std::vector<const actors::Shot*> missiles = shotsOf(18);
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_EQ(missiles[0]->targetSerial, 0);
    EXPECT_EQ(missiles[0]->anchored, 1);
    EXPECT_EQ(requests(actors::kMissileSound), 1);

    SetUp();
    runProgram(31, 5);
    const std::vector<const actors::Shot*> burst = shotsOf(23);
    ASSERT_EQ(burst.size(), 4u);
    for (const actors::Shot* shot : burst) {
        EXPECT_GE(shot->yaw, 900 - 65);
        EXPECT_LT(shot->yaw, 900 + 65);
    }
    SetUp();
    runProgram(33, 11);
    const std::vector<const actors::Shot*> wide = shotsOf(24);
    ASSERT_EQ(wide.size(), 10u);
    for (const actors::Shot* shot : wide) {
        EXPECT_GE(shot->yaw, 900 - 225);
        EXPECT_LT(shot->yaw, 900 + 225);
    }
}

TEST_F(FirePrograms, AChargedBeamChargesThenLaysThirteenShotsEveryTickUntilItsEnd)
{
    // The ship ahead and below: the beam pitches down toward it.
    placeShip(0, {0.0f, -100.0f, kAt.z - 300.0f});
    const actors::Actor& a = runProgram(16, 32);
    EXPECT_EQ(shotsOf(14).size(), 1u);  // at t = 0
    EXPECT_EQ(liveEffects(actors::kChargeEffect), 8);  // t = 0, 4, ..., 28
    EXPECT_EQ(findEffect(actors::kChargeEffect)->follow, &a.partPosition[0]);
    EXPECT_EQ(shotsOf(16).size(), 0u);
    stage->updateActors();  // t = 32: the pitch is taken
    EXPECT_EQ(requests(actors::kBeamSound), 1);
    const std::vector<const actors::Shot*> beam = shotsOf(16);
    ASSERT_EQ(beam.size(), 13u);
    // The ship lies behind the actor along the course; the beam's yaw came from the aim at t = 0.
    const int pitch = a.partBeamPitch[0];
    EXPECT_EQ(pitch, static_cast<int>(std::atan2(100.0, 310.0) * 1800.0 / 3.141593));
    for (int j = 0; j < 13; ++j)
        EXPECT_EQ(beam[j]->pitch, pitch);
    EXPECT_NEAR(beam[12]->position.y - beam[0]->position.y, -1200.0f * std::sin(pitch * 3.14159265f / 1800.0f), 1.0f);
    for (int t = 33; t < 77; ++t)
        stage->updateActors();
    EXPECT_EQ(shotsOf(16).size(), 45u * 13u);
    EXPECT_NE(a.fireProgram, 0);
    stage->updateActors();  // t = 77
    EXPECT_EQ(a.fireProgram, 0);
    EXPECT_EQ(shotsOf(16).size(), 45u * 13u);
}

TEST_F(FirePrograms, AChargedBeamWhoseTargetIsFartherAlongSkipsTheTickOfItsAim)
{
    placeShip(0, {0.0f, 0.0f, kAt.z + 300.0f});
    const actors::Actor& a = runProgram(18, 33);
    EXPECT_EQ(shotsOf(17).size(), 0u);
    EXPECT_EQ(requests(actors::kBeamSound), 0);
    EXPECT_EQ(a.partBeamPitch[0], 0);
    stage->updateActors();  // later ticks fire with the pitch the part held
    EXPECT_EQ(shotsOf(17).size(), 13u);
}

TEST_F(FirePrograms, TheWideBeamOfProgram37FollowsItsTurningPart)
{
    stage->partTables[kPlane].partMotion[0] = static_cast<int>(actors::PartMotion::Turret);
    const actors::Actor& a = runProgram(37, 33);
    EXPECT_EQ(liveEffects(actors::kWideChargeEffect), 8);
    EXPECT_EQ(liveEffects(actors::kWideBeamFlashEffect), 1);
    const std::vector<const actors::Shot*> shots = shotsOf(25);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->yaw, a.partYaw[0]);
    EXPECT_NEAR(shots[1]->position.z - shots[0]->position.z, 40.0f, 1e-3f);
}

TEST_F(FirePrograms, TheAimLimitKeepsTheFireYawNearThePartsOwnYaw)
{
    const int slot = spawn(kPlane, kStill, kAt);
    stage->updateActors();
    actors::Actor& a = stage->actors[slot];
    stage->setMotionWord(a, 2);
    engine::Vector3 muzzle;
    stage->aimPart(a, 0, 0, muzzle);
    EXPECT_EQ(a.partFireYaw[0], 200);
    EXPECT_NEAR(muzzle.z, kAt.z + 10.0f, 1e-4f);
    placeShip(0, {-500.0f, 0.0f, kAt.z});
    stage->aimPart(a, 0, 0, muzzle);
    EXPECT_EQ(engine::wrapAngleIndex(a.partFireYaw[0]), 3400);
    stage->aimPart(a, 0, 1, muzzle);
    EXPECT_EQ(a.partFireYaw[0], 0);
}

TEST_F(FirePrograms, OnlyLivePartsOfTheProgramsGroupFireAndSomeOnlyOnTheScreen)
{
    struct Case {
        int program;
        int group;  // of part 1; parts 0 and 2 fire in every group
        bool onScreen;
        bool alive;
        int shots;
    };
    const Case cases[] = {
        {1, 2, true, true, 2},   {6, 2, true, true, 3},  {11, 2, true, true, 2},
        {6, 0, true, true, 3},   {6, 2, false, true, 2}, {11, 3, false, true, 3},
        {26, 6, false, true, 3}, {31, 7, false, true, 2}, {6, 2, true, false, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        stage->partTables[kTank].partFireGroup[1] = c.group;
        const int slot = spawn(kTank, kStill, kAt);
        actors::Actor& a = stage->actors[slot];
        stage->updateActors();
        for (int p = 0; p < 3; ++p)
            a.partOnScreen[p] = 1;
        a.partOnScreen[1] = c.onScreen ? 1 : 0;
        if (!c.alive)
            a.partHitPoints[1] = 0;
        a.fireProgram = c.program;
        a.fireTimer = 0;
        stage->updateActors();
        EXPECT_EQ(liveShots(), c.shots) << c.program << " " << c.group << " " << c.onScreen << " " << c.alive;
    }
}

TEST_F(FirePrograms, ADyingActorFiresNothing)
{
    const int slot = spawn(kPlane, kStill, kAt);
    stage->updateActors();
    actors::Actor& a = stage->actors[slot];
    stage->partTables[kPlane].deathKind = static_cast<int>(actors::DeathKind::Bounce);
    a.partDamage[0] = 20;
    a.fireProgram = 26;
    stage->updateActors();
    stage->updateActors();
    EXPECT_EQ(liveShots(), 0);
}

}  // namespace
