// The screens' shared rules and tables: fades in both test styles, the coin and credit texts, blinking, music,
// the course order, the stage intro's slide and typing, the stage clear's cameras, the continue's price, the name
// ring, the gauge and the boss time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/Fade.h"
#include "screens/PlayCamera.h"
#include "screens/PlayHud.h"
#include "screens/PlayerFlow.h"
#include "screens/ScreenConventions.h"
#include "screens/StageClear.h"
#include "screens/StageIntro.h"

namespace {

using screens::Fade;
using screens::FadeTest;

// Every frame's quad from the set-up frame on, and the frame on which each style ends the fade.
TEST(Fade, BothTestStylesShowTheSameOpacities)
{
    // Each style runs the same ten-frame fade: the opacity is read once before any step and again
    // after every step that reports the fade not yet over, so the eleven entries run from the
    // set-up frame's 100 down to 0.
    for (const FadeTest test : {FadeTest::Above, FadeTest::FoundAt}) {
        Fade fade{};
        fade.beginIn();
        std::vector<int> shown = {fade.inOpacity(10)};
        int frames = 0;
        // With length 10, each step that is not the last lowers the opacity by 10; the step that
        // returns true pushes nothing and is not counted in frames.
        while (!fade.stepIn(10, test)) {
            shown.push_back(fade.inOpacity(10));
            ++frames;
        }
        EXPECT_EQ(shown, (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
        EXPECT_EQ(frames, 10);
        // Checked before beginOut, so these zeros are the state that stepIn itself leaves behind.
        EXPECT_EQ(fade.fadeIn, 0);
        EXPECT_EQ(fade.counter, 0);

        fade.beginOut();
        shown = {fade.outOpacity(7)};
        while (!fade.stepOut(7, test))
            shown.push_back(fade.outOpacity(7));
        // The frame that finds the fade over is drawn too, still at 100.
        shown.push_back(fade.outOpacity(7));
        // With length 7 the values are 100 × counter / 7 rounded down, not to nearest: 5 gives
        // 71.4 → 71 and 6 gives 85.7 → 85.
        EXPECT_EQ(shown, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100, 100}));
    }
}

TEST(Fade, TheLongFadesOfTheLastCoursesRunThirtyFrames)
{
    Fade fade{};
    fade.beginIn();
    fade.counter = 15;
    // Counter 15 of 30 is halfway, so 50 percent.
    EXPECT_EQ(fade.inOpacity(30), 50);
    fade.counter = 29;
    // 29 × 100 / 30 is 96.67, rounded down to 96.
    EXPECT_EQ(fade.outOpacity(30), 96);
    // From counter 29, one more step is not yet the end; the step after it reports the end, as in
    // the fade-out of the first test.
    EXPECT_FALSE(fade.stepOut(30, FadeTest::FoundAt));
    EXPECT_TRUE(fade.stepOut(30, FadeTest::FoundAt));
}

TEST(ScreenTexts, CoinText)
{
    // Start prices of 1, 0 and below 0 all give the one-coin text. A price with coins already in
    // asks for the rest: price 3 with 1 in gives "2 MORE COINS (1/3)".
    const struct {
        int startPrice, remainder;
        const char* text;
    } cases[] = {
        {1, 0, "INSERT COIN"},
        {-2, 0, "INSERT COIN"},
        {0, 0, "INSERT COIN"},
        {2, 0, "INSERT 2 COINS"},
        {3, 1, "INSERT 2 MORE COINS (1/3)"},
        {3, 2, "INSERT 1 MORE COIN (2/3)"},
        {5, 4, "INSERT 1 MORE COIN (4/5)"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(screens::coinText(c.startPrice, c.remainder).c_str(), c.text) << c.startPrice << " " << c.remainder;
}

TEST(ScreenTexts, CreditTextPutsTheCoinsBeforeTheCredits)
{
    // The coin remainder comes before the slash and the credits after it. The plural follows the
    // credits, so "CREDIT 2/0" stays singular. A price of 0 gives "FREE PLAY", and a price below 0
    // shows no coin part.
    const struct {
        int startPrice, credits, remainder;
        const char* text;
    } cases[] = {
        {1, 0, 0, "CREDIT 0"},   {1, 1, 0, "CREDIT 1"},      {1, 2, 0, "CREDITS 2"},
        {2, 3, 1, "CREDITS 1/3"}, {2, 1, 1, "CREDIT 1/1"},   {3, 0, 2, "CREDIT 2/0"},
        {-2, 1, 0, "CREDITS 1"}, {-2, 4, 0, "CREDITS 4"},    {0, 1, 0, "FREE PLAY"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(screens::creditText(c.startPrice, c.credits, c.remainder).c_str(), c.text) << c.text;
}

TEST(ScreenTexts, BlinkShowsTwentyFramesAndHidesTwenty)
{
    // The cases sit on both edges of each half of the 40-frame period.
    const struct {
        int frame;
        bool shown;
    } cases[] = {{0, true}, {19, true}, {20, false}, {39, false}, {40, true}, {59, true}, {60, false}, {79, false}};
    for (const auto& c : cases)
        EXPECT_EQ(screens::blinkShown(c.frame), c.shown) << c.frame;
}

TEST(ScreenMusic, CoursesAndBosses)
{
    // Courses 6 and 7 reuse the music of courses 0 and 1.
    const int course[8] = {1, 2, 3, 4, 5, 6, 1, 2};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(screens::courseMusic(c), course[c]) << c;
        // Boss music is 12 plus the course index.
        EXPECT_EQ(screens::bossMusic(c), 12 + c) << c;
    }
}

TEST(StageClearTables, TheCoursesFollowInTheirOrderAndTheLastLeadsToTheEnding)
{
    // Followed from course 0, the chain runs 0, 1, 6, 2, 3, 7, 4, 5 and then -1, so it visits each
    // of the eight courses once.
    const int next[8] = {1, 6, 3, 7, 5, -1, 2, 4};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(screens::nextCourse(c), next[c]) << c;
    // Indices outside 0 to 7 give -1, the same as the last course.
    EXPECT_EQ(screens::nextCourse(-1), -1);
    EXPECT_EQ(screens::nextCourse(8), -1);
}

// Every course has a camera; the two without a clear sequence take course 5's.
TEST(StageClearTables, EveryCourseHasACameraOffset)
{
    const struct {
        float x, y, z;
    } expected[8] = {{100, 50, 1440}, {-100, 50, 1440}, {50, 50, 1440}, {-50, 50, 360},
                     {-50, 50, 360},  {-50, 50, 1440},  {-50, 50, 1440}, {-50, 50, 1440}};
    // EXPECT_EQ on floats needs exact values, so the offsets must come out of the table unrounded.
    for (int c = 0; c < 8; ++c) {
        const engine::Vector3 offset = screens::clearCameraOffset(c, 8);
        EXPECT_EQ(offset.x, expected[c].x) << c;
        EXPECT_EQ(offset.y, expected[c].y) << c;
        EXPECT_EQ(offset.z, expected[c].z) << c;
    }
}

TEST(StageIntroTables, TheNumberSlidesInFromFarRight)
{
    std::int32_t table[screens::kSlideEntries];
    screens::fillSlideTable(table, 512);
    // The offsets are read from 256. From 39 onward, each entry is the one before times 1.5,
    // rounded down: for example, 430974 × 1.5 = 646461.
    const std::int32_t offsets[screens::kSlideEntries] = {
        0,     -1,    3,      -6,     10,     -16,    25,     39,      58,      87,      130,
        195,   292,   438,    657,    985,    1477,   2215,   3322,    4983,    7474,    11211,
        16816, 25224, 37836,  56754,  85131,  127696, 191544, 287316,  430974,  646461};
    for (int i = 0; i < screens::kSlideEntries; ++i)
        EXPECT_EQ(table[i] - 256, offsets[i]) << i;
}

TEST(StageIntroTables, TheTitleIsTypedOneCharacterEveryFiveFrames)
{
    // One letter is typed every five counts, followed by an underscore cursor. At 20, the four
    // steps exceed the three letters, so the cursor is gone.
    char title[screens::kTitleBufferSize];
    screens::copyTitle(title, "ABC");
    const struct {
        int counter;
        const char* typed;
    } cases[] = {{0, "_"}, {4, "_"}, {5, "A_"}, {10, "AB_"}, {15, "ABC_"}, {20, "ABC"}, {254 * 5, "ABC"},
                 {255 * 5, "ABC"}, {100000, "ABC"}};
    char typed[screens::kTitleBufferSize];
    for (const auto& c : cases) {
        screens::typeTitle(typed, title, c.counter);
        EXPECT_STREQ(typed, c.typed) << c.counter;
    }
    // A title as long as the buffer is cut, and its typing never writes past it.
    const std::string longTitle(400, 'X');
    // copyTitle keeps 254 letters of the 400, and typing that full length still shows the cursor
    // after them.
    screens::copyTitle(title, longTitle.c_str());
    screens::typeTitle(typed, title, 254 * 5);
    EXPECT_EQ(std::string(typed), std::string(254, 'X') + "_");
}

TEST(PlayerFlowTables, ContinuePayment)
{
    // payContinue reports whether the continue was paid and updates credits and remainder in
    // place. A remainder of 1 covers a price of 1 but not a price of 2, and in that case nothing
    // is taken.
    const struct {
        int start, cont, credits, remainder;
        bool paid;
        int creditsAfter, remainderAfter;
    } cases[] = {
        {3, 3, 1, 1, true, 0, 1},     // coinType 5 (3/1): a credit pays
        {2, 1, 0, 1, true, 0, 0},     // coinType 4 (2(1)/1): one coin pays the continue
        {2, 1, 0, 0, false, 0, 0},
        {2, 2, 0, 1, false, 0, 1},
        {1, 1, 2, 0, true, 1, 0},
        {-2, -2, 0, 0, false, 0, 0},  // credits per coin: a credit is needed
        {-2, -2, 3, 0, true, 2, 0},
        {0, 0, 1, 0, true, 1, 0},     // free play takes nothing
    };
    for (const auto& c : cases) {
        int credits = c.credits;
        int remainder = c.remainder;
        EXPECT_EQ(screens::payContinue(c.start, c.cont, credits, remainder), c.paid) << c.start << c.credits;
        EXPECT_EQ(credits, c.creditsAfter) << c.start << " " << c.credits;
        EXPECT_EQ(remainder, c.remainderAfter) << c.start << " " << c.credits;
    }
}

TEST(PlayerFlowTables, TheNameRing)
{
    // The ring runs A to Z, then '_', then '^', and back to A, in both directions.
    const struct {
        char letter, back, on;
    } cases[] = {{'A', '^', 'B'}, {'B', 'A', 'C'}, {'Z', 'Y', '_'}, {'_', 'Z', '^'}, {'^', '_', 'A'}};
    for (const auto& c : cases) {
        EXPECT_EQ(screens::previousLetter(c.letter), c.back) << c.letter;
        EXPECT_EQ(screens::nextLetter(c.letter), c.on) << c.letter;
    }
}

TEST(PlayHudTables, GaugeFillIsHeldToItsFrame)
{
    // The checked points fit gauge × full / threshold held between 0 and full: 3000 of 6000 on 102
    // gives 51. A threshold of 0 gives 0, and the largest int over 7 still gives exactly full.
    const struct {
        int gauge, threshold, full, width;
    } cases[] = {{0, 6000, 61, 0},       {6000, 6000, 61, 61},  {3000, 6000, 102, 51}, {9000, 6000, 61, 61},
                 {-5, 6000, 61, 0},      {100, 0, 61, 0},       {2147483647, 7, 102, 102}};
    for (const auto& c : cases)
        EXPECT_EQ(screens::gaugeFillWidth(c.gauge, c.threshold, c.full), c.width) << c.gauge << "/" << c.threshold;
}

TEST(PlayHudTables, BossTimeCountsDownAndNeverShowsBelowZero)
{
    // Age 100 leaves 56. Age 1920, which is 60 × 32, uses up all 60.
    EXPECT_EQ(screens::bossTimeLeft(60, 100, 32), 56);
    EXPECT_EQ(screens::bossTimeLeft(60, 0, 32), 60);
    EXPECT_EQ(screens::bossTimeLeft(60, 1920, 32), 0);
    // A boss killed late is aged 10000 with its time shown on.
    EXPECT_EQ(screens::bossTimeLeft(60, 10000, 32), 0);
    // The largest int with age 0 comes back unchanged.
    EXPECT_EQ(screens::bossTimeLeft(2147483647, 0, 32), 2147483647);
}

TEST(PlayCameraTables, TheBombPullsTheCameraBack)
{
    // The pull-back rises 30 per count to 420 at 14. It then stands at 360 on 15 and falls 6 per
    // count, through 330 on 20, to 0 on 75. Counts of 0 and below give 0.
    const struct {
        int counter;
        float back;
    } cases[] = {{-1, 0}, {0, 0}, {1, 30}, {10, 300}, {14, 420}, {15, 360}, {20, 330}, {75, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(screens::bombPullBack(c.counter), c.back) << c.counter;
}

}  // namespace
