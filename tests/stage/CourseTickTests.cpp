// The course tick: dynamic rank, the speed ramp and event timer, the view kinds with the boss view, the camera's
// eases, the flight box, the playing players' aim and the no-target point.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "engine/Trigonom.h"
#include "tests/stage/CourseFixture.h"

namespace {

using namespace stagetests;
using engine::Vector3;
using stage::pathIndex;

class CourseTick : public CourseTest {
protected:
    void SetUp() override
    {
        CourseTest::SetUp();
        // Every tick test starts on a straight course at height 100.
        setStraightCourse(100.0f);
    }
};

TEST_F(CourseTick, TheRankFollowsThePlayersPowerAndTheTicksSinceTheLastAppearance)
{
    struct Case {
        const char* what;
        int players;
        int power0, power1;
        int base;
        int ticks;
        int stageIndex;
        int factor, rank;
    };
    // The expected values pin the rank table. Bases 9 and -7 and ticks of INT_MAX and -50000 show
    // the rank held between 0 and 4, and stage 0 gives a lower rank than stage 2 for the same
    // inputs.
    const Case cases[] = {
        {"one strong player, two steps of ticks", 1, 3, 0, 1, 7200, 2, 1, 4},
        {"the same on the first stage", 1, 3, 0, 1, 7200, 0, 1, 1},
        {"one weak player", 1, 2, 0, 1, 100, 2, 0, 1},
        {"two weak players", 2, 1, 2, 0, 100, 2, 2, 1},
        {"two strong players", 2, 2, 2, 1, 0, 2, 3, 3},
        {"nobody, 7300 ticks", 0, 0, 0, 1, 7300, 2, 0, 2},
        {"nobody, 50000 ticks", 0, 0, 0, 1, 50000, 2, 0, 4},
        {"nobody for ever", 0, 0, 0, 1, INT_MAX, 2, 0, 4},
        {"ticks gone negative", 0, 0, 0, 1, -50000, 2, 0, 0},
        {"a base beyond the table", 1, 3, 0, 9, 0, 2, 1, 4},
        {"a base below it", 1, 0, 0, -7, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        start();
        stage->stageIndex = c.stageIndex;
        stage->rankBase = c.base;
        stage->rankTicks = c.ticks;
        stage->playingShipCount = c.players;
        stage->playingPlayers[0] = 0;
        stage->playingPlayers[1] = 1;
        stage->playerStatuses[0].powerLevel = c.power0;
        stage->playerStatuses[1].powerLevel = c.power1;
        stage->updateCourse();
        EXPECT_EQ(stage->playerFactor, c.factor) << c.what;
        EXPECT_EQ(stage->rank, c.rank) << c.what;
    }
    start();
    stage->rankTicks = INT_MAX;
    stage->updateCourse();
    // At INT_MAX the ticks since the last appearance stop counting instead of wrapping to a
    // negative value.
    EXPECT_EQ(stage->rankTicks, INT_MAX);

    // Only every 30th tick.
    start();
    // At 31 ticks, the rank and player factor set by hand must stay untouched. The tick counter
    // itself still counts up.
    stage->courseTicks = 31;
    stage->rank = 3;
    stage->playerFactor = 2;
    stage->updateCourse();
    EXPECT_EQ(stage->rank, 3);
    EXPECT_EQ(stage->playerFactor, 2);
    EXPECT_EQ(stage->courseTicks, 32);
}

TEST_F(CourseTick, TheViewKindFollowsTheStepsCameraAndTheBoss)
{
    start(6);
    actors::Actor& boss = stage->actors[0];
    stage->bannerTrigger = 0;
    stage->updateCourse();
    EXPECT_EQ(stage->viewKind, 0);
    EXPECT_EQ(stage->bannerTrigger, 0);

    // A boss takes the view once it is older than 15 ticks.
    stage->boss = &boss;
    boss.age = 15;
    stage->updateCourse();
    EXPECT_EQ(stage->viewKind, 0);
    EXPECT_EQ(stage->bossMode, 0);
    // An age of 16 is the first one that takes the view. It sets the boss mode and raises the
    // banner once.
    boss.age = 16;
    stage->updateCourse();
    EXPECT_EQ(stage->viewKind, 2);
    EXPECT_EQ(stage->bossMode, 1);
    EXPECT_EQ(stage->bannerTrigger, 1);
    // While it lives, the step's camera does not matter.
    stage->bannerTrigger = 0;
    // Every ring slot gets camera 1, so whichever step the camera reaches asks for the side view.
    for (int& camera : stage->pathCamera)
        camera = 1;
    stage->updateCourse();
    EXPECT_EQ(stage->viewKind, 2);

    // Without the boss the view falls back to the step's camera without a banner...
    stage->boss = nullptr;
    stage->updateCourse();
    EXPECT_EQ(stage->viewKind, 1);
    EXPECT_EQ(stage->bannerTrigger, 0);
    // ...and a change of the step's camera shows one.
    for (int& camera : stage->pathCamera)
        camera = 0;
    stage->updateCourse();
    EXPECT_EQ(stage->viewKind, 0);
    EXPECT_EQ(stage->bannerTrigger, 1);
}

TEST_F(CourseTick, TheFlightBoxComesFromTheCameraDistanceAndPitch)
{
    for (int i = 0; i < stage::kPitchTableSize; ++i)
        stage->pitchTable[i] = static_cast<float>(i) / 1000.0f;
    stage->fovTanX = 0.55228475f;
    stage->cameraDistance = 150.0f;
    stage->cameraPitch = -450.0f;
    stage->updateCameraFrame();
    // These are outputs pinned for this field of view, a distance of 150 and a pitch of -450,
    // which reads table entry 450, 0.45. The Y extent always copies X.
    EXPECT_NEAR(stage->flightBoxX, 74.5584f, 1e-4f);
    EXPECT_FLOAT_EQ(stage->flightBoxZ, 60.75f);
    EXPECT_EQ(stage->flightBoxY, stage->flightBoxX);
    EXPECT_FLOAT_EQ(stage->flightDepthFactor, 0.8284271f);
    EXPECT_EQ(stage->flightStepX, 0.033333335f);
    EXPECT_EQ(stage->flightStepY, 0.033333335f);
    EXPECT_EQ(stage->flightStepZ, 0.03666667f);

    // The depth never passes the width.
    stage->pitchTable[900] = 1.0f;
    stage->cameraPitch = 900.0f;
    stage->updateCameraFrame();
    EXPECT_EQ(stage->flightBoxZ, stage->flightBoxX);
    EXPECT_FLOAT_EQ(stage->flightDepthFactor, 0.0f);
    // A pitch beyond the table is held to it before the lookup.
    stage->cameraPitch = -1200.0f;
    stage->updateCameraFrame();
    EXPECT_EQ(stage->cameraPitch, -900.0f);
    EXPECT_EQ(stage->flightBoxZ, stage->flightBoxX);
    // A NaN pitch fails every comparison, yet it must still end at the lower limit of -900.
    stage->cameraPitch = std::nanf("");
    stage->updateCameraFrame();
    EXPECT_EQ(stage->cameraPitch, -900.0f);
}

TEST_F(CourseTick, ClimbAndBankEaseTowardTheirTargetsWithinTheirLimits)
{
    stage->heightDelta = 100.0f;
    for (int i = 0; i < 200; ++i)
        stage->updateCameraFrame();
    // The target climbs to -1000, but after 200 eases the pitch itself stops at the -300 limit.
    EXPECT_EQ(stage->climbPitch, -300.0f);
    EXPECT_EQ(stage->climbPitchTarget, -1000.0f);

    // A heading that crosses the wrap moves the bank a little the short way, not toward -300.
    stage->heightDelta = 0.0f;
    stage->climbPitch = 0.0f;
    stage->turnBank = 0.0f;
    // This difference of -3599.8 is really +0.2 across the wrap, so the bank moves only slightly,
    // by about 0.5.
    stage->headingDelta = 0.1f - 3599.9f;
    stage->updateCameraFrame();
    EXPECT_NEAR(stage->turnBank, 0.5f, 0.01f);
}

TEST_F(CourseTick, AnEventTimerHoldsTheCourseUntilItRunsOut)
{
    start(6);
    stage->eventTimer = 2;
    stage->updateCourse();
    EXPECT_EQ(stage->courseHalt, 1);
    EXPECT_EQ(stage->eventTimer, 1);
    // While held, the tick runs no step and the camera stays at 10000.
    EXPECT_EQ(stage->stepsThisTick, 0);
    EXPECT_EQ(stage->currentStep, 10000);
    stage->updateCourse();
    EXPECT_EQ(stage->courseHalt, 0);
    EXPECT_EQ(stage->eventTimer, 0);
    // The tick that empties the timer releases the halt and runs its 8 steps at once.
    EXPECT_EQ(stage->currentStep, 10008);
}

TEST_F(CourseTick, ATickAdvancesTheCourseAndMovesTheCameraAlongIt)
{
    start(6);
    const float fog = stage->courseFogDensity;
    stage->pathFog[pathIndex(10001)] = 4;
    stage->updateCourse();
    EXPECT_EQ(stage->currentStep, 10008);
    EXPECT_EQ(stage->stepsThisTick, 8);
    EXPECT_EQ(stage->scroll.x, 0.0f);
    EXPECT_EQ(stage->scroll.y, 0.0f);
    // Eight steps at 2.0 of z each scroll 16 forward and nothing sideways.
    EXPECT_EQ(stage->scroll.z, 16.0f);
    EXPECT_EQ(stage->coursePosition.z, stage->path[10008].z);
    EXPECT_EQ(stage->heading, stage->pathYaw[10008]);
    EXPECT_GT(stage->courseFogDensity, fog);
    EXPECT_EQ(stage->noTarget.position.x, 0.0f);
    EXPECT_EQ(stage->noTarget.position.y, 100.0f);
    // The no-target point sits at the course height, 2000 ahead of the step's z: 2 * 10008 + 2000.
    EXPECT_EQ(stage->noTarget.position.z, 2.0f * 10008.0f + 2000.0f);
    const Vector3 sentinel = stage->actors[actors::kSentinelActor].partPosition[0];
    const Vector3 expected = stage->courseToWorld(stage->noTarget.position);
    EXPECT_EQ(sentinel.x, expected.x);
    EXPECT_EQ(sentinel.y, expected.y);
    EXPECT_EQ(sentinel.z, expected.z);
    EXPECT_EQ(stage->activeLimitZ, 2.0f * 10008.0f + 2000.0f);
    EXPECT_EQ(stage->shotLimitZ, stage->activeLimitZ);
    EXPECT_EQ(stage->hitRadiusScale, 1.5f);
    EXPECT_EQ(stage->lateralYawFactor, 200.0f);
    EXPECT_EQ(stage->frameCounter, 1);
    EXPECT_EQ(stage->courseTicks, 1);
    EXPECT_EQ(stage->rankTicks, 1);
    // No player is flying, so no ship counts as playing.
    EXPECT_EQ(stage->playingShipCount, 0);

    // The frame counter runs 0..9999; the speed ramps a unit every 20 ticks.
    stage->frameCounter = 9999;
    stage->targetSpeed = 20;
    stage->updateCourse();
    // The counter wraps from 9999 to 0.
    EXPECT_EQ(stage->frameCounter, 0);
    EXPECT_EQ(stage->speed, 8);
    stage->updateCourse();
    EXPECT_EQ(stage->speed, 9);
    stage->updateCourse();
    // The speed stays 8 on the wrapping tick, takes one unit on the next, and then holds at 9 for
    // at least one tick.
    EXPECT_EQ(stage->speed, 9);
}

TEST_F(CourseTick, TheFlyingPlayersAimTheCamera)
{
    start(6);
    stage->playerStatuses[0].state = stage::kPlayerFlying;
    stage->playerStatuses[1].state = stage::kPlayerChoosing;
    stage->ships[0].startPosition = {0.5f, 0.0f, 0.5f};
    const float depth = stage->flightDepthFactor;
    stage->updateCourse();
    EXPECT_EQ(stage->playingShipCount, 1);
    EXPECT_EQ(stage->playingPlayers[0], 0);
    // Only player 0 is flying. Its aim is derived from its start position and the depth factor of
    // the current frame.
    EXPECT_EQ(stage->aimX, 0.5f / (1.5f - 0.5f * depth) / 1.0f * 0.5f);
    EXPECT_EQ(stage->aimY, 0.5f * depth / 1.0f);
    EXPECT_EQ(&stage->playingStatus(0), &stage->playerStatuses[0]);

    // A ship appearing at depth 1.5 while the camera looks steeply up would divide by zero.
    stage->playerStatuses[1].state = stage::kPlayerFlying;
    stage->ships[1].startPosition = {1.0f, 0.0f, 1.5f};
    // A pitch of -730, refreshed into the flight box before the tick, combines with ship 1's depth
    // of 1.5 into the zero divisor. Every value the aim feeds must stay finite.
    stage->cameraPitch = -730.0f;
    stage->updateCameraFrame();
    stage->updateCourse();
    EXPECT_EQ(stage->playingShipCount, 2);
    EXPECT_TRUE(std::isfinite(stage->aimX));
    EXPECT_TRUE(std::isfinite(stage->cameraYaw));
    EXPECT_TRUE(std::isfinite(stage->cameraReference.x));
}

TEST_F(CourseTick, TheSideViewWidensTheCameraAndItsLimits)
{
    start(6);
    for (int& camera : stage->pathCamera)
        camera = 1;
    stage->updateCourse();
    EXPECT_EQ(stage->viewKind, 1);
    const float stepZ = 2.0f * static_cast<float>(stage->currentStep);
    // In the side view, objects stay active out to 3 box depths ahead and shots out to 4.5.
    EXPECT_EQ(stage->activeLimitZ, stepZ + stage->flightBoxZ * 3.0f);
    EXPECT_EQ(stage->shotLimitZ, stepZ + stage->flightBoxZ * 4.5f);
    // The distance and pitch each ease 5 % per tick, from 150 toward 250 and from 200 toward 350.
    EXPECT_EQ(stage->cameraDistance, 150.0f + (250.0f - 150.0f) * 0.05f);
    EXPECT_EQ(stage->lateralYawFactor, 0.0f);
    EXPECT_EQ(stage->cameraPitch, engine::interpolateAngleF(200.0f, 350.0f, 0.05f));
}

TEST_F(CourseTick, TheBossViewTurnsTowardTheWatchedPart)
{
    start(6);
    actors::Actor& boss = stage->actors[3];
    stage->boss = &boss;
    boss.age = 100;
    boss.focusPart = 2;
    stage->updateCourse();  // takes the boss view
    ASSERT_EQ(stage->viewKind, 2);
    // The watched part is put 300 to the side and 1000 ahead of step 10016, at world height 600,
    // well above the camera.
    const Vector3 at = stage->courseToWorld({300.0f, 100.0f, 2.0f * 10016.0f + 1000.0f});
    boss.partPosition[2] = {at.x, 600.0f, at.z};
    boss.partPosition[0] = {0.0f, 0.0f, 0.0f};
    const float yaw = stage->cameraYaw;
    const float pitch = stage->cameraPitch;
    stage->updateCourse();
    const Vector3 c = stage->coursePosition;
    const double dx = at.x - c.x;
    const double dz = at.z - c.z;
    // Angles are in tenths of a degree, 3600 to the turn, hence 1800 / pi.
    const float towardYaw = static_cast<float>(std::atan2(dx, dz) * 1800.0 / std::numbers::pi);
    float elevation = static_cast<float>(std::atan2(static_cast<double>(c.y - 600.0f), std::sqrt(dx * dx + dz * dz)) *
                                         1800.0 / std::numbers::pi);
    EXPECT_LT(elevation, -200.0f);  // steeply up: no lift
    EXPECT_NEAR(stage->cameraYaw, engine::interpolateAngleF(yaw, towardYaw, 0.05f), 1e-3f);
    float eased = engine::interpolateAngleF(pitch, elevation, 0.05f);
    // The eased pitch is mapped back into -1800..1800 before comparing, because the stage keeps
    // pitch signed.
    if (eased > 1800.0f)
        eased -= 3600.0f;
    EXPECT_NEAR(stage->cameraPitch, eased, 1e-3f);
    // In the boss view the lateral yaw factor is 100 and the distance stays at 150.
    EXPECT_EQ(stage->lateralYawFactor, 100.0f);
    EXPECT_EQ(stage->cameraDistance, 150.0f);

    // An old boss lets the camera follow the course again; a part number outside the arrays watches part 0.
    boss.age = 300;
    // A part number of 99 is outside the arrays and must fall back to part 0; -4 below checks the
    // other side.
    boss.focusPart = 99;
    const float before = stage->cameraYaw;
    stage->updateCourse();
    EXPECT_NEAR(stage->cameraYaw, engine::interpolateAngleF(before, stage->heading, 0.05f), 1e-3f);
    boss.focusPart = -4;
    stage->updateCourse();
    EXPECT_TRUE(std::isfinite(stage->cameraPitch));
}

TEST_F(CourseTick, CourseTicksRunToTheStageEndOrUntilATickRunsNoStep)
{
    // The kNever record's code, stage end, is laid from step 21000.
    setCommands({{0, kSpeed2, 0}, {21000, kForward, 0}, {kNever, kStageEnd, 0}});
    start(6);
    // The stage end falls due when the front reaches step 21001, in the tick that moves the camera from 11000.
    EXPECT_EQ(stage->runCourseTicks(100000), 126);
    EXPECT_EQ(stage->stageEnd, 1);
    EXPECT_EQ(stage->currentStep, 11008);

    setStraightCourse();
    start(6);
    EXPECT_EQ(stage->runCourseTicks(5), 5);
    stage->eventTimer = 3;
    // The held tick runs no step, so the run stops after one tick.
    EXPECT_EQ(stage->runCourseTicks(5), 1);
    start(-1);  // no ground, so nothing advances the course
    // With nothing to advance it, the run still counts the one tick it tried.
    EXPECT_EQ(stage->runCourseTicks(5), 1);
    EXPECT_EQ(stage->currentStep, 10000);
}

}  // namespace
