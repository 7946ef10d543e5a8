/*
 * Checks the sound voice allocator, whose free functions share one state that resetSoundVoiceState
 * clears: an owner sound for each voice and a request count for each sound. It reaches the board
 * through the SoundBoardApi pointer given to setSoundBoardApi, which lets FakeBoard record each
 * play. Nothing plays until the first loadSound, which initialises the board once and starts the
 * chime. Effects use voices 0 to 6 and music uses voice 7. The integration test sets no fake and
 * checks the allocator over the real SoundBoard and the emulated chip.
 */
#include "platform/SoundVoiceAllocator.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "host/EmulatedSoundChip.h"
#include "platform/SoundBoard.h"
#include "platform/VoiceDescriptor.h"
#include "tests/platform/RecordingPortBus.h"
#include "tests/support/TestSupport.h"

namespace {

// One recorded play call; the defaulted == lets whole vectors of calls be compared.
struct Play {
    int loop, sound, voice;
    bool operator==(const Play&) const = default;
};

// Counts init calls, returns the status byte a test sets and records every play without touching
// ports.
class FakeBoard final : public platform::SoundBoardApi {
public:
    int init() override
    {
        ++inits;
        return 1;
    }
    // A set bit in statusByte reports the matching voice as ended when pollSoundVoices reads it.
    std::uint8_t status() override { return statusByte; }
    void play(int loop, int sound, int voice) override { plays.push_back({loop, sound, voice}); }

    int inits = 0;
    std::uint8_t statusByte = 0;
    std::vector<Play> plays;
};

class AllocatorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // loadSound plays the chime, so the recorded plays are cleared afterwards and each test
        // sees only its own calls.
        platform::resetSoundVoiceState();
        platform::setSoundBoardApi(&board);
        platform::loadSound("Sound\\00-0.wav", "Sound\\00-1.wav", "Sound\\00-2.wav", 0);
        board.plays.clear();
    }
    void TearDown() override
    {
        // The fake is removed before the state is reset, so no later test reaches a destroyed
        // board.
        platform::setSoundBoardApi(nullptr);
        platform::resetSoundVoiceState();
    }
    // Writes the listed owners into voices 0 upward and leaves the remaining voices as they are.
    void owners(std::initializer_list<int> list)
    {
        int v = 0;
        for (int owner : list)
            platform::soundVoiceState().owner[v++] = owner;
    }
    int owner(int v) const { return platform::soundVoiceState().owner[v]; }

    FakeBoard board;
};

TEST(SoundVoiceAllocatorStart, LoadSoundSetsUpOnceAndChimesWithoutAnOwner)
{
    platform::resetSoundVoiceState();
    FakeBoard board;
    platform::setSoundBoardApi(&board);
    // Before loadSound, playSound and playMusic make no board calls, yet soundReady already
    // returns 1.
    platform::playSound(26, 0);
    platform::playMusic(3);
    EXPECT_TRUE(board.plays.empty()) << "nothing plays before the first loadSound";
    EXPECT_EQ(platform::soundReady(), 1);

    // A second loadSound returns 100 again without another init. The chime plays only once,
    // unlooped on voice 0, and leaves voice 0 with owner 0.
    EXPECT_EQ(platform::loadSound("a", "b", "c", 3), 100);
    EXPECT_EQ(platform::loadSound("a", "b", "c", 3), 100);
    EXPECT_EQ(board.inits, 1);
    EXPECT_EQ(board.plays, (std::vector<Play>{{0, 24, 0}}));
    EXPECT_EQ(platform::soundVoiceState().owner[0], 0);
    EXPECT_EQ(platform::musicStatus(), 1);
    platform::setSoundBoardApi(nullptr);
    platform::resetSoundVoiceState();
}

struct PlayCase {
    const char* name;
    // Owners of voices 0 to 6 only, because voice 7 belongs to music.
    std::vector<int> owners;  // voices 0..6
    int sound;
    std::vector<Play> plays;
    int voice;  // whose owner is checked, -1 for none
    int owner;
};

