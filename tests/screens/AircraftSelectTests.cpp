// The aircraft select on the built data set: one player, two players, a join during the select, the time-out, the
// viewport restored after the windows, and free play.

#include <gtest/gtest.h>

#include "tests/screens/ScreenFixture.h"

namespace {

using console::GameState;
using screenstest::kCoin;
using screenstest::kDown;
using screenstest::kFire;
using screenstest::kLeft;
using screenstest::kRight;
using screenstest::kStart;

class AircraftSelect : public screenstest::ScreenFixture {
protected:
    const std::int32_t* owner() const { return console->aircraftSelectScreen.owner; }
    std::vector<int> owners() const { return {owner()[0], owner()[1], owner()[2]}; }
};

TEST_F(AircraftSelect, OnePlayerMovesConfirmsAndTheScreenFadesOut)
{
    toSelect(1);
    std::size_t sounds = sound.log.size();
    step();  // frame 1: the set-up
    EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"playMusic(7)", "playSound(50,0)"}));
    EXPECT_EQ(player(0).state, 1);
    EXPECT_EQ(player(0).shipType, 0);
    EXPECT_EQ(owners(), (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(console->stageIndex, 0);
    EXPECT_EQ(fade(), 100);
    run(11);  // frames 2..12: the fade-in
    sounds = sound.log.size();
    step(kRight);  // frame 13
    EXPECT_EQ(owners(), (std::vector<int>{-1, 0, -1}));
    EXPECT_EQ(player(0).shipType, 1);
    step(kFire);  // frame 14
    EXPECT_EQ(player(0).state, 2);
    EXPECT_EQ(player(0).shipType, 1);
    EXPECT_EQ(soundsSince(sounds), (std::vector<std::string>{"playSound(50,0)", "playSound(51,0)"}));
    int frame = 14;
    while (state() == GameState::AircraftSelect && frame < 100) {
        step();
        ++frame;
    }
    EXPECT_EQ(frame, 24);
    EXPECT_EQ(state(), GameState::StageIntro);
    EXPECT_EQ(sound.log.back(), "stopMusic");
}

TEST_F(AircraftSelect, ASecondPlayerJoinsWithACreditAndNeitherTakesTheOthersAircraft)
{
    toSelect(2);
    run(12);
    step(kRight);  // player 1 takes aircraft 1
    step(0, kStart);
    EXPECT_EQ(player(1).state, 1);
    EXPECT_EQ(player(1).shipType, 2);  // its order is 1, 2, 0
    EXPECT_EQ(owners(), (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(console->credits, 0);
    const std::size_t sounds = sound.log.size();
    step(kDown);  // onto player 2's aircraft: nothing, and no sound
    EXPECT_EQ(owners(), (std::vector<int>{-1, 0, 1}));
    EXPECT_TRUE(soundsSince(sounds).empty());
    step(0, kLeft);
    EXPECT_EQ(owners(), (std::vector<int>{1, 0, -1}));
    // Both joined: the blinking coin text is gone; each tag stands by its aircraft.
    EXPECT_FALSE(shows("PRESS START") || shows("INSERT COIN"));
    EXPECT_TRUE(shows("1P"));
    EXPECT_TRUE(shows("2P"));
    step(kFire);
    // One player confirmed: the other keeps the select open.
    run(5);
    EXPECT_EQ(console->aircraftSelectScreen.fade.fadeOut, 0);
    step(0, kFire);
    step();
    EXPECT_EQ(console->aircraftSelectScreen.fade.fadeOut, 1);
    EXPECT_EQ(player(0).state, 2);
    EXPECT_EQ(player(1).state, 2);
    EXPECT_EQ(player(1).shipType, 0);
}

TEST_F(AircraftSelect, WithoutACreditTheSecondPlayerCannotJoin)
{
    toSelect(1);
    run(13);
    step(0, kStart);
    EXPECT_EQ(player(1).state, 0);
}

TEST_F(AircraftSelect, InFreePlayTheSecondPlayerAlwaysJoins)
{
    store.stored[1] = 0;
    toSelect(1);
    run(13);
    step(0, kStart);
    EXPECT_EQ(player(1).state, 1);
    EXPECT_EQ(console->credits, 1);
}

// Nobody confirms: the select ends on frame 292 with player 1 still choosing; the stage intro starts it.
TEST_F(AircraftSelect, TheTimeOutKeepsTheChoiceAndTheIntroStartsThePlayer)
{
    toSelect(1);
    run(13);
    step(kLeft);  // aircraft 0 is its own: stays
    step(kRight);
    int frame = 15;
    while (state() == GameState::AircraftSelect && frame < 400) {
        step();
        ++frame;
        ASSERT_EQ(console->viewportWidth, 512);
        ASSERT_EQ(console->viewportHeight, 384);
    }
    EXPECT_EQ(frame, 292);
    EXPECT_EQ(player(0).state, 1);
    EXPECT_EQ(player(0).shipType, 1);
    step();  // the intro's set-up
    EXPECT_EQ(player(0).state, 2);
    EXPECT_EQ(player(0).shipType, 1);
    EXPECT_EQ(player(0).lives, 3);
}

// A player who joins in the frame in which nobody is still choosing does not hold the select open.
TEST_F(AircraftSelect, AJoinAfterTheOtherConfirmedDoesNotHoldTheSelectOpen)
{
    toSelect(2);
    run(12);
    step(kFire);
    step(0, kStart);
    EXPECT_EQ(console->aircraftSelectScreen.fade.fadeOut, 1);
    EXPECT_EQ(player(1).state, 1);
    EXPECT_EQ(player(1).shipType, 1);
    while (state() == GameState::AircraftSelect)
        step();
    EXPECT_EQ(player(1).state, 1);
}

// Each window that is on the screen is drawn in its own viewport, and the full screen is set back afterwards.
TEST_F(AircraftSelect, TheWindowsDrawInTheirViewportsAndTheScreenIsRestored)
{
    toSelect(1);
    run(40);
    std::vector<std::string> viewports;
    for (const std::string& call : gl.calls) {
        if (call.rfind("viewport", 0) == 0)
            viewports.push_back(call);
    }
    // Window 0 (aircraft 0, taken) at its place; the free windows have slid off.
    ASSERT_EQ(viewports.size(), 2u);
    EXPECT_EQ(viewports[0], "viewport 6 130 86 110");
    EXPECT_EQ(viewports[1], "viewport 0 0 512 384");
    EXPECT_EQ(console->viewportWidth, 512);
    EXPECT_EQ(console->viewportHeight, 384);
    EXPECT_NEAR(console->aircraftSelectScreen.brightness[0], 1.0f, 1e-3f);
    EXPECT_NEAR(console->aircraftSelectScreen.brightness[1], 0.2f, 1e-3f);
}

}  // namespace
