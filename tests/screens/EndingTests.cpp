// The ending on the built data set: the scores entered into the ranking with both players' names, the timelines in
// both screen sizes and with fire held, the split of the screen between the narrowing 3-D view and the staff roll,
// and the roll's lines as the staff-roll text holds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "screens/Ending.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kFire;
using screenstest::kLeft;
using screenstest::kRight;

constexpr int kLastCourse = 5;

struct Player {
    int state = stage::kPlayerIdle;
    int ship = 0;
    int score = 0;
};

class Ending : public screenstest::ScreenFixture {
protected:
    // Powers on in the screen size asked for and stops where the ending's set-up frame comes next, the last course
    // played and the players as given.
    void toEnding(Player p1, Player p2, int width = 512, int height = 384)
    {
        platform::programSettings().lowResolution = width < 512 ? 1 : 0;
        init(width, height);
        while (state() == GameState::PowerOn)
            frame(0);
        ASSERT_EQ(state(), GameState::Title);
        console::setDefaultRanking(console->ranking);
        world().stageIndex = kLastCourse;
        const Player players[2] = {p1, p2};
        for (int p = 0; p < 2; ++p) {
            player(p).state = players[p].state;
            player(p).shipType = players[p].ship;
            player(p).score = players[p].score;
        }
        console->gameState = GameState::Ending;
        console->subState = 0;
    }
    screens::EndingScreen& ending() { return console->endingScreen; }
    // A press and a release of player p's input.
    void tap(int p, std::uint32_t input)
    {
        step(p == 0 ? input : 0, p == 1 ? input : 0);
        step();
    }
    // The frame on which the ending returns the title, counting its set-up frame as 1; -1 if it runs on past `limit`.
    int framesToTitle(int limit, std::uint32_t word1 = 0, std::uint32_t word2 = 0)
    {
        for (int f = 1; f <= limit; ++f) {
            step(word1, word2);
            if (state() != GameState::Ending)
                return state() == GameState::Title ? f : -f;
        }
        return -1;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const console::RankingEntry& entry : console->ranking)
            out.emplace_back(entry.name);
        return out;
    }
};

// (player 1, player 2) -> each player's place and name entry, and the scores of the ranking after set-up; the
// defaults descend from 50000 in steps of 5000.
TEST_F(Ending, ScoresEnterTheRankingAtSetUp)
{
    const struct {
        Player p1, p2;
        int place1, place2;  // -1: no name entry
        std::vector<int> scores;
    } cases[] = {
        // Below every entry, or equal to the last: nothing is entered.
        {{2, 0, 4990}, {}, -1, -1, {50000, 45000, 40000, 35000, 30000, 25000, 20000, 15000, 10000, 5000}},
        {{3, 0, 5009}, {}, -1, -1, {50000, 45000, 40000, 35000, 30000, 25000, 20000, 15000, 10000, 5000}},
        // Cut to tens and placed below an equal score.
        {{2, 1, 50009}, {}, 1, -1, {50000, 50000, 45000, 40000, 35000, 30000, 25000, 20000, 15000, 10000}},
        // In the countdown still counts; game over and idle do not.
        {{3, 0, 60000}, {5, 1, 70000}, 0, -1, {60000, 50000, 45000, 40000, 35000, 30000, 25000, 20000, 15000, 10000}},
        {{0, 0, 70000}, {2, 1, 60000}, -1, 0, {60000, 50000, 45000, 40000, 35000, 30000, 25000, 20000, 15000, 10000}},
        // Player 2 above player 1 moves player 1's entry down; below it leaves it.
        {{2, 0, 30000}, {2, 1, 47000}, 6, 1, {50000, 47000, 45000, 40000, 35000, 30000, 30000, 25000, 20000, 15000}},
        {{2, 0, 47000}, {2, 1, 30000}, 1, 6, {50000, 47000, 45000, 40000, 35000, 30000, 30000, 25000, 20000, 15000}},
        {{2, 0, 30000}, {2, 1, 30000}, 5, 6, {50000, 45000, 40000, 35000, 30000, 30000, 30000, 25000, 20000, 15000}},
        // Player 1's last place pushed off the table: shown as 11th.
        {{2, 0, 7000}, {2, 1, 60000}, 10, 0, {60000, 50000, 45000, 40000, 35000, 30000, 25000, 20000, 15000, 10000}},
    };
    for (const auto& c : cases) {
        toEnding(c.p1, c.p2);
        step();
        const int places[2] = {c.place1, c.place2};
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(std::to_string(c.p1.score) + " " + std::to_string(c.p2.score) + " player " +
                         std::to_string(p + 1));
            EXPECT_EQ(ending().entryState[p], places[p] >= 0 ? stage::kPlayerNameEntry : 0);
            if (places[p] >= 0) {
                EXPECT_EQ(ending().rankPosition[p], places[p]);
            }
            if (places[p] >= 0 && places[p] < console::kRankingSize) {
                const console::RankingEntry& entry = console->ranking[places[p]];
                EXPECT_EQ(entry.aircraft, p == 0 ? c.p1.ship : c.p2.ship);
                EXPECT_EQ(entry.stage, kLastCourse);
            }
            // Every player status is reset for the showcase.
            EXPECT_EQ(player(p).state, stage::kPlayerIdle);
        }
        std::vector<int> scores;
        for (const console::RankingEntry& entry : console->ranking)
            scores.push_back(entry.score);
        EXPECT_EQ(scores, c.scores) << c.p1.score << " " << c.p2.score;
    }
}

