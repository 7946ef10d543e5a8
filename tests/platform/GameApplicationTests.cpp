/*
 * Checks GameApplication's coin poll and timer registration on the fake machine. The fixture
 * builds the application, and coinsFor steps the manual timer one tick at a time, setting the two
 * coin switches from closure windows given in milliseconds. A counted coin raises
 * scene->coinPending and moves coinSwitchState to kCoinJustCounted. It stays there until the
 * lockout has passed and both switches are seen up, which re-arms it.
 */
#include "platform/GameApplication.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ConsoleScene.h"
#include "tests/platform/FakeMachine.h"

namespace {

using namespace platform;

// The coin poll on the manual timer: closures are given in milliseconds of the program's clock.
class CoinPoll : public testing::Test {
protected:
    void SetUp() override
    {
        // Construction prints to stdout, so the capture starts first.
        testing::internal::CaptureStdout();
        game = std::make_unique<GameApplication>("VORK 3D", -1, 512, 384, fake.machine);
        // Zeroed so each test counts only the coins it produces.
        game->scene->coinPending = 0;
    }
    void TearDown() override
    {
        // Reset before fake, which is declared earlier and so outlives game, letting the
        // application unregister before the fake machine tears down.
        game.reset();
        testing::internal::GetCapturedStdout();
    }

    struct Closure {
        int code;
        std::uint32_t from;
        std::uint32_t to;
    };

    // Runs the timer from now for `duration` ms with the switches closed as listed (times relative to the start).
    int coinsFor(const std::vector<Closure>& closures, std::uint32_t duration)
    {
        const std::uint32_t start = milliseconds();
        while (milliseconds() - start < duration) {
            const std::uint32_t t = milliseconds() - start;
            bool closed[2] = {false, false};
            for (const Closure& c : closures)
                if (t >= c.from && t < c.to)
                    closed[c.code - kCoinSwitch1] = true;
            fakes::setCabinetSwitch(kCoinSwitch1, closed[0]);
            fakes::setCabinetSwitch(kCoinSwitch2, closed[1]);
            fake.timer.step(1);
        }
        return game->scene->coinPending.load();
    }

    fakes::FakeMachine fake;
    std::unique_ptr<GameApplication> game;
};

TEST_F(CoinPoll, HeldSwitchCountsOneCoin)
{
    // A switch held for 1000 ms counts once: it must be seen up again before another coin.
    EXPECT_EQ(coinsFor({{kCoinSwitch1, 0, 1000}}, 2000), 1);
}

TEST_F(CoinPoll, ClosuresCloserThanTheLockoutCountOnce)
{
    // Closures 150 ms apart count once, while those 450 ms apart in the next test count twice, so
    // the lockout lies between the two.
    EXPECT_EQ(coinsFor({{kCoinSwitch1, 0, 50}, {kCoinSwitch1, 150, 200}}, 1000), 1);
}

TEST_F(CoinPoll, ClosuresFurtherApartCountTwice)
{
    EXPECT_EQ(coinsFor({{kCoinSwitch1, 0, 50}, {kCoinSwitch1, 450, 500}}, 1000), 2);
}

TEST_F(CoinPoll, EitherSwitchCountsAndBothMustBeSeenUp)
{
    // Switch 2 closing while switch 1 is still held gives nothing, because both must be up to
    // re-arm. The second call adds one more, for a total of 2.
    EXPECT_EQ(coinsFor({{kCoinSwitch1, 0, 1000}, {kCoinSwitch2, 500, 550}}, 1500), 1);
    EXPECT_EQ(coinsFor({{kCoinSwitch2, 0, 50}}, 500), 2);
}

TEST_F(CoinPoll, LockoutIsMoreThan333Milliseconds)
{
    // Ticks driven one at a time: from a multiple of 3 ticks, 200 ticks are 333 ms and 201 are 335 ms.
    interruptState().timerTicks = 300;
    fakes::setCabinetSwitch(kCoinSwitch1, true);
    // A fresh closure counts within a single tick.
    game->tick();
    EXPECT_EQ(game->scene->coinPending.load(), 1);
    const std::uint32_t counted = game->lastCoinTime;
    fakes::setCabinetSwitch(kCoinSwitch1, false);
    interruptState().timerTicks = interruptState().timerTicks.load() + 200;
    ASSERT_EQ(milliseconds() - counted, 333u);
    game->tick();
    EXPECT_EQ(game->coinSwitchState, kCoinJustCounted);
    interruptState().timerTicks = interruptState().timerTicks.load() + 1;
    game->tick();
    EXPECT_EQ(game->coinSwitchState, kCoinArmed) << "past the lockout and both switches up, in one tick";
}

// The clock reads about 500 ms past its wrap while lastCoinTime sits 256 ms before it. The
// unsigned difference is therefore about 756 ms, past the lockout, though the raw new time is
// smaller.
TEST_F(CoinPoll, LockoutUsesTheUnsignedDifferenceAcrossTheWrap)
{
    game->lastCoinTime = 0xFFFFFF00u;
    game->coinSwitchState = kCoinJustCounted;
    interruptState().timerTicks = (std::uint64_t{1} << 32) * 3 / 5 + 300;  // 500 ms after the wrap
    game->tick();
    EXPECT_EQ(game->coinSwitchState, kCoinArmed);
}

TEST_F(CoinPoll, TicksOnlyReachTheApplicationWhileItIsBuilt)
{
    // Construction registers the application as the timer client and destruction removes it.
    EXPECT_EQ(interruptState().timerClient.load(), game.get());
    game.reset();
    EXPECT_EQ(interruptState().timerClient.load(), nullptr);
    EXPECT_EQ(application(), nullptr);
    fake.timer.step(100);  // nothing left to reach
}

TEST(ApplicationTick, BaseTickStopsTheApplicationButNotTheClock)
{
    fakes::FakeMachine fake;
    // Plain adds only a constructor, so ticks run Application's base tick.
    struct Plain final : Application {
        Plain() : Application("plain") {}
    } plain;
    // Connects the manual timer to the interrupt handler so step() drives timerInterrupt.
    fake.timer.start(timerInterrupt);
    programFastTimer();
    setTimerClient(&plain);
    fake.timer.step(10);
    // Ten ticks make one application tick, and the base tick stops the application.
    EXPECT_EQ(plain.running.load(), 0);
    fake.timer.step(590);
    // 600 ticks at 5/3 ms each read 1000 ms: the clock kept running after the application stopped.
    EXPECT_EQ(milliseconds(), 1000u);
    EXPECT_FALSE(interruptState().fastTimer.load()) << "the PC timer went back to its standard rate";
    setTimerClient(nullptr);
}

}  // namespace
