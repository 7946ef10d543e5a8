// Whole-game runs of the cabinet left alone, on the real Console and the built data set, against the compressed
// trace of game states and music: the attract cycle from power-on through both kinds of demo, free play, and the
// operator menu opened during the title.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ScreenConventions.h"
#include "tests/screens/GameTrace.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kDown;
using screenstest::kLeft;
using screenstest::kStart;
using screenstest::kTest;

class AttractCycle : public screenstest::ScreenFixture {
protected:
    // "frame state sub" whenever either changes, and "frame call" for every music call and the screens' sounds; the
    // frames counted from power-on's first (1).
    std::vector<std::string> states;
    std::vector<std::string> music;
    int lastState = -1;
    int lastSub = -1;
    int frameNumber = 0;

    void traced(std::uint32_t word1 = 0, std::uint32_t word2 = 0)
    {
        const std::size_t from = sound.log.size();
        step(word1, word2);
        ++frameNumber;
        const int s = static_cast<int>(state());
        if (s != lastState || console->subState != lastSub) {
            states.push_back(std::to_string(frameNumber) + " " + std::to_string(s) + " " +
                             std::to_string(console->subState));
            lastState = s;
            lastSub = console->subState;
        }
        for (const std::string& call : soundsSince(from)) {
            if (call.rfind("loadSound", 0) != 0)
                music.push_back(std::to_string(frameNumber) + " " + call);
        }
    }
};

// Coin type 2 (1 coin 1 credit), demo sound on, no input: the title (two logos, the backdrop, the wait) and a chase
// demo, the title again with a new backdrop and a ranking demo with the course's music and sounds.
TEST_F(AttractCycle, ScenarioAFromPowerOnThroughBothDemos)
{
    store.stored[1] = 2;
    store.stored[2] = 1;
    init();
    std::vector<int> courses;
    int requestsInRankingDemo = 0;
    for (int f = 1; f <= 2300; ++f) {
        const bool demoSetUp = state() == GameState::Demo && console->subState == 0;
        const std::size_t from = sound.log.size();
        traced();
        if (demoSetUp)
            courses.push_back(world().stageIndex);
        if (f >= 1815 && f <= 2265) {
            for (std::size_t i = from; i < sound.log.size(); ++i)
                requestsInRankingDemo += sound.log[i] == "playRequestedSounds" ? 1 : 0;
        }
    }
    ASSERT_EQ(courses.size(), 2u);
    std::vector<std::string> expected = screenstest::traceLines({{1, "0 1"}});
    for (int f = 2; f <= 13; ++f)
        expected.push_back(std::to_string(f) + " 0 " + std::to_string(f));
    const std::vector<std::string> rest = screenstest::traceLines({
        {14, "1 0"}, {15, "1 1"}, {116, "1 2"}, {217, "1 3"}, {687, "1 4"}, {688, "2 0"},
        {689, "2 1"}, {1139, "2 2"}, {1140, "1 0"},
        {1141, "1 1"}, {1242, "1 2"}, {1343, "1 3"}, {1813, "1 4"}, {1814, "2 0"},
        {1815, "2 1"}, {2265, "2 2"}, {2266, "1 0"}, {2267, "1 1"},
    });
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(states, expected);
    const std::string courseMusic = "playMusic(" + std::to_string(screens::courseMusic(courses[1])) + ")";
    EXPECT_EQ(music, screenstest::traceLines({{15, "playMusic(11)"}, {1140, "stopMusic"}, {1141, "playMusic(11)"},
                            {1815, courseMusic}, {2266, "stopMusic"}, {2267, "playMusic(11)"}}));
    // The ranking kind starts its tick's sound requests on every running frame.
    EXPECT_EQ(requestsInRankingDemo, 450);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

// Free play: the title never shows its logos and never leaves to a demo, since there is always a credit; a start
// joins at once, and the credits read 1 after every frame.
TEST_F(AttractCycle, ScenarioDFreePlay)
{
    store.stored[1] = 0;
    init();
    bool sawDemo = false;
    for (int f = 1; f <= 1500; ++f) {
        traced();
        sawDemo = sawDemo || state() == GameState::Demo;
        if (state() != GameState::PowerOn) {
            ASSERT_EQ(console->credits, 1) << f;
        }
    }
    EXPECT_FALSE(sawDemo);
    // The title restarts itself after each wait: set-up straight into the backdrop, no logo phase.
    EXPECT_EQ(std::vector<std::string>(states.begin() + 13, states.begin() + 19),
              screenstest::traceLines({{14, "1 0"}, {15, "1 3"}, {485, "1 4"}, {486, "1 0"}, {487, "1 3"}, {957, "1 4"}}));
    traced(kStart);
    EXPECT_EQ(console->credits, 1);
    EXPECT_EQ(player(0).state, stage::kPlayerChoosing);
}

// The test switch during the title's backdrop: the title stands still while the menu is open, the menu turns the
// demo sound off, and the title's first frame after the menu closes stops the music.
TEST_F(AttractCycle, ScenarioEOperatorMenuFreezesTheTitle)
{
    store.stored[1] = 2;
    store.stored[2] = 1;
    init();
    for (int f = 1; f <= 300; ++f)
        traced();
    ASSERT_EQ(state(), GameState::Title);
    ASSERT_EQ(console->subState, 3);
    const int openedAt = frameNumber + 1;
    traced(kTest);
    ASSERT_EQ(console->getOperatorMenuOpen(), 1);
    // The title ran on the frame of the test edge, and not again while the menu is open.
    const std::int32_t counter = console->titleScreen.fade.counter;
    const std::int32_t frames = console->titleScreen.frameCounter;
    // DEMO SOUND is the third item: down twice, then left.
    for (const std::uint32_t word : {0u, kDown, 0u, kDown, 0u, kLeft, 0u})
        traced(word);
    EXPECT_EQ(console->demoSound, 0);
    EXPECT_EQ(console->subState, 3);
    EXPECT_EQ(console->titleScreen.fade.counter, counter);
    EXPECT_EQ(console->titleScreen.frameCounter, frames);
    traced(kTest);
    for (int f = 0; f < 5 && console->getOperatorMenuOpen() == 1; ++f)
        traced();
    ASSERT_EQ(console->getOperatorMenuOpen(), 0);
    const int closedAt = frameNumber;
    traced();
    EXPECT_EQ(console->titleScreen.fade.counter, counter + 1);
    // No state change while the menu was open; the music stops on the first title frame after it.
    for (const std::string& line : states)
        EXPECT_TRUE(std::stoi(line) < openedAt || std::stoi(line) > closedAt) << line;
    EXPECT_EQ(music.back(), std::to_string(closedAt + 1) + " stopMusic");
}

}  // namespace
