// The two runs to a start step on a small straight course with spawns before and after it: the play screen's moves
// the course alone, its hold cleared, and leaves the spawns it passed uncreated; the demo's ticks the actors with the
// course, so it brings those spawns on, waits out a hold an actor asks for and leaves the course-halt flag and the
// start step as they are. Both stop where the course cannot move.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "actors/ActorConstants.h"
#include "screens/PlayWorld.h"
#include "screens/ScreenConventions.h"
#include "tests/stage/CourseFixture.h"

namespace {

using namespace stagetests;

constexpr int kType = 10;
// Patterns that keep their place beside the course as it moves on.
constexpr int kStill = 0;
constexpr int kHolding = 1;        // asks the course to hold on its first point
constexpr int kAlwaysHolding = 2;  // asks again every ten points
constexpr int kPatternPoints = 1000;
constexpr int kStartStep = 12000;
constexpr int kSkyScenery = 6;
constexpr int kStepsPerTick = 8;  // the straight course's speed

class FastForward : public CourseTest {
protected:
    void SetUp() override
    {
        CourseTest::SetUp();
        setStraightCourse(100.0f);
        start(kSkyScenery);
        stage::Stage& s = *stage;
        s.hitMatrix.setDefault();
        s.clearActors();
        s.initShots();
        s.initEffects();
        defineActors();
        s.playStartStep = kStartStep;
    }

    // A one-part type, and three patterns of 1000 points carried with the course: one holds the course once, one
    // for ever.
    void defineActors()
    {
        stage::Stage& s = *stage;
        actors::ActorType& type = s.actorTypes[kType];
        actors::ActorPartTable& table = s.partTables[kType];
        type.partCount = 1;
        table.partCount = 1;
        type.partShape[0] = 1;
        type.partRadius[0] = 10.0f;
        type.partSizePercent[0] = 100;
        table.partMaxHitPoints[0] = 20;
        table.partRule[0] = static_cast<int>(actors::PartRule::Normal);
        table.deathKind = static_cast<int>(actors::DeathKind::Vanish);
        const int states = kPatternPoints / actors::kPointsPerState;
        for (const int p : {kStill, kHolding, kAlwaysHolding}) {
            actors::Pattern& pattern = s.patterns[p];
            pattern.anchored = 0;
            pattern.pointStart = pattern.valueAStart = pattern.valueBStart = p * kPatternPoints;
            pattern.stateStart = p * states;
            pattern.pointCount = kPatternPoints;
        }
        const auto hold = static_cast<std::uint16_t>(actors::PatternCommand::HoldCourse);
        s.pointStates[kHolding * states].command = hold;
        for (int k = 0; k < states; ++k)
            s.pointStates[kAlwaysHolding * states + k].command = hold;
    }

    // Spawns at these course steps, in the middle of the course and 40 above it.
    void setSpawns(std::initializer_list<int> steps, int pattern = kStill)
    {
        stage::Stage& s = *stage;
        int n = 0;
        for (const int step : steps)
            s.spawns[n++] = {kType, step, {0.0f, 40.0f, 2.0f * static_cast<float>(step)}, 0, pattern};
        s.spawnCount = n;
        s.spawnNext = 0;
    }

    int liveActors() const
    {
        int n = 0;
        for (int i = 0; i < stage->actorHighWater; ++i)
            n += stage->actors[i].alive == 1 ? 1 : 0;
        return n;
    }
};

TEST_F(FastForward, ThePlayScreenMovesTheCourseAloneAndSkipsTheSpawnsItPassed)
{
    setSpawns({11000, 11500, 12500, 14000});
    stage->courseHalt = 1;
    screens::runToStartStep(*stage);
    EXPECT_GE(stage->currentStep, kStartStep);
    EXPECT_LT(stage->currentStep, kStartStep + kStepsPerTick);
    EXPECT_EQ(stage->playStartStep, 0);
    EXPECT_EQ(stage->courseHalt, 0);
    // The two behind the start step are passed over; the others wait for the first tick's actors.
    EXPECT_EQ(stage->spawnNext, 2);
    EXPECT_EQ(stage->actorSerial, 0);
    EXPECT_EQ(liveActors(), 0);
}

TEST_F(FastForward, TheDemoBringsOnTheSpawnsItPassesAndKeepsTheStartStep)
{
    setSpawns({11000, 11500, 12500, 14000});
    screens::runDemoToStartStep(*stage);
    EXPECT_GE(stage->currentStep, kStartStep);
    EXPECT_LT(stage->currentStep, kStartStep + kStepsPerTick);
    EXPECT_EQ(stage->playStartStep, kStartStep);
    // Every spawn within 1000 steps ahead of the course came on and has run since; the last one is still ahead.
    EXPECT_EQ(stage->spawnNext, 3);
    EXPECT_EQ(stage->actorSerial, 3);
    ASSERT_EQ(liveActors(), 3);
    const int ticks = (stage->currentStep - stage::kCourseStartStep) / kStepsPerTick;
    EXPECT_EQ(stage->actors[0].age, ticks);
    EXPECT_GT(stage->actors[1].age, 0);
    EXPECT_GT(stage->actors[2].age, 0);
}

TEST_F(FastForward, TheDemoLeavesTheCourseHaltAsItIs)
{
    setSpawns({10500});
    stage->courseHalt = 1;
    screens::runDemoToStartStep(*stage);
    // The course cannot move, no actor holds it: the run stops after its first tick.
    EXPECT_EQ(stage->courseHalt, 1);
    EXPECT_EQ(stage->currentStep, stage::kCourseStartStep);
    EXPECT_EQ(stage->actorSerial, 1);
    EXPECT_EQ(stage->actors[0].age, 1);
}

// A hold an actor asks for stops the course for 119 ticks, then it goes on to the start step; a hold asked for again
// and again, or a course of speed 0, ends the run instead of running for ever.
TEST_F(FastForward, TheDemoWaitsOutAHoldAndStopsWhereTheCourseCannotMove)
{
    setSpawns({10500}, kHolding);
    screens::runDemoToStartStep(*stage);
    EXPECT_GE(stage->currentStep, kStartStep);
    const int moving = (stage->currentStep - stage::kCourseStartStep) / kStepsPerTick;
    EXPECT_EQ(stage->actors[0].age, moving + actors::kCourseHoldTicks - 1);

    SetUp();
    setSpawns({10500}, kAlwaysHolding);
    screens::runDemoToStartStep(*stage);
    EXPECT_EQ(stage->currentStep, stage::kCourseStartStep + kStepsPerTick);
    EXPECT_EQ(stage->actors[0].age, 1 + actors::kCourseHoldTicks + 1);

    SetUp();
    setSpawns({10500});
    std::fill(std::begin(stage->pathSpeed), std::end(stage->pathSpeed), 0);
    screens::runDemoToStartStep(*stage);
    EXPECT_EQ(stage->currentStep, stage::kCourseStartStep);
    EXPECT_EQ(stage->actors[0].age, 1);
}

}  // namespace
