/*
 * Drives the console scene's two service-menu sequences one frame at a time and checks the step
 * counters, the settings they change and the EEPROM writes they cause. The clear-coins sequence
 * follows the test switch together with other cabinet switches. The resolution sequence needs a
 * held pair ("[" and "]" or their cabinet buttons) while directions alternate. Each frame presses
 * that frame's inputs on the fake machine, runs one scene idle, and releases them again. The menu
 * starts open on the fake console, because closing it or the power-on state keeps both sequences
 * at step 0.
 */
#include "platform/ServiceSequences.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ConsoleScene.h"
#include "platform/GameApplication.h"
#include "platform/InputMap.h"
#include "platform/ProgramSettings.h"
#include "tests/platform/FakeMachine.h"

namespace {

using namespace platform;

// A frame's held inputs: scan codes below 512, arcade codes from 512.
using Held = std::vector<int>;

class Sequences : public testing::Test {
protected:
    void SetUp() override
    {
        // The game prints while it runs. Stdout is captured here and dropped in TearDown after the
        // game is destroyed, so output from its destruction is swallowed too.
        testing::internal::CaptureStdout();
        game = std::make_unique<GameApplication>("VORK 3D", -1, 512, 384, fake.machine);
        // This is the fake console the game has just created. Tests steer its menu, state and
        // stored settings through this pointer.
        console = fakes::consoleSetup().last;
        console->menuOpen = 1;
    }
    void TearDown() override
    {
        game.reset();
        testing::internal::GetCapturedStdout();
    }

    void frameWith(const Held& held)
    {
        // Codes from kFirstBoardInputCode up are cabinet switches and the rest are keys. The scene
        // sees inputs only during idle, so a code listed in consecutive frames looks held
        // throughout.
        for (int code : held)
            code >= kFirstBoardInputCode ? fakes::setCabinetSwitch(code, true) : fakes::pressKey(code);
        game->scene->idle();
        for (int code : held)
            code >= kFirstBoardInputCode ? fakes::setCabinetSwitch(code, false) : fakes::releaseKey(code);
    }

    void frames(std::initializer_list<Held> list)
    {
        for (const Held& held : list)
            frameWith(held);
    }

    ConsoleScene& scene() { return *game->scene; }

