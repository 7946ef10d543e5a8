// The course step: how many steps a tick runs, the command that falls due, the turn, the path point 10001 ahead, the
// counters, the fog and the placement window.

#include <gtest/gtest.h>

#include <vector>

#include "tests/stage/CourseFixture.h"

namespace {

using namespace stagetests;
using engine::Vector3;
using stage::pathIndex;

class CourseStep : public CourseTest {
protected:
    // Each call runs one bare step through advanceCourseStep with no row callback, so the tick's
    // speed, halt and camera work are skipped and the front moves exactly n steps.
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            stage->advanceCourseStep(nullptr);
    }
};

TEST_F(CourseStep, ATickRunsTheStepSpeedPlusTheModifierAndNoneWhileHeld)
{
    struct Case {
        int speed, modifier, halt, steps;
    };
    // The steps are the ring speed plus the modifier, floored at none. For example, 8 - 3 gives 5,
    // 8 - 20 gives 0 and 0 + 5 gives 5. A halt of 1 gives 0 whatever the speed.
    const Case cases[] = {{8, 0, 0, 8}, {8, -3, 0, 5}, {8, -20, 0, 0}, {0, 5, 0, 5}, {8, 0, 1, 0}, {0, 0, 0, 0}};
    setStraightCourse();
    for (const Case& c : cases) {
        // start() puts the camera back at step 10000 before each case, so the step count after the
        // tick is 10000 plus the case's steps.
        start();
        // The speed is read from the ring slot of the camera's current step, so it is written
        // there and not to stage->speed.
        stage->pathSpeed[pathIndex(stage->currentStep)] = c.speed;
        stage->stepModifier = c.modifier;
        stage->courseHalt = c.halt;
        stage->runCourseSteps(nullptr);
        EXPECT_EQ(stage->stepsThisTick, c.steps) << c.speed << " " << c.modifier << " " << c.halt;
        EXPECT_EQ(stage->currentStep, 10000 + c.steps);
    }
}

TEST_F(CourseStep, ATickWithoutStepsChangesNothing)
{
    setCommands({{0, kSpeed2, 0}, {20500, kFog100, 0}, {kNever, kEvent3, 0}});
    start();
    stage->courseHalt = 1;
    // The fog is set to -1 because no real density is negative, so any write to it would show.
    stage->fogDensity = -1.0f;  // the renderer's density: untouched while no step runs
    const int index = stage->commandIndex;
    const float fog = stage->courseFogDensity;
    // This is the slot just beyond the front, the next one a step would lay; its z must stay as it
    // is.
    const Vector3 front = stage->path[pathIndex(stage->ringFront + 1)];
    for (int tick = 0; tick < 3; ++tick)
        stage->runCourseSteps(&stage::Stage::createSkyRow);
    EXPECT_EQ(stage->currentStep, 10000);
    EXPECT_EQ(stage->rowPhase, 0);
    EXPECT_EQ(stage->commandIndex, index);
    EXPECT_EQ(stage->courseFogDensity, fog);
    EXPECT_EQ(stage->fogDensity, -1.0f);
    EXPECT_EQ(stage->path[pathIndex(stage->ringFront + 1)].z, front.z);
}

TEST_F(CourseStep, RecordsOnOneStepFallDueOnConsecutiveStepsOneStepAfterTheSetUpWould)
{
    // Three records share step 25000. Each record's code is laid from the step of the record
    // before it, so the index can move on by only one record per step.
    setCommands({{0, kSpeed2, 300},
                 {25000, kForward, 300},
                 {25000, kEvent3, 350},
                 {25000, kFog50, 400},
                 {kNever, kCameraSide, 400}},
                300.0f);
    start();
    // The step laid is 10001 ahead of the camera; record 1 falls due when laying step 25001, the 5001st step.
    steps(5000);
    EXPECT_EQ(stage->commandIndex, 1);
    steps(1);
    EXPECT_EQ(stage->commandIndex, 2);
    // Record 2's event code (3) is laid at 25001, while record 3's fog has not started yet.
    EXPECT_EQ(stage->pathEvent[pathIndex(25001)], 3);
    EXPECT_EQ(stage->pathFog[pathIndex(25001)], 0);
    steps(1);
    EXPECT_EQ(stage->commandIndex, 3);
    EXPECT_EQ(stage->pathFog[pathIndex(25002)], 2);
    steps(1);
    // Record 4 is kNever, so the index stops here for good. Its camera code (1) is laid from 25003
    // on.
    EXPECT_EQ(stage->commandIndex, 4);
    EXPECT_EQ(stage->pathCamera[pathIndex(25003)], 1);
    steps(2000);
    EXPECT_EQ(stage->commandIndex, 4);
    EXPECT_TRUE(pathIsFinite());
}

