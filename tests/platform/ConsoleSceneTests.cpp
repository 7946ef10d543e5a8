/*
 * Tests the console scene that a GameApplication creates on the fake machine. The tests cover how
 * the scene turns held keys, cabinet switches and counted coins into two player input words each
 * frame, how it paces frames on the fake timer, and what it does on entry and when it cannot be
 * built. Shell queues a prepared FakeConsole through consoleSetup().next before building the
 * application, then keeps a raw pointer to it from consoleSetup().last. One call to the scene's
 * idle runs one frame and appends that frame's word pair to console->words. Pacing tests first
 * place the timer at a known tick, since the scene measures each frame from lastFrameTime.
 */
#include "host/Exit.h"
#include "platform/ConsoleScene.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/GameApplication.h"
#include "platform/InputMap.h"
#include "platform/PlatformError.h"
#include "platform/ProgramSettings.h"
#include "tests/platform/FakeMachine.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace platform;

// A game application on the fake machine, its console scene and its fake game object.
class Shell : public testing::Test {
protected:
    void SetUp() override
    {
        testing::internal::CaptureStdout();
        // The console must be queued before the application is built, since building it creates
        // the scene that takes the console.
        fakes::consoleSetup().next = std::move(prepared);
        game = std::make_unique<GameApplication>("VORK 3D", -1, 512, 384, fake.machine);
        // last still gives access to the console after its ownership has moved on.
        console = fakes::consoleSetup().last;
        console->timer = &fake.timer;
        // Words from the frame run during construction are dropped, so each test sees only its own
        // frames.
        console->words.clear();
    }
    void TearDown() override
    {
        // The application is destroyed before stdout is released, so its teardown output is
        // captured as well.
        game.reset();
        testing::internal::GetCapturedStdout();
    }

    ConsoleScene& scene() { return *game->scene; }
    std::array<PlayerInputWord, 2> frameWords()
    {
        // One idle is one frame, and its pair of words is the last entry recorded.
        scene().idle();
        return console->words.back();
    }

    fakes::FakeMachine fake;
    std::unique_ptr<fakes::FakeConsole> prepared = std::make_unique<fakes::FakeConsole>();
    std::unique_ptr<GameApplication> game;
    fakes::FakeConsole* console = nullptr;
};

TEST_F(Shell, EnterSetsUpTheConsoleAndRunsTheFirstFrame)
{
    // These are the mode, width and height passed to GameApplication; construction runs the first
    // frame once.
    EXPECT_EQ(console->initMode, -1);
    EXPECT_EQ(console->initWidth, 512);
    EXPECT_EQ(console->initHeight, 384);
    EXPECT_EQ(console->viewportResets, 1);
    EXPECT_EQ(console->frames, 1);
    EXPECT_EQ(scene().reservedC(), 0);
    EXPECT_EQ(SceneRegistry::find(kConsoleSceneId), &scene());
}

struct InputCase {
    const char* name;
    std::vector<int> keys;      // scan codes held
    std::vector<int> cabinet;   // arcade codes closed
    PlayerInputWord player1;
    PlayerInputWord player2;
};

class InputWords : public Shell, public testing::WithParamInterface<InputCase> {};

TEST_P(InputWords, FollowTheMap)
{
    for (int code : GetParam().keys)
        fakes::pressKey(code);
    for (int code : GetParam().cabinet)
        fakes::setCabinetSwitch(code, true);
    const auto words = frameWords();
    EXPECT_EQ(words[0], GetParam().player1);
    EXPECT_EQ(words[1], GetParam().player2);
}

