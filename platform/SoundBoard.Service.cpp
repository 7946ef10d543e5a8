// The sound board's service routines, which the game never calls: memory tests, the "YAD." sample-file loader and
// free-voice play.
#include <cmath>

#include "host/DataPath.h"
#include "platform/SoundBoard.h"

namespace platform {

void SoundBoard::fillTestPattern(std::uint32_t address)
{
    // Writes kTestPatternBytes copies of the pattern byte through the memory data register,
    // beginning at address.
    setMemoryAddress(address);
    for (int i = 0; i < kTestPatternBytes; ++i)
        writeRegister(kRegMemoryData, kTestPatternByte);
}

int SoundBoard::verifyTestPattern(std::uint32_t address)
{
    SoundBoardState& s = state();
    setMemoryAddress(address);
    // The data register is read at the index port plus 2, and the index is rewritten before every
    // read. Only the low byte is compared, and the first mismatch returns 0.
    const auto dataPort = static_cast<std::uint16_t>(s.indexPort + 2);
    writePort(s.indexPort, kRegMemoryData);
    readPort(dataPort);  // the chip's read pipeline hands out the previous byte first
    for (int i = 0; i < kTestPatternBytes; ++i) {
        writePort(s.indexPort, kRegMemoryData);
        if ((readPort(dataPort) & 0xFF) != kTestPatternByte)
            return 0;
    }
    return 1;
}

int SoundBoard::probe(std::uint16_t port)
{
    // The port is stored first because every register access below goes through it. The pattern is
    // then written and checked at address 0.
    state().indexPort = port;
    writeRegister(kRegControl, kControlMemoryOnly);
    fillTestPattern(0);
    return verifyTestPattern(0);
}

int SoundBoard::measureMemory()
{
    fillTestPattern(kMeasureFillAddress);
    // The size in KB comes from the first probe that matches. A match at kMeasureFirstProbe gives
    // 64, and one two blocks further gives 2 * 64 + 64 = 192.
    for (std::uint32_t address = kMeasureFirstProbe; address < kAddressSpace; address += kMemoryBlock) {
        // The address lines wrap at the memory's size, so the pattern shows up again there.
        if (verifyTestPattern(address))
            return static_cast<int>((address - kMeasureFirstProbe) / kMemoryBlock * 64 + 64);
    }
    return kMeasureNotFoundKb;
}

int SoundBoard::testMemory()
{
    int result = 0;
    // With memorySize 0, no block is tested and the result is 0. Otherwise the result is 1 only if
    // every block below memorySize matched.
    for (std::uint32_t address = 0; address < state().memorySize; address += kMemoryBlock) {
        fillTestPattern(address);
        result = verifyTestPattern(address);
        if (!result)
            break;
    }
    return result;
}

long SoundBoard::fileLength(std::FILE* file)
{
    // The read position is restored, so the header already read stays consumed.
    const long position = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return length;
}

int SoundBoard::computePitch(int rate)
{
    const auto pitchOf = [](int value) { return static_cast<int>(static_cast<float>(value) * kPitchUnitKhz / 256); };
    const int d = static_cast<int>(static_cast<float>(rate) * 256 / kPitchUnitKhz);
    // Of the truncated estimate d and d + 1, the one whose converted-back rate lies nearer the
    // requested rate is kept. That value is then divided by 1000 and clamped to 0..0x1FF.
    const int chosen = std::abs(pitchOf(d + 1) - rate) < std::abs(pitchOf(d) - rate) ? d + 1 : d;
    // All nine bits of the pitch: keeping only eight made rates above about 41.5 kHz wrap to low ones.
    const int pitch = chosen / 1000;
    return pitch < 0 ? 0 : (pitch > 0x1FF ? 0x1FF : pitch);
}

int SoundBoard::loadSample(const char* name, int loop, int pan)
{
    return loadSampleFile(name, loop, pan, true);
}

int SoundBoard::loadSampleUnchecked(const char* name, int loop, int pan)
{
    return loadSampleFile(name, loop, pan, false);
}

int SoundBoard::loadSampleFile(const char* name, int loop, int pan, bool checked)
{
    SoundBoardState& s = state();
    // No file is opened once every descriptor is in use.
    if (s.loadedSamples >= kDescriptorCount)
        return 0;
    std::FILE* file = host::openDataFile(name, "rb");
    if (!file)
        return 0;
    std::uint8_t header[kSampleHeaderBytes];
    if (std::fread(header, 1, kSampleHeaderBytes, file) != kSampleHeaderBytes || header[0] != kSampleMagic[0] ||
        header[1] != kSampleMagic[1] || header[2] != kSampleMagic[2] || header[3] != kSampleMagic[3]) {
        std::fclose(file);
        return 0;
    }
    // Header fields are 32-bit little-endian: the format is at byte 4 and the rate at byte 8.
    const auto field = [&](int at) {
        return static_cast<std::int32_t>(header[at] | (header[at + 1] << 8) | (header[at + 2] << 16) |
                                         (static_cast<std::uint32_t>(header[at + 3]) << 24));
    };
    int format = field(4);
    const int rate = field(8);
    const long length = fileLength(file) - kSampleHeaderBytes;
    // The unchecked load skips the memory bound, so its data may be placed past memorySize.
    if (length < 0 || (checked && s.nextFreeAddress + static_cast<std::uint32_t>(length) > s.memorySize)) {
        std::fclose(file);  // the original left the file open here
        return 0;
    }
    setMemoryAddress(s.nextFreeAddress);
    // A format outside the three known ones copies no data. It still reserves length bytes and is
    // described as 8-bit PCM.
    if (format == kSampleFormatPcm8 || format == kSampleFormatAdpcm || format == kSampleFormatPcm16) {
        for (long i = 0; i < length; ++i) {
            const int byte = std::fgetc(file);
            if (byte == EOF)
                break;
            // Unsigned 8-bit data becomes signed by flipping the top bit; subtracting 127, as once done, turned
            // full scale into the opposite full scale.
            writeRegister(kRegMemoryData,
                          static_cast<std::uint16_t>(format == kSampleFormatPcm8 ? (byte ^ 0x80) : byte));
        }
    }
    std::fclose(file);
    if (format != kSampleFormatAdpcm && format != kSampleFormatPcm16)
        format = kSampleFormatPcm8;

    const int pitch = computePitch(rate);
    const std::uint32_t start = s.nextFreeAddress;
    const int sound = s.loadedSamples;
    VoiceDescriptor& d = s.descriptors[sound];
    // The descriptor runs from start to start + length - 1, the last byte of the data. For
    // example, 100 bytes at 0x1000 end at 0x1063.
    d = makeVoiceDescriptor({pitch, static_cast<std::uint8_t>(format), loop != 0, 0xFF,
                             static_cast<std::uint8_t>(pan), start, start + 1,
                             start + static_cast<std::uint32_t>(length) - 1,
                             start + static_cast<std::uint32_t>(length) - 1});
    s.loadedSamples += 1;
    s.nextFreeAddress += static_cast<std::uint32_t>(length);
    // Only checked loads move the mark to the new end before calling restoreMark.
    if (checked) {
        s.markSamples = s.loadedSamples;
        s.markAddress = s.nextFreeAddress;
        restoreMark();
    }
    // The handle is the descriptor index with kSampleLoaderFlag set, so the first sample loaded
    // gives 0 | kSampleLoaderFlag.
    return sound | kSampleLoaderFlag;
}

int SoundBoard::playOnFreeVoice(int sound)
{
    SoundBoardState& s = state();
    const std::uint8_t ended = status();
    int voice = -1;
    // Every voice flagged as ended gets age 0, and the highest-numbered of them is chosen.
    for (int v = 0; v < kSoundVoiceCount; ++v) {
        if (ended & (1u << v)) {
            s.voiceAge[v] = 0;
            voice = v;
        }
    }
    // When no voice has ended, the one with the lowest age, started longest ago, is taken; ties go
    // to the lowest number.
    if (voice < 0) {
        voice = 0;
        for (int v = 1; v < kSoundVoiceCount; ++v)
            if (s.voiceAge[v] < s.voiceAge[voice])
                voice = v;
    }
    sound &= kSoundNumberFlag;
    // The voice is chosen and the ended voices' ages are reset before this check, even when it
    // then returns -1.
    if (sound >= kDescriptorCount || s.indexPort == 0)
        return -1;
    s.voiceOfSound[sound] = static_cast<std::uint8_t>(voice);
    // Ages come from a rising counter, which is how the fallback above finds the oldest voice.
    s.voiceAge[voice] = ++s.ageCounter;
    writeVoice(s.descriptors[sound], voice);
    return voice;
}

}  // namespace platform
