/*
 * Covers the interrupt layer's shared state. keyboardInterrupt turns scan bytes into key states
 * and a queue of pressed codes. timerInterrupt counts ticks, from which milliseconds() is derived
 * (600 ticks are 1000 ms), passes every tenth tick to the timer client and makes a chained call
 * every 33rd. The hook functions swap vectors and program the timer ports. The state is global, so
 * the fixture resets it before and after every test.
 */
#include "platform/Interrupts.h"

#include <gtest/gtest.h>

#include "host/InterruptTimer.h"
#include "tests/platform/RecordingPortBus.h"

namespace {

using namespace platform;

class Interrupts : public testing::Test {
protected:
    void SetUp() override { resetInterruptState(); }
    void TearDown() override { resetInterruptState(); }
};

TEST_F(Interrupts, ExtendedKeysLiveAt256PlusTheirCode)
{
    // The 0xE0 prefix makes the next byte an extended key stored at 0x100 plus its code. The break
    // 0xC8 is 0x48 with bit 7 set.
    keyboardInterrupt(0xE0);
    keyboardInterrupt(0x48);  // grey cursor Up, make
    EXPECT_EQ(isKeyDown(0x148), 1);
    EXPECT_EQ(isKeyDown(0x48), 0);
    keyboardInterrupt(0xE0);
    keyboardInterrupt(0xC8);  // break
    EXPECT_EQ(isKeyDown(0x148), 0);
    // Only makes are queued: after a make and a break exactly one entry is there.
    ASSERT_EQ(keyAvailable(), 1);
    EXPECT_EQ(popKey(), 0x148);
    EXPECT_EQ(keyAvailable(), 0);

    keyboardInterrupt(0x48);  // keypad Up
    EXPECT_EQ(isKeyDown(0x48), 1);
    EXPECT_EQ(popKey(), 0x48);
}

TEST_F(Interrupts, QueueHolds256CodesAndDropsTheRest)
{
    // 300 make/break pairs offer 300 codes cycling through 1..0x58, but only the first 256 fit in
    // the queue.
    for (int i = 0; i < 300; ++i) {
        const auto code = static_cast<std::uint8_t>(1 + i % 0x58);
        keyboardInterrupt(code);
        keyboardInterrupt(static_cast<std::uint8_t>(code | 0x80));
    }
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(keyAvailable(), 1);
        EXPECT_EQ(popKey(), 1 + i % 0x58) << i;
    }
    EXPECT_EQ(keyAvailable(), 0);
    EXPECT_EQ(popKey(), 0) << "an empty queue gives nothing";
    EXPECT_EQ(isKeyDown(1 + 299 % 0x58), 0) << "key states follow every press and release";
}

TEST_F(Interrupts, CodesOutsideTheTableAreHarmless)
{
    EXPECT_EQ(isKeyDown(-1), 0);
    // Codes above the table go to the board hook, and read 0 when none is set.
    EXPECT_EQ(isKeyDown(600), 0) << "no board hook installed";
    setBoardInputHook([](int code) { return code == 0x20A ? 1 : 0; });
    EXPECT_EQ(isKeyDown(0x20A), 1);
    EXPECT_EQ(isKeyDown(0x20B), 0);
}

struct CountingClient : TimerClient {
    bool running = true;
    int ticks = 0;
    bool timerRunning() const override { return running; }
    void timerTick() override { ++ticks; }
};

TEST_F(Interrupts, TimerCountsMillisecondsApplicationTicksAndChainedCalls)
{
    CountingClient client;
    setTimerClient(&client);
    for (int i = 0; i < 600; ++i)
        timerInterrupt();
    EXPECT_EQ(milliseconds(), 1000u);
    EXPECT_EQ(client.ticks, 60);
    // 600 / 33 truncates to 18 chained calls.
    EXPECT_EQ(interruptState().chainedCalls.load(), 600u / 33u);
}

TEST_F(Interrupts, TenTicksMakeOneApplicationTickAndThirtyThreeOneChainedCall)
{
    CountingClient client;
    setTimerClient(&client);
    for (int i = 0; i < 10; ++i)
        timerInterrupt();
    EXPECT_EQ(client.ticks, 1);
    for (int i = 10; i < 33; ++i)
        timerInterrupt();
    EXPECT_EQ(interruptState().chainedCalls.load(), 1u);
}

