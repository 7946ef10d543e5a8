// The sound board's service routines against the emulated chip.
#include <gtest/gtest.h>

#include <deque>

#include "host/ConsoleKeyReader.h"
#include "host/EmulatedSoundChip.h"
#include "platform/SoundBoard.h"
#include "tests/platform/RecordingPortBus.h"
#include "tests/support/TestSupport.h"

namespace {

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The board's state is reset before the chip is mapped. The recording bus installed itself
        // as the game's bus when it was constructed, because it is declared before the chip. init
        // runs last, against a mapped chip.
        platform::SoundBoard::resetState();
        chip.map(bus);
        platform::SoundBoard::init();
    }
    void TearDown() override { platform::SoundBoard::resetState(); }

    // Builds a header of "YAD." followed by format, rate and 0 as 32-bit little-endian values,
    // then the sample data. For example, a rate of 11025 (0x2B11) gives the bytes 11 2B 00 00.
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
    // 0x2A0 has the emulated chip mapped on it. Nothing is mapped at 0x300, so the probe must fail
    // there.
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

    // A successful load returns the high bit set with the sample's descriptor number in the low
    // bits: a.yad fills d[0] and b.yad fills d[1]. A bad header or a missing file gives 0.
    EXPECT_EQ(platform::SoundBoard::loadSample("a.yad", 1, 3), static_cast<int>(0x80000000u));
    EXPECT_EQ(platform::SoundBoard::loadSample("b.yad", 0, 8), static_cast<int>(0x80000001u));
    EXPECT_EQ(platform::SoundBoard::loadSample("bad.yad", 0, 8), 0);
    EXPECT_EQ(platform::SoundBoard::loadSample("missing.yad", 0, 8), 0);

    // 8-bit data is converted by flipping its top bit: 0x00 becomes 0x80 and 0xFF becomes 0x7F.
    const std::uint8_t pcm8[] = {0x80, 0x00, 0x7F, 0xFF};  // unsigned to signed, full scale kept
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chip.peekMemory(static_cast<std::uint32_t>(i)), pcm8[i]) << i;
    EXPECT_EQ(chip.peekMemory(4), 0x12);

    const auto& d = platform::SoundBoard::state().descriptors;
    const platform::VoiceDescriptor expected =
        platform::makeVoiceDescriptor({67, platform::kFormatPcm8, true, 0xFF, 3, 0, 1, 3, 3});
    EXPECT_EQ(d[0].bytes, expected.bytes);
    // b.yad starts at address 4, right after a.yad's four bytes. Its two bytes move the next free
    // address to 6.
    EXPECT_EQ(platform::descriptorAddress(d[1], platform::VoiceAddress::start), 4u);
    EXPECT_EQ(d[1].bytes[1] & platform::kFormatMask, platform::kFormatPcm16);
    EXPECT_EQ(platform::SoundBoard::state().nextFreeAddress, 6u);
}

TEST_F(ServiceFixture, ASampleThatDoesNotFitIsRefused)
{
    folder.write("a.yad", yad(64, 11025, std::string(64, 'x')));
    // Only 10 bytes are left below the end of sample memory, fewer than the file's 64.
    platform::SoundBoard::state().nextFreeAddress = platform::kSampleMemorySize - 10;
    EXPECT_EQ(platform::SoundBoard::loadSample("a.yad", 0, 8), 0);
    EXPECT_NE(platform::SoundBoard::loadSampleUnchecked("a.yad", 0, 8), 0) << "the unchecked loader wraps";
}

TEST_F(ServiceFixture, PlayOnFreeVoicePrefersEndedThenOldest)
{
    auto& s = platform::SoundBoard::state();
    s.descriptors[3] = platform::makeVoiceDescriptor({67, platform::kFormatPcm8, false, 255, 8, 0, 0, 9, 9});
    // Descriptor 3 does not loop and ends after ten samples. The first two plays take voices 0 and
    // 1, and voice 1's age of 2 records that it was started second.
    EXPECT_EQ(platform::SoundBoard::playOnFreeVoice(3), 0);
    EXPECT_EQ(platform::SoundBoard::playOnFreeVoice(3), 1);
    EXPECT_EQ(s.voiceAge[1], 2);
    std::vector<std::int16_t> audio(2000);
    chip.render(audio.data(), 1000);  // both ten-sample voices end
    EXPECT_EQ(platform::SoundBoard::playOnFreeVoice(3), 1) << "the highest ended voice";
    // 300 is beyond the descriptor table, so no voice is chosen.
    EXPECT_EQ(platform::SoundBoard::playOnFreeVoice(300), -1);
}

