// The sound board's service routines against the emulated chip.
#include <gtest/gtest.h>

#include "host/EmulatedSoundChip.h"
#include "platform/SoundBoard.h"
#include "tests/platform/RecordingPortBus.h"
#include "tests/support/TestSupport.h"

namespace {

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SoundBoard::resetState();
        chip.map(bus);
        platform::SoundBoard::init();
    }
    void TearDown() override { platform::SoundBoard::resetState(); }

    static std::string yad(int format, int rate, const std::string& data)
    {
        std::string file = "YAD.";
        for (int value : {format, rate, 0})
            for (int i = 0; i < 4; ++i)
                file += static_cast<char>((value >> (8 * i)) & 0xFF);
        return file + data;
    }

    testsupport::ScratchFolder folder;
    testsupport::RecordingPortBus bus;
    host::EmulatedSoundChip chip;
};

TEST_F(ServiceFixture, MemoryTestsFindTheMegabyte)
{
    EXPECT_EQ(platform::SoundBoard::measureMemory(), 1024) << "the address lines wrap at 1 MB";
    EXPECT_EQ(platform::SoundBoard::testMemory(), 1);
    EXPECT_EQ(platform::SoundBoard::probe(0x2A0), 1);
    EXPECT_EQ(platform::SoundBoard::probe(0x300), 0) << "no board there: the bus floats";
}

TEST_F(ServiceFixture, ComputesNineBitPitches)
{
    const int cases[][2] = {{11025, 67}, {22050, 135}, {44100, 270}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::SoundBoard::computePitch(c[0]), c[1]) << c[0];
}

TEST_F(ServiceFixture, LoadsSampleFilesIntoMemoryAndDescriptors)
{
    folder.write("a.yad", yad(64, 11025, std::string("\x00\x80\xFF\x7F", 4)));
    folder.write("b.yad", yad(96, 22050, std::string("\x12\x34", 2)));
    folder.write("bad.yad", "WAVE" + std::string(20, '\0'));

    EXPECT_EQ(platform::SoundBoard::loadSample("a.yad", 1, 3), static_cast<int>(0x80000000u));
    EXPECT_EQ(platform::SoundBoard::loadSample("b.yad", 0, 8), static_cast<int>(0x80000001u));
    EXPECT_EQ(platform::SoundBoard::loadSample("bad.yad", 0, 8), 0);
    EXPECT_EQ(platform::SoundBoard::loadSample("missing.yad", 0, 8), 0);

    const std::uint8_t pcm8[] = {0x80, 0x00, 0x7F, 0xFF};  // unsigned to signed, full scale kept
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chip.peekMemory(static_cast<std::uint32_t>(i)), pcm8[i]) << i;
    EXPECT_EQ(chip.peekMemory(4), 0x12);

    const auto& d = platform::SoundBoard::state().descriptors;
    const platform::VoiceDescriptor expected =
        platform::makeVoiceDescriptor({67, platform::kFormatPcm8, true, 0xFF, 3, 0, 1, 3, 3});
    EXPECT_EQ(d[0].bytes, expected.bytes);
    EXPECT_EQ(platform::descriptorAddress(d[1], platform::VoiceAddress::start), 4u);
    EXPECT_EQ(d[1].bytes[1] & platform::kFormatMask, platform::kFormatPcm16);
    EXPECT_EQ(platform::SoundBoard::state().nextFreeAddress, 6u);
}

TEST_F(ServiceFixture, ASampleThatDoesNotFitIsRefused)
{
    folder.write("a.yad", yad(64, 11025, std::string(64, 'x')));
    platform::SoundBoard::state().nextFreeAddress = platform::kSampleMemorySize - 10;
    EXPECT_EQ(platform::SoundBoard::loadSample("a.yad", 0, 8), 0);
    EXPECT_NE(platform::SoundBoard::loadSampleUnchecked("a.yad", 0, 8), 0) << "the unchecked loader wraps";
}

TEST_F(ServiceFixture, PlayOnFreeVoicePrefersEndedThenOldest)
{
    auto& s = platform::SoundBoard::state();
    s.descriptors[3] = platform::makeVoiceDescriptor({67, platform::kFormatPcm8, false, 255, 8, 0, 0, 9, 9});
    EXPECT_EQ(platform::SoundBoard::playOnFreeVoice(3), 0);
    EXPECT_EQ(platform::SoundBoard::playOnFreeVoice(3), 1);
    EXPECT_EQ(s.voiceAge[1], 2);
    std::vector<std::int16_t> audio(2000);
    chip.render(audio.data(), 1000);  // both ten-sample voices end
    EXPECT_EQ(platform::SoundBoard::playOnFreeVoice(3), 1) << "the highest ended voice";
    EXPECT_EQ(platform::SoundBoard::playOnFreeVoice(300), -1);
}

TEST_F(ServiceFixture, KeyOffAndOnToggleTheVoiceOfTheSound)
{
    auto& s = platform::SoundBoard::state();
    s.descriptors[4] = platform::makeVoiceDescriptor({67, platform::kFormatPcm8, true, 255, 8, 0, 0, 99, 99});
    platform::SoundBoard::play(1, 4, 6);
    platform::SoundBoard::keyOn(4);
    EXPECT_TRUE(chip.voiceActive(6));
    platform::SoundBoard::keyOff(4);
    EXPECT_FALSE(chip.voiceActive(6));
    platform::SoundBoard::setPan(4, 99);
    EXPECT_EQ(chip.peekRegister(6 * 4 + 3), 15);
}

}  // namespace
