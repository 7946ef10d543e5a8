// The EEPROM driver against the emulated 93C46: a protocol slip (a missed dummy bit, LSB first, a missing EWEN)
// fails against the independent chip model.
#include "platform/SerialEeprom.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "host/EmulatedEeprom.h"
#include "host/PortBus.h"
#include "platform/OperatorSettings.h"
#include "tests/support/TestSupport.h"

namespace {

using host::EepromCommand;

// Each test starts with the driver's state reset, and the bus is uninstalled at the end so that no
// later test reaches a chip that has already been destroyed.
class EepromFixture : public ::testing::Test {
protected:
    void SetUp() override { platform::SerialEeprom::reset(); }
    void TearDown() override { host::setPortBus(nullptr); }

    // The bus is cleared before mapping, so a chip from an earlier pass of a loop no longer
    // answers. The driver is initialised only once the bus is installed, so any port access init
    // makes reaches this chip.
    void attach(host::EmulatedEeprom& chip)
    {
        bus.unmapAll();
        chip.map(bus);
        host::setPortBus(&bus);
        platform::SerialEeprom::init();
    }

    static std::vector<host::EmulatedEeprom::LogEntry> log(const host::EmulatedEeprom& chip)
    {
        std::vector<host::EmulatedEeprom::LogEntry> entries;
        for (int i = 0; i < chip.logSize(); ++i)
            entries.push_back(chip.logEntry(i));
        return entries;
    }

    // Requires exactly words + 2 log entries: write enable, then `words` commands of kind `middle`
    // at addresses 0, 1, 2 and so on, then write disable. For example, words = 10 needs 12
    // entries. The ASSERT returns only from this helper, not from the test.
    static void expectLog(const host::EmulatedEeprom& chip, EepromCommand middle, int words)
    {
        const auto entries = log(chip);
        ASSERT_EQ(static_cast<int>(entries.size()), words + 2);
        EXPECT_EQ(entries.front().command, EepromCommand::writeEnable);
        for (int i = 0; i < words; ++i) {
            EXPECT_EQ(entries[static_cast<std::size_t>(i + 1)].command, middle) << i;
            EXPECT_EQ(entries[static_cast<std::size_t>(i + 1)].address, i);
        }
        EXPECT_EQ(entries.back().command, EepromCommand::writeDisable);
    }

