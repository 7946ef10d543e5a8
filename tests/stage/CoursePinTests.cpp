// The course path pinned bit for bit: a course that turns both ways across yaw 0, climbs and dives between height
// keys and changes speed in the set-up and in the ticks, laid by the stage and by the independent single-precision
// computation of CourseModel.h, compared as float bit patterns after the set-up and after ticks that lay most of
// the ring anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/Vector.h"
#include "stage/StageConstants.h"
#include "tests/stage/CourseFixture.h"
#include "tests/stage/CourseModel.h"

namespace {

using namespace stagetests;

constexpr int kRight1 = 3, kRight2 = 5, kSpeed0 = 6, kSpeed3 = 9;
constexpr float kLeadHeight = 120.0f;
constexpr int kTicks = 1800;

// Each record's code takes over at the step of the record before it. The set-up meets the first eight, the ticks
// the rest: a turn with the speed at 14, then a slow-down to 2 and a turn the other way.
const std::vector<ModelCommand> kCommands = {
    {400, kSpeed20, 150.0f},   {2000, kLeft2, 300.0f},  {3500, kRight1, 300.0f},  {6000, kSpeed2, 80.0f},
    {9000, kRight2, 80.0f},    {14000, kLeft1, 500.0f}, {19000, kForward, 500.0f}, {21500, kSpeed3, 200.0f},
    {23000, kLeft2, 200.0f},   {25000, kSpeed0, 420.0f}, {27000, kRight2, 420.0f}, {kNever, kForward, 420.0f},
};

class CoursePin : public CourseTest {
protected:
    void SetUp() override
    {
        CourseTest::SetUp();
        int n = 0;
        for (const ModelCommand& c : kCommands)
            stage->course.commands[n++] = {c.step, c.code, c.height};
        stage->course.commandCount = n;
        stage->course.leadStep = 0;
        stage->course.sideViewYaw = 0;
        stage->course.leadHeight = kLeadHeight;
        stage->commands = stage->course.commands;
        stage->commandCount = n;
        start(6);
        model.start();
    }

    // Every ring entry, as bit patterns; the first few differences are named.
    void expectRingMatchesModel(const char* when) const
    {
        int differences = 0;
        for (int i = 0; i < CourseModel::kRing; ++i) {
            const ModelPoint& want = model.at(i);
            const engine::Vector3& p = stage->path[i];
            const float yaw = stage->pathYaw[i];
            const bool same = bits(p.x) == bits(want.x) && bits(p.y) == bits(want.y) && bits(p.z) == bits(want.z) &&
                              bits(yaw) == bits(want.yaw) && stage->pathSpeed[i] == want.speed;
            if (same)
                continue;
            if (++differences <= 5)
                ADD_FAILURE() << when << ", ring entry " << i << ": (" << p.x << ", " << p.y << ", " << p.z << ") yaw "
                              << yaw << " speed " << stage->pathSpeed[i] << ", expected (" << want.x << ", " << want.y
                              << ", " << want.z << ") yaw " << want.yaw << " speed " << want.speed;
        }
        EXPECT_EQ(differences, 0) << when;
    }

    static std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

    CourseModel model{kCommands, {0, 0, kLeadHeight}};
};

TEST_F(CoursePin, TheSetUpLaysEveryPointAndYawAsTheSinglePrecisionRulesDo)
{
    expectRingMatchesModel("after the set-up");
    // The course is the one meant: it crosses yaw 0 both ways and eases toward every key.
    float lowest = 3600.0f;
    float highest = 0.0f;
    for (int s = 0; s <= stage::kCourseSetUpSteps; ++s) {
        const float yaw = stage->pathYaw[s];
        if (yaw > 1800.0f)
            lowest = std::min(lowest, yaw);
        else
            highest = std::max(highest, yaw);
    }
    EXPECT_LT(lowest, 3400.0f);
    EXPECT_GT(highest, 100.0f);
    EXPECT_EQ(stage->pathSpeed[stage::kCourseStartStep], 8);
}

TEST_F(CoursePin, TheTicksLayEveryNewPointAndYawAsTheSinglePrecisionRulesDo)
{
    for (int t = 0; t < kTicks; ++t) {
        stage->updateCourse();
        model.tick();
    }
    ASSERT_EQ(stage->currentStep, model.currentStep());
    // Most of the ring is laid by the ticks, through both their turns and down to speed 2.
    EXPECT_GT(stage->ringFront + 1 - stage::kCourseSetUpSteps, CourseModel::kRing * 3 / 4);
    EXPECT_EQ(stage->speed, 2);
    expectRingMatchesModel("after the ticks");
}

}  // namespace