INSTANTIATE_TEST_SUITE_P(
    Map, InputWords,
    testing::Values(
        InputCase{"Nothing", {}, {}, 0, 0},
        InputCase{"Player1Cursors", {0x14B, 0x148, 0x14D, 0x150}, {}, 0x00F, 0},
        InputCase{"KeypadArrowsAreNotCursors", {0x4B, 0x48, 0x4D, 0x50}, {}, 0, 0},
        InputCase{"LeftBracketIsFireAndStart", {0x1A}, {}, 0x050, 0},
        InputCase{"RightBracketIsBomb", {0x1B}, {}, 0x020, 0},
        InputCase{"Player2Keys", {0x1E, 0x11, 0x20, 0x1F}, {}, 0, 0x00F},
        InputCase{"LeftShiftIsPlayer2FireAndStart", {0x2A}, {}, 0, 0x050},
        InputCase{"LeftCtrlIsPlayer2Bomb", {0x1D}, {}, 0, 0x020},
        InputCase{"EscIsTestOfBoth", {0x01}, {}, 0x100, 0x100},
        InputCase{"EnterIsPlayer1Coin", {0x1C}, {}, 0x080, 0},
        InputCase{"KeypadEnterIsNoCoin", {0x11C}, {}, 0, 0},
        InputCase{"Player1Cabinet", {}, {0x202, 0x200, 0x203, 0x201, 0x204, 0x205, 0x20C, 0x20D}, 0x17F, 0},
        InputCase{"Player2Cabinet", {}, {0x212, 0x210, 0x213, 0x211, 0x214, 0x215, 0x21C, 0x21D}, 0, 0x17F},
        InputCase{"CabinetTestIsPlayer1Only", {}, {0x20D}, 0x100, 0},
        InputCase{"CoinSwitchIsNotALevel", {}, {0x20A, 0x20B}, 0, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Shell, PendingCoinGivesBit7OnceThenClears)
{
    scene().coinPending = 1;
    // A pending coin sets kInputCoin in one word and is taken off the count.
    EXPECT_EQ(frameWords()[0], kInputCoin);
    EXPECT_EQ(scene().coinPending.load(), 0);
    EXPECT_EQ(frameWords()[0], 0u);
}

TEST_F(Shell, CoinsArrivingTogetherEachMakeAnEdge)
{
    scene().coinPending = 2;
    std::string bits;
    for (int i = 0; i < 5; ++i)
        bits += (frameWords()[0] & kInputCoin) ? '1' : '0';
    // Each coin needs a word with the bit and a word without, so two coins give 1, 0, 1, 0 and
    // then nothing.
    EXPECT_EQ(bits, "10100");
    EXPECT_EQ(scene().coinPending.load(), 0);
}

TEST_F(Shell, HeldEnterIsALevelAndDoesNotEatCountedCoins)
{
    fakes::pressKey(0x1C);
    scene().coinPending = 1;
    // While Enter is held the bit stays on as a level and the counted coin waits; after release a
    // clear word comes first, so the coin makes its own edge.
    EXPECT_EQ(frameWords()[0], kInputCoin);
    EXPECT_EQ(frameWords()[0], kInputCoin);
    EXPECT_EQ(scene().coinPending.load(), 1);
    fakes::releaseKey(0x1C);
    EXPECT_EQ(frameWords()[0], 0u) << "one word without the bit first";
    EXPECT_EQ(frameWords()[0], kInputCoin);
    EXPECT_EQ(scene().coinPending.load(), 0);
}

TEST_F(Shell, PowerOnGivesZeroWordsAndKeepsTheCoin)
{
    // In the power-on state both words are zero and the pending coin is kept for a later state.
    console->state = kGameStatePowerOn;
    fakes::pressKey(0x1C);
    fakes::pressKey(0x1A);
    scene().coinPending = 1;
    const auto words = frameWords();
    EXPECT_EQ(words[0], 0u);
    EXPECT_EQ(words[1], 0u);
    EXPECT_EQ(scene().coinPending.load(), 1);
    console->state = 1;
    fakes::releaseKey(0x1C);
    fakes::releaseKey(0x1A);
    EXPECT_EQ(frameWords()[0], kInputCoin) << "the coin reaches player 1's first word after the loading";
}

TEST_F(Shell, SceneModes0And1KeepTheWords)
{
    fakes::pressKey(0x1A);
    EXPECT_EQ(frameWords()[0], 0x050u);
    // In mode 0 the words are not rebuilt, so the released key still shows 0x050.
    scene().mode = 0;
    fakes::releaseKey(0x1A);
    EXPECT_EQ(frameWords()[0], 0x050u);
}

// Pacing on the manual timer: 3 ticks are 5 ms.
class Pacing : public Shell {
protected:
    // Steps the manual timer to an absolute tick count and starts the frame there: 600 ticks are
    // 1000 ms.
    void startAt(std::uint64_t ticks)
    {
        fake.timer.step(ticks - interruptState().timerTicks.load());
        scene().lastFrameTime = milliseconds();
    }
};

TEST_F(Pacing, ShortFrameWaitsUntilThePeriodHasPassed)
{
    startAt(600);  // 1000 ms
    console->workTicks = 6;  // the work ends at 1010 ms
    scene().idle();
    EXPECT_EQ(console->waited, 1);
    // The period is 31 ms: work ends at 1010 ms, the scene waits until 1000 + 31 and takes that
    // reading as the new start.
    EXPECT_EQ(scene().lastFrameTime, 1031u) << "the first millisecond reading at or past 1031";
    EXPECT_EQ(milliseconds(), 1031u);
    EXPECT_EQ(fakes::contextLog().flushes, 2) << "queued drawing is flushed before the wait";
}

TEST_F(Pacing, LongFrameDoesNotWaitAndDoesNotCatchUp)
{
    startAt(600);
    console->workTicks = 30;  // 50 ms
    // 30 ticks are 50 ms, past the period, so there is no wait and the next frame starts at 1050,
    // then waits until 1050 + 31 = 1081.
    scene().idle();
    EXPECT_EQ(console->waited, 0);
    EXPECT_EQ(scene().lastFrameTime, 1050u);
    console->workTicks = 6;
    scene().idle();
    EXPECT_EQ(console->waited, 1);
    EXPECT_EQ(scene().lastFrameTime, 1081u) << "the next period counts from the end of the long frame";
}

TEST_F(Pacing, DifferencesStayRightAcrossTheClockWrap)
{
    // 2^32 ms: the 64-bit tick count carries the clock through its 32-bit wrap.
    const std::uint64_t wrapTicks = (std::uint64_t{1} << 32) * 3 / 5;
    interruptState().timerTicks = wrapTicks - 12;  // 20 ms before the wrap
    scene().lastFrameTime = milliseconds();
    console->workTicks = 6;
    scene().idle();
    EXPECT_EQ(console->waited, 1);
    EXPECT_LT(scene().lastFrameTime, 20u) << "the wait ended just after the wrap, not 16 days later";
    // Unsigned 32-bit subtraction still gives 31 ms from a start 20 ms before the wrap.
    EXPECT_EQ(scene().lastFrameTime - static_cast<std::uint32_t>((wrapTicks - 12) * 5 / 3), 31u);

    scene().lastFrameTime = 0xFFFFFFF0u;
    interruptState().timerTicks = wrapTicks + 10;  // 15 ms after the wrap: 31 ms since 0xFFFFFFF0
    console->workTicks = 0;
    scene().idle();
    // The elapsed time, worked out across the wrap, already reaches the period, so there is no
    // wait.
    EXPECT_EQ(console->waited, 0);
}

TEST_F(Pacing, SpeedModesScaleThePeriod)
{
    EXPECT_EQ(scaledFramePeriod(31, 0), 31);
    // Mode 1 is 31 * 3 / 2 truncated to 46, mode 2 doubles and mode 3 triples; mode 4 falls back
    // to the unscaled period.
    EXPECT_EQ(scaledFramePeriod(31, 1), 46);
    EXPECT_EQ(scaledFramePeriod(31, 2), 62);
    EXPECT_EQ(scaledFramePeriod(31, 3), 93);
    EXPECT_EQ(scaledFramePeriod(31, 4), 31);
    startAt(600);
    console->speed = 1;
    console->workTicks = 0;
    scene().idle();
    // With speed 1 and no work the frame waits until 1000 + 46.
    EXPECT_EQ(scene().lastFrameTime, 1046u);
}

TEST_F(Pacing, SkipDrawPacesButDoesNotSwap)
{
    const int swaps = fakes::contextLog().swaps;
    startAt(600);
    console->skip = 1;
    console->workTicks = 0;
    scene().idle();
    // A skipped frame is still paced but not swapped; the next drawn frame swaps once.
    EXPECT_EQ(fakes::contextLog().swaps, swaps);
    EXPECT_EQ(console->waited, 1);
    console->skip = 0;
    scene().idle();
    EXPECT_EQ(fakes::contextLog().swaps, swaps + 1);
}

struct HandOverCase {
    const char* name;
    std::uint64_t workTicks;
    int skip;
    const char* calls;
};

class HandOver : public Pacing, public testing::WithParamInterface<HandOverCase> {};

// A drawn frame goes to the rasteriser before its wait and is finished after its swap, whether or not it waited; a
// skipped frame hands nothing over.
TEST_P(HandOver, EveryDrawnFrameIsFinishedAndNoSkippedOne)
{
    startAt(600);
    console->workTicks = GetParam().workTicks;
    console->skip = GetParam().skip;
    fakes::contextLog().calls.clear();
    scene().idle();
    // calls records the context's calls in order; flush appears only when a drawn frame will wait.
    EXPECT_EQ(fakes::contextLog().calls.text(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Frames, HandOver,
                         testing::Values(HandOverCase{"DrawnAndWaiting", 6, 0, "flush swap finish "},
                                         HandOverCase{"DrawnAndOverrunning", 30, 0, "swap finish "},
                                         HandOverCase{"SkippedAndWaiting", 6, 1, ""},
                                         HandOverCase{"SkippedAndOverrunning", 30, 1, ""}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Shell, FrameResultZeroAsksTheLoopToEnd)
{
    // The fake returns 0 from the next frame, which sets the application's quit request.
    console->quitAfterFrames = console->frames + 1;
    scene().idle();
    EXPECT_EQ(game->quitRequested, 1);
}

struct AttenuationCase {
    int volume;
    int attenuation;
};

class Attenuation : public testing::TestWithParam<AttenuationCase> {};

TEST_P(Attenuation, StepsAt20_40_60_80)
{
    // Volumes below 20, negatives included, give -10000; from -1500 at 20 each further step of 20
    // adds 500, reaching 0 at 80 and above.
    EXPECT_EQ(volumeAttenuationFor(GetParam().volume), GetParam().attenuation);
}

INSTANTIATE_TEST_SUITE_P(Volumes, Attenuation,
                         testing::Values(AttenuationCase{19, -10000}, AttenuationCase{20, -1500},
                                         AttenuationCase{39, -1500}, AttenuationCase{40, -1000},
                                         AttenuationCase{59, -1000}, AttenuationCase{60, -500},
                                         AttenuationCase{79, -500}, AttenuationCase{80, 0},
                                         AttenuationCase{-5, -10000}, AttenuationCase{1000, 0}),
                         [](const auto& testInfo) {
                             const int volume = testInfo.param.volume;
                             // Test names may not contain '-', so negative volumes are named Minus
                             // followed by their magnitude.
                             return (volume < 0 ? "Minus" : "") + std::to_string(volume < 0 ? -volume : volume);
                         });

class EnterWithVolume : public Shell {
protected:
    void SetUp() override
    {
        // The volume is set before the application is built, because the entry run during
        // construction reads it: 45 gives -1000.
        programSettings().soundVolume = 45;
        Shell::SetUp();
    }
};

TEST_F(EnterWithVolume, StoresTheAttenuationAndClearsThePendingState)
{
    EXPECT_EQ(console->volumeAttenuation, -1000);
    scene().coinPending = 3;
    scene().clearCoinsStep = 2;
    scene().resolutionStep = 4;
    // Entering again clears the pending coins and both step counters.
    scene().enter();
    EXPECT_EQ(scene().coinPending.load(), 0);
    EXPECT_EQ(scene().clearCoinsStep, 0);
    EXPECT_EQ(scene().resolutionStep, 0);
}

TEST(ConsoleSceneAllocation, NoMemoryForTheConsoleTerminates)
{
    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    fakes::FakeMachine fake;
    // The console allocation fails, so the constructor reports it and exits with 255.
    fakes::consoleSetup().failAllocation = true;
    testing::internal::CaptureStdout();
    try {
        ConsoleScene scene(-1, 512, 384, fake.machine);
        ADD_FAILURE() << "built without a console";
    } catch (const host::ExitCalled& exit) {
        EXPECT_EQ(exit.code, 255);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error\n\tnot enough memory to allocate console\n");
    // The same message goes to stdout and to ERROR.TXT in the scratch folder.
    EXPECT_EQ(folder.read("ERROR.TXT"), "Error\n\tnot enough memory to allocate console\n");
    // find throws, so no entry remains under kConsoleSceneId after the failed build.
    EXPECT_THROW(SceneRegistry::find(kConsoleSceneId), PlatformError) << "the failed scene left the registry";
}

}  // namespace