TEST_F(AllocatorFixture, PlaySoundChoosesFreeThenSameThenLowerPriority)
{
    // The search order is a free voice (owner 0 or negative), then the lowest voice already
    // playing the same sound, then the first voice whose owner has strictly lower priority. In the
    // "first lower" case, sound 9 outranks owner 5 on voice 1 and is placed there even though
    // owner 1 on voice 2 ranks lower still. A sound with priority -1 never plays.
    const PlayCase cases[] = {
        {"higher priority replaces the first voice", {30, 31, 32, 33, 34, 35, 36}, 24, {{0, 24, 0}}, 0, 24},
        {"priority -1 is dropped", {30, 31, 32, 33, 34, 35, 36}, 12, {}, -1, 0},
        {"a free voice first", {30, 31, 32, 7, 34, 0, 36}, 7, {{0, 7, 5}}, 5, 7},
        {"a negative owner is free", {30, -1, 32, 7, 34, 0, 36}, 7, {{0, 7, 1}}, 1, 7},
        {"restart on the same sound", {30, 31, 32, 7, 34, 35, 36}, 7, {{0, 7, 3}}, 3, 7},
        {"restart on its lowest voice", {1, 4, 7, 8, 11, 17, 19}, 8, {{0, 8, 3}}, 3, 8},
        {"equal priority never replaces", {1, 1, 4, 4, 7, 7, 8}, 11, {}, -1, 0},
        {"strictly higher replaces the first lower", {1, 1, 4, 4, 7, 7, 8}, 5, {{0, 5, 0}}, 0, 5},
        {"first lower, not lowest", {6, 5, 1, 30, 30, 30, 30}, 9, {{0, 9, 1}}, 1, 9},
        {"sound 0 leaves the voice free", {0, 31, 32, 33, 34, 35, 36}, 0, {{0, 0, 0}}, 0, 0},
    };
    // The cases run in a row with no reset, so each case rewrites all seven owners and clears the
    // recorded plays first.
    for (const PlayCase& c : cases) {
        int v = 0;
        for (int o : c.owners)
            platform::soundVoiceState().owner[v++] = o;
        board.plays.clear();
        platform::playSound(c.sound, 0);
        EXPECT_EQ(board.plays, c.plays) << c.name;
        if (c.voice >= 0) {
            EXPECT_EQ(owner(c.voice), c.owner) << c.name;
        }
    }
}

