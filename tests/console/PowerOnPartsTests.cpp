/*
 * Tests the power-on building blocks without loading files: the PowerOnLog ring and its drawing,
 * roll text unscrambling, placement of pattern points and states, the shape level plan, pool count
 * checks and sortActorSpawns. Fatal checks run inside terminationOf under an ExitTrap, which
 * yields the exit code and the printed text. Tests compare that text with terminationText for the
 * class Console error context. Non-fatal reports are read from captured stdout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/LoaderChecks.h"
#include "console/PowerOnLog.h"
#include "engine/DepthKey.h"
#include "tests/console/CabinetFakes.h"
#include "tests/console/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace console;
using consoletest::RecordingCanvas;
using consoletest::terminationOf;
using consoletest::terminationText;

// These are the nine lines a loader run prints, used to check drawing in both layouts.
const char* const kLoaderLog[] = {
    ">start VORK 3D initialization process", ">load texture", " :loading completed", ">load sound",
    " :loading completed", ">load shape", " :loading completed", ">load actor", " :loading completed",
};

PowerOnLog loaderLog()
{
    PowerOnLog log;
    for (const char* line : kLoaderLog)
        log.add(line);
    return log;
}

TEST(PowerOnLog, AddAndReplaceWorkOnTheRing)
{
    PowerOnLog log;
    log.replace("ignored");
    EXPECT_EQ(log.count(), 0);
    log.add(">load texture");
    log.add(" :");
    log.replace(" :loading file");
    EXPECT_EQ(log.count(), 2);
    EXPECT_STREQ(log.line(1), " :loading file");
    for (int i = 0; i < 49; ++i)
        log.add("x");
    EXPECT_STREQ(log.line(50), "x");
    EXPECT_STREQ(log.line(0), "x");  // line 50 took the place of line 0
    log.add(std::string(80, 'L').c_str());
    EXPECT_EQ(std::strlen(log.line(51)), 49u);
}

// Drawing emits one colour call, then line i at y 14 * i in font 1 for the high layout, or 8 * i
// in font 0 for the low one.
TEST(PowerOnLog, DrawsEveryLineInBothLayouts)
{
    const PowerOnLog log = loaderLog();
    RecordingCanvas high(512, 384);
    log.draw(high, false);
    RecordingCanvas low(320, 240);
    log.draw(low, true);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(high.calls[1 + i], "print 0 " + std::to_string(14 * i) + " 1 " + kLoaderLog[i]);
        EXPECT_EQ(low.calls[1 + i], "print 0 " + std::to_string(8 * i) + " 0 " + kLoaderLog[i]);
    }
    EXPECT_EQ(high.calls[0], "color 1.00 1.00 1.00 1.00");
    EXPECT_EQ(high.count("print"), 9);
}

TEST(PowerOnLog, ScrollsWhenTheScreenIsFull)
{
    PowerOnLog log;
    for (int i = 0; i < 30; ++i)
        log.add(std::to_string(i).c_str());
    RecordingCanvas high(512, 384);  // 27 lines fit
    log.draw(high, false);
    EXPECT_EQ(high.count("print"), 27);
    EXPECT_EQ(high.calls[1], "print 0 0 1 3");
}

TEST(RollText, UnscramblesAndEndsEveryLine)
{
    static RollText text;
    std::memset(text, 'X' ^ kRollTextKey, sizeof text);
    const char staff[] = "STAFF";
    for (std::size_t i = 0; i < sizeof staff; ++i)
        text[0][i] = static_cast<char>(staff[i] ^ kRollTextKey);
    unscrambleRollText(text);
    EXPECT_STREQ(text[0], "STAFF");
    EXPECT_EQ(std::string(text[1]), std::string(79, 'X'));
    EXPECT_EQ(text[119][79], '\0');
}

class PatternPlacement : public testing::Test {
protected:
    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    platform::ErrorContext errors{"class Console"};
    std::int32_t counts[kPatternCount] = {};
    PatternPlace places[kPatternCount] = {};
};

// Each place is the running total before its pattern. Points add the count, and states add one per
// started group of ten points, so counts 1, 10 and 11 take 1, 1 and 2 states. Patterns past 3 all
// sit at the totals 22 and 4, and with matching totals nothing is printed.
TEST_F(PatternPlacement, PointsAndStatesFollowEachOther)
{
    counts[1] = 1;
    counts[2] = 10;
    counts[3] = 11;
    testing::internal::CaptureStdout();
    placePatterns(counts, 22, 4, places, errors);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const PatternPlace expected[] = {{0, 0}, {0, 0}, {1, 1}, {11, 2}, {22, 4}, {22, 4}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(places[i].point, expected[i].point) << i;
        EXPECT_EQ(places[i].state, expected[i].state) << i;
    }
    EXPECT_EQ(places[499].point, 22);
}

// Each failure exits with code 255 and a message for the class Console context. 60000 points and
// INT32_MAX both overflow the point heap, and a negative count is reported with its pattern
// number.
TEST_F(PatternPlacement, OverflowsAndBadCountsEndTheProgram)
{
    struct Case {
        int pattern;
        std::int32_t points;
        const char* text;
    };
    const Case cases[] = {
        {0, 60000, "pattern point heap overflow(60000) in processPowerOn()"},
        {7, 0x7FFFFFFF, "pattern point heap overflow(2147483647) in processPowerOn()"},
        {3, -1, "invalid point count(-1) of pattern 3 in processPowerOn()"},
    };
    for (const Case& c : cases) {
        std::memset(counts, 0, sizeof counts);
        counts[c.pattern] = c.points;
        const auto end = terminationOf([&] { placePatterns(counts, 0, 0, places, errors); });
        EXPECT_EQ(end.code, 255);
        EXPECT_EQ(end.printed, terminationText("class Console", c.text));
    }
    // 6000 groups of one point each need 6000 states.
    std::memset(counts, 0, sizeof counts);
    for (int i = 0; i < kPatternCount; ++i)
        counts[i] = i < 400 ? 1 : 51;  // 400 + 100 * 6 = 1000 states
    // 5500 points and 1000 states fit.
    placePatterns(counts, 400 + 5100, 1000, places, errors);
    for (int i = 0; i < kPatternCount; ++i)
        counts[i] = 111;  // 12 states each: 6000
    const auto end = terminationOf([&] { placePatterns(counts, 0, 0, places, errors); });
    EXPECT_EQ(end.printed, terminationText("class Console", "pattern point state heap overflow(6000) in processPowerOn()"));
}

// A total that differs from the file's is printed as file/computed, points first and then states,
// and the program carries on.
TEST_F(PatternPlacement, ADifferentSumThanTheFileHoldsIsReported)
{
    counts[0] = 5;
    testing::internal::CaptureStdout();
    placePatterns(counts, 4, 1, places, errors);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error in class Console - Message\n\tpattern point sum mismatch in processPowerOn()\n4/5\n1/1\n");
}

}  // namespace

namespace {

using namespace console;

// Each shape record holds the total vertex count and three levels of valid flag, vertices, normals
// and corners. Shape 3 has a total but no valid level, while shapes 4 onward have valid levels but
// a total of 0.
class ShapeLevelPlan : public testing::Test {
protected:
    void SetUp() override
    {
        shapes[0] = {3, {{1, 3, 1, 3}, {0, 7, 7, 7}, {0, 0, 0, 0}}};
        shapes[1] = {4, {{0, 0, 0, 0}, {1, 4, 2, 6}, {0, 0, 0, 0}}};
        shapes[2] = {6, {{1, 3, 1, 3}, {0, 0, 0, 0}, {1, 3, 1, 3}}};
        shapes[3] = {5, {{0, 1, 1, 3}, {0, 1, 1, 3}, {0, 1, 1, 3}}};  // present but without data
        for (int s = 4; s < kShapeCount; ++s)
            shapes[s] = {0, {{1, 999, 999, 999}, {1, 999, 999, 999}, {1, 999, 999, 999}}};
    }

    void expectLevel(int s, int l, LevelPlan expected)
    {
        const LevelPlan& p = plan[s][l];
        EXPECT_EQ(p.source, expected.source) << s << "/" << l;
        EXPECT_EQ(p.vertex, expected.vertex) << s << "/" << l;
        EXPECT_EQ(p.normal, expected.normal) << s << "/" << l;
        EXPECT_EQ(p.corner, expected.corner) << s << "/" << l;
    }

    // Runs the planner under the exit trap so a failing check can be inspected.
    consoletest::Termination planWith(std::int32_t v, std::int32_t n, std::int32_t i)
    {
        return consoletest::terminationOf([&] { planShapeLevels(shapes, v, n, i, plan, errors); });
    }

    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    platform::ErrorContext errors{"class Console"};
    StoredShape shapes[kShapeCount] = {};
    LevelPlan plan[kShapeCount][kShapeLevels] = {};
};

// Filled levels take offsets into the vertex, normal and corner pools in file order. Shape 2 level
// 0 starts after 3 + 4 vertices, 1 + 2 normals and 3 + 6 corners, at 7, 3, 9, and its level 2 at
// 10, 4, 12. An empty level copies a filled level of its own shape and ignores its own counts:
// shape 1's levels 0 and 2 use level 1, and shape 2's level 1 uses level 0. Shapes with no valid
// level, or with a zero total, are cleared.
TEST_F(ShapeLevelPlan, LevelsTakeThePoolsInFileOrderAndEmptyOnesAlias)
{
    planShapeLevels(shapes, 13, 5, 15, plan, errors);
    expectLevel(0, 0, {0, 0, 0, 0});
    expectLevel(0, 1, {0, 0, 0, 0});
    expectLevel(0, 2, {0, 0, 0, 0});
    expectLevel(1, 0, {1, 3, 1, 3});
    expectLevel(1, 1, {1, 3, 1, 3});
    expectLevel(1, 2, {1, 3, 1, 3});
    expectLevel(2, 0, {0, 7, 3, 9});
    expectLevel(2, 1, {0, 7, 3, 9});
    expectLevel(2, 2, {2, 10, 4, 12});
    for (const int s : {3, 4, 599})
        for (int l = 0; l < kShapeLevels; ++l)
            expectLevel(s, l, {LevelPlan::kCleared, 0, 0, 0});
}

// A total that differs from the levels' sum ends the program, printing given/computed for
// vertices, normals and corners.
TEST_F(ShapeLevelPlan, SumsAndLevelCountsAreChecked)
{
    auto end = planWith(14, 5, 15);
    EXPECT_EQ(end.code, 255);
    EXPECT_EQ(end.printed, consoletest::terminationText(
                               "class Console", "mismatch in shape resource sum in processPowerOn()\n14/13\n5/5\n15/15"));

    struct Case {
        StoredLevel level;
        std::int32_t v;
        const char* text;
    };
    // Negative vertices or normals, a corner count that is not a multiple of 3, and 20000 vertices
    // each fail on the level itself. The given total stays 13, yet the level message is printed
    // rather than the sum one.
    const Case cases[] = {
        {{1, -5000, 1, 3}, 13, "invalid level 0 of shape 0 in processPowerOn()"},
        {{1, 3, 1, 4}, 13, "invalid level 0 of shape 0 in processPowerOn()"},
        {{1, 3, -1, 3}, 13, "invalid level 0 of shape 0 in processPowerOn()"},
        {{1, 20000, 1, 3}, 13, "invalid level 0 of shape 0 in processPowerOn()"},
    };
    for (const Case& c : cases) {
        shapes[0].levels[0] = c.level;
        end = planWith(c.v, 5, 15);
        EXPECT_EQ(end.printed, consoletest::terminationText("class Console", c.text));
    }
}

// 15000 vertices and 0 corners are accepted. 15001 vertices, -1 normals and 44999 corners end the
// program; 44999 is 3 * 14999 + 2, so it is not a multiple of 3.
TEST(LoaderCounts, CountsOutsideTheirPoolsEndTheProgram)
{
    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    const platform::ErrorContext errors{"class Console"};
    checkCount(15000, kVertexPool, 1, "Shape.dat", errors);
    checkCount(0, kCornerPool, 3, "Shape.dat", errors);
    const struct {
        std::int32_t count;
        int capacity;
        int multiple;
        const char* text;
    } cases[] = {
        {15001, kVertexPool, 1, "invalid count 15001 in Shape.dat in processPowerOn()"},
        {-1, kNormalPool, 1, "invalid count -1 in Shape.dat in processPowerOn()"},
        {44999, kCornerPool, 3, "invalid count 44999 in Shape.dat in processPowerOn()"},
    };
    for (const auto& c : cases) {
        const auto end = consoletest::terminationOf([&] { checkCount(c.count, c.capacity, c.multiple, "Shape.dat", errors); });
        EXPECT_EQ(end.printed, consoletest::terminationText("class Console", c.text));
    }
}


// Spawns whose steps are the given keys; each remembers its place in its type, position, yaw and pattern.
std::vector<stage::ActorSpawn> spawnsAt(const std::vector<std::int32_t>& steps)
{
    std::vector<stage::ActorSpawn> spawns;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto id = static_cast<std::int32_t>(i);
        // The fields are actor type, step, position, yaw and pattern. The actor type is the index,
        // so the letters a, b, c name the spawns.
        spawns.push_back({id, steps[i], {static_cast<float>(id), 2.0f * static_cast<float>(id), 3.0f}, 10 * id, id + 7});
    }
    return spawns;
}

std::string idsOf(const std::vector<stage::ActorSpawn>& spawns)
{
    std::string ids;
    for (const stage::ActorSpawn& s : spawns) {
        ids += static_cast<char>('a' + s.actorType);
        // The whole record travels with its step.
        EXPECT_EQ(s.position.x, static_cast<float>(s.actorType));
        EXPECT_EQ(s.position.y, 2.0f * static_cast<float>(s.actorType));
        EXPECT_EQ(s.yaw, 10 * s.actorType);
        EXPECT_EQ(s.pattern, s.actorType + 7);
    }
    return ids;
}

// Sorts the inclusive range low..high by step. Equal steps do not keep their input order: five
// equal steps come out e, d, a, b, c. Only the range moves, so sorting 1..3 of 9, 3, 1, 2, 0 gives
// a c d b e, and low above high leaves the array as it is. 16777216 and 16777217, equal once
// converted to float, still sort by value.
TEST(SortActorSpawns, AscendingStepsWithTheRenderSortsOrderOfEqualSteps)
{
    const struct {
        std::vector<std::int32_t> steps;
        int low;
        int high;
        const char* order;
    } cases[] = {
        {{3000, 1000, 2000}, 0, 2, "bca"},
        {{2000, 2000, 1000}, 0, 2, "cab"},
        {{500, 500, 500, 500, 500}, 0, 4, "edabc"},
        {{1, 2, 2, 1}, 0, 3, "dabc"},
        {{90000, -5, 0x7FFFFFFF, 16777217, 16777216}, 0, 4, "baedc"},
        {{9, 3, 1, 2, 0}, 1, 3, "acdbe"},
        {{3, 2, 1}, 2, 0, "abc"},
        {{7}, 0, 0, "a"},
    };
    for (const auto& c : cases) {
        std::vector<stage::ActorSpawn> spawns = spawnsAt(c.steps);
        sortActorSpawns(spawns.data(), c.low, c.high);
        EXPECT_EQ(idsOf(spawns), c.order);
    }
}

TEST(SortActorSpawns, SameOrderAsTheDepthKeysOfTheSameValues)
{
    // A fixed-seed linear congruential generator keeps the 200 rounds the same on every run; the
    // shift drops the eight lowest bits.
    std::uint32_t state = 4711;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int round = 0; round < 200; ++round) {
        const int size = 1 + static_cast<int>(next() % 1000);
        const int distinct = 1 + static_cast<int>(next() % 12);
        std::vector<std::int32_t> steps(static_cast<std::size_t>(size));
        // Steps are multiples of 100 below 1200, exact as floats, so the depth keys hold the same
        // values. Few distinct values give many ties, which is where the two orders could differ.
        for (std::int32_t& step : steps)
            step = static_cast<std::int32_t>(next() % static_cast<std::uint32_t>(distinct)) * 100;
        std::vector<stage::ActorSpawn> spawns = spawnsAt(steps);
        std::vector<engine::DepthKey> keys;
        for (std::size_t i = 0; i < steps.size(); ++i)
            keys.push_back({&spawns[i], static_cast<float>(steps[i])});
        // The depth-key sort takes the same inclusive bounds, and its order of the records is the
        // expected one.
        engine::sortDepthKeys(keys.data(), 0, size - 1);
        std::vector<std::int32_t> expected;
        for (const engine::DepthKey& key : keys)
            expected.push_back(static_cast<const stage::ActorSpawn*>(key.record)->actorType);
        sortActorSpawns(spawns.data(), 0, size - 1);
        std::vector<std::int32_t> got;
        for (const stage::ActorSpawn& s : spawns)
            got.push_back(s.actorType);
        ASSERT_EQ(got, expected) << "round " << round;
    }
}

}  // namespace
