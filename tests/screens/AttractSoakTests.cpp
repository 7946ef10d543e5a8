// The attract cycle left to run for a simulated hour (32 frames a second, no pacing): the real Console on the real
// OpenGL calls and the built data set, from power-on, with nobody at the cabinet. Title, chase demo, title, ranking
// demo, over and over: no error, memory flat (every block the game or the driver takes during a cycle is given back
// by the end of it, and the process grows by no more than the driver's caches), no settings written, and the cycle
// keeps its rhythm to the end. Opening a data file takes a short-lived path string; nothing else allocates.
//
// The game draws its 512 x 384 screen into a 64 x 48 surface: every call and every piece of game logic is the
// same, and the rasteriser only fills the pixels that land on the small surface. That alone runs the hour in about a
// minute in the debug build, drawing every frame. Under the sanitizers the game's own frame skipping (speed mode 3:
// every tick runs, two frames in three return before drawing) keeps the hour near a minute too; the lock-on of the
// ranking demo then sees the parts drawn on every third frame only. VORK_SOAK_SECONDS sets another length
// (scripts/attract-soak.sh runs a day), VORK_SOAK_SPEED_MODE another speed mode.

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "console/Console.h"
#include "console/QuietCabinet.h"
#include "engine/Trigonom.h"
#include "platform/ProgramSettings.h"
#include "platform/SoundVoiceAllocator.h"
#include "tests/console/CabinetFakes.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/BuiltDataConsole.h"

namespace {

constexpr int kSurfaceWidth = 64;
constexpr int kSurfaceHeight = 48;
constexpr long kFramesPerSecond = 32;
constexpr long kHour = 3600;
// Power-on, then a title of 674 frames and a demo of 452, twice: one full cycle of both kinds.
constexpr long kCycleFrames = 674 + 452;
constexpr long kWarmUpFrames = 14 + 2 * kCycleFrames;
// The game's own blocks are counted exactly (every cycle gives back what it took) and its texture names are fixed, so
// what the process gains besides is the software rasteriser's: the code it compiles for each new mix of course,
// picture and state it meets, which the random choice of recordings brings more and more rarely. Every drawn frame
// is finished, so no frames queue in the rasteriser (without that, the release build's simulated 8 hours grew from
// 192 to 599 MB). With it, they grew by 32 MB in the first hour and by 4 MB in the seven after it, and the debug
// build's hour by 2 MB in its second half. A leak of 600 bytes a frame over that half would fail this bound. The
// sanitizers' allocator holds freed blocks back and lets them go in batches, so there the resident figure swings by
// up to 40 MB either way from one cycle to the next.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr long kRssSlackBytes = (kSanitized ? 96L : 32L) << 20;
constexpr std::int32_t kSkipTwoOfThree = 3;

std::uint32_t fixedSeed() { return 321; }

long residentBytes()
{
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(statm);
    return resident * 4096;
}

long soakSeconds()
{
    const char* text = std::getenv("VORK_SOAK_SECONDS");
    const long seconds = text != nullptr ? std::atol(text) : kHour;
    return seconds > 0 ? seconds : kHour;
}

class AttractSoak : public testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::GlTestContext::makeCurrent(kSurfaceWidth, kSurfaceHeight))
            GTEST_SKIP() << testsupport::GlTestContext::failure();
        toolstest::copyBuiltDataSet(folder.path());
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
        engine::setRandomSeedSource(fixedSeed);
        platform::resetProgramSettings();
        platform::resetSoundVoiceState();
        // A cabinet set to one coin a credit with the demo sound on, as an operator leaves it.
        store.stored[0] = 1;
        store.stored[1] = 2;
        store.stored[2] = 1;
        store.stored[3] = 1234;
        game = std::make_unique<console::Console>(console::ConsolePorts{&console::openGlCalls(), &store, &sound});
        game->initBy(-1, 512, 384);
        game->speedMode = kSanitized ? kSkipTwoOfThree : 0;
        if (const char* speed = std::getenv("VORK_SOAK_SPEED_MODE"))
            game->speedMode = std::atoi(speed);
    }
    void TearDown() override
    {
        game.reset();
        engine::setRandomSeedSource(nullptr);
        engine::Trigonom::tables().reset();
    }

    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    consoletest::FakeSettingsStore store;
    console::SilentSound sound;
    std::unique_ptr<console::Console> game;
};

TEST_F(AttractSoak, AnHourOfTheAttractCycle)
{
    const long frames = soakSeconds() * kFramesPerSecond;
    const console::PlayerInputWord none[2] = {0, 0};
    long demos[2] = {0, 0};
    long residentAtHalf = 0;
    long unbalancedCycles = 0;
    console::GameState last = console::GameState::PowerOn;
    for (long f = 0; f < frames; ++f) {
        // At each cycle's start (a title's set-up), every block taken since the last one is back.
        if (f >= kWarmUpFrames && (f - 14) % kCycleFrames == 0) {
            if (residentAtHalf == 0 && f >= frames / 2)
                residentAtHalf = residentBytes();
            if (f == kWarmUpFrames)
                testsupport::countingAllocations = true;
            else if (testsupport::allocationCount.load() != testsupport::releaseCount.load()) {
                ++unbalancedCycles;
            }
            testsupport::allocationCount = 0;
            testsupport::releaseCount = 0;
            if (std::getenv("VORK_SOAK_TRACE") != nullptr)
                std::printf("frame %ld resident %ld heap %zu\n", f, residentBytes(), mallinfo2().uordblks);
        }
        game->processFrame(none);
        // As the program's frame shell does, every drawn frame is drawn whole before the next one starts.
        if (game->getSkipDraw() == 0)
            glFinish();
        const console::GameState now = game->gameState;
        if (now != last && last == console::GameState::Demo)
            ++demos[game->demoScreen.kind == screens::kChaseDemo ? 1 : 0];
        ASSERT_TRUE(now == console::GameState::Title || now == console::GameState::Demo || f < 14) << f;
        last = now;
    }
    testsupport::countingAllocations = false;
    EXPECT_EQ(unbalancedCycles, 0);
    EXPECT_LT(residentBytes() - residentAtHalf, kRssSlackBytes);
    // Each cycle of a title and a demo takes 1126 frames; the kinds take turns.
    const long cycles = (frames - 14) / kCycleFrames;
    EXPECT_GE(demos[0] + demos[1], cycles - 1);
    EXPECT_LE(demos[0] + demos[1], cycles);
    EXPECT_LE(std::labs(demos[0] - demos[1]), 1);
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(store.stored[0], 1);
    EXPECT_EQ(store.stored[1], 2);
    EXPECT_EQ(store.stored[2], 1);
    EXPECT_EQ(store.stored[3], 1234);
    EXPECT_EQ(game->credits, 0);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

}  // namespace
