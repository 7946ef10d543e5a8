/*
 * Backs the fakes used by framework tests. Function-local statics hold the context log, console
 * setup, cabinet switches and EEPROM log; the free functions handed to platform::Machine write
 * them and tests read them. FakeMachine's constructor resets every one and wires them in, so it
 * must exist before an application is built from its machine. A console prepared in
 * consoleSetup().next must also be in place before the factory runs.
 */
#include "tests/platform/FakeMachine.h"

#include <algorithm>
#include <cstring>

#include "platform/Application.h"
#include "platform/ProgramSettings.h"
#include "platform/Scene.h"

namespace fakes {

namespace {

// Reports success for makeCurrent and records every other request in the shared contextLog rather
// than per instance.
class FakeContext final : public host::GlContext {
public:
    FakeContext(int w, int h) : width_(w), height_(h) {}
    bool makeCurrent() override { return true; }
    void swap() override
    {
        ++contextLog().swaps;
        contextLog().calls.add("swap ");
    }
    void flush() override
    {
        ++contextLog().flushes;
        contextLog().calls.add("flush ");
    }
    void finish() override { contextLog().calls.add("finish "); }
    // Keeps the port so tests can feed bytes through it; onPump, when set, runs inside the pump as
    // a real event source would.
    void pumpEvents(host::KeyboardPort port) override
    {
        ++contextLog().pumps;
        contextLog().lastPort = port;
        if (contextLog().onPump)
            contextLog().onPump(port);
    }
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace

// A call that doesn't fit is dropped whole, never cut. With 252 characters used, "swap " (5) would
// make 257 > 256 and is skipped.
void CallLog::add(std::string_view call)
{
    if (length_ + call.size() > buffer_.size())
        return;
    std::copy(call.begin(), call.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(length_));
    length_ += call.size();
}

ContextLog& contextLog()
{
    // One log, built on first use, is shared by every fake context and reset by FakeMachine.
    static ContextLog log;
    return log;
}

std::unique_ptr<host::GlContext> createFakeContext(const host::GlConfig& config)
{
    // Lets a test make context creation fail; nothing is counted in that case.
    if (contextLog().fail)
        return nullptr;
    ++contextLog().created;
    contextLog().width = config.width;
    contextLog().height = config.height;
    return std::make_unique<FakeContext>(config.width, config.height);
}

void FakeConsole::initBy(int mode, int width, int height)
{
    initMode = mode;
    initWidth = width;
    initHeight = height;
}

// Records both words, then advances the manual timer by workTicks to stand for the frame's own
// time. onFrame sees frames before the increment, so the first call sees 0. With quitAfterFrames
// 300, the 300th call returns 0; the default -1 is never reached.
int FakeConsole::processFrame(const platform::PlayerInputWord playerInput[2])
{
    words.push_back({playerInput[0], playerInput[1]});
    if (timer)
        timer->step(workTicks);
    if (onFrame)
        onFrame(*this);
    ++frames;
    return frames == quitAfterFrames ? 0 : 1;
}

ConsoleSetup& consoleSetup()
{
    static ConsoleSetup setup;
    return setup;
}

// A prepared console is handed out once, moved out of next, and later calls get a default one.
// last keeps a raw pointer to the console the caller now owns.
std::unique_ptr<platform::ConsoleFrameTarget> createFakeConsole()
{
    if (consoleSetup().failAllocation)
        return nullptr;
    std::unique_ptr<FakeConsole> console =
        consoleSetup().next ? std::move(consoleSetup().next) : std::make_unique<FakeConsole>();
    consoleSetup().last = console.get();
    return console;
}

Cabinet& cabinet()
{
    static Cabinet c;
    return c;
}

void setCabinetSwitch(int code, bool closed)
{
    // Slot index is the code minus kFirstBoardInputCode, so the first board code is slot 0.
    cabinet().closed[static_cast<std::size_t>(code - platform::kFirstBoardInputCode)] = closed;
}

int cabinetInput(int code)
{
    const int index = code - platform::kFirstBoardInputCode;
    // Codes outside the array read as open (0) rather than indexing past it.
    if (index < 0 || index >= static_cast<int>(cabinet().closed.size()))
        return 0;
    return cabinet().closed[static_cast<std::size_t>(index)] ? 1 : 0;
}

EepromLog& eepromLog()
{
    static EepromLog log;
    return log;
}

int eepromRead(void* buffer, int bytes)
{
    // Copies whole 16-bit words only: a 7-byte request copies 6 bytes.
    std::memcpy(buffer, eepromLog().image.data(), static_cast<std::size_t>(bytes / 2 * 2));
    return 1;
}

int eepromWrite(const void* buffer, int bytes)
{
    // Each write is kept as its own list of bytes / 2 words, so 5 bytes log 2 words.
    std::vector<std::uint16_t> words(static_cast<std::size_t>(bytes / 2));
    std::memcpy(words.data(), buffer, words.size() * 2);
    eepromLog().writes.push_back(words);
    return 1;
}

void pressKey(int code)
{
    // Extended codes are sent as the prefix byte followed by the low seven bits: 0x148 goes out as
    // the prefix, then 0x48.
    if (code >= platform::kExtendedKeyOffset)
        platform::keyboardInterrupt(platform::kExtendedPrefixByte);
    platform::keyboardInterrupt(static_cast<std::uint8_t>(code & 0x7F));
}

void releaseKey(int code)
{
    if (code >= platform::kExtendedKeyOffset)
        platform::keyboardInterrupt(platform::kExtendedPrefixByte);
    // The break form sets bit 7, so releasing 0x148 sends the prefix, then 0xC8.
    platform::keyboardInterrupt(static_cast<std::uint8_t>((code & 0x7F) | 0x80));
}

FakeMachine::FakeMachine()
{
    // Every global the fakes or the platform keep is reset before wiring, so state left by an
    // earlier test can't leak in.
    platform::resetInterruptState();
    platform::resetProgramSettings();
    platform::SceneRegistry::resetForTesting();
    contextLog() = ContextLog{};
    consoleSetup().next.reset();
    consoleSetup().last = nullptr;
    consoleSetup().failAllocation = false;
    cabinet() = Cabinet{};
    eepromLog() = EepromLog{};
    platform::setBoardInputHook(cabinetInput);
    machine.createContext = createFakeContext;
    machine.timer = &timer;
    machine.createConsole = createFakeConsole;
    machine.drivers.eepromRead = eepromRead;
    machine.drivers.eepromWrite = eepromWrite;
}

FakeMachine::~FakeMachine()
{
    platform::resetInterruptState();
    platform::SceneRegistry::resetForTesting();
    // Clearing onPump stops a callback that captured an ended test's locals from running during a
    // later pump.
    contextLog().onPump = nullptr;
}

}  // namespace fakes
