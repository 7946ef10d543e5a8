#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/LoaderChecks.h"
#include "console/PowerOnLog.h"
#include "tests/console/CabinetFakes.h"
#include "tests/console/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace console;
using consoletest::RecordingCanvas;
using consoletest::terminationOf;
using consoletest::terminationText;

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
    placePatterns(counts, 400 + 5100, 1000, places, errors);
    for (int i = 0; i < kPatternCount; ++i)
        counts[i] = 111;  // 12 states each: 6000
    const auto end = terminationOf([&] { placePatterns(counts, 0, 0, places, errors); });
    EXPECT_EQ(end.printed, terminationText("class Console", "pattern point state heap overflow(6000) in processPowerOn()"));
}

TEST_F(PatternPlacement, ADifferentSumThanTheFileHoldsIsReported)
{
    counts[0] = 5;
    testing::internal::CaptureStdout();
    placePatterns(counts, 4, 1, places, errors);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error in class Console - Message\n\tpattern point sum mismatch in processPowerOn()\n4/5\n1/1\n");
}

}  // namespace
