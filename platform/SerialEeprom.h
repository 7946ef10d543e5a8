#pragma once
// Driver of the 93C46 serial EEPROM on the I/O card: the chip's Microwire lines driven bit by bit through the line
// port (bit 0 chip select, bit 1 clock, bit 2 data in) and read back on bit 0 of the data-out port. Blocks of words
// start at address 0.

#include <cstdint>

namespace platform {

inline constexpr int kEepromWordCount = 64;
inline constexpr int kEepromMaxBlockBytes = kEepromWordCount * 2;
inline constexpr int kEepromAddressBits = 6;
inline constexpr int kEepromDataBits = 16;
// A 93C46 programs a word in at most about 10 ms; this many status reads is far beyond that on any host, so a chip
// that never reports ready fails the operation instead of hanging the game.
inline constexpr int kEepromReadyPollLimit = 200000;

inline constexpr std::uint16_t kSelectLine = 0x0001;
inline constexpr std::uint16_t kClockLine = 0x0002;
inline constexpr std::uint16_t kDataInLine = 0x0004;

// Start bit and opcode as sent by sendCommand.
inline constexpr int kOpEnableGroup = 4;  // EWEN, EWDS, ERAL by address
inline constexpr int kOpWrite = 5;
inline constexpr int kOpRead = 6;
inline constexpr int kOpErase = 7;
inline constexpr int kEnableWriteAddress = 0x30;
inline constexpr int kDisableWriteAddress = 0x00;
inline constexpr int kEraseAllAddress = 0x20;

struct SerialEepromState {
    std::uint16_t lineWord;
    bool readyTimedOut;  // a wait for the chip gave up since the block operation began
};

class SerialEeprom {
public:
    static void init();
    // Read or write bytes / 2 words from address 0 on, between the chip and the buffer's 16-bit words in memory
    // order. Returns 1, or 0 when bytes is outside 0..128 (a longer block would wrap onto the first words) or when
    // the chip did not finish programming in time.
    static int readBlock(void* buffer, int bytes);
    static int writeBlock(const void* buffer, int bytes);

    static void enableWrite();
    static void disableWrite();
    static void eraseAll();
    static void erase(int address);
    static void writeWord(std::uint16_t value, int address);
    static std::uint16_t readWord(int address);

    static void sendCommand(int op);
    static void sendAddress(int address);
    static void sendData(std::uint16_t value);
    static std::uint16_t readData();
    static void finishCommand();
    // Returns false when the chip did not report ready within kEepromReadyPollLimit reads.
    static bool waitReady();

    static void setSelect();
    static void clearSelect();
    static void setClock();
    static void clearClock();
    static void setDataIn();
    static void clearDataIn();
    static void clearLines();
    static void pinDelay();

    static std::uint16_t lineWord();
    static SerialEepromState& state();
    static void reset();

private:
    static void writeLines();
    static void clockPulse();
    static void sendBit(int bit);
};

}  // namespace platform
