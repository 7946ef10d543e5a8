// The course set-up: the path of steps 0..20000 from the command list, the course commands, the start values, the
// placement window and the conversions between course and world coordinates; and the valley profile's height.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/stage/CourseFixture.h"

namespace {

using namespace stagetests;
using engine::Vector3;
using stage::pathIndex;

// The fixture's Stage, tables and course helpers serve every test here unchanged.
class CoursePath : public CourseTest {};

TEST_F(CoursePath, AStraightLevelCourseIsExactlyTwoUnitsAStepAndRampsItsSpeedEveryTwentySteps)
{
    setStraightCourse(300.0f);
    start();
    for (int s = 0; s <= stage::kCourseSetUpSteps; ++s) {
        ASSERT_EQ(stage->path[s].x, 0.0f) << s;
        ASSERT_EQ(stage->path[s].y, 300.0f) << s;
        ASSERT_EQ(stage->path[s].z, 2.0f * static_cast<float>(s)) << s;
        ASSERT_EQ(stage->pathYaw[s], 0.0f) << s;
    }
    const struct {
        int step, speed;
    } speeds[] = {{19, 0}, {20, 1}, {39, 1}, {40, 2}, {159, 7}, {160, 8}, {20000, 8}};
    for (const auto& c : speeds)
        EXPECT_EQ(stage->pathSpeed[c.step], c.speed) << c.step;
}

TEST_F(CoursePath, ATurnBendsThePathSmoothlyTowardTheYawSum)
{
    // Record 0's code runs until step 16, record 1's (a turn of 1 every 16 steps) from there to step 1616.
    setCommands({{16, kForward, 0}, {1616, kLeft1, 0}, {kNever, kForward, 0}});
    start();
    // The turn of 1 is added at steps 16, 32, …, 1600, a hundred times; at 1616 record 2 clears
    // the turn before that step's addition.
    EXPECT_EQ(stage->yawSum, 100);
    // The path yaw eases toward the sum by a thousandth of the gap per step, so at step 1616 it is
    // still short of 100.
    EXPECT_GT(stage->pathYaw[1616], 0.0f);
    EXPECT_LT(stage->pathYaw[1616], 100.0f);
    // The float ease stalls once a thousandth of the rest falls below half a unit in the last place.
    EXPECT_NEAR(stage->pathYaw[20000], 100.0f, 5e-3f);
    for (int s = 1; s <= stage::kCourseSetUpSteps; ++s) {
        // The yaw never falls, and each step stays two units long, since the turn only rotates the
        // fixed step (0, 0, 2).
        ASSERT_GE(stage->pathYaw[s], stage->pathYaw[s - 1]) << s;
        const float dx = stage->path[s].x - stage->path[s - 1].x;
        const float dz = stage->path[s].z - stage->path[s - 1].z;
        ASSERT_NEAR(std::sqrt(dx * dx + dz * dz), 2.0f, 0.01f) << s;
    }
    // A turn from record 0 on turns from step 16 only: 99 turns in steps 1..1599.
    setCommands({{1600, kLeft1, 0}, {kNever, kForward, 0}});
    start();
    // Steps 16, 32, …, 1584 are 99 multiples of 16. At 1600, record 1 sets kForward's turn 0
    // before that step's addition.
    EXPECT_EQ(stage->yawSum, 99);
}

TEST_F(CoursePath, HeightsFollowTheKeysWithAnEasedLag)
{
    setCommands({{1000, kForward, 0}, {2000, kForward, 1000}, {kNever, kForward, 1000}}, 0.0f);
    start();
    // By step 2000 the eased height has closed most, but not all, of the climb to 1000.
    EXPECT_GT(stage->path[2000].y, 900.0f);
    EXPECT_LT(stage->path[2000].y, 1000.0f);
    EXPECT_NEAR(stage->path[5000].y, 1000.0f, 2e-3f);  // as close as the float ease gets
}

TEST_F(CoursePath, BeforeTheFirstKeyTheHeightEasesTowardTheKeyInFrontOfTheList)
{
    setCommands({{100, kForward, 500}, {kNever, kForward, 500}}, 200.0f);
    start();
    EXPECT_EQ(stage->path[0].y, 500.0f);
    // 494 is 500 + (200 − 500) × 0.02. Each step moves two percent of the way toward the target,
    // which before record 0's step 100 is the lead height 200.
    EXPECT_EQ(stage->path[1].y, 494.0f);
    for (int s = 2; s < 100; ++s)
        ASSERT_LT(stage->path[s].y, stage->path[s - 1].y) << s;
    // Still above 200 at step 99, since a two-percent ease only approaches its target.
    EXPECT_GT(stage->path[99].y, 200.0f);
    EXPECT_EQ(stage->pathHeight[0], 0);
    EXPECT_EQ(stage->pathHeight[1], 50);
}

TEST_F(CoursePath, TwoRecordsOnOneStepTakeEffectOnConsecutiveStepsWithAFlatSlope)
{
    setCommands({{500, kSpeed2, 300}, {500, kFog50, 400}, {kNever, kEvent3, 400}}, 300.0f);
    start();
    EXPECT_TRUE(pathIsFinite());
    // Record 1 is taken at step 500 and sets fog level 2 (kFog50). Record 2, whose step 500 has
    // then also passed, is taken one step later, so event 3 starts at 501.
    EXPECT_EQ(stage->pathFog[500], 2);
    EXPECT_EQ(stage->pathEvent[500], 0);
    EXPECT_EQ(stage->pathEvent[501], 3);
    // A list whose steps go back is held level as well.
    setCommands({{500, kSpeed2, 300}, {400, kForward, 900}, {kNever, kForward, 900}}, 300.0f);
    start();
    EXPECT_TRUE(pathIsFinite());
    // A zero or negative step gap leaves heightSlope at 0 and the path finite.
    EXPECT_EQ(stage->heightSlope, 0.0f);
}

TEST_F(CoursePath, TheLastRecordStaysInForceWhenTheListHasNoUnreachedRecord)
{
    setCommands({{0, kSpeed2, 0}, {5000, kEvent3, 0}});
    start();
    // Record 0's step 0 is passed at step 1, so record 1 takes effect there. Nothing follows it,
    // so the index stops at 1 and event 3 lasts to step 20000.
    EXPECT_EQ(stage->commandIndex, 1);
    EXPECT_EQ(stage->pathEvent[4999], 3);
    EXPECT_EQ(stage->pathEvent[20000], 3);
    EXPECT_TRUE(pathIsFinite());
}

TEST_F(CoursePath, ACourseWithoutCommandsLaysALevelPathAtZero)
{
    setCommands({});
    start();
    EXPECT_EQ(stage->commandIndex, 0);
    EXPECT_EQ(stage->path[20000].y, 0.0f);
    // A null command list with a nonzero count must still lay a finite path and leave the index at
    // 0.
    stage->commands = nullptr;
    stage->commandCount = 3;
    start();
    EXPECT_EQ(stage->commandIndex, 0);
    EXPECT_TRUE(pathIsFinite());
}

TEST_F(CoursePath, EachCommandCodeSetsItsPartOfTheCourseState)
{
    struct Member {
        const char* name;
        std::int32_t stage::Stage::*field;
    };
    const Member members[] = {{"turn", &stage::Stage::turn},
                              {"targetSpeed", &stage::Stage::targetSpeed},
                              {"heightPercent", &stage::Stage::heightPercent},
                              {"objectPercent", &stage::Stage::objectPercent},
                              {"cloudPercent", &stage::Stage::cloudPercent},
                              {"fogLevel", &stage::Stage::fogLevel},
                              {"event", &stage::Stage::event},
                              {"flyScramble", &stage::Stage::flyScramble},
                              {"stageEnd", &stage::Stage::stageEnd},
                              {"cameraMode", &stage::Stage::cameraMode}};
    struct Case {
        int code;
        int member;  // index into members, -1 for none
        int value;
    };
    // Codes 1..5 set turn to 0, 1, −1, 2, −2, and 6..10 set the target speed from 2 to 20. Codes
    // 11..25 set three percents in steps of 25, and 26..30 set fog 0..4. Codes 31..35 set the
    // event, 36 and 37 set flyScramble 0 and 1, 38 sets stageEnd, and 39 and 40 set the camera
    // mode. Codes −1, 0 and 41 change nothing.
    const Case cases[] = {
        {-1, -1, 0}, {0, -1, 0},   {1, 0, 0},   {2, 0, 1},   {3, 0, -1},  {4, 0, 2},   {5, 0, -2},  {6, 1, 2},
        {7, 1, 4},   {8, 1, 8},    {9, 1, 14},  {10, 1, 20}, {11, 2, 0},  {12, 2, 25}, {13, 2, 50}, {14, 2, 75},
        {15, 2, 100}, {16, 3, 0},  {17, 3, 25}, {18, 3, 50}, {19, 3, 75}, {20, 3, 100}, {21, 4, 0}, {22, 4, 25},
        {23, 4, 50}, {24, 4, 75},  {25, 4, 100}, {26, 5, 0}, {27, 5, 1},  {28, 5, 2},  {29, 5, 3},  {30, 5, 4},
        {31, 6, 0},  {32, 6, 1},   {33, 6, 2},  {34, 6, 3},  {35, 6, 4},  {36, 7, 0},  {37, 7, 1},  {38, 8, 1},
        {39, 9, 0},  {40, 9, 1},   {41, -1, 0},
    };
    constexpr int kSentinel = 99;
    for (const Case& c : cases) {
        // Every tracked member starts at 99, so a member that a code must not touch still reads 99
        // afterwards.
        for (const Member& m : members)
            stage.get()->*m.field = kSentinel;
        stage->executeCourseCommand(c.code);
        for (int i = 0; i < static_cast<int>(std::size(members)); ++i)
            EXPECT_EQ(stage.get()->*members[i].field, i == c.member ? c.value : kSentinel)
                << "code " << c.code << ", " << members[i].name;
    }
}

TEST_F(CoursePath, TheSetUpLeavesTheCourseAtStep10000WithItsStartValues)
{
    setCommands({{0, kFog75, 0}, {kNever, kSpeed2, 0}});
    // Values a previous course left behind.
    stage->rankTicks = 4321;
    stage->rank = 3;
    stage->playerFactor = 2;
    stage->stageEnd = 1;
    stage->bossMode = 1;
    stage->eventTimer = 7;
    stage->courseHalt = 1;
    stage->stepModifier = -3;
    stage->courseTicks = 55;
    stage->hitFlash = 1;
    stage->screenFlash = 1.0f;
    stage->cameraShake = 0.5f;
    stage->zoom = 12.0f;
    stage->zoomRate = 3;
    stage->scroll = {1.0f, 2.0f, 3.0f};
    stage->headingTurn = 4.0f;
    stage->viewKind = 2;
    stage->flyScramble = 1;
    stage->bossDestroyed = 1;
    stage->bossQuarterDone = 1;
    stage->climbPitch = 50.0f;
    stage->turnBank = -40.0f;
    stage->frameCounter = 77;
    start();

    // Set-up resets the course state; of the values set above, only rankTicks keeps its earlier
    // 4321.
    EXPECT_EQ(stage->frameCounter, 0);
    EXPECT_EQ(stage->currentStep, 10000);
    EXPECT_EQ(stage->ringBack, 0);
    EXPECT_EQ(stage->ringFront, 20000);
    EXPECT_EQ(stage->rowPhase, 0);
    EXPECT_EQ(stage->viewKind, 0);
    EXPECT_EQ(stage->bannerTrigger, 1);
    EXPECT_EQ(stage->flyScramble, 0);
    EXPECT_EQ(stage->coursePosition.z, stage->path[10000].z);
    EXPECT_EQ(stage->heading, stage->pathYaw[10000]);
    EXPECT_EQ(stage->cameraYaw, stage->heading);
    EXPECT_EQ(stage->cameraPitch, 200.0f);
    EXPECT_EQ(stage->cameraDistance, 150.0f);
    EXPECT_EQ(stage->lateralYawFactor, 200.0f);
    EXPECT_EQ(stage->courseFogDensity, 1.162e-4f);
    EXPECT_EQ(stage->climbPitch, 0.0f);
    EXPECT_EQ(stage->turnBank, 0.0f);
    EXPECT_GT(stage->flightBoxX, 0.0f);
    EXPECT_EQ(stage->zoom, 50.0f);
    EXPECT_EQ(stage->zoomRate, 0);
    EXPECT_EQ(stage->scroll.z, 0.0f);
    EXPECT_EQ(stage->headingTurn, 0.0f);
    EXPECT_EQ(stage->boss, nullptr);
    EXPECT_EQ(stage->bossMode, 0);
    EXPECT_EQ(stage->stageEnd, 0);
    EXPECT_EQ(stage->eventTimer, 0);
    // The first tick's step count is the path speed at step 10000. That speed is 8, from kSpeed2,
    // which is taken at step 1 because record 0's step 0 has passed.
    EXPECT_EQ(stage->stepsThisTick, 8);
    EXPECT_EQ(stage->stepsThisTick, stage->pathSpeed[10000]);
    EXPECT_EQ(stage->courseHalt, 0);
    EXPECT_EQ(stage->stepModifier, 0);
    EXPECT_EQ(stage->courseTicks, 0);
    EXPECT_EQ(stage->hitFlash, 0);
    EXPECT_EQ(stage->screenFlash, 0.0f);
    EXPECT_EQ(stage->cameraShake, 0.0f);
    EXPECT_EQ(stage->playerFactor, 0);
    EXPECT_EQ(stage->rank, 0);
    EXPECT_EQ(stage->rankTicks, 4321);
    EXPECT_EQ(stage->bossDestroyed, 0);
    EXPECT_EQ(stage->bossQuarterDone, 0);
}

TEST_F(CoursePath, ThePlacementWindowOpensBelowTheRingFrontWithItsPlacementsInTheWorld)
{
    setCommands({{2000, kSpeed2, 0}, {4000, kLeft2, 0}, {kNever, kForward, 0}});
    stage->course.placementCount = 3;
    stage->course.placements[0] = {7, 19999, {30.0f, 12.0f, 39998.5f}, 100};
    stage->course.placements[1] = {8, 20000, {0.0f, 0.0f, 40000.0f}, 0};
    stage->course.placements[2] = {9, 30000, {0.0f, 0.0f, 60000.0f}, 0};
    start();
    // Placement 0, at step 19999 just below the ring front 20000, is moved into the world when the
    // window opens. Placements 1 and 2 are counted but keep their course coordinates.
    EXPECT_EQ(stage->placementCount, 3);
    EXPECT_EQ(stage->placementFirst, 0);
    EXPECT_EQ(stage->placementLast, 1);
    const Vector3 world = stage->courseToWorld({30.0f, 12.0f, 39998.5f});
    EXPECT_EQ(stage->placements[0].position.x, world.x);
    EXPECT_EQ(stage->placements[0].position.y, 12.0f);
    EXPECT_EQ(stage->placements[0].position.z, world.z);
    // Its yaw is its own 100 plus the truncated path yaw at its step.
    EXPECT_EQ(stage->placements[0].yaw, 100 + static_cast<int>(stage->pathYaw[19999]));
    EXPECT_GT(stage->pathYaw[19999], 100.0f);
    // The others wait in course coordinates.
    EXPECT_EQ(stage->placements[1].position.z, 40000.0f);
    EXPECT_EQ(stage->spawnCount, 0);
}

TEST_F(CoursePath, CourseAndWorldCoordinatesConvertBothWaysAlongACurvedPath)
{
    setCommands({{2000, kSpeed2, 0}, {4000, kLeft2, 250}, {kNever, kForward, 250}});
    start();
    ASSERT_GT(stage->heading, 200.0f);
    // A course z of twice the current step is the point on the path where the stage stands.
    const float stepZ = 2.0f * static_cast<float>(stage->currentStep);
    const Vector3 onPath = stage->courseToWorld({0.0f, 55.0f, stepZ});
    EXPECT_EQ(onPath.x, stage->coursePosition.x);
    EXPECT_EQ(onPath.y, 55.0f);
    EXPECT_EQ(onPath.z, stage->coursePosition.z);
    const Vector3 back = stage->worldToCourse(stage->coursePosition);
    EXPECT_EQ(back.x, 0.0f);
    EXPECT_EQ(back.y, stage->coursePosition.y);
    EXPECT_EQ(back.z, stepZ);
    // Points beside the path and a little ahead, where the path's yaw is the heading's.
    for (const Vector3 p : {Vector3{50.0f, 10.0f, stepZ + 1.0f}, Vector3{-120.0f, 3.0f, stepZ + 40.0f}}) {
        ASSERT_EQ(static_cast<int>(stage->pathYaw[pathIndex(static_cast<int>(p.z / 2.0f))]),
                  static_cast<int>(stage->heading));
        const Vector3 w = stage->courseToWorld(p);
        const Vector3 c = stage->worldToCourse(w);
        EXPECT_NEAR(c.x, p.x, 1e-2f);
        EXPECT_EQ(c.y, p.y);
        EXPECT_NEAR(c.z, p.z, 1e-2f);
    }
    Vector3 world;
    int yaw = -1;
    // courseToWorldAndYaw gives the same world point as courseToWorld, and the truncated path yaw
    // as the yaw.
    stage->courseToWorldAndYaw({50.0f, 10.0f, stepZ + 1.0f}, world, yaw);
    EXPECT_EQ(world.x, stage->courseToWorld({50.0f, 10.0f, stepZ + 1.0f}).x);
    EXPECT_EQ(yaw, static_cast<int>(stage->heading));
}

TEST_F(CoursePath, AnyCourseZLandsInsideTheRing)
{
    setCommands({{2000, kSpeed2, 0}, {6000, kLeft2, 250}, {kNever, kForward, 250}});
    start();
    // Step -5 is the ring's slot 19996.
    const Vector3 behind = stage->courseToWorld({0.0f, 5.0f, -10.0f});
    EXPECT_EQ(behind.x, stage->path[19996].x);
    EXPECT_EQ(behind.z, stage->path[19996].z);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Even huge, infinite or NaN depths map to some ring slot, giving finite world x and z and a
    // yaw of at least 0.
    for (const float z : {-1e20f, 1e20f, nan, inf, -inf}) {
        const Vector3 w = stage->courseToWorld({1.0f, 0.0f, z});
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.z)) << z;
        Vector3 world;
        int yaw = -1;
        stage->courseToWorldAndYaw({1.0f, 0.0f, z}, world, yaw);
        EXPECT_GE(yaw, 0) << z;
    }
}

