/*
 * Packs VoiceSettings into the 16-byte register image, reads pitch and addresses back, and moves
 * whole images between files and arrays. Byte 1 carries the format, the loop bit and pitch bit 8;
 * the key-on bit is never set here.
 */
#include "platform/VoiceDescriptor.h"

namespace platform {

namespace {
constexpr int kHighBank = 4;
constexpr int kMiddleBank = 8;
constexpr int kLowBank = 12;

void putAddress(VoiceDescriptor& d, VoiceAddress which, std::uint32_t address)
{
    const int i = static_cast<int>(which);
    // Bits above 23 are dropped. Start 0x123456 puts 0x12 at byte 4, 0x34 at byte 8 and 0x56 at
    // byte 12; loopEnd (index 2) goes to bytes 6, 10 and 14.
    address &= kAddressMask;
    d.bytes[static_cast<std::size_t>(kHighBank + i)] = static_cast<std::uint8_t>(address >> 16);
    d.bytes[static_cast<std::size_t>(kMiddleBank + i)] = static_cast<std::uint8_t>(address >> 8);
    d.bytes[static_cast<std::size_t>(kLowBank + i)] = static_cast<std::uint8_t>(address);
}
}  // namespace

VoiceDescriptor makeVoiceDescriptor(const VoiceSettings& s)
{
    VoiceDescriptor d{};
    d.bytes[0] = static_cast<std::uint8_t>(s.pitch & 0xFF);
    // Pitch 0x1A0 puts 0xA0 in byte 0 and sets bit 0 of byte 1; pitch bits above 8 are dropped.
    d.bytes[1] = static_cast<std::uint8_t>((s.format & kFormatMask) | (s.loop ? kLoopBit : 0) |
                                           ((s.pitch >> 8) & kPitchHighBit));
    d.bytes[2] = s.level;
    d.bytes[3] = static_cast<std::uint8_t>(s.pan & 0x0F);
    putAddress(d, VoiceAddress::start, s.start);
    putAddress(d, VoiceAddress::loopStart, s.loopStart);
    putAddress(d, VoiceAddress::loopEnd, s.loopEnd);
    putAddress(d, VoiceAddress::end, s.end);
    return d;
}

std::uint32_t descriptorAddress(const VoiceDescriptor& d, VoiceAddress which)
{
    const int i = static_cast<int>(which);
    return (static_cast<std::uint32_t>(d.bytes[static_cast<std::size_t>(kHighBank + i)]) << 16) |
           (static_cast<std::uint32_t>(d.bytes[static_cast<std::size_t>(kMiddleBank + i)]) << 8) |
           d.bytes[static_cast<std::size_t>(kLowBank + i)];
}

int descriptorPitch(const VoiceDescriptor& d)
{
    // Reverses the pitch packing of makeVoiceDescriptor, giving 0 to 511.
    return d.bytes[0] | ((d.bytes[1] & kPitchHighBit) << 8);
}

int readSoundList(std::FILE* file, VoiceDescriptor* descriptors, int count)
{
    int read = 0;
    for (; read < count; ++read) {
        std::uint8_t record[kVoiceDescriptorBytes];
        const std::size_t got = std::fread(record, 1, kVoiceDescriptorBytes, file);
        // A short last record still fills the bytes it holds, as the original's byte-wise read did.
        for (std::size_t b = 0; b < got; ++b)
            descriptors[read].bytes[b] = record[b];
        // A 40-byte file returns 2. The third record's first 8 bytes are filled but not counted,
        // and later descriptors are untouched.
        if (got != kVoiceDescriptorBytes)
            break;
    }
    return read;
}

bool writeSoundList(std::FILE* file, const VoiceDescriptor* descriptors, int count)
{
    for (int i = 0; i < count; ++i) {
        // Stops at the first short write; earlier records stay written.
        if (std::fwrite(descriptors[i].bytes.data(), 1, kVoiceDescriptorBytes, file) != kVoiceDescriptorBytes)
            return false;
    }
    return true;
}

}  // namespace platform
