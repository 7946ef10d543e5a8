#pragma once
// A machine for framework tests: a context that counts what is asked of it, a manual timer, a cabinet whose
// switches the test sets, an EEPROM that records writes, and a game object that records its input words.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "host/InterruptTimer.h"
#include "platform/Interrupts.h"
#include "platform/Machine.h"

namespace fakes {

// The context calls in the order they came, as "flush ", "swap " and "finish "; a fixed buffer, since the frame
// shell's allocation test runs on this context too. Calls past its end are dropped.
class CallLog {
public:
    void add(std::string_view call);
    void clear() { length_ = 0; }
    std::string_view text() const { return {buffer_.data(), length_}; }

private:
    std::array<char, 256> buffer_{};
    std::size_t length_ = 0;
};

struct ContextLog {
    int created = 0;
    int swaps = 0;
    int flushes = 0;
    CallLog calls;
    int pumps = 0;
    int width = 0;
    int height = 0;
    host::KeyboardPort lastPort = nullptr;
    bool fail = false;
    std::function<void(host::KeyboardPort)> onPump;  // feeds keyboard bytes during a pump
};
ContextLog& contextLog();
std::unique_ptr<host::GlContext> createFakeContext(const host::GlConfig& config);

class FakeConsole final : public platform::ConsoleFrameTarget {
public:
    void initBy(int mode, int width, int height) override;
    void resetViewport() override { ++viewportResets; }
    int processFrame(const platform::PlayerInputWord playerInput[2]) override;
    int gameState() const override { return state; }
    int operatorMenuOpen() const override { return menuOpen; }
    int skipDraw() const override { return skip; }
    int speedMode() const override { return speed; }
    int framePeriod() const override { return period; }
    int& frameWaited() override { return waited; }
    void setVolumeAttenuation(int attenuation) override { volumeAttenuation = attenuation; }
    platform::ConsoleSettings settings() const override { return stored; }
    void clearTotalCoins() override { stored.totalCoins = 0; }

    int state = 1;
    int menuOpen = 0;
    int skip = 0;
    int speed = 0;
    int period = 31;
    int waited = 0;
    int volumeAttenuation = 12345;
    int initMode = 0;
    int initWidth = 0;
    int initHeight = 0;
    int viewportResets = 0;
    int frames = 0;
    int quitAfterFrames = -1;  // processFrame returns 0 on this frame
    host::ManualTimer* timer = nullptr;
    std::uint64_t workTicks = 0;  // the frame's own work, in timer ticks
    std::function<void(FakeConsole&)> onFrame;
    platform::ConsoleSettings stored{1, 2, 1, 77};
    std::vector<std::array<platform::PlayerInputWord, 2>> words;
};

// The console the next factory call hands out (configured by the test before the scene is built).
struct ConsoleSetup {
    std::unique_ptr<FakeConsole> next;
    FakeConsole* last = nullptr;
    bool failAllocation = false;
};
ConsoleSetup& consoleSetup();
std::unique_ptr<platform::ConsoleFrameTarget> createFakeConsole();

// Cabinet inputs (codes 512 and up) closed by the test.
struct Cabinet {
    std::array<bool, 0x100> closed{};
};
Cabinet& cabinet();
void setCabinetSwitch(int code, bool closed);
int cabinetInput(int code);

struct EepromLog {
    std::vector<std::vector<std::uint16_t>> writes;
    std::array<std::uint16_t, 10> image{};
    bool fitted = true;
};
EepromLog& eepromLog();
int eepromRead(void* buffer, int bytes);
int eepromWrite(const void* buffer, int bytes);

// Presses or releases a key as the keyboard sends it (make or break, with the 0xE0 prefix for extended codes).
void pressKey(int code);
void releaseKey(int code);

// Everything reset, a manual timer, the fake context and console, the fake cabinet and EEPROM.
class FakeMachine {
public:
    FakeMachine();
    ~FakeMachine();

    host::ManualTimer timer;
    platform::Machine machine;
};

}  // namespace fakes
