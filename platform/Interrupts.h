#pragma once
// The keyboard and timer interrupt handlers and what they keep: the key-state table, the queue of pressed keys and
// the tick count behind the millisecond clock. Once the display has installed the hooks, the host's event pump hands
// each scan-code byte to `keyboardInterrupt` (on the main thread, through the keyboard vector) and the timer calls
// `timerInterrupt` at 1193182 / 1989 Hz (from its timer thread, or from a test's manual timer). `isKeyDown` is the
// one query for keyboard keys and, from code 512 on, cabinet inputs.

#include <atomic>
#include <cstdint>

#include "host/InterruptTimer.h"

namespace platform {

inline constexpr int kKeyCodeCount = 512;       // scan codes, plus 256 for keys sent after the 0xE0 prefix
inline constexpr int kExtendedKeyOffset = 256;
inline constexpr int kKeyQueueSize = 256;
inline constexpr int kFirstBoardInputCode = 512;
inline constexpr std::uint8_t kExtendedPrefixByte = 0xE0;
inline constexpr unsigned kApplicationTickDivisor = 10;  // 600 Hz / 10 = the 60 Hz application tick
inline constexpr unsigned kTimerChainDivisor = 33;       // 600 Hz / 33 = about 18.2 Hz, the PC clock's own rate

// PC timer programming as the display performs it: channel 0, mode 3, divisor 1989 (about 600 Hz); divisor 0 is
// the standard 18.2 Hz rate.
inline constexpr std::uint16_t kTimerControlPort = 0x43;
inline constexpr std::uint16_t kTimerChannel0Port = 0x40;
inline constexpr std::uint8_t kTimerControlByte = 0x36;
inline constexpr std::uint16_t kTimerDivisor = 1989;
inline constexpr std::uint32_t kTimerInputHz = 1193182;

// Answers isKeyDown for codes of 512 and above (the arcade I/O card's inputs).
using BoardInputHook = int (*)(int code);
// What interrupt 9 runs: takes one byte from the keyboard's data port.
using KeyboardHandler = void (*)(std::uint8_t byte);

// What the timer interrupt drives at 60 Hz: the application's tick while it runs. Published by the application
// once it is fully built and withdrawn before any part of it is destroyed.
class TimerClient {
public:
    virtual bool timerRunning() const = 0;
    virtual void timerTick() = 0;

protected:
    ~TimerClient() = default;
};

struct InterruptState {
    std::atomic<int> keyState[kKeyCodeCount];
    std::uint16_t keyQueue[kKeyQueueSize];
    std::atomic<int> keyQueueRead;
    std::atomic<int> keyQueueWrite;
    std::atomic<int> keyQueueCount;
    int extendedPrefix;
    // 64 bits, so the 32-bit millisecond clock derived from it wraps only at 2^32 ms and differences of it stay
    // right across the wrap.
    std::atomic<std::uint64_t> timerTicks;
    unsigned applicationTickCounter;
    unsigned chainCounter;
    std::atomic<std::uint64_t> chainedCalls;  // calls of the previous timer handler (the PC clock's own tick)
    std::atomic<bool> fastTimer;              // the PC timer runs at the game's rate
    std::atomic<BoardInputHook> boardInputHook;
    std::atomic<TimerClient*> timerClient;
    std::atomic<int> clientTicksInFlight;  // timer interrupts that may still be using the client they read
    std::atomic<KeyboardHandler> keyboardVector;  // interrupt 9's handler; none drops the bytes
    KeyboardHandler savedKeyboardVector;           // the one installKeyboardHook replaced
};

InterruptState& interruptState();
void resetInterruptState();

int isKeyDown(int code);
int keyAvailable();
std::uint16_t popKey();  // 0 when the queue is empty
void pushKey(std::uint16_t code);
std::uint32_t milliseconds();

void keyboardInterrupt(std::uint8_t byte);
void timerInterrupt();

void setBoardInputHook(BoardInputHook hook);
// Publishes or withdraws the timer client. On return no tick is still running in the previous client, so it may
// be destroyed at once.
void setTimerClient(TimerClient* client);

// The port writes the display makes when it installs and removes the timer handler.
void programFastTimer();
void programStandardTimer();

// Interrupt 9: the host's keyboard feed hands each byte to this vector.
KeyboardHandler keyboardVector();
void setKeyboardVector(KeyboardHandler handler);

// The display's set-up and clean-up of the two handlers. The keyboard hook saves the vector and puts
// keyboardInterrupt in its place, and its removal restores the saved one. The timer hook programs the PC timer to
// the game's rate and runs timerInterrupt on every tick of `timer`; its removal stops the ticks and puts the standard
// rate back. A null timer is a machine without one: only the ports are programmed.
void installKeyboardHook();
void removeKeyboardHook();
void installTimerHook(host::InterruptTimer* timer);
void removeTimerHook(host::InterruptTimer* timer);

}  // namespace platform
