/*
 * Emulates the sound chip's two ports and its mixer. Port writes reach writeRegister, which
 * follows the host memory pointer and reacts to key-on edges; keyOn then copies the voice's four
 * addresses out of the register file into a Voice. render steps each active voice at its rate,
 * pulls source samples through fetch and interpolates between the last two. Every public method
 * takes mutex_, so port access and rendering on different threads see one consistent state; the
 * private helpers expect it held.
 */
#include "host/EmulatedSoundChip.h"

#include <algorithm>

namespace host {

namespace {
// Works as a wrap only because the memory size is a power of two: any byte address keeps its low
// 20 bits.
constexpr std::uint32_t kMemoryMask = kSampleMemoryBytes - 1;
constexpr std::uint8_t kKeyOn = 0x80;
constexpr std::uint8_t kFormatMask = 0x60;
constexpr std::uint8_t kFormatAdpcm = 0x20;
constexpr std::uint8_t kFormatPcm8 = 0x40;
constexpr std::uint8_t kFormatPcm16 = 0x60;
constexpr std::uint8_t kLoop = 0x10;
constexpr int kRegHostHigh = 0x84;
constexpr int kRegHostMiddle = 0x85;
constexpr int kRegHostLow = 0x86;
constexpr int kRegMemoryData = 0x87;
constexpr int kRegControl = 0xFF;
constexpr std::uint8_t kControlKeyOnEnable = 0x80;
constexpr std::uint8_t kControlMemoryEnable = 0x40;
constexpr int kMixChunk = 512;
constexpr std::int32_t kGainOne = 256;

std::int32_t panLeft(int pan)
{
    // Pans 0 to 8 keep full left gain, then it falls linearly to 0 at 15; pan 12 gives 3 × 256 / 7
    // = 109.
    return pan <= 8 ? kGainOne : (15 - pan) * kGainOne / 7;
}

std::int32_t panRight(int pan)
{
    // Pans 8 to 15 keep full right gain, below that it falls linearly: pan 4 gives 128, pan 0
    // gives 0.
    return pan >= 8 ? kGainOne : pan * kGainOne / 8;
}
}  // namespace

EmulatedSoundChip::EmulatedSoundChip() : memory_(std::make_unique<std::uint8_t[]>(kSampleMemoryBytes)) {}

void EmulatedSoundChip::map(PortBus& bus, std::uint16_t base)
{
    // Only the index port and the data port are mapped, each as a one-port range.
    bus.map(base, base, this);
    bus.map(static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 2), this);
}

double EmulatedSoundChip::voiceRate(int fn, std::uint8_t format)
{
    // ADPCM uses only the low 8 bits of FN: FN 255 gives 256 × fs / 256 = fs. PCM FN 0x1FF gives 2
    // fs, about 83333 Hz.
    if ((format & kFormatMask) == kFormatAdpcm)
        return ((fn & 0xFF) + 1) * kChipSampleRate / 256.0;
    return ((fn & 0x1FF) + 1) * kChipSampleRate / 256.0;
}

std::size_t EmulatedSoundChip::loadMemoryImage(std::FILE* file)
{
    std::lock_guard lock(mutex_);
    // Memory starts zeroed, so bytes past the end of a short file stay silent.
    return std::fread(memory_.get(), 1, kSampleMemoryBytes, file);
}

void EmulatedSoundChip::writeMemory(std::uint32_t address, const std::uint8_t* bytes, std::size_t count)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < count; ++i)
        memory_[(address + i) & kMemoryMask] = bytes[i];
}

std::uint16_t EmulatedSoundChip::in16(std::uint16_t port)
{
    std::lock_guard lock(mutex_);
    // Port bit 1 tells the index port (clear) from the data port; reading the index port gives all
    // ones.
    if ((port & 2) == 0)
        return 0xFFFF;
    if (selected_ == kRegMemoryData) {
        const std::uint8_t byte = readLatch_;
        // The byte returned is the one fetched by the previous read. The host address wraps at 24
        // bits, while memory is indexed by its low 20.
        readLatch_ = memory_[hostAddress_ & kMemoryMask];
        hostAddress_ = (hostAddress_ + 1) & 0xFFFFFF;
        return byte;
    }
    const std::uint8_t status = status_;
    // Reading the status clears every bit at once.
    status_ = 0;
    return status;
}

void EmulatedSoundChip::out16(std::uint16_t port, std::uint16_t value)
{
    std::lock_guard lock(mutex_);
    if ((port & 2) == 0)
        selected_ = static_cast<std::uint8_t>(value);
    else
        writeRegister(selected_, static_cast<std::uint8_t>(value));
}

