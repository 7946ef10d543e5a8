// Whole games from power-on to the title again. A coin and a game through all eight stages in their order to the
// ending; and a game lost, continued with a coin, lost again and ended in the name entry. Each stage is ended early
// the way the play screen itself runs a course forward: its start step is set just short of the course's stage-end
// command, so the fast-forward drives the course there and the course's own command ends the stage.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/screens/GameTrace.h"

namespace {

using console::GameState;
using screenstest::Game;
using screenstest::kBomb;
using screenstest::kCoin;
using screenstest::kFire;
using screenstest::kRight;
using screenstest::kStart;
using screenstest::Trace;

// The stage-end command is taken once the path's front, 10000 steps ahead of the camera, passes the command before
// it: 90500 on the first course, 91000 on the second, 76500 on the others. Each play begins 500 steps short.
int nearTheEnd(int course)
{
    if (course == 0)
        return 80000;
    if (course == 1)
        return 80500;
    return 66000;
}

bool flying(const actors::Actor& ship) { return ship.state == static_cast<int>(actors::ShipState::Flying); }

// The game states in the order they ran, each once per visit.
std::vector<int> visits(const Trace& trace)
{
    std::vector<int> out;
    for (const std::string& line : trace.states) {
        int frame = 0, state = 0, sub = 0;
        std::sscanf(line.c_str(), "%d %d %d", &frame, &state, &sub);
        if (out.empty() || out.back() != state)
            out.push_back(state);
    }
    return out;
}

// The frames of the set-up of each visit of `state`.
std::vector<int> setUpFrames(const Trace& trace, GameState state)
{
    std::vector<int> out;
    for (const std::string& line : trace.states) {
        int frame = 0, s = 0, sub = 0;
        std::sscanf(line.c_str(), "%d %d %d", &frame, &s, &sub);
        if (s == static_cast<int>(state) && sub == 0)
            out.push_back(frame);
    }
    return out;
}

// A coin on the title, a start, the first aircraft confirmed; fire held through every stage intro and the ending
// (each skips ahead with it). The stages follow in their order and the last leads to the ending and the title.
TEST_F(Game, ACoinAndAWholeGameInStageOrderToTheEndingAndBack)
{
    const Trace trace = play(
        4000,
        [](int f, GameState state, int, std::uint32_t words[2]) {
            words[0] = f == 20 ? kCoin : f == 40 ? kStart : f == 62 ? kFire : 0;
            if (state == GameState::StageIntro || state == GameState::Ending)
                words[0] |= kFire;
        },
        nearTheEnd, [this](int f) { return f > 100 && state() == GameState::Title && console->subState == 1; });

    EXPECT_EQ(trace.introCourses, (std::vector<int>{0, 1, 6, 2, 3, 7, 4, 5}));
    EXPECT_EQ(visits(trace), (std::vector<int>{0, 1, 4, 5, 6, 7, 5, 6, 7, 5, 6, 7, 5, 6, 7, 5, 6, 7, 5, 6, 7, 5,
                                               6, 7, 5, 6, 7, 8, 1}));
    // Intros skipped with fire run 21 frames; those of the two courses without one only their set-up. Every clear
    // skips: no boss was destroyed.
    const std::vector<int> intros = setUpFrames(trace, GameState::StageIntro);
    const std::vector<int> plays = setUpFrames(trace, GameState::Play);
    const std::vector<int> clears = setUpFrames(trace, GameState::StageClear);
    ASSERT_EQ(intros.size(), 8u);
    ASSERT_EQ(plays.size(), 8u);
    ASSERT_EQ(clears.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const int course = trace.introCourses[k];
        EXPECT_EQ(plays[k] - intros[k], course < 6 ? 22 : 2) << course;
        if (k > 0) {
            EXPECT_EQ(intros[k] - clears[k - 1], 2) << course;
        }
    }
    const std::vector<int> endings = setUpFrames(trace, GameState::Ending);
    const std::vector<int> titles = setUpFrames(trace, GameState::Title);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0] - clears[7], 2);
    EXPECT_EQ(titles.back() - endings[0], 653);

    // The music of each stage: the intro's for the main courses, the course's own in play (courses 6 and 7 take
    // the first two), the clear's for the main courses; then the ending's and the title's again.
    std::vector<std::string> music = {"playMusic(11)", "playSound(26,0)", "playSound(56,0)", "stopMusic",
                                      "playMusic(7)",  "playSound(50,0)", "playSound(51,0)", "stopMusic"};
    for (const int course : trace.introCourses) {
        if (course < 6)
            music.emplace_back("playMusic(11)");
        music.push_back("playMusic(" + std::to_string(course == 6 ? 1 : course == 7 ? 2 : course + 1) + ")");
        music.emplace_back("stopMusic");
        if (course < 6)
            music.emplace_back("playMusic(8)");
        music.emplace_back("stopMusic");
    }
    music.insert(music.end(), {"playMusic(9)", "stopMusic", "playMusic(11)"});
    EXPECT_EQ(screenstest::withoutFrames(trace.music), music);
    EXPECT_EQ(state(), GameState::Title);
    EXPECT_EQ(player(0).state, stage::kPlayerIdle);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

// The frame after which player 1's flow entered `state` for the n-th time (1 the first).
int playerEntered(const Trace& trace, int state, int n)
{
    for (const std::string& line : trace.players) {
        int frame = 0, p1 = 0, p2 = 0;
        std::sscanf(line.c_str(), "%d %d %d", &frame, &p1, &p2);
        if (p1 == state && --n == 0)
            return frame;
    }
    return -1;
}

