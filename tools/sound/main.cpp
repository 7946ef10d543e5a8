// The sound builder: synthesises every sound, encodes it for the sound chip and writes the sample-memory image
// ("Sound\SAMPLES.ROM") and the voice register images ("sp_list.bin") into the given folder.
//
//   vork_soundbuilder <output folder>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/EmulatedSoundChip.h"
#include "host/YamahaAdpcm.h"
#include "platform/VoiceDescriptor.h"
#include "tools/sound/SoundSet.h"

namespace {

// ADPCM at these pitches: effects about 16 kHz, music about 12.5 kHz, which fits all of it in the 1 MB.
constexpr int kEffectPitch = 97;
constexpr int kMusicPitch = 76;
constexpr int kSilencePitch = 67;
constexpr int kSilenceBytes = 16;
constexpr int kPrerollSamples = 256;  // the loop's tail again before it, so the decoder enters the loop settled
constexpr std::uint8_t kFullLevel = 255;
constexpr std::uint8_t kCentrePan = 8;

// Fills a zeroed image of the chip's sample memory from the front. encode packs two 4-bit ADPCM
// codes per byte, with the earlier sample in the high nibble, and starts a fresh encoder state for
// each sound. start and end are inclusive byte addresses.
class SampleMemory {
public:
    SampleMemory() : bytes_(host::kSampleMemoryBytes, 0) {}

    // Reserves the bytes for the encoded samples; false when the memory is full.
    bool encode(const std::vector<std::int16_t>& samples, std::uint32_t& start, std::uint32_t& end)
    {
        // The byte count rounds up: 5 samples need 3 bytes, and the missing sixth sample is
        // encoded as 0.
        const std::size_t count = (samples.size() + 1) / 2;
        if (next_ + count > bytes_.size())
            return false;
        start = static_cast<std::uint32_t>(next_);
        host::AdpcmState state;
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            const int high = state.encode(samples[i]);
            const int low = state.encode(i + 1 < samples.size() ? samples[i + 1] : 0);
            bytes_[next_++] = static_cast<std::uint8_t>((high << 4) | low);
        }
        // end is the last byte written, not one past it.
        end = static_cast<std::uint32_t>(next_ - 1);
        return true;
    }

    // Reserves bytes without writing them, so they stay zero from the constructor.
    void skip(std::size_t count) { next_ += count; }
    std::size_t used() const { return next_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

std::vector<std::int16_t> toSamples(const soundtool::Buffer& buffer)
{
    std::vector<std::int16_t> samples(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, buffer[i])) * 32767));
    return samples;
}

int rateOf(int pitch)
{
    // Synthesis uses the rate at which the chip actually plays a voice at this pitch, so sounds
    // come out at their intended pitch.
    return static_cast<int>(std::lround(host::EmulatedSoundChip::voiceRate(pitch, platform::kFormatAdpcm)));
}

bool fail(const char* what, int sound)
{
    std::fprintf(stderr, "vork_soundbuilder: %s (sound %d)\n", what, sound);
    return false;
}

// The loader's own checks on what we wrote: every address inside the memory, every range in order.
bool validate(const platform::VoiceDescriptor* list)
{
    // Each record must satisfy start ≤ loopStart ≤ loopEnd ≤ end < memory size, and its key-on bit
    // must be clear.
    for (int s = 0; s < platform::kSoundListRecords; ++s) {
        using platform::VoiceAddress;
        const std::uint32_t start = platform::descriptorAddress(list[s], VoiceAddress::start);
        const std::uint32_t loopStart = platform::descriptorAddress(list[s], VoiceAddress::loopStart);
        const std::uint32_t loopEnd = platform::descriptorAddress(list[s], VoiceAddress::loopEnd);
        const std::uint32_t end = platform::descriptorAddress(list[s], VoiceAddress::end);
        if (end >= host::kSampleMemoryBytes || start > end || loopStart < start || loopStart > loopEnd ||
            loopEnd > end)
            return fail("address out of order or outside the sample memory", s);
        if (list[s].bytes[1] & platform::kKeyOnBit)
            return fail("key-on bit set", s);
    }
    return true;
}