TEST_F(AllocatorFixture, RequestsStartEachSoundOnceInAscendingOrderAndStayUntilCleared)
{
    // All seven voices are free, so the requested sounds take voices 0, 1 and 2 in the order they
    // start.
    owners({0, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 3; ++i)
        platform::requestSound(8);
    platform::requestSound(0);
    platform::requestSound(9);
    platform::requestSound(6);
    platform::requestSound(6);
    // Counting them starts nothing and keeps them.
    const int counted[] = {platform::soundRequestCount(8), platform::soundRequestCount(6),
                           platform::soundRequestCount(0), platform::soundRequestCount(7),
                           platform::soundRequestCount(-1), platform::soundRequestCount(100)};
    // Reading a count consumes nothing, and numbers out of range such as -1 and 100 count 0.
    EXPECT_EQ(std::vector<int>(std::begin(counted), std::end(counted)), (std::vector<int>{3, 2, 1, 0, 0, 0}));
    EXPECT_TRUE(board.plays.empty());
    platform::playRequestedSounds();
    // Each sound starts once however often it was requested, in ascending number. The request for
    // sound 0 starts nothing, and the counts stay after playing, so sound 8 still shows 3.
    EXPECT_EQ(board.plays, (std::vector<Play>{{0, 6, 0}, {0, 8, 1}, {0, 9, 2}}));
    EXPECT_EQ(platform::soundVoiceState().requests[8], 3);

    board.plays.clear();
    // Only clearSoundRequests empties the counts; without it the same sounds would start again on
    // the next playRequestedSounds.
    platform::clearSoundRequests();
    platform::playRequestedSounds();
    EXPECT_TRUE(board.plays.empty());
}

TEST_F(AllocatorFixture, OutOfRangeNumbersAreIgnored)
{
    // Sound and request numbers run from 0 to 99, so 100, 150 and -3 are dropped. Music numbers 50
    // and -1 are ignored too, and the current music stays 0.
    platform::requestSound(150);
    platform::requestSound(-3);
    platform::requestSound(100);
    platform::playSound(100, 0);
    platform::playSound(-1, 0);
    platform::playMusic(50);
    platform::playMusic(-1);
    platform::playRequestedSounds();
    EXPECT_TRUE(board.plays.empty());
    EXPECT_EQ(platform::currentMusic(), 0);
}

TEST_F(AllocatorFixture, MusicPlaysLoopedOnTheEighthVoice)
{
    platform::playMusic(3);
    EXPECT_EQ(platform::currentMusic(), 3);
    platform::stopMusic();
    EXPECT_EQ(platform::currentMusic(), 0);
    platform::playTestSound(26);
    platform::stopTestSound();
    // Music 3 loops sound 83 on voice 7 and stopMusic plays sound 0 there unlooped. The sound test
    // loops its sound on voice 0 and stops by looping sound 0 on the same voice.
    EXPECT_EQ(board.plays, (std::vector<Play>{{1, 83, 7}, {0, 0, 7}, {1, 26, 0}, {1, 0, 0}}));
    EXPECT_EQ(owner(0), 0) << "the sound test leaves the owner of voice 0 alone";
}

TEST_F(AllocatorFixture, PollFreesEndedEffectVoicesOnly)
{
    owners({1, 2, 3, 4, 5, 6, 7});
    // 0x84 sets bits 2 and 7: voice 2's owner is freed, and bit 7, the music voice, changes none
    // of the effect owners.
    board.statusByte = 0x84;
    platform::pollSoundVoices();
    const int expected[] = {1, 2, 0, 4, 5, 6, 7};
    for (int v = 0; v < 7; ++v)
        EXPECT_EQ(owner(v), expected[v]) << v;
}

// The allocator over the real driver and the emulated chip: a played effect ends, its voice is freed, and the
// next effect takes it.
TEST(SoundVoiceAllocatorIntegration, AnEndedEffectFreesItsVoice)
{
    testsupport::ScratchFolder folder;
    testsupport::RecordingPortBus bus;
    host::EmulatedSoundChip chip;
    chip.map(bus);
    // The 2000 samples form a square wave that alternates every 10 bytes between 90 and -90, the
    // latter stored as an unsigned byte.
    std::vector<std::uint8_t> samples(2000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>((i / 10) % 2 ? 90 : -90);
    chip.writeMemory(0x100, samples.data(), samples.size());

    platform::VoiceDescriptor list[platform::kSoundListRecords]{};
    // Sound 0 covers 16 bytes from address 0, sounds 26 and 30 play the full 2000 bytes once, and
    // sound 90 (music 10) loops the first 200 bytes. The chime, sound 24, is left as an all-zero
    // record.
    list[0] = platform::makeVoiceDescriptor({67, platform::kFormatPcm8, false, 0, 8, 0, 0, 15, 15});
    list[26] = platform::makeVoiceDescriptor({67, platform::kFormatPcm8, false, 255, 8, 0x100, 0x100, 0x100 + 1999,
                                              0x100 + 1999});
    list[30] = list[26];
    list[90] = platform::makeVoiceDescriptor({67, platform::kFormatPcm8, true, 255, 8, 0x100, 0x100, 0x100 + 199,
                                              0x100 + 199});
    std::FILE* file = std::fopen(folder.file("sp_list.bin").c_str(), "wb");
    ASSERT_TRUE(platform::writeSoundList(file, list, platform::kSoundListRecords));
    std::fclose(file);

    platform::SoundBoard::resetState();
    platform::resetSoundVoiceState();
    platform::loadSound("", "", "", 0);
    std::vector<std::int16_t> audio(44100 * 2);
    chip.render(audio.data(), 44100);  // let the chime (silent here) end
    platform::pollSoundVoices();

    platform::playSound(26, 0);
    platform::playMusic(10);
    EXPECT_EQ(platform::soundVoiceState().owner[0], 26);
    // 2000 samples at 11068 a second: 0.18 s, about 7970 frames.
    chip.render(audio.data(), 7900);
    // 7900 frames fall just short of the sound's length, so the poll must still find voice 0 owned
    // by 26; 300 frames more carry it past the end.
    platform::pollSoundVoices();
    EXPECT_EQ(platform::soundVoiceState().owner[0], 26);
    chip.render(audio.data(), 300);
    platform::pollSoundVoices();
    EXPECT_EQ(platform::soundVoiceState().owner[0], 0);
    EXPECT_TRUE(chip.voiceActive(7)) << "the music loops on";

    // Voice 0 was freed by the poll, so sound 30 takes it and keeps sounding for the next 2000
    // frames.
    platform::playSound(30, 0);
    EXPECT_EQ(platform::soundVoiceState().owner[0], 30);
    chip.render(audio.data(), 2000);
    EXPECT_TRUE(chip.voiceActive(0));

    platform::stopMusic();
    chip.render(audio.data(), 200);
    EXPECT_FALSE(chip.voiceActive(7)) << "sound 0 is a short silence that ends";

    // No fixture runs here, so the driver and allocator state are reset by hand and do not leak
    // into other tests.
    platform::SoundBoard::resetState();
    platform::resetSoundVoiceState();
}

}  // namespace
