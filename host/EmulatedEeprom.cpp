/*
 * Emulates the 93C46 as a state machine driven by writes to the line port. out16 finds edges of CS
 * and SK by comparing with the previous write. clockIn moves bits through the idle, opcode and
 * address phases, then into data or reading. commandDecoded picks the command, and selectFalling
 * carries out a complete programming command when CS drops. Every entry point takes mutex_, so bus
 * accesses and the test views may come from different threads. Words live in words_ and go to
 * EepromImageFile when EWDS ends a session that programmed something, on flush, and on
 * destruction.
 */
#include "host/EmulatedEeprom.h"

#include <utility>

namespace host {

namespace {
constexpr std::uint16_t kCsLine = 0x0001;
constexpr std::uint16_t kSkLine = 0x0002;
constexpr std::uint16_t kDiLine = 0x0004;
constexpr std::uint16_t kErased = 0xFFFF;
constexpr int kOpcodeBits = 2;
constexpr int kAddressBits = 6;
constexpr int kDataBits = 16;
}  // namespace

EmulatedEeprom::EmulatedEeprom(std::string imagePath) : image_(std::move(imagePath))
{
    // Erased first, so a missing or short image leaves 0xFFFF in every word it does not hold.
    for (std::uint16_t& w : words_)
        w = kErased;
    image_.load(words_);
}

EmulatedEeprom::~EmulatedEeprom()
{
    // Saves any open session before image_'s own destructor stops its thread.
    flush();
}

void EmulatedEeprom::map(PortBus& bus)
{
    bus.map(kEepromLinePort, kEepromLinePort, this);
    bus.map(kEepromDataPort, kEepromDataPort, this);
}

void EmulatedEeprom::flush()
{
    {
        std::lock_guard lock(mutex_);
        if (unsaved_)
            image_.save(words_);
        unsaved_ = false;
    }
    // Waits outside mutex_, so bus accesses are not held up while the disk catches up.
    image_.flush();
}

void EmulatedEeprom::log(EepromCommand command, int address)
{
    // Entries past kLogCapacity are dropped, keeping the oldest.
    if (logSize_ < kLogCapacity)
        log_[logSize_++] = LogEntry{command, address};
}

std::uint16_t EmulatedEeprom::in16(std::uint16_t port)
{
    std::lock_guard lock(mutex_);
    // Any other port, including the line port, reads all ones.
    if (port != kEepromDataPort)
        return 0xFFFF;
    int out = 1;
    if (cs_) {
        if (phase_ == Phase::reading)
            out = do_;
        else if (busyLeft_ > 0 || stuck_) {
            // Status shows only when CS was raised during programming, and each busy read counts
            // down. With four busy polls, the first four reads give 0 and the fifth gives 1, while
            // a stuck chip gives 0 forever.
            out = statusMode_ ? 0 : 1;
            if (statusMode_ && !stuck_)
                --busyLeft_;
        }
    }
    // Bits 1 to 15 read high; only bit 0 carries DO.
    return static_cast<std::uint16_t>(0xFFFE | out);
}

void EmulatedEeprom::out16(std::uint16_t port, std::uint16_t value)
{
    std::lock_guard lock(mutex_);
    if (port != kEepromLinePort)
        return;
    const bool cs = value & kCsLine;
    const bool sk = value & kSkLine;
    const bool di = value & kDiLine;
    // CS falling is handled first, against the previous state, so a write that drops CS ends the
    // command before anything else is looked at.
    if (cs_ && !cs)
        selectFalling();
    if (!cs_ && cs) {
        phase_ = Phase::idle;
        bitCount_ = 0;
        // Raising CS while a word programs shows the ready/busy status on DO.
        statusMode_ = busyLeft_ > 0 || stuck_;
    }
    // A rising SK in the same write as a rising CS is clocked after the reset above, so it can
    // serve as the start bit.
    if (cs && !sk_ && sk)
        clockIn(di ? 1 : 0);
    cs_ = cs;
    sk_ = sk;
    di_ = di;
}

void EmulatedEeprom::clockIn(int bit)
{
    if (busyLeft_ > 0 || stuck_)
        return;  // commands are ignored while a word programs
    switch (phase_) {
    case Phase::idle:
        // Zeros before the start bit are ignored.
        if (bit) {
            phase_ = Phase::opcode;
            bitCount_ = 0;
            opcode_ = 0;
            address_ = 0;
            data_ = 0;
        }
        break;
    case Phase::opcode:
        opcode_ = (opcode_ << 1) | bit;
        if (++bitCount_ == kOpcodeBits) {
            phase_ = Phase::address;
            bitCount_ = 0;
        }
        break;
    case Phase::address:
        address_ = (address_ << 1) | bit;
        if (++bitCount_ == kAddressBits) {
            bitCount_ = 0;
            commandDecoded();
        }
        break;
    case Phase::data:
        data_ = static_cast<std::uint16_t>((data_ << 1) | bit);
        // Further clocks land in done and are ignored until CS falls.
        if (++bitCount_ == kDataBits)
            phase_ = Phase::done;
        break;
    case Phase::reading:
        // The first clock after the dummy bit shifts out D15. After D0, readBit_ is 16 and the
        // next clock moves to the next word, with address 63 wrapping to 0.
        if (readBit_ == kDataBits) {
            // Sequential read: the next word follows without a new command.
            address_ = (address_ + 1) % kEepromWords;
            shift_ = words_[address_];
            readBit_ = 0;
        }
        do_ = (shift_ >> (kDataBits - 1 - readBit_)) & 1;
        ++readBit_;
        break;
    case Phase::done:
        break;
    }
}

void EmulatedEeprom::commandDecoded()
{
    switch (opcode_) {
    case 0b10:
        // READ is logged as soon as it is decoded; programming commands are logged only when CS
        // falls on a complete command.
        log(EepromCommand::read, address_);
        phase_ = Phase::reading;
        shift_ = words_[address_];
        readBit_ = 0;
        do_ = 0;  // the dummy bit
        return;
    case 0b01:
        pending_ = EepromCommand::write;
        phase_ = Phase::data;
        return;
    case 0b11:
        pending_ = EepromCommand::erase;
        phase_ = Phase::done;
        return;
    default:
        break;
    }
    // Opcode 00: A5 and A4 choose the command and the other address bits are ignored; 01 falls to
    // default and becomes WRAL.
    switch (address_ >> 4) {
    case 0b11:
        log(EepromCommand::writeEnable, address_);
        enabled_ = true;
        phase_ = Phase::done;
        break;
    case 0b00:
        log(EepromCommand::writeDisable, address_);
        enabled_ = false;
        phase_ = Phase::done;
        // The end of a programming session: its words go to the disk together.
        if (unsaved_)
            image_.save(words_);
        unsaved_ = false;
        break;
    case 0b10:
        pending_ = EepromCommand::eraseAll;
        phase_ = Phase::done;
        break;
    default:
        pending_ = EepromCommand::writeAll;
        phase_ = Phase::data;
        break;
    }
}

void EmulatedEeprom::selectFalling()
{
    const bool complete = phase_ == Phase::done;
    const EepromCommand command = pending_;
    pending_ = EepromCommand::none;
    phase_ = Phase::idle;
    statusMode_ = false;
    // A command cut short, or one with nothing pending such as READ, EWEN or EWDS, ends here
    // without effect.
    if (!complete || command == EepromCommand::none)
        return;
    log(command, address_);
    // Logged even while writes are disabled, but then the words stay as they are.
    if (!enabled_)
        return;
    switch (command) {
    case EepromCommand::write:
        program(address_, data_, false);
        break;
    case EepromCommand::erase:
        program(address_, kErased, false);
        break;
    case EepromCommand::eraseAll:
        program(0, kErased, true);
        break;
    case EepromCommand::writeAll:
        program(0, data_, true);
        break;
    default:
        break;
    }
}

void EmulatedEeprom::program(int address, std::uint16_t value, bool all)
{
    if (all) {
        for (std::uint16_t& w : words_)
            w = value;
    } else {
        words_[address] = value;
    }
    // With zero busy polls the chip is ready at once.
    busyLeft_ = busyPolls_;
    // Marks the session for saving at EWDS or flush.
    unsaved_ = true;
}

void EmulatedEeprom::setBusyPolls(int polls)
{
    std::lock_guard lock(mutex_);
    // Negative counts are clamped to zero.
    busyPolls_ = polls < 0 ? 0 : polls;
}

void EmulatedEeprom::setStuck(bool stuck)
{
    std::lock_guard lock(mutex_);
    stuck_ = stuck;
}

std::uint16_t EmulatedEeprom::peekWord(int address) const
{
    std::lock_guard lock(mutex_);
    // The address is masked to six bits, so 65 reaches word 1.
    return words_[address & (kEepromWords - 1)];
}

void EmulatedEeprom::pokeWord(int address, std::uint16_t value)
{
    std::lock_guard lock(mutex_);
    // Does not set unsaved_; because a save writes all of words_, the poked word reaches the disk
    // only with a later programmed save.
    words_[address & (kEepromWords - 1)] = value;
}

bool EmulatedEeprom::writeEnabled() const
{
    std::lock_guard lock(mutex_);
    return enabled_;
}

bool EmulatedEeprom::busy() const
{
    std::lock_guard lock(mutex_);
    return busyLeft_ > 0 || stuck_;
}

int EmulatedEeprom::logSize() const
{
    std::lock_guard lock(mutex_);
    return logSize_;
}

EmulatedEeprom::LogEntry EmulatedEeprom::logEntry(int i) const
{
    std::lock_guard lock(mutex_);
    // An out-of-range index returns a none entry at address 0.
    return (i >= 0 && i < logSize_) ? log_[i] : LogEntry{EepromCommand::none, 0};
}

void EmulatedEeprom::clearLog()
{
    std::lock_guard lock(mutex_);
    logSize_ = 0;
}

}  // namespace host