bool build(platform::VoiceDescriptor* list, SampleMemory& memory)
{
    // Sound 0: a short silence, which stopping plays; the sound test loops it.
    const platform::VoiceDescriptor silence = platform::makeVoiceDescriptor(
        {kSilencePitch, platform::kFormatPcm8, false, 0, kCentrePan, 0, 0, kSilenceBytes - 1, kSilenceBytes - 1});
    memory.skip(kSilenceBytes);
    for (int s = 0; s < platform::kSoundListRecords; ++s)
        list[s] = silence;

    const int effectRate = rateOf(kEffectPitch);
    for (int s = 1; s <= soundtool::kLastEffectSound; ++s) {
        std::uint32_t start = 0, end = 0;
        if (!memory.encode(toSamples(soundtool::makeEffect(s, effectRate)), start, end))
            return fail("sample memory full", s);
        // Effects do not loop, so their loop range is the whole sample.
        list[s] = platform::makeVoiceDescriptor(
            {kEffectPitch, platform::kFormatAdpcm, false, kFullLevel, kCentrePan, start, start, end, end});
    }

    const int musicRate = rateOf(kMusicPitch);
    for (int s = soundtool::kFirstMusicSound; s <= soundtool::kLastMusicSound; ++s) {
        std::vector<std::int16_t> loop = toSamples(soundtool::makeMusic(s, musicRate).loop);
        // An even sample count makes the loop end on a whole byte.
        if (loop.size() % 2)
            loop.pop_back();  // whole bytes, so the loop starts on a high nibble
        // The last kPrerollSamples samples of the loop are placed before it, so the loop must hold
        // at least that many samples.
        std::vector<std::int16_t> samples(loop.end() - kPrerollSamples, loop.end());
        samples.insert(samples.end(), loop.begin(), loop.end());
        std::uint32_t start = 0, end = 0;
        if (!memory.encode(samples, start, end))
            return fail("sample memory full", s);
        // The preroll takes 256 samples, which is 128 bytes. With start at 40000, loopStart is
        // 40128, and the loop runs to end and then jumps back there.
        const std::uint32_t loopStart = start + kPrerollSamples / 2;
        list[s] = platform::makeVoiceDescriptor(
            {kMusicPitch, platform::kFormatAdpcm, true, kFullLevel, kCentrePan, start, loopStart, end, end});
    }
    // validate checks the whole list, including silent records, before anything is written.
    return validate(list);
}

bool writeFile(const std::filesystem::path& path, const void* bytes, std::size_t count)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "vork_soundbuilder: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes, 1, count, file) == count;
    // The file is closed even after a short write. Close errors count as failure, since buffered
    // data may only fail to reach the disk then.
    return (std::fclose(file) == 0) && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vork_soundbuilder <output folder>\n");
        // Exit code 2 means bad usage; 1 means a build or write failure.
        return 2;
    }
    // Static storage starts zero-initialised; build then overwrites every record.
    static platform::VoiceDescriptor list[platform::kSoundListRecords];
    SampleMemory memory;
    if (!build(list, memory))
        return 1;

    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error is ignored here; a missing folder shows up as a failed fopen below.
    std::filesystem::create_directories(folder / "Sound", error);
    std::FILE* file = std::fopen((folder / platform::kSoundListName).c_str(), "wb");
    // If fopen fails, short-circuiting skips writeSoundList and fclose.
    if (!file || !platform::writeSoundList(file, list, platform::kSoundListRecords) || std::fclose(file) != 0) {
        std::fprintf(stderr, "vork_soundbuilder: cannot write %s\n", (folder / platform::kSoundListName).c_str());
        return 1;
    }
    if (!writeFile(folder / "Sound" / "SAMPLES.ROM", memory.bytes().data(), memory.bytes().size()))
        return 1;
    // The count includes the 16 reserved silence bytes.
    std::printf("vork_soundbuilder: %zu of %u bytes of sample memory used\n", memory.used(),
                static_cast<unsigned>(host::kSampleMemoryBytes));
    return 0;
}
