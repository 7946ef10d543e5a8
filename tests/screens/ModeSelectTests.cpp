// The mode select, entered by hand since no screen leads to it: which held inputs of which players pick the game
// mode, and its timeline from the set-up through the fades to the aircraft select.

#include <gtest/gtest.h>

#include <vector>

#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kDown;
using screenstest::kFire;
using screenstest::kUp;

class ModeSelect : public screenstest::ScreenFixture {
protected:
    // The title set up, then the mode select's set-up next, with the players' states given.
    void toModeSelect(std::int32_t state1, std::int32_t state2)
    {
        toTitle();
        step();
        console->gameState = GameState::ModeSelect;
        console->subState = 0;
        player(0).state = state1;
        player(1).state = state2;
    }
};

TEST_F(ModeSelect, HeldInputsOfJoinedPlayersPickTheMode)
{
    struct Case {
        std::uint32_t word1, word2;
        std::int32_t state1, state2;
        std::int32_t mode;
    };
    const Case cases[] = {
        {kDown, 0, 1, 0, 1},
        {kUp, 0, 1, 0, 0},
        {kUp | kDown, 0, 1, 0, 1},      // down is looked at after up
        {kDown, 0, 0, 1, 0},            // an idle player is not heard
        {0, kDown, 0, 2, 1},
        {kDown, kUp, 1, 1, 0},          // player 2 after player 1
        {kUp, kDown, 2, 1, 1},
        {kDown, kUp, 1, 0, 1},          // player 2 idle
        {0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        toModeSelect(c.state1, c.state2);
        run(12);
        ASSERT_EQ(console->subState, 2);
        // Held for several frames: no edge is needed.
        run(3, c.word1, c.word2);
        EXPECT_EQ(console->gameMode, c.mode) << c.word1 << " " << c.word2 << " " << c.state1 << c.state2;
        EXPECT_EQ(state(), GameState::ModeSelect);
    }
}

// Set-up on frame 1 under full black, the fade-in on frames 2..11, choosing from frame 13: fire held on frame 13
// fades out on frames 13..21 and the aircraft select follows on frame 22. No music is touched.
TEST_F(ModeSelect, AConfirmLeadsToTheAircraftSelectOnFrame22)
{
    toModeSelect(1, 0);
    const std::size_t from = sound.log.size();
    std::vector<int> fades;
    std::vector<int> subStates;
    for (int f = 1; f <= 22; ++f) {
        step(f >= 13 ? kFire : 0);
        fades.push_back(fade());
        subStates.push_back(console->subState);
        if (f < 22) {
            ASSERT_EQ(state(), GameState::ModeSelect) << f;
        }
    }
    EXPECT_EQ(state(), GameState::AircraftSelect);
    EXPECT_EQ(fades, (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, -1, 0, 14, 28, 42, 57, 71, 85, 100,
                                       100, -1}));
    EXPECT_EQ(subStates,
              (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 0}));
    EXPECT_TRUE(soundsSince(from).empty());
}

TEST_F(ModeSelect, WithoutAConfirmItWaits)
{
    toModeSelect(1, 1);
    run(300, kUp);
    EXPECT_EQ(console->subState, 2);
    EXPECT_EQ(console->modeSelectScreen.counter, 300 - 12);
    // The band scrolls right in mode 0 and left in mode 1, and up all the time.
    const std::int32_t x = console->modeSelectScreen.scrollX;
    const std::int32_t y = console->modeSelectScreen.scrollY;
    run(2, kDown);
    EXPECT_EQ(console->modeSelectScreen.scrollX, x - 6);
    EXPECT_EQ(console->modeSelectScreen.scrollY, y - 6);
}

TEST_F(ModeSelect, TheTimeoutLeavesWithoutAConfirm)
{
    toModeSelect(1, 0);
    run(12);
    console->modeSelectScreen.counter = screens::kModeSelectTimeout - 1;
    step();
    EXPECT_EQ(console->subState, 2);
    step();
    EXPECT_EQ(console->subState, 3);
}

}  // namespace
