/*
 * Checks the SoundBoard driver against a recording port bus, covering the writes made by init,
 * play and reset and the state tables they leave. Each register write is an index write to port
 * 0x2A0 followed by a data write to 0x2A2. Tests write sp_list.bin into the scratch folder before
 * init reads it, and clear the bus's accesses so that later calls can be checked on their own. The
 * driver's state is static, so the fixture resets it around every test.
 */
#include "platform/SoundBoard.h"

#include <gtest/gtest.h>

#include "tests/platform/RecordingPortBus.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::PortAccess;

class SoundBoardFixture : public ::testing::Test {
protected:
    // The driver keeps static state, so resetting it both before and after each test stops one
    // test's descriptors and voice table from leaking into the next.
    void SetUp() override { platform::SoundBoard::resetState(); }
    void TearDown() override { platform::SoundBoard::resetState(); }

    // Register writes as (register, value) pairs, checking that each is an index write followed by a data write.
    std::vector<std::pair<int, int>> registerWrites() const
    {
        std::vector<std::pair<int, int>> pairs;
        const auto writes = bus.writes();
        // An odd number of writes would mean an index write had no data write after it.
        EXPECT_EQ(writes.size() % 2, 0u);
        // The bound i + 1 < size keeps an odd trailing write out of the pairs, so it is only
        // reported by the check above and never read past the end.
        for (std::size_t i = 0; i + 1 < writes.size(); i += 2) {
            EXPECT_EQ(writes[i].port, 0x2A0);
            EXPECT_EQ(writes[i + 1].port, 0x2A2);
            pairs.emplace_back(writes[i].value, writes[i + 1].value);
        }
        return pairs;
    }

    testsupport::ScratchFolder folder;
    testsupport::RecordingPortBus bus;
};

TEST_F(SoundBoardFixture, InitSetsUpTheCardsKeysOffAndReadsTheList)
{
    // Each byte is set from its own offset masked to 7 bits, so any byte can be checked by its
    // position: descriptor 129 byte 15 sits at offset 129 * 16 + 15 = 2079, and 2079 & 0x7F = 31.
    std::string list(platform::kSoundListBytes, '\0');
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = static_cast<char>(i & 0x7F);
    folder.write("sp_list.bin", list);
    EXPECT_EQ(platform::SoundBoard::init(), 1);

    const auto writes = bus.writes();
    // Three set-up writes come first, then ten index/data pairs: eight key-off pairs and two final
    // pairs.
    ASSERT_GE(writes.size(), 3u + 2 * 10);
    const std::vector<PortAccess> setUp = {{true, 0x2B2, 12}, {true, 0x2AC, 16}, {true, 0x2CA, 0}};
    EXPECT_EQ(std::vector<PortAccess>(writes.begin(), writes.begin() + 3), setUp);
    std::vector<PortAccess> registers;
    // Voice v's control register is 4v + 1, so registers 1, 5, … 29 are written with zero, one for
    // each of the eight voices.
    for (int v = 0; v < 8; ++v) {
        registers.push_back({true, 0x2A0, static_cast<std::uint16_t>(4 * v + 1)});
        registers.push_back({true, 0x2A2, 0});
    }
    registers.push_back({true, 0x2A0, 0xFE});
    registers.push_back({true, 0x2A2, 0xFF});
    registers.push_back({true, 0x2A0, 0xFF});
    registers.push_back({true, 0x2A2, 0xD0});
    EXPECT_EQ(std::vector<PortAccess>(writes.begin() + 3, writes.end()), registers);

    const auto& state = platform::SoundBoard::state();
    EXPECT_EQ(state.descriptors[129].bytes[15], (129 * 16 + 15) & 0x7F);
    EXPECT_EQ(state.descriptors[130].bytes[0], 0) << "only 130 records come from the list";
    // Every entry of voiceOfSound starts at 0xFF, which means no voice is recorded for that sound.
    for (std::uint8_t voice : state.voiceOfSound)
        EXPECT_EQ(voice, 0xFF);
}

TEST_F(SoundBoardFixture, AShortListFillsTheBytesItHoldsAndAMissingOneLeavesZeros)
{
    // 40 bytes make two full 16-byte records plus half of record 2, so record 2 holds 0x11 only in
    // bytes 0 to 7.
    std::string list(40, '\x11');
    folder.write("sp_list.bin", list);
    platform::SoundBoard::init();
    const auto& d = platform::SoundBoard::state().descriptors;
    EXPECT_EQ(d[1].bytes[15], 0x11);
    EXPECT_EQ(d[2].bytes[7], 0x11);
    EXPECT_EQ(d[2].bytes[8], 0x00);
    EXPECT_EQ(d[3].bytes[0], 0x00);

    // With the file gone, init must still clear the table: descriptor 0 held 0x11 from the load
    // before.
    std::remove(folder.file("sp_list.bin").c_str());
    platform::SoundBoard::init();
    EXPECT_EQ(d[0].bytes[0], 0);
}

TEST_F(SoundBoardFixture, AKeyOnBitInTheFileIsClearedSoPlayKeysOnLast)
{
    std::string list(32, '\0');
    list[16 + 1] = static_cast<char>(0xC0);  // sound 1: PCM8 with the key-on bit set in the file
    folder.write("sp_list.bin", list);
    platform::SoundBoard::init();
    bus.accesses.clear();
    // The control byte 0x40 goes out first without the key-on bit, and the same byte with 0x80
    // added is written last, which starts the voice only after all its registers are set.
    platform::SoundBoard::play(0, 1, 0);
    const auto writes = registerWrites();
    EXPECT_EQ(writes.front(), (std::pair<int, int>{1, 0x40}));
    EXPECT_EQ(writes.back(), (std::pair<int, int>{1, 0xC0}));
}