// Both players enter their names at once; each lands in its own entry, player 1's moved down by player 2's.
TEST_F(Ending, EachNameLandsInItsOwnEntry)
{
    toEnding({2, 0, 30000}, {2, 1, 47000});
    step();
    EXPECT_TRUE(shows("7TH"));
    EXPECT_TRUE(shows("2ND"));
    const std::vector<std::string> placed = texts();
    for (const char* text : {"7TH@12,14", "NAME@56,14", "A@111,14", "_@111,14", "2ND@344,14", "NAME@388,14"})
        EXPECT_NE(std::find(placed.begin(), placed.end(), text), placed.end()) << text;
    // Player 1: A, then B, then C passes the last letter. Player 2: Z, Z, then Y, entered last.
    tap(0, kFire);
    tap(0, kRight);
    tap(0, kFire);
    tap(0, kRight);
    tap(1, kLeft);  // "^"
    tap(1, kLeft);  // "_"
    tap(1, kLeft);  // "Z"
    tap(1, kFire);
    tap(1, kFire);
    tap(1, kLeft);  // the third letter: "Y"
    EXPECT_EQ(countSound("playSound(50,0)"), 4);
    step(kFire);
    EXPECT_EQ(countSound("playSound(50,0)"), 5);
    EXPECT_EQ(ending().done[0], 1);
    EXPECT_EQ(ending().entryState[0], stage::kPlayerNameEntry);
    step();
    EXPECT_EQ(ending().entryState[0], 0);
    EXPECT_EQ(ending().entryState[1], stage::kPlayerNameEntry);
    EXPECT_FALSE(shows("7TH"));
    EXPECT_TRUE(shows("2ND"));
    tap(1, kFire);
    EXPECT_EQ(ending().entryState[1], 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"ACE", "ZZY", "ACE", "ACE", "ACE", "ACE", "ABC", "ACE", "ACE",
                                                  "ACE"}));
    EXPECT_EQ(console->ranking[6].score, 30000);
    EXPECT_EQ(console->ranking[1].score, 47000);
}

// Player 1 pushed off the table still enters a name, shown as 11th, which is stored nowhere.
TEST_F(Ending, ANamePushedOffTheTableIsNotStored)
{
    toEnding({2, 0, 7000}, {2, 2, 60000});
    step();
    EXPECT_TRUE(shows("11TH"));
    EXPECT_TRUE(shows("1ST"));
    // Player 1 enters BBB, player 2 AAA.
    tap(0, kRight);
    for (int i = 0; i < 3; ++i) {
        step(kFire, kFire);
        step();
    }
    EXPECT_EQ(ending().entryState[0], 0);
    EXPECT_EQ(ending().entryState[1], 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"AAA", "ACE", "ACE", "ACE", "ACE", "ACE", "ACE", "ACE", "ACE",
                                                  "ACE"}));
    EXPECT_EQ(console->ranking[0].aircraft, 2);
    EXPECT_EQ(console->ranking[9].score, 10000);
}

