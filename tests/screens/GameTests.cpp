// Whole games on the real Console and the built data set, from power-on: a coin on the title, a start, the aircraft
// select, the first stage's intro, the stage played to its end, the stage clear and the next stage's intro, with the
// trace of game states and music compared to the one the screens' timelines give. The stage is ended early the way
// the play screen itself runs a course forward: its start step is set near the course's end, so the fast-forward
// drives the course there and the course's own stage-end command ends it. Also every coin, on every screen, reaches
// the credits and the settings.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/screens/GameTrace.h"

namespace {

using console::GameState;
using screenstest::kCoin;
using screenstest::kFire;
using screenstest::kStart;

// The first course's stage-end command is taken once the path's front passes the step before it, 90500, which the
// camera reaches at 80500; the play begins 500 steps short of it.
constexpr int kNearTheEnd = 80000;

using screenstest::Game;
using screenstest::Trace;
using screenstest::traceLines;

// Player 1's word alone.
screenstest::GameInput player1(const std::function<std::uint32_t(int frame, GameState state, int sub)>& word)
{
    return [word](int f, GameState state, int sub, std::uint32_t words[2]) { words[0] = word(f, state, sub); };
}

// Only the first stage's play begins near its end.
int nearTheFirstEnd(int course) { return course == 0 ? kNearTheEnd : 0; }

TEST_F(Game, FromPowerOnThroughTheFirstStageToTheNextIntro)
{
    // A coin on frame 20 (during the first logo), start on frame 40, fire in the select on frame 62.
    const Trace trace = play(700, player1([](int f, GameState, int) -> std::uint32_t {
        return f == 20 ? kCoin : f == 40 ? kStart : f == 62 ? kFire : 0;
    }), nearTheFirstEnd);
    const int x = trace.stageEndFrame;
    ASSERT_GT(x, 306);
    // The course ran from step 80000 to its stage end at 80500 at its speed.
    EXPECT_LT(x, 306 + 100);
    const int intro = x + 12;
    std::vector<std::string> states = traceLines({{1, "0 1"}});
    for (int f = 2; f <= 13; ++f)
        states.push_back(std::to_string(f) + " 0 " + std::to_string(f));
    const std::vector<std::string> rest = traceLines({
        {14, "1 0"},  {15, "1 1"},  {21, "1 3"},  {48, "1 4"},  {49, "4 0"},  {50, "4 1"},  {71, "4 2"},
        {72, "5 0"},  {73, "5 1"},  {303, "5 2"}, {304, "6 0"}, {305, "6 1"}, {x + 8, "6 2"}, {x + 9, "7 0"},
        {x + 10, "7 2"}, {x + 11, "5 0"}, {intro, "5 1"}, {intro + 230, "5 2"}, {intro + 231, "6 0"},
        {intro + 232, "6 1"},
    });
    states.insert(states.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace.states, states);

    const std::vector<std::string> music = traceLines({
        {15, "playMusic(11)"}, {20, "playSound(26,0)"}, {40, "playSound(56,0)"}, {49, "stopMusic"},
        {50, "playMusic(7)"}, {50, "playSound(50,0)"}, {62, "playSound(51,0)"}, {72, "stopMusic"},
        {73, "playMusic(11)"}, {154, "playSound(52,0)"}, {305, "playMusic(1)"}, {x + 9, "stopMusic"},
        {x + 10, "playMusic(8)"}, {x + 11, "stopMusic"}, {intro, "playMusic(11)"}, {intro + 81, "playSound(52,0)"},
        {intro + 232, "playMusic(2)"},
    });
    EXPECT_EQ(trace.music, music);
    EXPECT_EQ(console->stageIndex, 1);
    EXPECT_EQ(player(0).state, stage::kPlayerFlying);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

// Coins on every screen's set-up frame and ten frames into it: each counts once into the credits, the audit count
// and a settings write.
TEST_F(Game, EveryCoinOnEveryScreenIsCountedOnce)
{
    int coins = 0;
    int setUpFrame = 0;
    GameState last = GameState::PowerOn;
    std::vector<int> screensSeen;
    play(700, player1([&](int f, GameState state, int sub) -> std::uint32_t {
        if (state != last && state != GameState::PowerOn) {
            setUpFrame = f;
            screensSeen.push_back(static_cast<int>(state));
        }
        last = state;
        (void)sub;
        std::uint32_t word = f == 40 ? kStart : f == 62 ? kFire : 0;
        if (f == setUpFrame || f == setUpFrame + 10) {
            word |= kCoin;
            ++coins;
        }
        return word;
    }), nearTheFirstEnd);
    EXPECT_EQ(screensSeen, (std::vector<int>{1, 4, 5, 6, 7, 5, 6}));
    EXPECT_EQ(console->totalCoins, coins);
    EXPECT_EQ(static_cast<int>(store.writes.size()), coins);
    EXPECT_EQ(store.writes.back()[3], coins);
    EXPECT_EQ(countSound("playSound(26,0)"), coins);
    // One credit went to the start.
    EXPECT_EQ(console->credits, coins - 1);
}

}  // namespace