void EmulatedSoundChip::writeRegister(int reg, std::uint8_t value)
{
    const std::uint8_t old = registers_[reg];
    registers_[reg] = value;
    // Only KON edges act on the voice registers r+1; writing the same KON state again leaves the
    // voice as it is.
    if (reg < kSoundChipVoices * 4 && (reg & 3) == 1) {
        const int v = reg / 4;
        if (!(old & kKeyOn) && (value & kKeyOn))
            keyOn(v);
        else if ((old & kKeyOn) && !(value & kKeyOn))
            voices_[v].active = false;
        return;
    }
    switch (reg) {
    case kRegHostHigh:
        // Each host-address register replaces one byte of the 24-bit address and keeps the other
        // two.
        hostAddress_ = (hostAddress_ & 0x00FFFF) | (static_cast<std::uint32_t>(value) << 16);
        break;
    case kRegHostMiddle:
        hostAddress_ = (hostAddress_ & 0xFF00FF) | (static_cast<std::uint32_t>(value) << 8);
        break;
    case kRegHostLow:
        hostAddress_ = (hostAddress_ & 0xFFFF00) | value;
        break;
    case kRegMemoryData:
        // With memory enable clear, the byte stays in the register only: memory is untouched and
        // the address does not advance.
        if (registers_[kRegControl] & kControlMemoryEnable) {
            memory_[hostAddress_ & kMemoryMask] = value;
            hostAddress_ = (hostAddress_ + 1) & 0xFFFFFF;
        }
        break;
    default:
        break;
    }
}

void EmulatedSoundChip::keyOn(int v)
{
    // The voice's status bit is cleared on every KON edge, even when the KON enable bit keeps the
    // voice silent.
    status_ = static_cast<std::uint8_t>(status_ & ~(1u << v));
    if (!(registers_[kRegControl] & kControlKeyOnEnable))
        return;
    const int r = v * 4;
    // i is 0 for start, 1 loop start, 2 loop end, 3 end; the three bytes come from the 0x20, 0x40
    // and 0x60 banks.
    auto address = [&](int i) {
        return ((static_cast<std::uint32_t>(registers_[0x20 + r + i]) << 16) |
                (static_cast<std::uint32_t>(registers_[0x40 + r + i]) << 8) | registers_[0x60 + r + i]) &
               kMemoryMask;
    };
    Voice& voice = voices_[v];
    // Resetting clears phase, prev, cur, the ADPCM state and the loop snapshot, so a retrigger
    // starts from silence.
    voice = Voice{};
    voice.active = true;
    voice.format = registers_[r + 1] & kFormatMask;
    voice.loop = registers_[r + 1] & kLoop;
    voice.start = address(0);
    voice.loopStart = address(1);
    voice.loopEnd = address(2);
    voice.end = address(3);
    voice.address = voice.start;
    // A format of 00 is no sound at all.
    if (voice.format == 0)
        voice.active = false;
}

void EmulatedSoundChip::finish(Voice& voice, int v)
{
    voice.active = false;
    status_ = static_cast<std::uint8_t>(status_ | (1u << v));
}

std::int32_t EmulatedSoundChip::fetch(Voice& voice, int v)
{
    // The check comes before the read, so the sample at the limit itself plays. For PCM 16 with
    // end 0x100, bytes 0x100-0x101 play, and at 0x102 the voice ends.
    const std::uint32_t limit = voice.loop ? voice.loopEnd : voice.end;
    if (voice.address > limit) {
        // Past the end: a looped voice whose loop is well formed goes round, anything else ends.
        if (!voice.loop || voice.loopStart > voice.loopEnd) {
            finish(voice, v);
            return 0;
        }
        voice.address = voice.loopStart;
        voice.lowNibble = false;
        // Restores the predictor saved at loop start, so each pass decodes as the first did;
        // without a snapshot the state carries on.
        if (voice.format == kFormatAdpcm && voice.loopSaved)
            voice.adpcm = voice.loopAdpcm;
    }
    switch (voice.format) {
    case kFormatPcm8: {
        const auto sample = static_cast<std::int8_t>(memory_[voice.address & kMemoryMask]);
        ++voice.address;
        // Scales to the 16-bit range: -128 becomes -32768.
        return sample * 256;
    }
    case kFormatPcm16: {
        const auto sample = static_cast<std::int16_t>((memory_[voice.address & kMemoryMask] << 8) |
                                                      memory_[(voice.address + 1) & kMemoryMask]);
        voice.address += 2;
        return sample;
    }
    default: {
        // Saved once, just before the high nibble at loop start is first decoded.
        if (voice.loop && !voice.loopSaved && voice.address == voice.loopStart && !voice.lowNibble) {
            voice.loopSaved = true;
            voice.loopAdpcm = voice.adpcm;
        }
        const std::uint8_t byte = memory_[voice.address & kMemoryMask];
        // Each byte gives two samples, high nibble first; the address advances only after the low
        // one.
        const int nibble = voice.lowNibble ? (byte & 0x0F) : (byte >> 4);
        if (voice.lowNibble)
            ++voice.address;
        voice.lowNibble = !voice.lowNibble;
        return voice.adpcm.decode(nibble);
    }
    }
}