TEST_F(ServiceFixture, KeyOffAndOnToggleTheVoiceOfTheSound)
{
    auto& s = platform::SoundBoard::state();
    s.descriptors[4] = platform::makeVoiceDescriptor({67, platform::kFormatPcm8, true, 255, 8, 0, 0, 99, 99});
    // Plays sound 4 on voice 6. keyOn and keyOff then act on voice 6 through the sound's number
    // alone.
    platform::SoundBoard::play(1, 4, 6);
    platform::SoundBoard::keyOn(4);
    EXPECT_TRUE(chip.voiceActive(6));
    platform::SoundBoard::keyOff(4);
    EXPECT_FALSE(chip.voiceActive(6));
    platform::SoundBoard::setPan(4, 99);
    // Voice 6's registers start at 6 * 4 = 24, so register 27 holds the pan. A requested 99 leaves
    // 15 there.
    EXPECT_EQ(chip.peekRegister(6 * 4 + 3), 15);
}

// The sound test reads its keys from a script; the end of the script is the end of the console's input.
class SoundTestFixture : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // Sound i starts at address i * 100 in the list file, so the start address the chip
        // receives shows which sound played.
        platform::VoiceDescriptor list[platform::kSoundListRecords]{};
        for (int i = 0; i < platform::kSoundListRecords; ++i)
            list[i] = platform::makeVoiceDescriptor({67, platform::kFormatPcm8, false, 0x80, 8,
                                                     static_cast<std::uint32_t>(i * 100), 0, 99, 99});
        std::FILE* file = std::fopen(folder.file("sp_list.bin").c_str(), "wb");
        ASSERT_TRUE(platform::writeSoundList(file, list, platform::kSoundListRecords));
        std::fclose(file);
    }
    void TearDown() override
    {
        // The key reader is cleared before the base teardown, so no later code reads from a script
        // that is gone.
        host::setConsoleKeyReader(nullptr);
        ServiceFixture::TearDown();
    }

    // Runs the test over `keys` and returns what it printed on stdout and stderr.
    std::pair<std::string, std::string> run(const std::string& keys)
    {
        script.assign(keys.begin(), keys.end());
        // Each call consumes one script character and returns it as an unsigned value, so bytes
        // above 0x7F are not negative. An empty script reports the end of the console's input.
        host::setConsoleKeyReader([this] {
            if (script.empty())
                return host::kConsoleInputEnded;
            const int key = static_cast<unsigned char>(script.front());
            script.pop_front();
            return key;
        });
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        platform::SoundBoard::soundTest();
        std::string out = testing::internal::GetCapturedStdout();
        return {out, testing::internal::GetCapturedStderr()};
    }

    std::deque<char> script;
};

constexpr const char* kKeyList =
    "1 KEY : Play\n2 KEY : Key Off\n3 KEY : Force Play\n4 KEY : Left\n5 KEY : Right\n6 KEY : Volumn Up\n"
    "7 KEY : Volumn Down\n";

TEST_F(SoundTestFixture, KeysPlayToggleStepPanAndLevelUntilTheInputEnds)
{
    // The 'x' appears in none of the expected output, and it sits between the second "2" and the
    // pan keys.
    const auto [out, err] = run("16772212x4353");
    // 2 alternates key off and key on, and 1 makes the next 2 a key off again; 3 plays and steps to the next sound.
    EXPECT_EQ(out, std::string(kKeyList) + "KeyOff\nKeyOn\nKeyOff\nplay no : 0\nplay no : 1\n");
    // 6 wraps the full level round to 0 and 7 twice goes back to 254, each applied to the current sound.
    EXPECT_EQ(err,
              "outpw( 0x2b2, 0x0000 )\nRegisterOffset = 0, index = 0\nRegisterOffset = 0, index = 0\n"
              "RegisterOffset = 0, index = 0\n");
    const auto& s = platform::SoundBoard::state();
    EXPECT_EQ(s.descriptors[0].bytes[2], 254);
    EXPECT_EQ(s.descriptors[0].bytes[3], 15) << "4 and 5 pan sound 0 left, then right";
    EXPECT_EQ(s.descriptors[1].bytes[3], 8);
    EXPECT_EQ(s.voiceOfSound[1], 0) << "the second 3 played sound 1 on voice 0";
    EXPECT_EQ(chip.peekRegister(0x60), 100) << "sound 1's start address";
    EXPECT_FALSE(chip.voiceActive(0)) << "the end of input ends the test as Esc does: the voices are keyed off";
}

TEST_F(SoundTestFixture, EscEndsTheTestAndTheNextSoundWrapsAfter129)
{
    // 131 presses of "3" play sounds 0 to 129 and then sound 0 again. Esc stops the test before
    // the final "1" is read.
    std::string keys(131, '3');
    keys += "\x1B";
    keys += "1";
    const auto [out, err] = run(keys);
    EXPECT_NE(out.find("play no : 129\nplay no : 0\n"), std::string::npos);
    // No "play no : 1" after 129 means the wrap happened exactly once.
    EXPECT_EQ(out.find("play no : 1\n", out.find("play no : 129")), std::string::npos);
    EXPECT_EQ(script.size(), 1u) << "nothing is read after Esc";
    EXPECT_FALSE(chip.voiceActive(0));
}

}  // namespace
