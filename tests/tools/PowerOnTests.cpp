// The real Console powers on with the built data set: the loader's fourteen steps read every file and reach the
// title state, every check passing. Then every stage flies its course to the stage end with nothing else in the world,
// the path leaving the ships their room against the terrain matrix all the way.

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

TEST_F(BuiltDataPowerOn, EveryCourseFliesFromTheStartToTheStageEndClearOfItsMatrix)
{
    powerOn();
    ASSERT_EQ(console->gameState, console::GameState::Title);
    stage::Stage& stage = console->stage;
    for (int k = 0; k < stage::kStageCount; ++k) {
        stage.loadStage(k);
        stage.initCourse(0);
        int ticks = 0;
        int faults = 0;
        while (stage.stageEnd == 0 && ticks < 100000) {
            const int before = stage.currentStep;
            stage.updateCourse();
            ++ticks;
            ASSERT_NE(stage.currentStep, before) << "stage " << k << ": the course stopped at step " << before;
            if (stage.currentStep < stage.playStartStep)
                continue;
            // The ships fly within the flight box around the path: its floor and ceiling must leave them that room.
            const engine::Vector3& at = stage.coursePosition;
            const float z = 2.0f * static_cast<float>(stage.currentStep);
            for (const float x : {-stage.flightBoxX, 0.0f, stage.flightBoxX}) {
                const stage::MatrixCell cell = stage::StageHitCheckingMatrix::cellAt(x, z);
                const bool clear = stage.floorHeightAt({x, at.y, z}) < at.y - stage.flightBoxY &&
                                   static_cast<float>(stage.hitMatrix.ceilingAt(cell)) > at.y + stage.flightBoxY;
                if (!clear && faults++ == 0)
                    ADD_FAILURE() << "stage " << k << " at step " << stage.currentStep << " x " << x << ": path height "
                                  << at.y << ", floor " << stage.hitMatrix.floorAt(cell) << ", ceiling "
                                  << stage.hitMatrix.ceilingAt(cell) << ", flight box half height " << stage.flightBoxY;
            }
        }
        EXPECT_EQ(stage.stageEnd, 1) << "stage " << k << " after " << ticks << " ticks at step " << stage.currentStep;
        EXPECT_GT(stage.currentStep, 50000) << k;
        EXPECT_EQ(faults, 0) << k;
        // Nothing on the way broke the path, the camera or the ground.
        EXPECT_TRUE(std::isfinite(stage.coursePosition.y) && std::isfinite(stage.cameraYaw) &&
                    std::isfinite(stage.cameraPitch) && std::isfinite(stage.courseFogDensity))
            << k;
        for (const engine::Vector3& v : stage.groundGrid)
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << k;
        for (const engine::Color& c : stage.groundColors)
            ASSERT_TRUE(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a)) << k;
        EXPECT_LE(stage.cloudCount, 441) << k;
        EXPECT_LE(stage.placementFirst, stage.placementLast) << k;
        EXPECT_GT(stage.placementLast, 0) << k;
    }
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

}  // namespace
