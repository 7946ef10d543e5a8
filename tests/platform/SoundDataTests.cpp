// Our sound data through the whole chain: allocator, driver, emulated chip, rendered audio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/DataPath.h"
#include "host/EmulatedSoundChip.h"
#include "platform/SoundBoard.h"
#include "platform/SoundVoiceAllocator.h"
#include "tests/platform/RecordingPortBus.h"

namespace {

constexpr int kRate = host::kAudioRate;

class SoundDataFixture : public ::testing::Test {
protected:
    // Sets the data folder to the built sound data, loads the sample memory image into the
    // emulated chip and maps the chip onto the bus so that the driver's port writes reach it.
    // loadSound then starts the power-on chime, sound 24, on voice 0.
    void SetUp() override
    {
        // Saved so that TearDown can restore the folder that other tests expect.
        previousFolder_ = host::dataFolder();
        host::setDataFolder(VORK_SOUND_DATA_DIR);
        std::FILE* rom = host::openDataFile(host::kSampleMemoryImageName, "rb");
        ASSERT_NE(rom, nullptr) << "the sound builder's sample memory image";
        EXPECT_EQ(chip.loadMemoryImage(rom), host::kSampleMemoryBytes);
        std::fclose(rom);
        chip.map(bus);
        platform::SoundBoard::resetState();
        platform::resetSoundVoiceState();
        platform::loadSound("", "", "", 0);
    }
    void TearDown() override
    {
        platform::SoundBoard::resetState();
        platform::resetSoundVoiceState();
        host::setDataFolder(previousFolder_);
    }

    std::vector<std::int16_t> render(int frames)
    {
        // Each frame holds two interleaved samples, which is why the step checks below compare
        // sample i with sample i - 2 of the same channel.
        std::vector<std::int16_t> audio(static_cast<std::size_t>(frames) * 2);
        chip.render(audio.data(), frames);
        return audio;
    }

    static int peak(const std::vector<std::int16_t>& audio)
    {
        int p = 0;
        for (std::int16_t s : audio)
            p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }

    // Frames a one-shot sound lasts, from its descriptor.
    static int expectedFrames(int sound)
    {
        // The length in bytes counts end inclusively, ADPCM packs two samples into each byte, and
        // dividing by the voice rate gives seconds, which are scaled to output frames. For
        // example, 2000 PCM8 bytes at a voice rate of 11068 last about 0.18 s, or about 7970
        // frames at 44100.
        const platform::VoiceDescriptor& d = platform::SoundBoard::state().descriptors[sound];
        const std::uint32_t bytes = platform::descriptorAddress(d, platform::VoiceAddress::end) -
                                    platform::descriptorAddress(d, platform::VoiceAddress::start) + 1;
        const std::uint8_t format = d.bytes[1] & platform::kFormatMask;
        const double samples = format == platform::kFormatAdpcm ? bytes * 2.0 : bytes;
        return static_cast<int>(samples / host::EmulatedSoundChip::voiceRate(platform::descriptorPitch(d), format) *
                                kRate);
    }

