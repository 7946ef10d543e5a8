// The real Console powers on with the built data set: the loader's fourteen steps read every file and reach the
// title state, every check passing. Then the stages whose grounds are built fly their courses to the stage end.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/BuiltDataConsole.h"

namespace {

using BuiltDataPowerOn = toolstest::BuiltDataConsole;

TEST_F(BuiltDataPowerOn, TheLoaderReachesTheTitleWithEveryFile)
{
    EXPECT_EQ(powerOn(), 14);
    EXPECT_EQ(console->gameState, console::GameState::Title);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

TEST_F(BuiltDataPowerOn, ThePlainHighlandAndSkyCoursesFlyFromTheStartToTheStageEnd)
{
    powerOn();
    ASSERT_EQ(console->gameState, console::GameState::Title);
    stage::Stage& stage = console->stage;
    for (const int k : {1, 4, 6}) {
        stage.loadStage(k);
        stage.initCourse(0);
        const int ticks = stage.runCourseTicks(100000);
        EXPECT_EQ(stage.stageEnd, 1) << "stage " << k << " after " << ticks << " ticks at step " << stage.currentStep;
        EXPECT_GT(stage.currentStep, 50000) << k;
        // Nothing on the way broke the path, the camera or the ground.
        EXPECT_TRUE(std::isfinite(stage.coursePosition.y) && std::isfinite(stage.cameraYaw) &&
                    std::isfinite(stage.cameraPitch) && std::isfinite(stage.courseFogDensity))
            << k;
        for (const engine::Vector3& v : stage.groundGrid)
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << k;
        EXPECT_LE(stage.cloudCount, 441) << k;
        EXPECT_LE(stage.placementFirst, stage.placementLast) << k;
        EXPECT_GT(stage.placementLast, 0) << k;
    }
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

}  // namespace
