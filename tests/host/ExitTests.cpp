/*
 * Checks the exit path. exitProgram runs the registered shutdown hooks newest first, each at most
 * once, then ends with the given code. Under ExitTrap that end arrives as an ExitCalled exception
 * carrying the code; without ExitTrap it is a real process exit.
 */
#include "host/Exit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace {

// Hooks take no arguments, so they record their calls in this shared string, which each test
// clears first.
std::string calls;
void hookA() { calls += "A"; }
void hookB() { calls += "B"; }

TEST(Exit, RunsHooksNewestFirstOnceThenEndsWithTheCode)
{
    testsupport::ExitTrap trap;
    calls.clear();
    host::addShutdownHook(hookA);
    host::addShutdownHook(hookB);
    // Registering A again neither adds a copy nor moves A up, so the run order is B, then A.
    host::addShutdownHook(hookA);  // already registered
    try {
        host::exitProgram(255);
        FAIL() << "exitProgram returned";
    } catch (const host::ExitCalled& exit) {
        EXPECT_EQ(exit.code, 255);
    }
    EXPECT_EQ(calls, "BA");

    EXPECT_THROW(host::exitProgram(1), host::ExitCalled);
    EXPECT_EQ(calls, "BA") << "hooks run at most once";
}

TEST(Exit, RemovedHookDoesNotRun)
{
    testsupport::ExitTrap trap;
    calls.clear();
    host::addShutdownHook(hookA);
    host::addShutdownHook(hookB);
    host::removeShutdownHook(hookA);
    EXPECT_THROW(host::exitProgram(0), host::ExitCalled);
    EXPECT_EQ(calls, "B");
}

TEST(ExitDeathTest, RealExitKeepsTheCode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(host::exitProgram(255), testing::ExitedWithCode(255), "");
    // A process status keeps only its low eight bits, so -1 shows up as 255.
    EXPECT_EXIT(host::exitProgram(-1), testing::ExitedWithCode(255), "");
}

}  // namespace