std::uint32_t EmulatedSoundChip::stepFor(int v) const
{
    const int r = v * 4;
    const int fn = registers_[r] | ((registers_[r + 1] & 1) << 8);
    // A 16.16 step per output frame. FN comes from the live registers, but the format is the one
    // latched at key on. At a 44100 Hz output, fs gives 61919.
    return static_cast<std::uint32_t>(voiceRate(fn, voices_[v].format) * 65536.0 / kAudioRate);
}

void EmulatedSoundChip::render(std::int16_t* frames, int frameCount)
{
    std::lock_guard lock(mutex_);
    // 32-bit sums let all voices add up before the final clamp.
    std::int32_t mix[kMixChunk * kAudioChannels];
    while (frameCount > 0) {
        const int count = std::min(frameCount, kMixChunk);
        std::fill(mix, mix + count * kAudioChannels, 0);
        for (int v = 0; v < kSoundChipVoices; ++v) {
            Voice& voice = voices_[v];
            if (!voice.active)
                continue;
            const int r = v * 4;
            // Level, pan and step are read once per chunk, so changes take effect within 512
            // frames.
            const std::int32_t level = registers_[r + 2];
            const int pan = registers_[r + 3] & 0x0F;
            // Gain is pan gain (0-256) times level (0-255), divided back by 256 × 255. Full gain
            // at level 255 passes the sample unchanged; centre pan at level 128 gives about half.
            const std::int32_t left = panLeft(pan) * level;
            const std::int32_t right = panRight(pan) * level;
            const std::uint32_t step = stepFor(v);
            for (int f = 0; f < count && voice.active; ++f) {
                // prev + (cur − prev) × phase / 65536; the 64-bit product keeps a 65535 difference
                // times a 65535 phase from overflowing.
                const std::int32_t sample =
                    voice.prev + static_cast<std::int32_t>((static_cast<std::int64_t>(voice.cur - voice.prev) *
                                                            voice.phase) >> 16);
                mix[2 * f] += static_cast<std::int32_t>(std::int64_t{sample} * left / (kGainOne * 255));
                mix[2 * f + 1] += static_cast<std::int32_t>(std::int64_t{sample} * right / (kGainOne * 255));
                voice.phase += step;
                // Fetches one source sample per whole step crossed, so a rate above the output
                // rate skips samples. If fetch ends the voice, the rest of the chunk gets nothing
                // from it.
                while (voice.phase >= 0x10000 && voice.active) {
                    voice.phase -= 0x10000;
                    voice.prev = voice.cur;
                    voice.cur = fetch(voice, v);
                }
            }
        }
        for (int i = 0; i < count * kAudioChannels; ++i)
            frames[i] = static_cast<std::int16_t>(std::clamp(mix[i], -32768, 32767));
        // Frames are interleaved, left then right.
        frames += count * kAudioChannels;
        frameCount -= count;
    }
}

std::uint8_t EmulatedSoundChip::peekStatus() const
{
    std::lock_guard lock(mutex_);
    // Unlike a port read, this leaves the status bits set.
    return status_;
}

std::uint8_t EmulatedSoundChip::peekRegister(int reg) const
{
    std::lock_guard lock(mutex_);
    return registers_[reg & 0xFF];
}

bool EmulatedSoundChip::voiceActive(int voice) const
{
    std::lock_guard lock(mutex_);
    return voice >= 0 && voice < kSoundChipVoices && voices_[voice].active;
}

std::uint8_t EmulatedSoundChip::peekMemory(std::uint32_t address) const
{
    std::lock_guard lock(mutex_);
    return memory_[address & kMemoryMask];
}

}  // namespace host