TEST_F(CourseStep, AListWithoutAnUnreachedRecordKeepsItsLastRecordForGood)
{
    // The last record's step is reachable, so once it falls due at the front the index stays at 1
    // and its event 3 keeps being laid at every new front step.
    setCommands({{0, kSpeed2, 0}, {30000, kEvent3, 0}});
    start();
    steps(60000);
    EXPECT_EQ(stage->commandIndex, 1);
    EXPECT_EQ(stage->pathEvent[pathIndex(stage->ringFront)], 3);
    // An empty list leaves the index at 0, and the steps must still lay finite points.
    setCommands({});
    start();
    steps(100);
    EXPECT_EQ(stage->commandIndex, 0);
    EXPECT_TRUE(pathIsFinite());
}

TEST_F(CourseStep, EveryStepOfATickWhoseFrameCounterIsAMultipleOf16Turns)
{
    setStraightCourse();
    start();
    // With turn 2 and a counter of 32, each of the 8 steps adds 2, giving a yaw sum of 16. With a
    // counter of 33 no step turns, so the sum stays 16.
    stage->turn = 2;
    stage->frameCounter = 32;
    steps(8);
    EXPECT_EQ(stage->yawSum, 16);
    stage->frameCounter = 33;
    steps(8);
    EXPECT_EQ(stage->yawSum, 16);
}

TEST_F(CourseStep, ThePathPointFollowsThePointBeforeItAcrossTheRingsWrap)
{
    setStraightCourse(40.0f);
    start();
    // At step 10000 the point laid is step 20001, ring slot 0, after slot 20000.
    steps(1);
    EXPECT_EQ(stage->path[0].x, stage->path[20000].x);
    EXPECT_EQ(stage->path[0].y, 40.0f);
    EXPECT_EQ(stage->path[0].z, stage->path[20000].z + 2.0f);
    // This is 20001 steps at 2.0 of z each.
    EXPECT_EQ(stage->path[0].z, 40002.0f);
    steps(1);
    EXPECT_EQ(stage->path[1].z, 40004.0f);

    // A height key: 2 % of the way to the line's height at the step.
    setCommands({{0, kSpeed2, 0}, {20500, kForward, 0}, {21500, kLeft2, 1000}, {kNever, kForward, 1000}});
    start();
    steps(1200);
    const int j = pathIndex(stage->currentStep + 10001);
    const int q = pathIndex(stage->currentStep + 10000);
    const float target = static_cast<float>(stage->currentStep + 10001 - 20500) * (1000.0f / 1000.0f);
    const float y = stage->path[q].y + (target - stage->path[q].y) * 0.02f;
    steps(1);
    EXPECT_EQ(stage->path[j].y, y);

    // The yaw moves a thousandth of the way to the yaw sum.
    const int j2 = pathIndex(stage->currentStep + 10001);
    const float before = stage->pathYaw[pathIndex(stage->currentStep + 10000)];
    // A counter of 1 is not a multiple of 16, so this step adds no turn and leaves the yaw sum as
    // set.
    stage->frameCounter = 1;
    stage->yawSum = static_cast<int>(before) + 100;
    const float sum = static_cast<float>(stage->yawSum);
    steps(1);
    EXPECT_EQ(stage->pathYaw[j2], before + 0.001f * (sum - before));
}

TEST_F(CourseStep, TheFogEasesAThousandthOfTheWayEveryStep)
{
    setStraightCourse();
    start();
    // The density eases toward the level of the camera's new step; give that slot level 4.
    stage->pathFog[pathIndex(stage->currentStep + 1)] = 4;
    stage->courseFogDensity = 1.0e-4f;
    const float d0 = stage->courseFogDensity;
    steps(1);
    // Level 4 eases toward 5.0e-4. For example, from 1.0e-4 one step gives 1.0e-4 + 4.0e-4 *
    // 0.001, and the renderer's density takes the same value.
    EXPECT_EQ(stage->courseFogDensity, d0 + (5.0e-4f - d0) * 0.001f);
    EXPECT_EQ(stage->fogDensity, stage->courseFogDensity);
}

