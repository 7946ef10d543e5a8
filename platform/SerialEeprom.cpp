/*
 * Bit-bangs the 93C46 protocol. Every line change updates one shared line word and writes it to
 * the line port. A command is a leading zero, a start bit and an opcode, then a 6-bit address and,
 * where needed, 16 data bits. Block operations wrap many word commands between write-enable and
 * write-disable. A timeout recorded by waitReady persists until writeBlock clears it at its start.
 */
#include "platform/SerialEeprom.h"

#include <cstring>

#include "host/PortBus.h"
#include "platform/ArcadePorts.h"

namespace platform {

namespace {
SerialEepromState moduleState{kInitialEepromLineWord, false};
}

SerialEepromState& SerialEeprom::state()
{
    return moduleState;
}

void SerialEeprom::reset()
{
    moduleState = SerialEepromState{kInitialEepromLineWord, false};
}

std::uint16_t SerialEeprom::lineWord()
{
    return moduleState.lineWord;
}

void SerialEeprom::init()
{
    // Pushes the stored line word out unchanged, so the port matches the module's state before the
    // first command.
    host::portBus().out16(kEepromLinePort, moduleState.lineWord);
}

// The pin delay gave the chip its setup and hold times on the original board; the emulated chip needs none.
void SerialEeprom::pinDelay() {}

void SerialEeprom::writeLines()
{
    host::portBus().out16(kEepromLinePort, moduleState.lineWord);
    pinDelay();
}

void SerialEeprom::setSelect()
{
    moduleState.lineWord = static_cast<std::uint16_t>(moduleState.lineWord | kSelectLine);
    writeLines();
}

void SerialEeprom::clearSelect()
{
    moduleState.lineWord = static_cast<std::uint16_t>(moduleState.lineWord & ~kSelectLine);
    writeLines();
}

void SerialEeprom::setClock()
{
    moduleState.lineWord = static_cast<std::uint16_t>(moduleState.lineWord | kClockLine);
    writeLines();
}

void SerialEeprom::clearClock()
{
    moduleState.lineWord = static_cast<std::uint16_t>(moduleState.lineWord & ~kClockLine);
    writeLines();
}

void SerialEeprom::setDataIn()
{
    moduleState.lineWord = static_cast<std::uint16_t>(moduleState.lineWord | kDataInLine);
    writeLines();
}

void SerialEeprom::clearDataIn()
{
    moduleState.lineWord = static_cast<std::uint16_t>(moduleState.lineWord & ~kDataInLine);
    writeLines();
}

void SerialEeprom::clearLines()
{
    moduleState.lineWord = static_cast<std::uint16_t>(moduleState.lineWord & ~(kSelectLine | kClockLine | kDataInLine));
    writeLines();
}

void SerialEeprom::clockPulse()
{
    setClock();
    clearClock();
}

void SerialEeprom::sendBit(int bit)
{
    if (bit)
        setDataIn();
    else
        clearDataIn();
    clockPulse();
}

void SerialEeprom::sendCommand(int op)
{
    // Select rises only after all three lines are low, so each command starts from a select edge
    // with clock and data in at rest.
    clearLines();
    pinDelay();
    setSelect();
    // The top bit of each op is the start bit. 6 sends 0,1,1,0, which is a start bit followed by
    // READ's opcode 10; 5 gives WRITE 01 and 7 gives ERASE 11.
    sendBit(0);
    for (int i = 2; i >= 0; --i)
        sendBit((op >> i) & 1);
}

void SerialEeprom::sendAddress(int address)
{
    // Address bits go out most significant first, so with six bits 0x30 sends 1,1,0,0,0,0, the
    // EWEN pattern after opcode 00.
    for (int i = kEepromAddressBits - 1; i >= 0; --i)
        sendBit((address >> i) & 1);
}

void SerialEeprom::sendData(std::uint16_t value)
{
    for (int i = kEepromDataBits - 1; i >= 0; --i)
        sendBit((value >> i) & 1);
}

std::uint16_t SerialEeprom::readData()
{
    clockPulse();  // the chip's dummy zero bit
    // This first data-out read is discarded. Each loop pass then samples bit 0 before pulsing the
    // clock, so the word builds most significant bit first.
    host::portBus().in16(kEepromDataOutPort);
    std::uint32_t result = 0;
    for (int i = 0; i < kEepromDataBits; ++i) {
        result <<= 1;
        result |= host::portBus().in16(kEepromDataOutPort) & 1u;
        clockPulse();
    }
    return static_cast<std::uint16_t>(result);
}

void SerialEeprom::finishCommand()
{
    // Dropping select ends the command; for a write, this is where the chip starts its programming
    // cycle, which waitReady then polls.
    clearSelect();
    clockPulse();
    clockPulse();
}

bool SerialEeprom::waitReady()
{
    // Select low then high makes the chip show its state on data out; bit 0 reads 1 once it is
    // ready.
    clearSelect();
    setSelect();
    bool ready = false;
    for (int poll = 0; poll < kEepromReadyPollLimit; ++poll) {
        if (host::portBus().in16(kEepromDataOutPort) & 1u) {
            ready = true;
            break;
        }
    }
    clearSelect();
    // The flag is only ever set here, never cleared, so a single timeout stays visible for the
    // rest of the block.
    if (!ready)
        moduleState.readyTimedOut = true;
    return ready;
}

void SerialEeprom::enableWrite()
{
    sendCommand(kOpEnableGroup);
    sendAddress(kEnableWriteAddress);
    sendData(0);
    finishCommand();
}

void SerialEeprom::disableWrite()
{
    sendCommand(kOpEnableGroup);
    sendAddress(kDisableWriteAddress);
    sendData(0);
    finishCommand();
}

void SerialEeprom::eraseAll()
{
    sendCommand(kOpEnableGroup);
    sendAddress(kEraseAllAddress);
    sendData(0);
    finishCommand();
    waitReady();
}

void SerialEeprom::erase(int address)
{
    sendCommand(kOpErase);
    // The mask keeps the address in 0..63, so address 64 wraps onto word 0.
    sendAddress(address & (kEepromWordCount - 1));
    waitReady();
}

void SerialEeprom::writeWord(std::uint16_t value, int address)
{
    sendCommand(kOpWrite);
    sendAddress(address & (kEepromWordCount - 1));
    sendData(value);
    finishCommand();
    waitReady();
}

std::uint16_t SerialEeprom::readWord(int address)
{
    sendCommand(kOpRead);
    sendAddress(address & (kEepromWordCount - 1));
    const std::uint16_t value = readData();
    finishCommand();
    return value;
}

int SerialEeprom::readBlock(void* buffer, int bytes)
{
    if (bytes < 0 || bytes > kEepromMaxBlockBytes)
        return 0;
    // Write-enabling around a read is the original's habit; the chip does not mind.
    enableWrite();
    // An odd byte count rounds down: 5 bytes reads words 0 and 1 and leaves the fifth buffer byte
    // untouched.
    for (int i = 0; i < bytes / 2; ++i) {
        const std::uint16_t word = readWord(i);
        std::memcpy(static_cast<unsigned char*>(buffer) + 2 * i, &word, sizeof word);
    }
    disableWrite();
    // Reads do no ready wait, so once bytes is in range the result is 1.
    return 1;
}

int SerialEeprom::writeBlock(const void* buffer, int bytes)
{
    if (bytes < 0 || bytes > kEepromMaxBlockBytes)
        return 0;
    // Cleared here so that a timeout left by an earlier operation does not fail this block.
    moduleState.readyTimedOut = false;
    enableWrite();
    for (int i = 0; i < bytes / 2; ++i) {
        std::uint16_t word;
        std::memcpy(&word, static_cast<const unsigned char*>(buffer) + 2 * i, sizeof word);
        writeWord(word, i);
        // A chip that does not answer would cost the full wait on every further word; stop at the first.
        if (moduleState.readyTimedOut)
            break;
    }
    disableWrite();
    return moduleState.readyTimedOut ? 0 : 1;
}

}  // namespace platform