    fakes::FakeMachine fake;
    std::unique_ptr<GameApplication> game;
    fakes::FakeConsole* console = nullptr;
};

constexpr int kTest = 0x20D;
constexpr int kCoin2 = 0x20B;
constexpr int kIn14 = 0x21B;

TEST_F(Sequences, ClearingTheCoinTotalTakesSixStepsAndWritesNothing)
{
    // Five matching frames bring the step to 5. The sixth frame, with nothing held, completes the
    // clear. It changes only the console's stored total, from 77 to 0.
    frames({{kTest, kCoin2}, {kTest}, {kTest, kIn14}, {kTest}, {kTest, kCoin2, kIn14}});
    EXPECT_EQ(scene().clearCoinsStep, 5);
    EXPECT_EQ(console->stored.totalCoins, 77);
    frameWith({});
    EXPECT_EQ(console->stored.totalCoins, 0);
    EXPECT_EQ(scene().clearCoinsStep, 0);
    EXPECT_TRUE(fakes::eepromLog().writes.empty()) << "the next settings write of the game stores it";
}

TEST_F(Sequences, ClearingWaitsOnFramesThatDoNotMatch)
{
    // A matching frame repeated counts once: three frames of test with coin 2 make one step, and
    // the bare test frame makes the second.
    frames({{kTest, kCoin2}, {kTest, kCoin2}, {kTest, kCoin2}, {kTest}});
    EXPECT_EQ(scene().clearCoinsStep, 2);
    frames({{kTest, 0x1A}});  // a key is no part of it
    EXPECT_EQ(scene().clearCoinsStep, 2);
    frames({{kIn14}});  // without the test switch: no match, no reset
    EXPECT_EQ(scene().clearCoinsStep, 2);
}

TEST_F(Sequences, ClosingTheMenuResetsBothSequences)
{
    // Both sequences run at once from the same frames. The third frame holds no test switch, which
    // does not reset the clear sequence, while it starts the resolution sequence.
    frames({{kTest, kCoin2}, {kTest}, {0x1A, 0x1B, 0x11}});
    EXPECT_EQ(scene().clearCoinsStep, 2);
    EXPECT_EQ(scene().resolutionStep, 1);
    console->menuOpen = 0;
    frameWith({});
    EXPECT_EQ(scene().clearCoinsStep, 0);
    EXPECT_EQ(scene().resolutionStep, 0);
}

TEST_F(Sequences, ResolutionLowVariantSetsTheFlagAndWritesAllFiveSettings)
{
    // Keys: "[" and "]" held, player 2's W and S then A.
    frames({{0x1A, 0x1B, 0x11}, {0x1A, 0x1B, 0x1F}, {0x1A, 0x1B, 0x11}, {0x1A, 0x1B, 0x1F}});
    EXPECT_EQ(scene().resolutionStep, 4);
    EXPECT_EQ(programSettings().lowResolution, 0);
    frameWith({0x1A, 0x1B, 0x1E});
    EXPECT_EQ(programSettings().lowResolution, 1);
    EXPECT_EQ(scene().resolutionStep, 0);
    ASSERT_EQ(fakes::eepromLog().writes.size(), 1u);
    EXPECT_EQ(fakes::eepromLog().writes[0],
              (std::vector<std::uint16_t>{1, 0, 2, 0, 1, 0, 77, 0, 1, 0}));
}

TEST_F(Sequences, ResolutionHighVariantOnTheCabinet)
{
    programSettings().lowResolution = 1;
    console->stored.totalCoins = -1;
    // 0x204 and 0x205 are the cabinet's pair. The last direction chooses the high variant, so the
    // flag returns to 0. The -1 coin total is written as 0xFFFF 0xFFFF.
    frames({{0x204, 0x205, 0x210}, {0x204, 0x205, 0x211}, {0x204, 0x205, 0x210}, {0x204, 0x205, 0x211},
            {0x204, 0x205, 0x213}});
    EXPECT_EQ(programSettings().lowResolution, 0);
    ASSERT_EQ(fakes::eepromLog().writes.size(), 1u);
    EXPECT_EQ(fakes::eepromLog().writes[0],
              (std::vector<std::uint16_t>{1, 0, 2, 0, 1, 0, 0xFFFF, 0xFFFF, 0, 0}));
}

TEST_F(Sequences, ResolutionNeedsThePairFromOneSourceToStart)
{
    // The first step needs both keys or both cabinet buttons. A mixed pair only works once the
    // sequence has started.
    frameWith({0x1A, 0x205, 0x11});  // fire key with the cabinet bomb
    EXPECT_EQ(scene().resolutionStep, 0);
    frameWith({0x1A, 0x1B, 0x11});
    EXPECT_EQ(scene().resolutionStep, 1);
    frameWith({0x1A, 0x205, 0x1F});  // later steps take either source
    EXPECT_EQ(scene().resolutionStep, 2);
}

TEST_F(Sequences, ReleasingAButtonGoesBackToTheStart)
{
    frames({{0x1A, 0x1B, 0x11}, {0x1A, 0x1B, 0x1F}, {0x1A, 0x1B, 0x11}});
    EXPECT_EQ(scene().resolutionStep, 3);
    // Dropping "]" while at step 3 sends the sequence back to 0 without a write.
    frameWith({0x1A, 0x1F});
    EXPECT_EQ(scene().resolutionStep, 0);
    EXPECT_TRUE(fakes::eepromLog().writes.empty());
}

TEST_F(Sequences, AHeldDirectionTakesOneStep)
{
    // The same direction held for three frames advances only once. Steps come from changes of
    // direction, not from frames.
    frames({{0x1A, 0x1B, 0x11}, {0x1A, 0x1B, 0x11}, {0x1A, 0x1B, 0x11}});
    EXPECT_EQ(scene().resolutionStep, 1);
}

// A player's start bit, one character per frame, for frames holding the given inputs.
TEST_F(Sequences, InTheMenuTheStartKeyGivesItsStartOnReleaseAndTheCabinetButtonAtOnce)
{
    struct Case {
        const char* what;
        std::vector<Held> frames;
        const char* starts;
        int player = 0;
    };
    // Each string has one character per frame. A tap of "[" sets start only on the first frame
    // after release, and holding "]" at any point of the press cancels it. The cabinet's start
    // button sets it on the frames it is down.
    const Case cases[] = {
        {"a tap of [", {{0x1A}, {0x1A}, {}, {}}, "0010"},
        {"[ with ] at any time of the press", {{0x1A}, {0x1A, 0x1B}, {0x1A}, {}, {}}, "00000"},
        {"] first", {{0x1B}, {0x1A, 0x1B}, {0x1B}, {}}, "0000"},
        {"the cabinet's start button", {{0x20C}, {0x20C}, {}}, "110"},
        {"the cabinet's fire and bomb leave it alone", {{0x20C, 0x204, 0x205}, {}}, "10"},
        {"player 2's Left Shift", {{0x2A}, {}}, "01", 1},
        {"player 2's Left Shift with Left Ctrl", {{0x2A}, {0x2A, 0x1D}, {}}, "000", 1},
    };
    for (const Case& c : cases) {
        std::string starts;
        for (const Held& held : c.frames) {
            frameWith(held);
            starts += (console->words.back()[static_cast<std::size_t>(c.player)] & kInputStart) ? '1' : '0';
        }
        EXPECT_EQ(starts, c.starts) << c.what;
    }

    console->menuOpen = 0;
    std::string closed;
    // With the menu closed, "[" gives start at once, even with "]" also held.
    for (const Held& held : std::vector<Held>{{0x1A}, {0x1A, 0x1B}, {}}) {
        frameWith(held);
        closed += (console->words.back()[0] & kInputStart) ? '1' : '0';
    }
    EXPECT_EQ(closed, "110") << "with the menu closed the key is start while it is down";
}

TEST_F(Sequences, NotFollowedDuringPowerOn)
{
    console->state = kGameStatePowerOn;
    frames({{kTest, kCoin2}, {0x1A, 0x1B, 0x11}});
    EXPECT_EQ(scene().clearCoinsStep, 0);
    EXPECT_EQ(scene().resolutionStep, 0);
}

}  // namespace