TEST_F(CourseStep, PlacementsEnterTheWindowConvertedOnceAndLeaveItBehind)
{
    setCommands({{2000, kSpeed2, 0}, {3000, kLeft2, 0}, {kNever, kForward, 0}});
    // Placements: one at step 5000, two sharing step 25000, and one at 31000. Placement 2's z of
    // 50000.5 is not an even course z.
    stage->course.placementCount = 4;
    stage->course.placements[0] = {1, 5000, {0.0f, 0.0f, 10000.0f}, 0};
    stage->course.placements[1] = {2, 25000, {20.0f, 5.0f, 50000.0f}, 10};
    stage->course.placements[2] = {3, 25000, {-20.0f, 5.0f, 50000.5f}, 20};
    stage->course.placements[3] = {4, 31000, {0.0f, 0.0f, 62000.0f}, 0};
    start();
    EXPECT_EQ(stage->placementFirst, 0);
    // At the start the front is 20000, so only the placement at 5000 is inside the window.
    EXPECT_EQ(stage->placementLast, 1);
    steps(5000);  // the front is 25000: not yet past the two at 25000
    EXPECT_EQ(stage->placementLast, 1);
    EXPECT_EQ(stage->placementFirst, 0);
    steps(1);
    EXPECT_EQ(stage->placementLast, 3);
    EXPECT_EQ(stage->placementFirst, 1);  // the back edge is 5001
    const int pathYaw = static_cast<int>(stage->pathYaw[pathIndex(25000)]);
    // The left turn must have given step 25000 a nonzero yaw, or the yaw conversion checked below
    // would prove nothing.
    ASSERT_GT(pathYaw, 0);
    const Vector3 world = stage->courseToWorld({20.0f, 5.0f, 50000.0f});
    EXPECT_EQ(stage->placements[1].yaw, 10 + pathYaw);
    EXPECT_EQ(stage->placements[2].yaw, 20 + pathYaw);
    EXPECT_EQ(stage->placements[1].position.x, world.x);
    EXPECT_EQ(stage->placements[1].position.z, world.z);
    const stage::SceneryPlacement entered = stage->placements[1];
    steps(3000);
    // A placement is converted once, when it enters. Later steps must not convert it again, so its
    // yaw and position stay as first set.
    EXPECT_EQ(stage->placements[1].yaw, entered.yaw);
    EXPECT_EQ(stage->placements[1].position.x, entered.position.x);
    EXPECT_EQ(stage->placementLast, 3);
    steps(3000);
    // After 6001 steps in all the front is 31001, past the last placement at 31000.
    EXPECT_EQ(stage->placementLast, 4);
}

TEST_F(CourseStep, PlacementsBehindTheCourseStartStayInsideTheRing)
{
    setStraightCourse();
    stage->course.placementCount = 2;
    // A placement at a negative step must still map to a ring slot. It is inside the window at the
    // start and leaves it once the back edge moves 10 steps.
    stage->course.placements[0] = {1, -7, {0.0f, 0.0f, -5000.0f}, 0};
    stage->course.placements[1] = {2, 12000, {0.0f, 0.0f, -30.0f}, 0};
    start();
    EXPECT_EQ(stage->placementLast, 2);
    steps(10);
    EXPECT_EQ(stage->placementFirst, 1);
}

TEST_F(CourseStep, TheRunningCourseLaysTheSameAttributesAsTheSetUpOneStepLater)
{
    // One course with its commands in the set-up's steps, one with them 20000 steps later, in the running course's.
    auto commands = [&](int shift) {
        // The same commands are built twice, once in the set-up's steps and once shifted into the
        // running course's steps. Both use a starting height of 300.
        setCommands({{1000 + shift, kSpeed2, 300},
                     {3000 + shift, kFog50, 300},
                     {4000 + shift, kEvent3, 300},
                     {5500 + shift, kCameraSide, 300},
                     {7000 + shift, kHeight100, 300},
                     {8000 + shift, kObject100, 300},
                     {9000 + shift, kCloud50, 300},
                     {kNever, kForward, 300}},
                    300.0f);
    };
    commands(0);
    start();
    struct Attributes {
        int fog, event, camera, height, object, cloud;
        float y;
        // The defaulted == compares every attribute and the point's height in one go, which lets
        // ASSERT_EQ report the step that differs.
        bool operator==(const Attributes&) const = default;
    };
    auto at = [&](int step) {
        const int i = pathIndex(step);
        return Attributes{stage->pathFog[i],    stage->pathEvent[i], stage->pathCamera[i], stage->pathHeight[i],
                          stage->pathObject[i], stage->pathCloud[i], stage->path[i].y};
    };
    std::vector<Attributes> setUp;
    for (int s = 1000; s <= 10000; ++s)
        setUp.push_back(at(s));

    // The running course has laid step 20000 + n after n steps.
    commands(20000);
    start();
    steps(1000);
    for (int s = 1000; s <= 10000; ++s) {
        steps(1);
        // Set-up step s must match running step s + 20001, since a running step lays its
        // attributes one step after the set-up would.
        ASSERT_EQ(at(s + 20001), setUp[static_cast<std::size_t>(s - 1000)]) << s;
    }
}

}  // namespace