TEST_F(CoursePath, TheValleyProfileGivesTheHeightBetweenItsRowsAndColumns)
{
    // Profile row 10 is the 1000-step block of the current step; the columns stand at x -2000, 0 and 2000.
    auto level = [&] {
        for (int r = 0; r < 21; ++r) {
            stage->valleyProfile[r * 3 + 0].y = 0.0f;
            stage->valleyProfile[r * 3 + 1].y = 100.0f;
            stage->valleyProfile[r * 3 + 2].y = 200.0f;
        }
    };
    struct Case {
        float x;
        int step;
        bool raised;  // profile row 11's centre at 300
        float height;
    };
    // z is 2 × step + 10, five steps into the block. At step 30000 the centre height is 100 + (300
    // − 100) × 5/1000 = 101, at 30500 it is 505/1000 of the way (201), and at 30995 the full 300.
    // At x −1990 the height is 100 × 10/2000 = 0.5.
    const Case cases[] = {
        {0, 29000, false, 100},  {1000, 29000, false, 150},  {-1000, 29000, false, 50}, {-1990, 29000, false, 0.5f},
        {0, 30000, true, 101},   {0, 30500, true, 201},      {0, 30995, true, 300},
        // x is not held: beyond the outer columns the slopes carry on.
        {3000, 29000, false, 250}, {-3000, 29000, false, -50},
    };
    for (const Case& c : cases) {
        level();
        if (c.raised)
            stage->valleyProfile[11 * 3 + 1].y = 300.0f;
        stage->currentStep = c.step;
        const float z = 2.0f * static_cast<float>(c.step) + 10.0f;
        EXPECT_NEAR(stage->valleyHeightAt({c.x, 0.0f, z}), c.height, 0.01f) << c.x << " " << c.step;
    }
    // Depths beyond the profile take its first or last square; NaN takes the first.
    level();
    stage->valleyProfile[0 * 3 + 1].y = -400.0f;
    stage->valleyProfile[19 * 3 + 1].y = 900.0f;
    stage->currentStep = 30000;
    // Both −1e9 and NaN take the first square, whose centre is −400.
    EXPECT_EQ(stage->valleyHeightAt({0.0f, 0.0f, -1e9f}), -400.0f);
    EXPECT_EQ(stage->valleyHeightAt({0.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}), -400.0f);
    EXPECT_NEAR(stage->valleyHeightAt({0.0f, 0.0f, 1e9f}), 900.0f, 1e-3f);
}

}  // namespace