    testsupport::RecordingPortBus bus;
    host::EmulatedSoundChip chip;
    std::string previousFolder_;
};

TEST_F(SoundDataFixture, ThePowerOnChimeSoundsAndEnds)
{
    // The fixture's loadSound has already started the chime. A quarter second must be loud, and
    // after its whole expected length more, voice 0 must have stopped.
    EXPECT_GT(peak(render(kRate / 4)), 3000);
    render(expectedFrames(24));
    EXPECT_FALSE(chip.voiceActive(0));
}

TEST_F(SoundDataFixture, TheCoinSoundLastsItsLengthOnItsVoice)
{
    // The extra 100 frames let the chime end, so the poll frees voice 0 and sound 26 takes it.
    render(expectedFrames(24) + 100);
    platform::pollSoundVoices();
    platform::playSound(26, 0);
    const int length = expectedFrames(26);
    ASSERT_GT(length, kRate / 20);
    // Stopping 50 frames short of the length keeps the voice active; the 100 frames that follow
    // carry it past its end.
    const auto sounding = render(length - 50);
    EXPECT_GT(peak(sounding), 3000);
    EXPECT_TRUE(chip.voiceActive(0));
    const auto after = render(100);
    EXPECT_FALSE(chip.voiceActive(0));
    // Bit 0 of the chip's status is set once voice 0 has ended, and pollSoundVoices reads that bit
    // to release the owner.
    EXPECT_EQ(chip.peekStatus() & 1, 1);
    EXPECT_EQ(peak(render(1000)), 0);
    platform::pollSoundVoices();
    EXPECT_EQ(platform::soundVoiceState().owner[0], 0);
}

TEST_F(SoundDataFixture, EveryNamedEffectIsAudible)
{
    // playTestSound loops each effect on voice 0, and stopTestSound swaps in sound 0 before the
    // next effect starts.
    const int effects[] = {1, 4, 5, 6, 7, 8, 9, 11, 12, 15, 17, 18, 19, 20, 21, 24, 26,
                           50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
    for (int sound : effects) {
        platform::playTestSound(sound);
        EXPECT_GT(peak(render(kRate / 20)), 2000) << sound;
        platform::stopTestSound();
    }
}

TEST_F(SoundDataFixture, SoundZeroSilences)
{
    // stopTestSound loops sound 0 on voice 0, so the voice stays active while its output is
    // silent.
    platform::playTestSound(26);
    render(1000);
    platform::stopTestSound();
    render(10);
    EXPECT_EQ(peak(render(kRate / 2)), 0);
    EXPECT_TRUE(chip.voiceActive(0)) << "the sound test loops the silence";
}

TEST_F(SoundDataFixture, EveryMusicLoopsOnWithoutAClick)
{
    render(expectedFrames(24) + 100);
    // Music n plays descriptor n + 80, looped on voice 7.
    for (int n = 1; n <= 19; ++n) {
        platform::playMusic(n);
        const platform::VoiceDescriptor& d = platform::SoundBoard::state().descriptors[n + 80];
        const double rate = host::EmulatedSoundChip::voiceRate(platform::descriptorPitch(d), platform::kFormatAdpcm);
        const auto start = platform::descriptorAddress(d, platform::VoiceAddress::start);
        const auto loopStart = platform::descriptorAddress(d, platform::VoiceAddress::loopStart);
        const auto end = platform::descriptorAddress(d, platform::VoiceAddress::end);
        // Where the voice first jumps back, in output frames.
        const int seam = static_cast<int>((end + 1 - start) * 2.0 / rate * kRate);
        const int loopFrames = static_cast<int>((end + 1 - loopStart) * 2.0 / rate * kRate);

        // The largest same-channel step before the seam sets the limit that the 400 frames around
        // the seam must not exceed.
        const auto first = render(seam - 200);
        int largestStep = 0;
        for (std::size_t i = 2; i < first.size(); ++i)
            largestStep = std::max(largestStep, std::abs(first[i] - first[i - 2]));
        const auto around = render(400);
        int seamStep = 0;
        for (std::size_t i = 2; i < around.size(); ++i)
            seamStep = std::max(seamStep, std::abs(around[i] - around[i - 2]));
        EXPECT_LE(seamStep, largestStep) << "music " << n << " clicks where it loops";

        // One full loop later, the music must still be playing loudly on voice 7 and still be
        // reported as current.
        const auto later = render(loopFrames);
        EXPECT_TRUE(chip.voiceActive(7)) << "music " << n;
        EXPECT_GT(peak(later), 3000) << "music " << n;
        EXPECT_EQ(platform::currentMusic(), n);
    }
    // stopMusic plays sound 0 on voice 7; within 200 frames that short sound ends and leaves
    // silence.
    platform::stopMusic();
    render(200);
    EXPECT_FALSE(chip.voiceActive(7));
    EXPECT_EQ(peak(render(1000)), 0);
}

}  // namespace
