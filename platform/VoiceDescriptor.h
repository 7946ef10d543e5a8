#pragma once
// The register image of one sound: what SoundBoard::play writes into a voice, and one 16-byte record of
// "sp_list.bin" (sound 0 to 129 in order, no header). Addresses are 24-bit, split by byte across three register
// banks: bits 23-16 at bytes 4-7, bits 15-8 at bytes 8-11, bits 7-0 at bytes 12-15, each bank in the order start,
// loop start, loop end, end.

#include <array>
#include <cstdint>
#include <cstdio>

namespace platform {

inline constexpr int kVoiceDescriptorBytes = 16;
inline constexpr int kSoundListRecords = 130;
inline constexpr int kSoundListBytes = kSoundListRecords * kVoiceDescriptorBytes;
inline constexpr const char* kSoundListName = "sp_list.bin";

inline constexpr std::uint8_t kKeyOnBit = 0x80;
inline constexpr std::uint8_t kFormatMask = 0x60;
inline constexpr std::uint8_t kFormatAdpcm = 0x20;
inline constexpr std::uint8_t kFormatPcm8 = 0x40;
inline constexpr std::uint8_t kFormatPcm16 = 0x60;
inline constexpr std::uint8_t kLoopBit = 0x10;
inline constexpr std::uint8_t kPitchHighBit = 0x01;
inline constexpr std::uint32_t kAddressMask = 0xFFFFFF;

struct VoiceDescriptor {
    std::array<std::uint8_t, kVoiceDescriptorBytes> bytes;
};
static_assert(sizeof(VoiceDescriptor) == kVoiceDescriptorBytes);

enum class VoiceAddress { start = 0, loopStart = 1, loopEnd = 2, end = 3 };

struct VoiceSettings {
    int pitch;  // 9 bits
    std::uint8_t format;
    bool loop;
    std::uint8_t level;
    std::uint8_t pan;
    std::uint32_t start;
    std::uint32_t loopStart;
    std::uint32_t loopEnd;
    std::uint32_t end;
};

VoiceDescriptor makeVoiceDescriptor(const VoiceSettings& settings);
std::uint32_t descriptorAddress(const VoiceDescriptor& descriptor, VoiceAddress which);
int descriptorPitch(const VoiceDescriptor& descriptor);

// Reads as many whole records as the file holds, up to `count`; returns that number.
int readSoundList(std::FILE* file, VoiceDescriptor* descriptors, int count);
// Returns false when the file could not take every record.
bool writeSoundList(std::FILE* file, const VoiceDescriptor* descriptors, int count);

}  // namespace platform