TEST_F(SoundBoardFixture, PlayWritesTheDescriptorInRegisterOrderAndKeysOnLast)
{
    platform::SoundBoard::init();
    auto& d = platform::SoundBoard::state().descriptors[5];
    for (int i = 0; i < 16; ++i)
        d.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x10 + i);
    bus.accesses.clear();
    // Voice 2 uses registers 8 to 11 in each of the banks 0x00, 0x20, 0x40 and 0x60, and bytes 0
    // to 15 map onto them. The control byte 0x11 goes first as 0x01 because loop 0 clears bit
    // 0x10, and it is written again at the end with key-on as 0x81.
    platform::SoundBoard::play(0, 5, 2);
    const std::vector<std::pair<int, int>> expected = {
        {9, 0x01},     {8, 0x10},     {10, 0x12},    {11, 0x13},    {0x28, 0x14}, {0x29, 0x15},
        {0x2A, 0x16},  {0x2B, 0x17},  {0x48, 0x18},  {0x49, 0x19},  {0x4A, 0x1A}, {0x4B, 0x1B},
        {0x68, 0x1C},  {0x69, 0x1D},  {0x6A, 0x1E},  {0x6B, 0x1F},  {9, 0x81},
    };
    EXPECT_EQ(registerWrites(), expected);
    EXPECT_EQ(platform::SoundBoard::state().voiceOfSound[5], 2);

    // A loop argument of 1 writes the loop bit back into the stored descriptor, and a later loop-0
    // play clears it there again.
    platform::SoundBoard::play(1, 5, 2);
    EXPECT_EQ(d.bytes[1] & 0x10, 0x10) << "the loop bit stays in the table";
    platform::SoundBoard::play(0, 5 | static_cast<int>(0x80000000u), 2);
    EXPECT_EQ(d.bytes[1] & 0x10, 0) << "bit 31 of the sound number is ignored";
}

TEST_F(SoundBoardFixture, OutOfRangeSoundsAndVoicesWriteNothing)
{
    platform::SoundBoard::init();
    bus.accesses.clear();
    // Sound 300, sound -4, voice 9 and voice -1 all fall outside the accepted ranges, and each is
    // rejected before any port is touched.
    platform::SoundBoard::play(0, 300, 1);
    platform::SoundBoard::play(0, -4, 1);
    platform::SoundBoard::play(0, 5, 9);
    platform::SoundBoard::play(0, 5, -1);
    EXPECT_TRUE(bus.accesses.empty());
}

TEST_F(SoundBoardFixture, NothingReachesThePortsBeforeInit)
{
    // Before init, play writes to no port and status reads as 0.
    platform::SoundBoard::play(0, 5, 1);
    EXPECT_EQ(platform::SoundBoard::status(), 0);
    EXPECT_TRUE(bus.accesses.empty());
}

TEST_F(SoundBoardFixture, ResetKeysOffAndClearsTheTables)
{
    folder.write("sp_list.bin", std::string(platform::kSoundListBytes, '\x22'));
    platform::SoundBoard::init();
    platform::SoundBoard::play(0, 7, 3);
    // Reset zeros every descriptor byte, including the 0x22 loaded from the file, and sets each
    // voiceOfSound entry back to 0xFF after sound 7 was recorded on voice 3.
    platform::SoundBoard::reset();
    const auto& state = platform::SoundBoard::state();
    for (const auto& d : state.descriptors)
        for (std::uint8_t b : d.bytes)
            ASSERT_EQ(b, 0);
    for (std::uint8_t voice : state.voiceOfSound)
        EXPECT_EQ(voice, 0xFF);
}

TEST(VoiceDescriptor, PacksAddressesByteBanksAndRoundTripsThroughTheList)
{
    // Bit 8 of the pitch 0x1A5 lands in bit 0 of byte 1, beside format 0x40 and loop 0x10. Each of
    // the four 24-bit addresses is split into a high byte (bytes 4 to 7), a middle byte (8 to 11)
    // and a low byte (12 to 15), so 0x123456 gives 0x12, 0x34 and 0x56.
    const platform::VoiceSettings settings{0x1A5, platform::kFormatPcm8, true, 200, 3,
                                           0x123456, 0x123457, 0x0ABCDE, 0xFEDCBA};
    const platform::VoiceDescriptor d = platform::makeVoiceDescriptor(settings);
    EXPECT_EQ(d.bytes[0], 0xA5);
    EXPECT_EQ(d.bytes[1], 0x40 | 0x10 | 0x01);
    EXPECT_EQ(d.bytes[4], 0x12);
    EXPECT_EQ(d.bytes[8], 0x34);
    EXPECT_EQ(d.bytes[12], 0x56);
    EXPECT_EQ(d.bytes[7], 0xFE);
    EXPECT_EQ(platform::descriptorAddress(d, platform::VoiceAddress::loopEnd), 0x0ABCDEu);
    EXPECT_EQ(platform::descriptorPitch(d), 0x1A5);

    testsupport::ScratchFolder folder;
    std::FILE* out = std::fopen(folder.file("list.bin").c_str(), "wb");
    ASSERT_TRUE(platform::writeSoundList(out, &d, 1));
    std::fclose(out);
    std::FILE* in = std::fopen(folder.file("list.bin").c_str(), "rb");
    platform::VoiceDescriptor back{};
    // A capacity of 3 records still returns 1, because the file holds only one record.
    EXPECT_EQ(platform::readSoundList(in, &back, 3), 1);
    std::fclose(in);
    EXPECT_EQ(back.bytes, d.bytes);
}

}  // namespace