// The fade-out closes an entry still open, with "_" and "^" stored as blanks.
TEST_F(Ending, LeavingStoresTheNameAsItStands)
{
    toEnding({2, 1, 99990}, {});
    step();
    tap(0, kFire);   // A, and the second starts at A
    tap(0, kLeft);   // "^"
    tap(0, kLeft);   // "_"
    tap(0, kFire);   // the third starts at "_"
    tap(0, kRight);  // "^"
    EXPECT_EQ(std::string(ending().nameLetters[0], 3), "A_^");
    run(40);
    // The roll's last line leaves the top: the fade-out starts, and the next frame stores the name.
    ending().rollOffset = 1681;
    step();
    EXPECT_EQ(ending().fade.fadeOut, 1);
    EXPECT_EQ(ending().entryState[0], stage::kPlayerNameEntry);
    step();
    EXPECT_EQ(ending().entryState[0], 0);
    EXPECT_STREQ(console->ranking[0].name, "A  ");
    EXPECT_EQ(console->ranking[0].score, 99990);
}

// The set-up frame starts the ending's music and the course, fades in from black over 30 frames, and the leaving
// frame stops the music.
TEST_F(Ending, TimelineOfTheFullScreen)
{
    toEnding({}, {});
    const std::size_t sounds = sound.log.size();
    step();
    EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"playMusic(9)"}));
    EXPECT_EQ(world().courseIndex(), 4);
    EXPECT_EQ(fade(), 100);
    int frame = 1;
    std::vector<int> fades;
    for (; frame < 33; ++frame) {
        step();
        fades.push_back(fade());
    }
    EXPECT_EQ(fades[0], 96);   // (30 - 1) / 30
    EXPECT_EQ(fades[14], 50);  // frame 16
    EXPECT_EQ(fades[29], 0);   // frame 31: the counter at 30
    EXPECT_EQ(fades[30], -1);  // frame 32 ends the fade-in
    for (; frame < 86; ++frame)
        step();
    EXPECT_EQ(ending().viewWidth, 257);
    step();
    ++frame;
    EXPECT_EQ(ending().viewWidth, 254);
    EXPECT_EQ(ending().rollOffset, -384);
    step();
    ++frame;
    EXPECT_EQ(ending().rollOffset, -383);
    // The Console's fastest speed mode draws one frame in three; the timeline is the logic's.
    console->speedMode = 3;
    for (; frame < 2152; ++frame)
        step();
    EXPECT_EQ(ending().fade.fadeOut, 0);
    step();
    EXPECT_EQ(ending().fade.fadeOut, 1);
    EXPECT_EQ(ending().fade.counter, 0);
    const std::size_t leaving = sound.log.size();
    EXPECT_EQ(framesToTitle(200) + 2153, 2305);
    EXPECT_EQ(soundsSince(leaving), (std::vector<std::string>{"stopMusic"}));
    EXPECT_EQ(console->subState, 0);
}

// (screen, fire held) -> the frame that returns the title; the view ends at the middle less a step.
TEST_F(Ending, TimelinesInBothScreenSizesAndWithFireHeld)
{
    const struct {
        int width, height;
        std::uint32_t fire;
        int title, narrowed, view;
    } cases[] = {{320, 240, 0, 1409, 55, 158}, {512, 384, kFire, 653, 87, 254}};
    for (const auto& c : cases) {
        toEnding({}, {}, c.width, c.height);
        console->speedMode = 3;
        int frame = 0;
        while (frame < c.narrowed) {
            step(0, c.fire);
            ++frame;
        }
        EXPECT_EQ(ending().viewWidth, c.view) << c.width;
        EXPECT_EQ(framesToTitle(3000, 0, c.fire) + frame, c.title) << c.width;
    }
}

