// The title on the built data set: its timeline with and without credits, a credit in each logo phase, free play,
// joining, the demo-sound watch and its texts.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Trigonom.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kCoin;
using screenstest::kStart;

class Title : public screenstest::ScreenFixture {
protected:
    // Powers on, then a coin during the power-on's last frame: the title's set-up already sees a credit.
    void toTitleWithCredits(int coins)
    {
        toTitle();
        console->credits = coins;
    }
};

// Frame 1 is the set-up. Without credits: two logo phases of 101 frames, then the backdrop fades in; after the wait
// the title leaves to the demo on frame 674, the music playing on.
TEST_F(Title, WithoutCreditsTheLogosComeFirstThenTheDemo)
{
    toTitle();
    const std::size_t sounds = sound.log.size();
    std::vector<int> fades;
    for (int f = 1; f <= 674; ++f) {
        step();
        const int expected = f <= 101 ? 1 : f <= 202 ? 2 : f < 673 ? 3 : f == 673 ? 4 : 0;
        ASSERT_EQ(console->subState, expected) << f;
        ASSERT_EQ(state(), f < 674 ? GameState::Title : GameState::Demo) << f;
        if (f >= 203 && f <= 215)
            fades.push_back(fade());
    }
    EXPECT_EQ(fades, (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, -1, -1}));
    EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"playMusic(11)"}));
}

// A coin in either logo phase: the next frame runs the backdrop under the full fade.
TEST_F(Title, ACreditInEachLogoPhaseGoesStraightToTheBackdrop)
{
    for (const int coinFrame : {2, 50, 101, 102, 150, 202}) {
        toTitle();
        console->subState = 0;
        console->credits = 0;
        for (int f = 1; f < coinFrame; ++f)
            step();
        step(kCoin);
        // Coins count at the end of the frame: this one still ran its logo phase.
        EXPECT_TRUE(console->subState == 1 || console->subState == 2) << coinFrame;
        EXPECT_EQ(console->credits, 1) << coinFrame;
        step();
        EXPECT_EQ(console->subState, 3) << coinFrame;
        EXPECT_EQ(fade(), 100) << coinFrame;
        EXPECT_TRUE(shows("CREDIT 1")) << coinFrame;
    }
}

// With a credit the backdrop fades in on frames 1..11 and the fade-in ends on frame 12; a start edge before frame 13
// is lost. A start on frame 13 joins and the title fades out to the aircraft select on frame 22.
TEST_F(Title, AStartEdgeDuringTheFadeInIsLostAndOneAfterItJoins)
{
    for (const int startFrame : {5, 12, 13}) {
        toTitleWithCredits(1);
        std::vector<int> fades;
        std::size_t sounds = 0;
        int left = 0;
        for (int f = 1; f <= 30 && left == 0; ++f) {
            if (f == startFrame + 1)
                sounds = sound.log.size();
            step(f == startFrame ? kStart : 0);
            fades.push_back(fade());
            if (state() != GameState::Title)
                left = f;
        }
        if (startFrame < 13) {
            EXPECT_EQ(left, 0) << startFrame;
            EXPECT_EQ(player(0).state, 0) << startFrame;
            EXPECT_EQ(console->credits, 1) << startFrame;
            continue;
        }
        EXPECT_EQ(left, 22);
        EXPECT_EQ(console->credits, 0);
        EXPECT_EQ(player(0).state, 1);
        EXPECT_EQ(fades, (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, -1, 0, 14, 28, 42, 57, 71, 85,
                                           100, 100, -1}));
        EXPECT_EQ(state(), GameState::AircraftSelect);
        EXPECT_EQ(console->gameMode, 0);
        EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"stopMusic"}));
    }
}

TEST_F(Title, WithCreditsAndNoStartItStartsAgainWithANewBackdrop)
{
    toTitleWithCredits(1);
    step();
    int f = 1;
    while (console->subState != 0 && f < 1000) {
        step();
        ++f;
    }
    EXPECT_EQ(f, 472);
    EXPECT_EQ(state(), GameState::Title);
    EXPECT_EQ(countSound("stopMusic"), 0);
    // The next set-up's first draw picks the backdrop, 3 and 5 mapped to 2 and 6.
    const std::uint32_t position = engine::randomPosition();
    const int draw = engine::randomGlobal(8);
    engine::setRandomPosition(position);
    const int expected[8] = {0, 1, 2, 2, 4, 6, 6, 7};
    step();
    EXPECT_EQ(console->titleScreen.backdrop, expected[draw]);
    EXPECT_EQ(world().courseIndex(), expected[draw]);
}

TEST_F(Title, OnlyTheFirstOfTwoPlayersStartingTogetherJoins)
{
    toTitleWithCredits(2);
    run(12);
    const int starts = countSound("playSound(56,0)");
    step(kStart, kStart);
    EXPECT_EQ(player(0).state, 1);
    EXPECT_EQ(player(1).state, 0);
    EXPECT_EQ(console->credits, 1);
    EXPECT_EQ(countSound("playSound(56,0)"), starts + 1);
}

TEST_F(Title, TheDemoSoundSettingStartsAndStopsTheMusic)
{
    toTitleWithCredits(1);
    step();
    step();
    const std::size_t sounds = sound.log.size();
    console->demoSound = 0;
    step();
    console->demoSound = 1;
    step();
    step();
    EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"stopMusic", "playMusic(11)"}));
}

TEST_F(Title, InFreePlayThereAreNoLogosAndNoDemo)
{
    store.stored[1] = 0;  // coin type FREE
    toTitle();
    step();
    EXPECT_EQ(console->subState, 3);
    EXPECT_TRUE(shows("FREE PLAY"));
    int f = 1;
    while (console->subState != 0 && f < 1000) {
        step();
        ++f;
        ASSERT_EQ(console->credits, 1);
        ASSERT_NE(console->subState, 1);
    }
    EXPECT_EQ(f, 472);
    EXPECT_EQ(state(), GameState::Title);
}

// "PRESS START" blinks on the title's frame counter; the credit text stands in every frame.
TEST_F(Title, TheTextsBlinkAndStandInTheirPlaces)
{
    toTitleWithCredits(2);
    for (int f = 1; f <= 80; ++f) {
        step();
        const bool shown = ((console->titleScreen.frameCounter) / 20) % 2 == 0;
        EXPECT_EQ(shows("PRESS START"), shown) << f;
        EXPECT_TRUE(shows("CREDITS 2")) << f;
    }
    const std::vector<std::string> placed = texts();
    EXPECT_NE(std::find(placed.begin(), placed.end(), "CREDITS 2@5,363"), placed.end());
    console->credits = 0;
    run(40);
    bool coinText = false;
    for (int f = 0; f < 40; ++f) {
        step();
        coinText = coinText || shows("INSERT COIN");
    }
    EXPECT_TRUE(coinText);
}

}  // namespace
