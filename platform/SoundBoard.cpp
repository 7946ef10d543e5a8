/*
 * Drives the sound board through its index and data ports, and keeps all driver state in one
 * module-wide SoundBoardState. init must run first: it sets the card up and stores the index port.
 * Until then writeRegister, status and play do nothing, because that port is 0. play copies a
 * sound's stored descriptor into a voice and remembers which voice took it, so keyOff, keyOn,
 * setLevel and setPan can later rewrite single registers of that voice and keep the stored
 * descriptor in step. reset and restoreMark key voices off and wind the bookkeeping back.
 */
#include "platform/SoundBoard.h"

#include <cstdio>

#include "host/DataPath.h"
#include "host/PortBus.h"
#include "platform/ArcadePorts.h"

namespace platform {

namespace {
// Value-initialised, so indexPort starts at 0 and no register write reaches a port before init.
SoundBoardState moduleState{};

bool validSound(int sound)
{
    // Covers all 256 descriptor slots, though the sound list fills at most the first 130; the rest
    // stay zeroed from reset.
    return sound >= 0 && sound < kDescriptorCount;
}

bool validVoice(int voice)
{
    return voice >= 0 && voice < kSoundVoiceCount;
}
}  // namespace

SoundBoardState& SoundBoard::state()
{
    return moduleState;
}

void SoundBoard::resetState()
{
    // This also sets indexPort back to 0, so register writes are dropped until init runs again.
    moduleState = SoundBoardState{};
}

// The original waited 10 (write) and 100 (read) empty loops after each access; the emulated chip needs no time.
void SoundBoard::writePort(std::uint16_t port, std::uint16_t value)
{
    host::portBus().out16(port, value);
}

std::uint16_t SoundBoard::readPort(std::uint16_t port)
{
    return host::portBus().in16(port);
}

void SoundBoard::writeRegister(int reg, std::uint16_t value)
{
    // A register write is two port writes: the register number to the index port P, then the value
    // to the data port at P + 2.
    if (moduleState.indexPort == 0)
        return;
    writePort(moduleState.indexPort, static_cast<std::uint16_t>(reg));
    writePort(static_cast<std::uint16_t>(moduleState.indexPort + 2), value);
}

int SoundBoard::init(int)
{
    setUpCard();
    // Set only after setUpCard, whose writes go straight to ports; from here on writeRegister
    // reaches the chip.
    moduleState.indexPort = kSoundIndexPort;
    moduleState.memorySize = kSampleMemorySize;
    // Must come before loadSoundList, because reset zeroes every descriptor and would wipe the
    // table just read.
    reset();
    writeRegister(kRegIrqEnable, kAllVoiceIrqs);
    writeRegister(kRegControl, kControlRun);
    loadSoundList();
    // Always reports success; a missing sound list leaves every descriptor zeroed.
    return 1;
}

void SoundBoard::setUpCard()
{
    writePort(kSetUpPort, kSoundSetUpValue);
    writePort(kEepromLinePort, kSoundLineValue);
    writePort(kControlPort, kSoundControlValue);
}

void SoundBoard::loadSoundList()
{
    if (std::FILE* file = host::openDataFile(kSoundListName, "rb")) {
        // Reads up to 130 records; descriptors past the end of a short file keep their zeroed
        // values.
        readSoundList(file, moduleState.descriptors, kSoundListRecords);
        std::fclose(file);
        // The key-on bit must stay clear in the table: play keys the voice on only after its addresses are set.
        for (VoiceDescriptor& d : moduleState.descriptors)
            d.bytes[1] = static_cast<std::uint8_t>(d.bytes[1] & ~kKeyOnBit);
    }
}

void SoundBoard::reset()
{
    moduleState.loadedSamples = 0;
    moduleState.nextFreeAddress = 0;
    moduleState.markSamples = 0;
    moduleState.markAddress = 0;
    moduleState.ageCounter = 0;
    for (int v = 0; v < kSoundVoiceCount; ++v) {
        // Register 1 of each voice holds the key-on bit, so writing 0 stops the voice.
        writeRegister(v * kRegistersPerVoice + 1, 0);
        moduleState.voiceAge[v] = 0;
    }
    for (VoiceDescriptor& d : moduleState.descriptors)
        d = VoiceDescriptor{};
    // kNoVoice fails validVoice, so keyOff, keyOn, setLevel and setPan ignore a sound until play
    // gives it a voice.
    for (std::uint8_t& voice : moduleState.voiceOfSound)
        voice = kNoVoice;
}

std::uint8_t SoundBoard::status()
{
    if (moduleState.indexPort == 0)
        return 0;
    // A read of the data port gives the status byte; only its low 8 bits are kept, one per voice.
    return static_cast<std::uint8_t>(readPort(static_cast<std::uint16_t>(moduleState.indexPort + 2)) & 0xFF);
}

void SoundBoard::play(int loop, int sound, int voice)
{
    // Clears bit 31 only: kSampleLoaderFlag | 5 becomes sound 5, while other negative numbers
    // become large positives that validSound rejects.
    sound &= kSoundNumberFlag;
    // Before the set-up the index port would be 0 (a PC's DMA controller); out-of-range numbers would index past
    // the tables or reach another voice's address registers.
    if (moduleState.indexPort == 0 || !validSound(sound) || !validVoice(voice))
        return;
    VoiceDescriptor& d = moduleState.descriptors[sound];
    // The loop bit is stored back into the descriptor, so it persists into later plays and into
    // the register-1 rewrites of keyOff and keyOn.
    if (loop)
        d.bytes[1] = static_cast<std::uint8_t>(d.bytes[1] | kLoopBit);
    else
        d.bytes[1] = static_cast<std::uint8_t>(d.bytes[1] & ~kLoopBit);
    // The last voice given wins; an earlier voice still playing this sound is no longer tracked.
    moduleState.voiceOfSound[sound] = static_cast<std::uint8_t>(voice);

    writeVoice(d, voice);
}

void SoundBoard::writeVoice(const VoiceDescriptor& d, int voice)
{
    // Voice v's registers start at v*4. For example, voice 2 uses 8 to 11 and, in each address
    // bank, bank+8 to bank+11.
    const int r = voice * kRegistersPerVoice;
    // Register 1 goes first, with the key-on bit as stored. The loaded table keeps that bit clear,
    // so the voice stops before its pitch, level, pan and addresses change.
    writeRegister(r + 1, d.bytes[1]);
    writeRegister(r + 0, d.bytes[0]);
    writeRegister(r + 2, d.bytes[2]);
    writeRegister(r + 3, d.bytes[3]);
    // Each bank takes one byte of start, loop start, loop end and end, in that order, at
    // consecutive registers.
    for (int i = 0; i < 4; ++i)
        writeRegister(kRegHighAddressBank + r + i, d.bytes[static_cast<std::size_t>(4 + i)]);
    for (int i = 0; i < 4; ++i)
        writeRegister(kRegMiddleAddressBank + r + i, d.bytes[static_cast<std::size_t>(8 + i)]);
    for (int i = 0; i < 4; ++i)
        writeRegister(kRegLowAddressBank + r + i, d.bytes[static_cast<std::size_t>(12 + i)]);
    // The key-on bit is added only to the value written; the stored descriptor keeps its own bit.
    writeRegister(r + 1, static_cast<std::uint16_t>(d.bytes[1] | kKeyOnBit));
}

void SoundBoard::setMemoryAddress(std::uint32_t address)
{
    // The 24-bit address goes out as three bytes; 0x12345 writes 0x01, 0x23 and 0x45.
    writeRegister(kRegHostAddressHigh, static_cast<std::uint16_t>((address >> 16) & 0xFF));
    writeRegister(kRegHostAddressMiddle, static_cast<std::uint16_t>((address >> 8) & 0xFF));
    writeRegister(kRegHostAddressLow, static_cast<std::uint16_t>(address & 0xFF));
}

int SoundBoard::keyOff(int sound)
{
    sound &= kSoundNumberFlag;
    // Sounds never played still have kNoVoice and are skipped; the result is 1 in every case.
    if (!validSound(sound) || !validVoice(moduleState.voiceOfSound[sound]))
        return 1;
    VoiceDescriptor& d = moduleState.descriptors[sound];
    // Acts only when the stored key-on bit is set, and then writes register 1 with that bit
    // cleared.
    if (d.bytes[1] & kKeyOnBit) {
        d.bytes[1] = static_cast<std::uint8_t>(d.bytes[1] & ~kKeyOnBit);
        writeRegister(moduleState.voiceOfSound[sound] * kRegistersPerVoice + 1, d.bytes[1]);
    }
    return 1;
}

int SoundBoard::keyOn(int sound)
{
    sound &= kSoundNumberFlag;
    if (!validSound(sound) || !validVoice(moduleState.voiceOfSound[sound]))
        return 1;
    VoiceDescriptor& d = moduleState.descriptors[sound];
    // Writes register 1 only when the stored bit is clear, and leaves it set in the descriptor.
    if (!(d.bytes[1] & kKeyOnBit)) {
        d.bytes[1] = static_cast<std::uint8_t>(d.bytes[1] | kKeyOnBit);
        writeRegister(moduleState.voiceOfSound[sound] * kRegistersPerVoice + 1, d.bytes[1]);
    }
    return 1;
}

int SoundBoard::setLevel(int sound, int level)
{
    sound &= kSoundNumberFlag;
    if (!validSound(sound) || !validVoice(moduleState.voiceOfSound[sound]))
        return 1;
    const int r = moduleState.voiceOfSound[sound] * kRegistersPerVoice;
    std::fprintf(stderr, "RegisterOffset = %d, index = %d\n", r, sound);
    VoiceDescriptor& d = moduleState.descriptors[sound];
    // Clamped to a byte: 300 becomes 255 and -4 becomes 0. The value is kept in the descriptor, so
    // the next play uses it.
    d.bytes[2] = static_cast<std::uint8_t>(level < 0 ? 0 : (level > 255 ? 255 : level));
    writeRegister(r + 2, d.bytes[2]);
    return 1;
}

int SoundBoard::setPan(int sound, int pan)
{
    sound &= kSoundNumberFlag;
    if (!validSound(sound) || !validVoice(moduleState.voiceOfSound[sound]))
        return 1;
    VoiceDescriptor& d = moduleState.descriptors[sound];
    // Pan is 4 bits, clamped to 0-15; 20 becomes 15.
    d.bytes[3] = static_cast<std::uint8_t>(pan < 0 ? 0 : (pan > 15 ? 15 : pan));
    writeRegister(moduleState.voiceOfSound[sound] * kRegistersPerVoice + 3, d.bytes[3]);
    return 1;
}

void SoundBoard::restoreMark()
{
    // Winds the sample count and the next free address back to the saved mark, and restarts the
    // age count.
    moduleState.loadedSamples = moduleState.markSamples;
    moduleState.nextFreeAddress = moduleState.markAddress;
    moduleState.ageCounter = 0;
    // Keys off voices 0 to 6 only; voice 7 and all descriptors are left as they are.
    for (int v = 0; v < kSoundVoiceCount - 1; ++v) {
        writeRegister(v * kRegistersPerVoice + 1, 0);
        moduleState.voiceAge[v] = 0;
    }
}

}  // namespace platform