// The 3-D view narrows to the left half; the projection stays the whole screen's; the roll shows on the right, each
// line where the roll offset puts it; and the Console's viewport is the whole screen again after every frame.
TEST_F(Ending, TheScreenSplitsBetweenTheViewAndTheRoll)
{
    toEnding({}, {});
    for (int i = 0; i < 8; ++i)
        std::snprintf(console->rollText[i], console::kRollLineSize, "LINE %d", i);
    std::strcpy(console->rollText[3], "100% PURE");
    std::memset(console->rollText[5], 'X', console::kRollLineSize);
    for (int f = 1; f <= 187; ++f) {
        step();
        ASSERT_EQ(console->viewportWidth, 512) << f;
        ASSERT_EQ(console->viewportHeight, 384) << f;
    }
    EXPECT_EQ(ending().rollOffset, -284);
    std::vector<std::string> roll;
    for (const std::string& text : texts()) {
        if (text.find("@267,") != std::string::npos)
            roll.push_back(text);
    }
    EXPECT_EQ(roll, (std::vector<std::string>{"LINE 0@267,284", "LINE 1@267,298", "LINE 2@267,312",
                                              "100% PURE@267,326", "LINE 4@267,340",
                                              std::string(80, 'X') + "@267,354", "LINE 6@267,368",
                                              "LINE 7@267,382"}));

    const std::vector<std::string> expected = {
        "viewport 0 0 254 384", "matrixMode PROJECTION", "loadIdentity", "perspective 45 0.661458 18 18000",
        "enable 2929", "matrixMode MODELVIEW", "matrixMode PROJECTION", "pushMatrix", "loadIdentity",
        "perspective 45 1.33333 18 18000", "enable 2929", "matrixMode MODELVIEW", "matrixMode PROJECTION",
        "popMatrix", "matrixMode MODELVIEW", "viewport 0 0 512 384"};
    std::vector<std::string> projection;
    for (const std::string& call : gl.calls) {
        if (call.rfind("viewport", 0) == 0 || call.rfind("matrixMode", 0) == 0 || call.rfind("perspective", 0) == 0 ||
            call == "pushMatrix" || call == "popMatrix" || call == "loadIdentity" || call == "enable 2929")
            projection.push_back(call);
    }
    const auto narrowed = std::find(projection.begin(), projection.end(), expected.front());
    ASSERT_GE(projection.end() - narrowed, static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(std::vector<std::string>(narrowed, narrowed + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST(EndingRules, TheRollLinesAndItsEnd)
{
    EXPECT_EQ(screens::rollLineY(0, -384, 1, false), 384);
    EXPECT_EQ(screens::rollLineY(10, 100, 1, false), 40);
    EXPECT_EQ(screens::rollLineY(10, 101, 2, true), 30);  // the offset in units, truncated
    EXPECT_EQ(screens::rollLineY(0, -7, 2, true), 3);
    EXPECT_FALSE(screens::rollLineShown(384, 384, false));
    EXPECT_TRUE(screens::rollLineShown(383, 384, false));
    EXPECT_TRUE(screens::rollLineShown(-13, 384, false));
    EXPECT_FALSE(screens::rollLineShown(-14, 384, false));
    EXPECT_TRUE(screens::rollLineShown(-7, 240, true));
    EXPECT_FALSE(screens::rollLineShown(-8, 240, true));
    EXPECT_FALSE(screens::rollFinished(1680, 1, false));
    EXPECT_TRUE(screens::rollFinished(1681, 1, false));
    EXPECT_FALSE(screens::rollFinished(960, 1, true));
    EXPECT_TRUE(screens::rollFinished(961, 1, true));
    EXPECT_FALSE(screens::rollFinished(3361, 2, false));
    EXPECT_TRUE(screens::rollFinished(3362, 2, false));
}

// The wobble: fastest through the middle, turning just past either end.
TEST(EndingRules, TheWobbleSwingsBetweenItsEnds)
{
    float wobble = 0.0f;
    std::int32_t falling = 0;
    screens::moveWobble(wobble, falling, 100);
    EXPECT_FLOAT_EQ(wobble, 2.3f);
    wobble = 99.9f;
    const double start = wobble;
    screens::moveWobble(wobble, falling, 100);
    EXPECT_EQ(falling, 1);
    EXPECT_EQ(wobble, static_cast<float>(start + (1.0 - start / 100.0) * 2.0 + 0.3));
    screens::moveWobble(wobble, falling, 100);
    EXPECT_EQ(falling, 1);
    EXPECT_LT(wobble, 100.0f);
    wobble = -49.9f;
    screens::moveWobble(wobble, falling, 50);
    EXPECT_EQ(falling, 0);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        screens::moveWobble(wobble, falling, 50);
        lowest = std::min(lowest, wobble);
        highest = std::max(highest, wobble);
    }
    EXPECT_LT(lowest, -50.0f);
    EXPECT_GT(lowest, -51.0f);
    EXPECT_GT(highest, 50.0f);
    EXPECT_LT(highest, 51.0f);
}

}  // namespace