    host::PortBus bus;
};

// Twenty bytes is ten words. The patterns set the top bit, the bottom bit or both, so a bit-order
// or dummy-bit slip changes at least one of them. Reads are also bracketed by write enable and
// write disable.
TEST_F(EepromFixture, ReadsDistinctiveWordsWithEwenReadEwds)
{
    host::EmulatedEeprom chip;
    const std::uint16_t patterns[] = {0x8001, 0x5AA5, 0xFFFE, 0x0001, 0x7FFF, 0x8000, 0x00FF, 0xFF00, 0x1234, 0xC3C3};
    for (int i = 0; i < 10; ++i)
        chip.pokeWord(i, patterns[i]);
    attach(chip);
    std::uint16_t words[10] = {};
    EXPECT_EQ(platform::SerialEeprom::readBlock(words, 20), 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(words[i], patterns[i]) << i;
    expectLog(chip, EepromCommand::read, 10);
    EXPECT_FALSE(chip.writeEnabled());
}

TEST_F(EepromFixture, WritesSixteenBytesWithEwenWriteEwdsAndLeavesTheRest)
{
    host::EmulatedEeprom chip;
    chip.pokeWord(8, 0xAAAA);
    chip.pokeWord(9, 0xBBBB);
    attach(chip);
    // The five values are difficulty, coin type, demo sound, coin total and low resolution, and
    // each takes two words, low word first. Here 77 becomes 0x4D in word 6. The console's byte
    // count covers only the first four values (8 words), so words 8 and 9 keep their poked
    // contents.
    platform::OperatorSettings settings{0, 3, 0, 77, 1};
    EXPECT_EQ(platform::writeSettings(settings, platform::kConsoleSettingsBytes), 1);
    const std::uint16_t expected[] = {0, 0, 3, 0, 0, 0, 0x4D, 0, 0xAAAA, 0xBBBB};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(chip.peekWord(i), expected[i]) << i;
    expectLog(chip, EepromCommand::write, 8);
    EXPECT_FALSE(chip.writeEnabled()) << "the block ends write-protected";
}

TEST_F(EepromFixture, RoundTripsEveryWord)
{
    host::EmulatedEeprom chip;
    // The chip answers busy for three polls after each program cycle, so every one of the 64
    // writes must wait. 64 words is the whole chip, since a 130-byte block is refused below.
    chip.setBusyPolls(3);
    attach(chip);
    std::uint16_t out[64];
    // The values are truncated to 16 bits, so each word differs: i = 1 gives 0x13C6E, which is
    // stored as 0x3C6E.
    for (int i = 0; i < 64; ++i)
        out[i] = static_cast<std::uint16_t>(0x9E37 * (i + 1));
    EXPECT_EQ(platform::SerialEeprom::writeBlock(out, 128), 1);
    std::uint16_t in[64] = {};
    EXPECT_EQ(platform::SerialEeprom::readBlock(in, 128), 1);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(in[i], out[i]) << i;
}

TEST_F(EepromFixture, ReadsBytesOverTwoWordsAndRefusesBlocksBeyondTheChip)
{
    host::EmulatedEeprom chip;
    chip.pokeWord(9, 0x9999);
    attach(chip);
    std::uint16_t words[10] = {};
    // An odd byte count rounds down: 19 bytes covers words 0 to 8. Word 8 gives the chip's erased
    // 0xFFFF.
    EXPECT_EQ(platform::SerialEeprom::readBlock(words, 19), 1);
    EXPECT_EQ(words[8], 0xFFFF);
    EXPECT_EQ(words[9], 0) << "19 bytes read 9 words";

    chip.clearLog();
    std::uint16_t big[65] = {};
    // 130 bytes is 65 words, one more than the chip holds. The -2 case checks that a negative
    // count is refused too.
    EXPECT_EQ(platform::SerialEeprom::writeBlock(big, 130), 0);
    EXPECT_EQ(platform::SerialEeprom::readBlock(big, 130), 0);
    EXPECT_EQ(platform::SerialEeprom::writeBlock(big, -2), 0);
    EXPECT_EQ(chip.logSize(), 0) << "a refused block sends nothing";
    EXPECT_EQ(chip.peekWord(0), 0xFFFF);
}

struct DecodeCase {
    const char* name;
    std::uint16_t words[10];
    int bytes;
    platform::OperatorSettings expected;
};

TEST_F(EepromFixture, DecodesTheSettingsRecord)
{
    // In the erased case, 0xFFFF in both halves decodes to -1. In the low resolution case, 0x2345
    // with a high word of 1 gives 0x12345. With 16 bytes only the first eight words are read, so
    // lowResolution keeps the 42 preset below even though the chip holds 1.
    const DecodeCase cases[] = {
        {"erased chip", {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 20,
         {-1, -1, -1, -1, -1}},
        {"low resolution", {2, 0, 1, 0, 0, 0, 0x2345, 0x0001, 0x0001, 0x0000}, 20, {2, 1, 0, 0x12345, 1}},
        {"console's 16 bytes", {2, 0, 1, 0, 0, 0, 5, 0, 0x0001, 0x0000}, 16, {2, 1, 0, 5, 42}},
    };
    for (const DecodeCase& c : cases) {
        host::EmulatedEeprom chip;
        for (int i = 0; i < 10; ++i)
            chip.pokeWord(i, c.words[i]);
        attach(chip);
        // Every field is preset to 42, so a field the decoder leaves alone shows up as 42, not 0.
        platform::OperatorSettings settings{42, 42, 42, 42, 42};
        EXPECT_EQ(platform::readSettings(settings, c.bytes), 1) << c.name;
        EXPECT_EQ(settings.difficulty, c.expected.difficulty) << c.name;
        EXPECT_EQ(settings.coinType, c.expected.coinType) << c.name;
        EXPECT_EQ(settings.demoSound, c.expected.demoSound) << c.name;
        EXPECT_EQ(settings.totalCoins, c.expected.totalCoins) << c.name;
        EXPECT_EQ(settings.lowResolution, c.expected.lowResolution) << c.name;
    }
}

TEST_F(EepromFixture, AStuckChipFailsTheWriteWithinTheBound)
{
    host::EmulatedEeprom chip;
    // A stuck chip never leaves busy. The write must give up with 0 instead of polling without
    // end, and the 5-second limit checks that.
    chip.setStuck(true);
    attach(chip);
    const std::uint16_t words[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::SerialEeprom::writeBlock(words, 16), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
}

TEST_F(EepromFixture, ASlowChipIsWaitedFor)
{
    host::EmulatedEeprom chip;
    chip.setBusyPolls(5);
    attach(chip);
    const std::uint16_t words[2] = {0x1111, 0x2222};
    EXPECT_EQ(platform::SerialEeprom::writeBlock(words, 4), 1);
    EXPECT_EQ(chip.peekWord(0), 0x1111);
    EXPECT_EQ(chip.peekWord(1), 0x2222);
}

TEST_F(EepromFixture, SettingsSurviveIntoTheNextProcess)
{
    testsupport::ScratchFolder folder;
    const std::string image = folder.file("eeprom.bin");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors, so the chip lives in its own block and saves the image before the
    // child exits. The exit code passes writeSettings' result back to the parent.
    if (child == 0) {
        int written = 0;
        {
            // The process ends in order: the chip's destruction waits for its image to be saved.
            host::EmulatedEeprom chip(image);
            attach(chip);
            // 1234567 needs more than 16 bits, so the coin total's high word must survive the
            // round trip between processes.
            const platform::OperatorSettings settings{3, 2, 1, 1234567, 1};
            written = platform::writeSettings(settings, platform::kOperatorSettingsBytes);
        }
        ::_exit(written == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    host::EmulatedEeprom chip(image);
    attach(chip);
    platform::OperatorSettings settings{};
    EXPECT_EQ(platform::readSettings(settings, platform::kOperatorSettingsBytes), 1);
    EXPECT_EQ(settings.difficulty, 3);
    EXPECT_EQ(settings.coinType, 2);
    EXPECT_EQ(settings.demoSound, 1);
    EXPECT_EQ(settings.totalCoins, 1234567);
    EXPECT_EQ(settings.lowResolution, 1);
}

}  // namespace