// Player 1, with a score that the ranking's lower half is below, loses the last life, continues with a coin, loses
// it again without a credit, skips the countdown with bombs and enters a name into the ranking; with nobody left the
// play fades out to the title. The ranking lives in memory: its file stays as it was.
TEST_F(Game, LosingContinuingAndTheNameEntry)
{
    const std::string storedRanking = folder.read("TopTen.dat");
    int countdowns = 0;
    int countdownStart = 0;
    bool overlayShown = false;
    bool slotShown = false;
    const Trace trace = play(
        3000,
        [&](int f, GameState state, int sub, std::uint32_t words[2]) {
            words[0] = f == 20 ? kCoin : f == 40 ? kStart : f == 62 ? kFire : 0;
            if (state == GameState::StageIntro)
                words[0] = kFire;
            if (state != GameState::Play)
                return;
            stage::PlayerStatus& p1 = player(0);
            if (sub == 1 && p1.score == 0 && countdowns == 0) {
                console::setDefaultRanking(console->ranking);
                p1.score = 12345;
            }
            if (p1.state == stage::kPlayerFlying) {
                // Shot down as soon as the ship can be hit, by a blow the ship's own damage rule applies.
                if (flying(world().ships[0]))
                    world().ships[0].partDamage[0] = 10000;
            } else if (p1.state == stage::kPlayerContinue) {
                if (countdownStart == 0 || f > countdownStart + 700) {
                    countdownStart = f;
                    ++countdowns;
                }
                if (countdowns == 1 && f == countdownStart + 2) {
                    overlayShown = shows("CONTINUE? 20");
                    slotShown = shows("CONTINUE? (20)");
                }
                if (countdowns == 1 && f == countdownStart + 40)
                    words[0] = kCoin;
                if (countdowns == 1 && f == countdownStart + 42)
                    words[0] = kStart;
                // Without a credit: a bomb every other frame skips a second of the countdown.
                if (countdowns == 2 && f % 2 == 0)
                    words[0] = kBomb;
            } else if (p1.state == stage::kPlayerNameEntry) {
                // A, B, C: fire enters a letter, right steps to the next one.
                const int t = p1.stateTimer;
                words[0] = t == 2 || t == 6 || t == 10 ? kFire : t == 4 || t == 8 ? kRight : 0;
            }
        },
        [](int) { return 0; },
        [this](int f) { return f > 100 && state() == GameState::Title && console->subState == 1; });

    EXPECT_TRUE(overlayShown);
    EXPECT_TRUE(slotShown);
    const int lost = playerEntered(trace, stage::kPlayerContinue, 1);
    const int lostAgain = playerEntered(trace, stage::kPlayerContinue, 2);
    const int entry = playerEntered(trace, stage::kPlayerNameEntry, 1);
    const int idle = playerEntered(trace, stage::kPlayerIdle, 2);
    ASSERT_GT(lost, 94);
    ASSERT_GT(lostAgain, lost);
    ASSERT_GT(entry, lostAgain);
    // Twenty bomb presses skip the countdown's 629 frames in 40.
    EXPECT_EQ(entry - lostAgain, 40);
    EXPECT_EQ(trace.players, screenstest::traceLines({{1, "0 0"}, {40, "1 0"}, {62, "2 0"}, {lost, "3 0"},
                                                      {lost + 43, "2 0"}, {lostAgain, "3 0"}, {entry, "4 0"},
                                                      {entry + 12, "5 0"}, {idle, "0 0"}}));
    // The third letter is entered on the entry's 11th frame and stored on the next; the game over shows 61 frames.
    EXPECT_EQ(idle - entry, 12 + 61);

    std::vector<std::string> music;
    for (const std::string& line : trace.music) {
        if (std::stoi(line) > lost)
            music.push_back(line);
    }
    EXPECT_EQ(music, screenstest::traceLines({
                         {lost + 41, "playSound(26,0)"},  // the coin restarts the countdown
                         {lost + 43, "playSound(56,0)"},  // the continue, with nobody in play
                         {lost + 43, "playMusic(10)"},
                         {lost + 44, "playSound(56,0)"},  // the ship back in play
                         {lost + 44, "playMusic(1)"},
                         {entry + 3, "playSound(50,0)"},
                         {entry + 7, "playSound(50,0)"},
                         {entry + 11, "playSound(50,0)"},
                         {idle + 9, "stopMusic"},
                         {idle + 10, "playMusic(11)"},
                     }));
    const std::vector<std::string> states(trace.states.end() - 5, trace.states.end());
    EXPECT_EQ(states, screenstest::traceLines({{94, "6 0"}, {95, "6 1"}, {idle + 8, "6 2"}, {idle + 9, "1 0"},
                                               {idle + 10, "1 1"}}));

    const console::RankingEntry& entered = console->ranking[8];
    EXPECT_STREQ(entered.name, "ABC");
    EXPECT_EQ(entered.score, 13620);
    EXPECT_EQ(entered.aircraft, 0);
    EXPECT_EQ(entered.stage, 0);
    EXPECT_EQ(console->ranking[9].score, 10000);
    EXPECT_EQ(folder.read("TopTen.dat"), storedRanking);
    EXPECT_EQ(console->credits, 0);
}

}  // namespace
