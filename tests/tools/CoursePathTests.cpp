// The course path the builder lays from a command list: eased heights, the two command rules either side of step
// 20000, and the stage end.

#include <gtest/gtest.h>

#include <cmath>

#include "tools/databuilder/CoursePath.h"

namespace tools {
namespace {

constexpr int kSpeed2 = 8, kForward = 1, kEvent1 = 32, kEvent3 = 34, kFly = 36, kScramble = 37, kStageEnd = 38;

std::vector<CourseCommandSource> commands(std::initializer_list<CourseCommandSource> list)
{
    std::vector<CourseCommandSource> result(list);
    result.push_back({kLastCommandStep, kForward, result.back().height, 0});
    return result;
}

TEST(CoursePath, StepZeroTakesTheFirstKeyAndTheStepsBeforeItEaseTowardTheStartHeight)
{
    const CoursePath path(commands({{2000, kSpeed2, 300}, {30000, kForward, 300}}), 100.f);
    EXPECT_FLOAT_EQ(path.heightAt(0), 300.f);
    EXPECT_FLOAT_EQ(path.heightAt(1), 296.f);  // 2 % of the way to the start height
    EXPECT_NEAR(path.heightAt(1999), 100.f, 0.01f);
    // From step 2000 the target runs from the first key (300) to the next.
    EXPECT_NEAR(path.heightAt(2600), 300.f, 1.f);
}

TEST(CoursePath, HeightsTrailTheStraightLineBetweenKeysByFiftyStepsOfSlope)
{
    // Rising 0.0125 a step from step 12000, easing 2 % a step: the path settles 49 steps of slope below the line.
    const CoursePath path(commands({{2000, kSpeed2, 300}, {12000, kForward, 300}, {20000, kForward, 400}}), 300.f);
    EXPECT_FLOAT_EQ(path.heightAt(11000), 300.f);
    EXPECT_NEAR(path.heightAt(16000), 350.f - 0.0125f * 49.f, 0.01f);
    // The same rule after the set-up, in the steps the course lays ahead of the camera.
    const CoursePath later(commands({{2000, kSpeed2, 300}, {40000, kForward, 300}, {48000, kForward, 400}}), 300.f);
    EXPECT_NEAR(later.heightAt(44000), 350.f - 0.0125f * 49.f, 0.01f);
}

TEST(CoursePath, TheSetUpTakesACommandAtItsStepAndTheCourseOneStepLater)
{
    struct Case {
        std::int32_t previousStep;
        int firstStepWithIt;
    };
    const Case cases[] = {{15000, 15000}, {20000, 20000}, {20001, 20002}, {25000, 25001}};
    for (const Case& c : cases) {
        const CoursePath path(commands({{2000, kSpeed2, 300}, {c.previousStep, kForward, 300}, {90000, kEvent3, 300}}),
                              300.f);
        EXPECT_EQ(path.at(c.firstStepWithIt - 1).event, 0) << c.previousStep;
        EXPECT_EQ(path.at(c.firstStepWithIt).event, 3) << c.previousStep;
        EXPECT_EQ(path.at(c.firstStepWithIt).command, 2) << c.previousStep;
    }
}

TEST(CoursePath, RecordsOneStepApartTakeEffectOnConsecutiveSteps)
{
    const CoursePath path(
        commands({{2000, kSpeed2, 300}, {30000, kForward, 300}, {30001, kEvent1, 300}, {30002, kEvent3, 300}}), 300.f);
    EXPECT_EQ(path.at(30000).event, 0);
    EXPECT_EQ(path.at(30001).event, 1);
    EXPECT_EQ(path.at(30002).event, 3);
}

TEST(CoursePath, StepZeroCarriesNoAttributesAndTheHeightPercentStartsAtFifty)
{
    const CoursePath path(commands({{2000, kSpeed2, 300}, {30000, kForward, 300}}), 300.f);
    EXPECT_EQ(path.at(0).heightPercent, 0);
    EXPECT_EQ(path.at(1).heightPercent, 50);
}

TEST(CoursePath, TheSetUpForgetsItsScrambleAndItsStageEnd)
{
    const CoursePath early(commands({{2000, kSpeed2, 300}, {15000, kForward, 300}, {16000, kScramble, 300},
                                     {17000, kStageEnd, 300}, {50000, kForward, 300}}),
                           300.f);
    EXPECT_EQ(early.at(16000).scramble, 1);
    EXPECT_EQ(early.at(20001).scramble, 0);
    EXPECT_EQ(early.stageEndStep(), -1);
    EXPECT_EQ(early.swallowedStageEndCommand(), 3);

    const CoursePath late(commands({{2000, kSpeed2, 300}, {30000, kForward, 300}, {40000, kScramble, 300},
                                    {50000, kFly, 300}, {60000, kStageEnd, 300}}),
                          300.f);
    EXPECT_EQ(late.at(30000).scramble, 0);
    EXPECT_EQ(late.at(30001).scramble, 1);
    EXPECT_EQ(late.at(40001).scramble, 0);
    // The stage end fires when the front reaches step 50000: the camera is 10000 behind.
    EXPECT_EQ(late.stageEndStep(), 40000);
    EXPECT_EQ(late.stageEndCommand(), 4);
    EXPECT_EQ(late.swallowedStageEndCommand(), -1);
}

}  // namespace
}  // namespace tools
