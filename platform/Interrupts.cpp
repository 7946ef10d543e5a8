/*
 * Keeps one file-wide InterruptState that the keyboard and timer handlers write and the query
 * functions read. Key bytes update the press table and a 256-entry ring of pressed codes. Timer
 * ticks advance a 64-bit count that milliseconds scales, drive the timer client every tenth tick
 * and count the chained PC clock. Installing the hooks programs the PC timer's ports and starts
 * the host timer, and removing them reverses that. resetInterruptState puts every field, hooks
 * included, back to zero or null.
 */
#include "platform/Interrupts.h"

#include <thread>

#include "host/PortBus.h"

namespace platform {

namespace {
InterruptState state;
}

InterruptState& interruptState()
{
    return state;
}

void resetInterruptState()
{
    for (std::atomic<int>& key : state.keyState)
        key.store(0);
    for (std::uint16_t& code : state.keyQueue)
        code = 0;
    state.keyQueueRead = 0;
    state.keyQueueWrite = 0;
    state.keyQueueCount = 0;
    state.extendedPrefix = 0;
    state.timerTicks = 0;
    state.applicationTickCounter = 0;
    state.chainCounter = 0;
    state.chainedCalls = 0;
    state.fastTimer = false;
    state.boardInputHook = nullptr;
    state.timerClient = nullptr;
    state.clientTicksInFlight = 0;
    state.keyboardVector = nullptr;
    state.savedKeyboardVector = nullptr;
}

int isKeyDown(int code)
{
    if (code >= 0 && code < kKeyCodeCount)
        return state.keyState[code].load(std::memory_order_relaxed);
    // Codes from 512 up go to the board hook. With no hook, and for negative codes, the answer is
    // 0.
    if (code >= kFirstBoardInputCode) {
        const BoardInputHook hook = state.boardInputHook.load();
        return hook ? hook(code) : 0;
    }
    return 0;
}

int keyAvailable()
{
    return state.keyQueueCount.load() > 0 ? 1 : 0;
}

std::uint16_t popKey()
{
    if (state.keyQueueCount.load() <= 0)
        return 0;
    const int read = state.keyQueueRead.load();
    const std::uint16_t code = state.keyQueue[read];
    // The code is copied out before the count drops, so a push sees this slot as free only once it
    // has been read.
    state.keyQueueRead = (read + 1) % kKeyQueueSize;
    state.keyQueueCount.fetch_sub(1);
    return code;
}

void pushKey(std::uint16_t code)
{
    if (state.keyQueueCount.load() >= kKeyQueueSize)
        return;  // a full queue drops the code
    const int write = state.keyQueueWrite.load();
    state.keyQueue[write] = code;
    state.keyQueueWrite = (write + 1) % kKeyQueueSize;
    state.keyQueueCount.fetch_add(1);
}

std::uint32_t milliseconds()
{
    // At 1193182 / 1989, about 600 Hz, each tick is 5/3 ms. So 600 ticks give 1000 ms, and the
    // 64-bit product cannot overflow before the cast keeps its low 32 bits.
    return static_cast<std::uint32_t>(state.timerTicks.load(std::memory_order_relaxed) * 5 / 3);
}

void keyboardInterrupt(std::uint8_t byte)
{
    // The prefix only marks the next byte: it sets no key and queues nothing.
    if (byte == kExtendedPrefixByte) {
        state.extendedPrefix = 1;
        return;
    }
    const int offset = state.extendedPrefix ? kExtendedKeyOffset : 0;
    // Bit 7 clear is a press, which sets the key and queues its code, so 0x4B after 0xE0 gives
    // 0x14B. Bit 7 set is a release, which only clears the key.
    if ((byte & 0x80) == 0) {
        const int code = byte + offset;
        state.keyState[code].store(1);
        pushKey(static_cast<std::uint16_t>(code));
    } else {
        state.keyState[(byte & 0x7F) + offset].store(0);
    }
    // Cleared after either kind of byte, so the prefix applies to exactly one byte.
    state.extendedPrefix = 0;
}

void timerInterrupt()
{
    state.timerTicks.fetch_add(1, std::memory_order_relaxed);
    // Counted before the client is read, so setTimerClient's wait for zero covers every tick that
    // may hold the old pointer.
    state.clientTicksInFlight.fetch_add(1);
    TimerClient* client = state.timerClient.load();
    if (client && client->timerRunning()) {
        // The counter advances only while the client runs, and each tenth tick divides 600 Hz down
        // to 60 Hz.
        if (++state.applicationTickCounter >= kApplicationTickDivisor) {
            state.applicationTickCounter = 0;
            client->timerTick();
        }
    } else if (client && state.fastTimer.load()) {
        // An application that stopped running hands the PC timer back to its standard rate. The tick count
        // still advances here, so the millisecond clock never freezes.
        programStandardTimer();
    }
    state.clientTicksInFlight.fetch_sub(1);
    if (++state.chainCounter >= kTimerChainDivisor) {
        state.chainCounter = 0;
        state.chainedCalls.fetch_add(1, std::memory_order_relaxed);
    }
}

void setBoardInputHook(BoardInputHook hook)
{
    state.boardInputHook = hook;
}

void setTimerClient(TimerClient* client)
{
    state.timerClient = client;
    // A tick that read the old client before the store is counted in flight until it is done with it.
    while (state.clientTicksInFlight.load() != 0)
        std::this_thread::yield();
}

void programFastTimer()
{
    // The control byte goes first, then the 16-bit divisor low byte first: 1989 is 0xC5 and then
    // 0x07.
    host::portBus().out8(kTimerControlPort, kTimerControlByte);
    host::portBus().out8(kTimerChannel0Port, static_cast<std::uint8_t>(kTimerDivisor & 0xFF));
    host::portBus().out8(kTimerChannel0Port, static_cast<std::uint8_t>(kTimerDivisor >> 8));
    state.fastTimer = true;
}

void programStandardTimer()
{
    host::portBus().out8(kTimerControlPort, kTimerControlByte);
    host::portBus().out8(kTimerChannel0Port, 0);
    host::portBus().out8(kTimerChannel0Port, 0);
    state.fastTimer = false;
}

KeyboardHandler keyboardVector()
{
    return state.keyboardVector.load();
}

void setKeyboardVector(KeyboardHandler handler)
{
    state.keyboardVector = handler;
}

void installKeyboardHook()
{
    state.savedKeyboardVector = state.keyboardVector.load();
    state.keyboardVector = keyboardInterrupt;
}

void removeKeyboardHook()
{
    state.keyboardVector = state.savedKeyboardVector;
}

void installTimerHook(host::InterruptTimer* timer)
{
    programFastTimer();
    if (timer)
        timer->start(timerInterrupt);
}

void removeTimerHook(host::InterruptTimer* timer)
{
    if (timer)
        timer->stop();
    programStandardTimer();
}

}  // namespace platform
