#pragma once
// 93C46 serial EEPROM, 1 Kbit organised as 64 words of 16 bits, on the I/O card's Microwire lines.
//
//   0x2AC out  bit 0 CS (chip select), bit 1 SK (serial clock), bit 2 DI (data in); other bits are not connected.
//   0x2AE in   bit 0 DO (data out); the other bits float high. With CS low DO is high impedance and reads 1.
//
// DI is sampled on each rising edge of SK while CS is high. A command begins with a start bit 1 (leading zeros are
// ignored), then a 2-bit opcode and a 6-bit address A5..A0, MSB first:
//   10 READ   DO drives a dummy 0 after A0; each further rising edge shifts out D15..D0, then the next word's bits.
//   01 WRITE  16 data bits follow; programming starts when CS falls.
//   11 ERASE  programming (word := 0xFFFF) starts when CS falls.
//   00 group, by A5..A4: 11 EWEN (write enable), 00 EWDS (write disable), 10 ERAL (all := 0xFFFF, on CS falling),
//             01 WRAL (16 data bits; all := data, on CS falling).
// WRITE, ERASE, ERAL and WRAL do nothing while writes are disabled, the power-on state. Clocks after a complete
// command are ignored until CS falls; CS low aborts a command in progress. While a word programs (tWP, about 10 ms)
// the chip ignores commands; raising CS shows the status on DO: 0 busy, 1 ready. Here tWP lasts a set number of
// status reads (busyPolls), and a stuck chip (setStuck) never becomes ready: the two cases a driver must survive.
//
// The contents live in a 128-byte image file (EepromImageFile). A master that wants a record kept whole brackets its
// words with EWEN and EWDS, as write protection asks; so the image is saved when EWDS closes a session that
// programmed anything, and the words of one session reach the disk together or not at all. Words of a session still
// open are saved when the chip is flushed or destroyed. A missing image is an erased chip.

#include <cstdint>
#include <mutex>
#include <string>

#include "host/EepromImageFile.h"
#include "host/PortBus.h"

namespace host {

inline constexpr std::uint16_t kEepromLinePort = 0x2AC;
inline constexpr std::uint16_t kEepromDataPort = 0x2AE;
inline constexpr int kDefaultBusyPolls = 4;

enum class EepromCommand { none, read, write, erase, writeEnable, writeDisable, eraseAll, writeAll };

class EmulatedEeprom final : public PortDevice {
public:
    // An empty path keeps the contents in memory only.
    explicit EmulatedEeprom(std::string imagePath = {});
    ~EmulatedEeprom() override;
    EmulatedEeprom(const EmulatedEeprom&) = delete;
    EmulatedEeprom& operator=(const EmulatedEeprom&) = delete;

    void map(PortBus& bus);

    std::uint16_t in16(std::uint16_t port) override;
    void out16(std::uint16_t port, std::uint16_t value) override;

    void setBusyPolls(int polls);
    void setStuck(bool stuck);

    // Saves whatever is programmed and not yet saved, and returns once the image on disk holds it (or the save
    // failed): the last step of an orderly end.
    void flush();
    EepromImageFile& image() { return image_; }

    // Test and diagnostic views; none of them clocks the chip.
    std::uint16_t peekWord(int address) const;
    void pokeWord(int address, std::uint16_t value);  // as a programmer would, without the protocol
    bool writeEnabled() const;
    bool busy() const;
    // Commands decoded since construction or the last clearLog, oldest first (up to kLogCapacity).
    static constexpr int kLogCapacity = 256;
    struct LogEntry {
        EepromCommand command;
        int address;
    };
    int logSize() const;
    LogEntry logEntry(int i) const;
    void clearLog();

private:
    enum class Phase { idle, opcode, address, data, reading, done };

    void clockIn(int bit);
    void commandDecoded();
    void selectFalling();
    void program(int address, std::uint16_t value, bool all);
    void log(EepromCommand command, int address);

    mutable std::mutex mutex_;
    EepromImageFile image_;
    std::uint16_t words_[kEepromWords];
    bool unsaved_ = false;  // programmed since the last save
    bool cs_ = false;
    bool sk_ = false;
    bool di_ = false;
    int do_ = 1;
    Phase phase_ = Phase::idle;
    int bitCount_ = 0;
    int opcode_ = 0;
    int address_ = 0;
    std::uint16_t data_ = 0;
    std::uint16_t shift_ = 0;
    int readBit_ = 0;
    EepromCommand pending_ = EepromCommand::none;
    bool enabled_ = false;
    bool statusMode_ = false;
    int busyPolls_ = kDefaultBusyPolls;
    int busyLeft_ = 0;
    bool stuck_ = false;
    LogEntry log_[kLogCapacity]{};
    int logSize_ = 0;
};

}  // namespace host