TEST_F(Interrupts, MillisecondClockWrapsOnlyAtTwoToThe32)
{
    // 858993459 ticks is where a 32-bit ticks*5 product would wrap; the clock must keep climbing there.
    interruptState().timerTicks = 858993459;
    const std::uint32_t before = milliseconds();
    timerInterrupt();
    timerInterrupt();
    EXPECT_GT(milliseconds(), before);
    EXPECT_EQ(before, 1431655765u);

    // Past 2^32 ms the clock wraps, and wrap-safe differences still measure the step.
    interruptState().timerTicks = (std::uint64_t{1} << 32) * 3 / 5 - 1;
    const std::uint32_t last = milliseconds();
    for (int i = 0; i < 20; ++i)
        timerInterrupt();
    EXPECT_LT(milliseconds(), last) << "wrapped";
    // 20 ticks are 33 ms after truncation, measured across the wrap by a signed cast of the
    // unsigned difference.
    EXPECT_EQ(static_cast<std::int32_t>(milliseconds() - last), 33);
}

TEST_F(Interrupts, StoppedApplicationGetsNoTicksButTheClockRuns)
{
    CountingClient client;
    client.running = false;
    setTimerClient(&client);
    // The fast rate is dropped once the client stops running, while the clock still counts 60
    // ticks as 100 ms.
    programFastTimer();
    for (int i = 0; i < 60; ++i)
        timerInterrupt();
    EXPECT_EQ(client.ticks, 0);
    EXPECT_FALSE(interruptState().fastTimer.load());
    EXPECT_EQ(milliseconds(), 100u);
}

// Counts bytes given to the vector that was installed before the game's hook.
struct PreviousKeyboardHandler {
    int bytes = 0;
};
PreviousKeyboardHandler previousKeyboardHandler;

void countKeyboardBytes(std::uint8_t)
{
    ++previousKeyboardHandler.bytes;
}

TEST_F(Interrupts, KeyboardHookReplacesTheVectorAndGivesTheSavedOneBack)
{
    previousKeyboardHandler.bytes = 0;
    setKeyboardVector(countKeyboardBytes);
    // Installing saves the current vector and puts keyboardInterrupt in its place; removing puts
    // the saved one back.
    installKeyboardHook();
    ASSERT_EQ(keyboardVector(), &keyboardInterrupt);
    keyboardVector()(0x1C);  // main Enter, make
    EXPECT_EQ(isKeyDown(0x1C), 1);
    EXPECT_EQ(popKey(), 0x1C);
    EXPECT_EQ(previousKeyboardHandler.bytes, 0) << "the previous keyboard handler is never called";

    removeKeyboardHook();
    ASSERT_EQ(keyboardVector(), &countKeyboardBytes);
    // 0x9C is Enter's break, which now reaches only the restored handler, so the key stays down in
    // the game's table.
    keyboardVector()(0x9C);
    EXPECT_EQ(isKeyDown(0x1C), 1) << "the game's handler no longer sees the keyboard";
    EXPECT_EQ(previousKeyboardHandler.bytes, 1);
}

TEST_F(Interrupts, TimerHookProgramsSixHundredHertzAndRunsTheHandlerUntilRemoved)
{
    testsupport::ByteWriteLog bus;
    host::ManualTimer timer;
    CountingClient client;
    setTimerClient(&client);

    installTimerHook(&timer);
    // 54 to port 67 is the control word 0x36, then divisor 1989 = 7 × 256 + 197 goes to port 64.
    // The PIT's 1193182 Hz divided by 1989 gives about 600 Hz.
    EXPECT_EQ(bus.log, "67<54 64<197 64<7 ") << "control 0x36, then divisor 1989 low byte first";
    EXPECT_TRUE(interruptState().fastTimer.load());
    timer.step(600);
    EXPECT_EQ(milliseconds(), 1000u);
    EXPECT_EQ(client.ticks, 60);

    bus.log.clear();
    removeTimerHook(&timer);
    // Divisor 0 means 65536, the PC's standard rate of about 18.2 Hz.
    EXPECT_EQ(bus.log, "67<54 64<0 64<0 ") << "divisor 0: the standard rate";
    EXPECT_FALSE(interruptState().fastTimer.load());
    timer.step(600);
    EXPECT_EQ(milliseconds(), 1000u) << "no more ticks reach the handler";

    bus.log.clear();
    installTimerHook(nullptr);
    removeTimerHook(nullptr);
    // With a null timer the ports are still written and nothing else happens.
    EXPECT_EQ(bus.log, "67<54 64<197 64<7 67<54 64<0 64<0 ") << "without a timer only the ports are programmed";
    setTimerClient(nullptr);
}

}  // namespace
