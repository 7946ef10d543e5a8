/*
 * Checks tick timing in three parts: deadline arithmetic, a ManualTimer the test steps by hand,
 * and a TimerThread that ticks on its own thread. Both timers call the handler given to start only
 * between start and stop. An exit through exitProgram stops a running TimerThread before the
 * process ends.
 */
#include "host/InterruptTimer.h"

#include <gtest/gtest.h>

#include <atomic>

#include "host/Exit.h"
#include "tests/support/TestSupport.h"

namespace {

std::atomic<int> ticks{0};
void countTick() { ticks.fetch_add(1); }

TEST(TickDeadlines, FollowTheTimerDivisorWithoutDrift)
{
    // Tick n falls at n * 1989 / 1193182 seconds, worked out from n rather than summed, so tick
    // 1193182 lands exactly on 1989 s; tick 1 truncates 1666971.3 ns. The last case exceeds 64
    // bits if multiplied out as n * 1989000000000, yet it must still come out exact.
    EXPECT_EQ(host::tickDeadlineNanoseconds(0), 0u);
    EXPECT_EQ(host::tickDeadlineNanoseconds(1), 1666971u);  // 1989 / 1193182 s
    EXPECT_EQ(host::tickDeadlineNanoseconds(1193182), 1989000000000u);
    EXPECT_EQ(host::tickDeadlineNanoseconds(3 * 1193182ull * 1000000ull), 3 * 1989000000000000000ull)
        << "no overflow after years of ticks";
}

TEST(ManualTimer, StepsTheHandlerOnlyWhileStarted)
{
    ticks = 0;
    host::ManualTimer timer;
    timer.step(3);
    EXPECT_EQ(ticks.load(), 0);
    timer.start(countTick);
    timer.step(5);
    timer.waitForTick();
    // waitForTick adds one tick of its own, so 5 steps plus it make 6 handler calls; ticks()
    // counts all 11, including the 3 before start and the 2 after stop.
    EXPECT_EQ(ticks.load(), 6);
    timer.stop();
    timer.step(2);
    EXPECT_EQ(ticks.load(), 6);
    EXPECT_EQ(timer.ticks(), 11u);
}

TEST(TimerThread, TicksUntilStoppedAndWakesWaiters)
{
    ticks = 0;
    host::TimerThread timer;
    timer.start(countTick);
    for (int i = 0; i < 3; ++i)
        timer.waitForTick();
    EXPECT_GE(ticks.load(), 3);
    timer.stop();
    const int stopped = ticks.load();
    timer.waitForTick();  // a stopped timer does not block
    EXPECT_EQ(ticks.load(), stopped);
    timer.stop();
}

TEST(TimerThread, EveryExitStopsItFirst)
{
    testsupport::ExitTrap trap;
    ticks = 0;
    host::TimerThread timer;
    timer.start(countTick);
    timer.waitForTick();
    // exitProgram ran the shutdown hook that stops the thread, so the count no longer moves
    // afterwards.
    EXPECT_THROW(host::exitProgram(255), host::ExitCalled);
    const int stopped = ticks.load();
    timer.waitForTick();
    EXPECT_EQ(ticks.load(), stopped) << "the shutdown hook joined the thread";
}

TEST(TimerThreadDeathTest, ExitWithARunningTimerKeepsItsCode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static host::TimerThread timer;  // still running when the process exits
            timer.start(countTick);
            timer.waitForTick();
            host::exitProgram(255);
        },
        testing::ExitedWithCode(255), "");
}

}  // namespace
