/*
 * Drives the arcade I/O card through the emulated port bus. The control and output words live in
 * one module-wide state, so each write re-sends the whole word with only the intended bits
 * changed. init sets the control word before the routines that change its bits. initInputs then
 * installs testInput as the hook isKeyDown uses for arcade codes. testInput maps a code to a
 * player's port and bit mask and reads the card's active-low switch as 1 for closed.
 */
#include "platform/BoardIo.h"

#include "host/PortBus.h"
#include "platform/ArcadePorts.h"
#include "platform/BoardInputMasks.h"
#include "platform/Interrupts.h"
#include "platform/SerialEeprom.h"

namespace platform {

namespace {
BoardIoState moduleState{};

std::uint16_t readSelectedByte(std::uint16_t select)
{
    BoardIoState& s = moduleState;
    // Replaces only bits 4-6 with the selector: select 4 sets 0x40, select 3 sets 0x30, and every
    // other control bit keeps its value.
    s.controlWord = static_cast<std::uint16_t>((s.controlWord & ~kSelectControlMask) | (select << 4));
    host::portBus().out16(kControlPort, s.controlWord);
    return static_cast<std::uint16_t>(host::portBus().in16(kSelectedInputPort) & 0xFF);
}
}  // namespace

BoardIoState& BoardIo::state()
{
    return moduleState;
}

void BoardIo::reset()
{
    moduleState = BoardIoState{};
}

void BoardIo::init()
{
    moduleState.outputWord = 0;
    moduleState.outputFlip = 0;
    moduleState.controlWord = kInitialControlWord;
    host::portBus().out16(kControlPort, moduleState.controlWord);
    host::portBus().out16(kEepromLinePort, SerialEeprom::lineWord());
}

void BoardIo::setUpPorts()
{
    host::portBus().out16(kSetUpPort, kInputSetUpValue);
    host::portBus().out16(kOutputPort, 0);
}

void BoardIo::initInputs()
{
    setUpPorts();
    setBoardInputHook(&BoardIo::testInput);
}

int BoardIo::testInput(int code)
{
    std::uint16_t port = kPlayer1InputPort;
    int n = code - kPlayer1InputCode;
    // Only 0x210 to 0x21D count as player 2; any other code is taken as player 1. For example,
    // 0x205 gives n 5 (mask 0x20), and a code below 0x200 gives a negative n.
    if (code >= kPlayer2InputCode && code < kPlayer2InputCode + kPlayer2InputCount) {
        port = kPlayer2InputPort;
        n = code - kPlayer2InputCode;
    }
    // Codes outside the table have no switch behind them: they read as open.
    if (n < 0 || n >= kBoardInputMaskCount)
        return 0;
    const std::uint16_t mask = kBoardInputMasks[static_cast<std::size_t>(n)];
    if (mask == kNoMask)
        return 1;
    // A set bit means the switch is open, so a port reading with 0x20 set gives 0 for n 5.
    return (host::portBus().in16(port) & mask) == 0 ? 1 : 0;
}

void BoardIo::toggleOutput()
{
    moduleState.outputFlip = !moduleState.outputFlip;
    if (moduleState.outputFlip)
        moduleState.outputWord = static_cast<std::uint16_t>(moduleState.outputWord | kOutputToggleBit);
    else
        moduleState.outputWord = static_cast<std::uint16_t>(moduleState.outputWord & ~kOutputToggleBit);
    host::portBus().out16(kOutputPort, moduleState.outputWord);
}

std::uint16_t BoardIo::readPair(std::uint8_t& a, std::uint8_t& b)
{
    host::PortBus& bus = host::portBus();
    bus.out16(kPairPortA, a);
    bus.out16(kPairPortB, b);
    bus.out16(kControlPort, 0);
    a = static_cast<std::uint8_t>(bus.in16(kSelectedInputPort) & 0xFF);
    bus.out16(kControlPort, kPairSecondControl);
    b = static_cast<std::uint8_t>(bus.in16(kSelectedInputPort) & 0xFF);
    return static_cast<std::uint16_t>((a << 8) | b);
}

void BoardIo::strobe()
{
    // The busy delays around the strobe pulse are no-ops here: the emulated card latches at once.
    moduleState.controlWord = static_cast<std::uint16_t>(moduleState.controlWord & ~kStrobeControlBit);
    host::portBus().out16(kControlPort, moduleState.controlWord);
    host::portBus().out16(kStrobePort, 0);
    moduleState.controlWord = static_cast<std::uint16_t>(moduleState.controlWord | kStrobeControlBit);
    host::portBus().out16(kControlPort, moduleState.controlWord);
}

std::uint16_t BoardIo::readSelected()
{
    const std::uint16_t first = readSelectedByte(4);
    const std::uint16_t second = readSelectedByte(3);
    host::portBus().out16(kStrobePort, 0);
    // The byte read with select 4 becomes the low byte and the one read with select 3 the high
    // byte; the strobe write comes after both reads.
    return static_cast<std::uint16_t>((second << 8) | first);
}

}  // namespace platform
