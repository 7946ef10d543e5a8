// The screens allocate nothing per frame: every operator new of this program is counted while the real Console, on
// the real OpenGL calls and the built data set, runs the title and then a stage in play with two ships firing.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "console/Console.h"
#include "console/QuietCabinet.h"
#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "platform/ProgramSettings.h"
#include "platform/SoundVoiceAllocator.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/BuiltDataConsole.h"

namespace {
std::atomic<bool>& counting = testsupport::countingAllocations;
std::atomic<long>& allocations = testsupport::allocationCount;
}  // namespace

namespace {

std::uint32_t fixedSeed() { return 77; }

class ScreensAllocation : public testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::GlTestContext::makeCurrent())
            GTEST_SKIP() << testsupport::GlTestContext::failure();
        toolstest::copyBuiltDataSet(folder.path());
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
        engine::setRandomSeedSource(fixedSeed);
        platform::resetProgramSettings();
        platform::resetSoundVoiceState();
        game = std::make_unique<console::Console>(console::ConsolePorts{&console::openGlCalls(), &settings, &sound});
        game->initBy(-1, 512, 384);
    }
    void TearDown() override
    {
        game.reset();
        engine::setRandomSeedSource(nullptr);
        engine::Trigonom::tables().reset();
    }

    void frame(std::uint32_t word1, std::uint32_t word2 = 0)
    {
        const console::PlayerInputWord words[2] = {word1, word2};
        game->processFrame(words);
    }
    // Frames until the state is `target`, with the words given.
    void runTo(console::GameState target, std::uint32_t word1, std::uint32_t word2 = 0)
    {
        for (int f = 0; f < 2000 && game->gameState != target; ++f)
            frame(word1, word2);
        ASSERT_EQ(game->gameState, target);
    }
    // `frames` frames counted after `warmUp` uncounted ones (the driver compiles its shaders on first use).
    long counted(int warmUp, int frames, std::uint32_t (*words)(int f, int player))
    {
        for (int f = 0; f < warmUp; ++f)
            frame(words(f, 0), words(f, 1));
        allocations = 0;
        counting = true;
        for (int f = warmUp; f < warmUp + frames; ++f)
            frame(words(f, 0), words(f, 1));
        counting = false;
        return allocations.load();
    }

    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    // Quiet ports: a recorder's log would allocate.
    console::UnstoredSettings settings;
    console::SilentSound sound;
    std::unique_ptr<console::Console> game;
};

constexpr std::uint32_t kFire = 1u << 4, kStart = 1u << 6, kCoin = 1u << 7;

std::uint32_t idle(int, int) { return 0; }

// Both ships weave and fire in bursts; player 1 bombs now and then.
std::uint32_t weaving(int f, int player)
{
    std::uint32_t w = (f / 30) % 2 == 0 ? 1u : 4u;
    if (f % 6 < 3)
        w |= kFire;
    if (player == 0 && f % 120 == 60)
        w |= 1u << 5;
    return w;
}

TEST_F(ScreensAllocation, TheTitleAndAStageInPlayAllocateNothingPerFrame)
{
    counting = true;
    int* volatile probe = new int(1);
    delete probe;
    counting = false;
    ASSERT_EQ(allocations.load(), 1) << "the counter sees allocations";

    runTo(console::GameState::Title, 0);
    // The logo phases, then the backdrop after a coin.
    EXPECT_EQ(counted(20, 150, idle), 0);
    frame(kCoin);
    frame(0);
    EXPECT_EQ(counted(20, 300, idle), 0);
    EXPECT_EQ(game->gameState, console::GameState::Title);

    for (int f = 0; f < 20; ++f)
        frame(f % 2 == 0 ? kStart : 0, f % 2 == 0 ? kStart : 0);
    runTo(console::GameState::AircraftSelect, 0);
    runTo(console::GameState::StageIntro, kFire, kFire);
    runTo(console::GameState::Play, kFire, kFire);
    EXPECT_EQ(counted(30, 400, weaving), 0);
    EXPECT_EQ(game->gameState, console::GameState::Play);
    EXPECT_EQ(game->stage.playerStatuses[0].state, 2);
}

}  // namespace
