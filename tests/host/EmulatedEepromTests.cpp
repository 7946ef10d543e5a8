// The 93C46 model against its datasheet behaviour, driven by a bit-level Microwire master written here from the
// datasheet, independent of the game's driver.
#include "host/EmulatedEeprom.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>

#include "host/ArcadeMachine.h"
#include "tests/support/TestSupport.h"

namespace {

// Bits of the line port: chip select, serial clock and data in.
constexpr std::uint16_t kCs = 1, kSk = 2, kDi = 4;

class Microwire {
public:
    explicit Microwire(host::EmulatedEeprom& chip) : chip_(chip) {}

    void select() { lines(kCs); }
    void deselect() { lines(0); }
    // DI is set before SK rises and held until SK falls, so it is stable around the rising edge
    // where a 93C46 samples it.
    void clock(int bit)
    {
        const std::uint16_t di = bit ? kDi : 0;
        lines(static_cast<std::uint16_t>(kCs | di));
        lines(static_cast<std::uint16_t>(kCs | di | kSk));
        lines(static_cast<std::uint16_t>(kCs | di));
    }
    // Sends most significant bit first: `send(0b10, 2)` clocks 1, then 0.
    void send(std::uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            clock((bits >> i) & 1);
    }
    // DO is bit 0 of the data port.
    int dataOut() { return chip_.in16(host::kEepromDataPort) & 1; }

    // Start bit, opcode, address.
    void command(int opcode, int address)
    {
        // Dropping CS and raising it again starts a fresh command. A start bit, 2 opcode bits and
        // 6 address bits follow, the 6 bits covering 64 words.
        deselect();
        select();
        send(0b1, 1);
        send(static_cast<std::uint32_t>(opcode), 2);
        send(static_cast<std::uint32_t>(address), 6);
    }
    // Opcode 00 picks a command by the top two address bits: 11 is EWEN, 00 is EWDS, 10 is ERAL
    // and 01 is WRAL. The low four address bits are sent as zero.
    void ewen() { command(0b00, 0b110000); deselect(); }
    void ewds() { command(0b00, 0b000000); deselect(); }
    void write(int address, std::uint16_t value) { command(0b01, address); send(value, 16); deselect(); }
    void erase(int address) { command(0b11, address); deselect(); }
    void eral() { command(0b00, 0b100000); deselect(); }
    void wral(std::uint16_t value) { command(0b00, 0b010000); send(value, 16); deselect(); }
    std::uint16_t read(int address)
    {
        command(0b10, address);
        // After the last address bit the chip drives one dummy 0; each of the 16 data bits is then
        // read after its own clock.
        EXPECT_EQ(dataOut(), 0) << "dummy bit after A0";
        std::uint16_t value = 0;
        for (int i = 0; i < 16; ++i) {
            clock(0);
            value = static_cast<std::uint16_t>((value << 1) | dataOut());
        }
        deselect();
        return value;
    }
    // Raises CS and counts the status reads until DO shows ready, up to `limit`.
    int pollsUntilReady(int limit)
    {
        // With CS high and no clocks, DO reads 0 while the chip is programming and 1 once it is
        // ready; only these reads count.
        select();
        int polls = 0;
        while (polls < limit && dataOut() == 0)
            ++polls;
        deselect();
        return polls;
    }

private:
    void lines(std::uint16_t value) { chip_.out16(host::kEepromLinePort, static_cast<std::uint16_t>(0x10 | value)); }
    host::EmulatedEeprom& chip_;
};

TEST(EmulatedEeprom, StartsErasedAndWritesOnlyWhenEnabled)
{
    // `setBusyPolls(0)` lets each programming step finish without any busy status reads, so
    // commands can follow back to back.
    host::EmulatedEeprom chip;
    chip.setBusyPolls(0);
    Microwire wire(chip);
    EXPECT_EQ(wire.read(5), 0xFFFF);

    wire.write(5, 0x1234);
    // `peekWord` reads the chip's storage directly, bypassing the wire, so it shows what was
    // really programmed.
    EXPECT_EQ(chip.peekWord(5), 0xFFFF) << "power-on state is write-disabled";

    wire.ewen();
    wire.write(5, 0x1234);
    EXPECT_EQ(wire.read(5), 0x1234);

    wire.ewds();
    wire.write(5, 0x4321);
    wire.erase(5);
    wire.eral();
    EXPECT_EQ(chip.peekWord(5), 0x1234) << "EWDS protects against WRITE, ERASE and ERAL";
}

TEST(EmulatedEeprom, EraseEraseAllAndWriteAll)
{
    host::EmulatedEeprom chip;
    chip.setBusyPolls(0);
    Microwire wire(chip);
    wire.ewen();
    // WRAL fills all 64 words. ERASE then clears one word to 0xFFFF and leaves its neighbour, and
    // ERAL clears every word.
    wire.wral(0xA55A);
    EXPECT_EQ(chip.peekWord(0), 0xA55A);
    EXPECT_EQ(chip.peekWord(63), 0xA55A);
    wire.erase(63);
    EXPECT_EQ(chip.peekWord(63), 0xFFFF);
    EXPECT_EQ(chip.peekWord(62), 0xA55A);
    wire.eral();
    for (int a = 0; a < host::kEepromWords; ++a)
        EXPECT_EQ(chip.peekWord(a), 0xFFFF) << a;
}

TEST(EmulatedEeprom, ReadShiftsMostSignificantBitFirstAndContinuesIntoTheNextWord)
{
    host::EmulatedEeprom chip;
    chip.pokeWord(9, 0x8001);
    chip.pokeWord(10, 0x5AA5);
    Microwire wire(chip);
    // Only reads happen here, so no busy setting is needed. 32 clocks after the dummy bit return
    // word 9 then word 10: 0x8001 followed by 0x5AA5 gives 0x80015AA5.
    wire.command(0b10, 9);
    EXPECT_EQ(wire.dataOut(), 0);
    std::uint32_t value = 0;
    for (int i = 0; i < 32; ++i) {
        wire.clock(0);
        value = (value << 1) | static_cast<std::uint32_t>(wire.dataOut());
    }
    wire.deselect();
    EXPECT_EQ(value, 0x80015AA5u);
}

TEST(EmulatedEeprom, LeadingZerosBeforeTheStartBitAndExtraClocksAreIgnored)
{
    host::EmulatedEeprom chip;
    chip.setBusyPolls(0);
    Microwire wire(chip);
    wire.deselect();
    wire.select();
    wire.send(0, 3);
    // Nine bits: start 1, opcode 00, address 110000, which is EWEN.
    wire.send(0b1'00'110000, 9);  // EWEN after leading zeros
    wire.send(0, 16);             // clocks after a complete command
    wire.deselect();
    EXPECT_TRUE(chip.writeEnabled());
    wire.write(1, 0x0F0F);
    EXPECT_EQ(chip.peekWord(1), 0x0F0F);
}

TEST(EmulatedEeprom, DeselectingBeforeTheLastDataBitAbortsAWrite)
{
    host::EmulatedEeprom chip;
    chip.setBusyPolls(0);
    Microwire wire(chip);
    wire.ewen();
    wire.command(0b01, 3);
    // Only 15 of the 16 data bits arrive before CS falls, so the word must stay erased.
    wire.send(0x00FF, 15);
    wire.deselect();
    EXPECT_EQ(chip.peekWord(3), 0xFFFF);
}

TEST(EmulatedEeprom, IsBusyAfterProgrammingAndIgnoresCommandsMeanwhile)
{
    host::EmulatedEeprom chip;
    chip.setBusyPolls(5);
    Microwire wire(chip);
    wire.ewen();
    wire.write(2, 0x1111);
    EXPECT_TRUE(chip.busy());
    wire.deselect();
    EXPECT_EQ(wire.dataOut(), 1) << "DO floats high while CS is low";
    wire.write(2, 0x2222);  // ignored: the chip is still programming
    // The count is still the full 5: neither the DO read with CS low nor the ignored write used
    // any of it.
    EXPECT_EQ(wire.pollsUntilReady(100), 5);
    EXPECT_EQ(chip.peekWord(2), 0x1111);
    wire.write(2, 0x2222);
    EXPECT_EQ(wire.pollsUntilReady(100), 5);
    EXPECT_EQ(chip.peekWord(2), 0x2222);
}

TEST(EmulatedEeprom, AStuckChipNeverReportsReady)
{
    host::EmulatedEeprom chip;
    chip.setStuck(true);
    Microwire wire(chip);
    // A stuck chip never shows ready, so the count runs to the limit.
    EXPECT_EQ(wire.pollsUntilReady(1000), 1000);
}

TEST(EmulatedEeprom, KeepsItsImageLowByteFirstAndReloadsIt)
{
    testsupport::ScratchFolder folder;
    const std::string image = folder.file("eeprom.bin");
    {
        host::EmulatedEeprom chip(image);
        // Building the chip reads a missing image as erased and does not create the file.
        EXPECT_FALSE(folder.exists("eeprom.bin")) << "a missing image is an erased chip; nothing is written yet";
        chip.setBusyPolls(0);
        Microwire wire(chip);
        wire.ewen();
        wire.write(0, 0x1234);
        wire.write(63, 0xBEEF);
    }
    // The chip has left its scope without an EWDS, yet the image is on disk. Each word is stored
    // low byte first in 128 bytes, so 0x1234 becomes 0x34, 0x12, and word 63 sits at bytes 126 and
    // 127.
    const std::string bytes = folder.read("eeprom.bin");
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x34);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x12);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[126]), 0xEF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[127]), 0xBE);
    EXPECT_FALSE(folder.exists("eeprom.bin.tmp")) << "the temporary file is renamed into place";

    host::EmulatedEeprom again(image);
    EXPECT_EQ(again.peekWord(0), 0x1234);
    EXPECT_EQ(again.peekWord(1), 0xFFFF);
    EXPECT_EQ(again.peekWord(63), 0xBEEF);
}

TEST(EmulatedEeprom, AShortImageKeepsItsWordsAndTheRestIsErased)
{
    testsupport::ScratchFolder folder;
    folder.write("short.bin", std::string("\x01\x02\x03", 3));
    host::EmulatedEeprom chip(folder.file("short.bin"));
    // Bytes 01 02 give word 0 as 0x0201 (low byte first). The third byte alone is not a whole
    // word, so word 1 reads erased.
    EXPECT_EQ(chip.peekWord(0), 0x0201);
    EXPECT_EQ(chip.peekWord(1), 0xFFFF);
}

TEST(EmulatedEeprom, AnUnwritableImageKeepsTheWordInTheChip)
{
    testsupport::ScratchFolder folder;
    host::EmulatedEeprom chip(folder.file("no-such-folder/eeprom.bin"));
    chip.setBusyPolls(0);
    Microwire wire(chip);
    wire.ewen();
    wire.write(4, 0x4444);
    // The image folder does not exist, but the chip still holds the word in memory.
    EXPECT_EQ(chip.peekWord(4), 0x4444);
}

// `countSaves` captures nothing, so the count it raises lives in this namespace-scope object.
struct SaveCount {
    std::atomic<int> saves{0};
};
SaveCount saveCount;

void countSaves(host::EepromImageFile::Step step)
{
    // Only the `replaced` step counts, one per save that reaches the file.
    if (step == host::EepromImageFile::Step::replaced)
        ++saveCount.saves;
}

std::uint16_t imageWord(const std::string& bytes, int address)
{
    // Rebuilds a word from the image with the low byte first: bytes 0x07 and 0x01 at offsets 14
    // and 15 give 0x0107.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(2 * address)]) |
                                      static_cast<unsigned char>(bytes[static_cast<std::size_t>(2 * address + 1)]) << 8);
}

TEST(EmulatedEeprom, SavesItsImageOnceWhenWriteProtectionClosesASessionThatProgrammed)
{
    testsupport::ScratchFolder folder;
    host::EmulatedEeprom chip(folder.file("eeprom.bin"));
    chip.setBusyPolls(0);
    saveCount.saves = 0;
    chip.image().setStepHook(countSaves);
    Microwire wire(chip);

    wire.ewen();
    for (int a = 0; a < 8; ++a)
        wire.write(a, static_cast<std::uint16_t>(0x0100 + a));
    // Words written while EWEN is still in force are not saved yet; flushing the image alone does
    // not close the session.
    chip.image().flush();
    EXPECT_FALSE(folder.exists("eeprom.bin")) << "the session is still open";
    wire.ewds();
    chip.image().flush();
    EXPECT_EQ(saveCount.saves.load(), 1) << "one save for the eight words";
    EXPECT_EQ(imageWord(folder.read("eeprom.bin"), 7), 0x0107);

    wire.ewen();
    wire.write(0, 0xAAAA);
    chip.image().flush();
    EXPECT_EQ(imageWord(folder.read("eeprom.bin"), 0), 0x0100) << "the disk keeps the last whole session";
    wire.ewds();
    // A read and an EWEN/EWDS pair with no programming between them add no save, so the count
    // stays at 2.
    wire.read(0);
    wire.ewen();
    wire.ewds();
    chip.image().flush();
    EXPECT_EQ(saveCount.saves.load(), 2) << "reads and sessions without programming save nothing";
    EXPECT_EQ(imageWord(folder.read("eeprom.bin"), 0), 0xAAAA);

    wire.ewen();
    wire.eral();
    // `chip.flush()` saves a session that is still open, unlike `image().flush()` earlier.
    chip.flush();
    EXPECT_EQ(saveCount.saves.load(), 3) << "flushing saves an open session";
    EXPECT_EQ(imageWord(folder.read("eeprom.bin"), 0), 0xFFFF);
}

struct DamagedImageCase {
    const char* name;
    int bytes;  // -1: a folder in the image's place, -2: a named pipe (reading it would wait for a writer)
    std::string message;  // %s stands for the image's path
    std::uint16_t word0;
    // Whether the chip keeps saving its image to disk.
    bool saving;
};

TEST(EmulatedEeprom, ADamagedImageIsDescribedAsFound)
{
    // Images start with bytes 1, 2, 3 and are padded with 0x55. Word 0 is therefore 0x0201
    // whenever there are at least two bytes, and word 63 reads 0x5555 only when the image reaches
    // 128 bytes. A folder or a pipe in the image's place turns saving off, while a wrong size
    // still saves.
    const DamagedImageCase cases[] = {
        {"three bytes", 3,
         "serial EEPROM image %s is damaged: it holds 3 bytes, not 128; the chip keeps its 1 whole word and reads the "
         "rest as erased\n",
         0x0201, true},
        {"empty", 0,
         "serial EEPROM image %s is damaged: it holds 0 bytes, not 128; the chip keeps its 0 whole words and reads "
         "the rest as erased\n",
         0xFFFF, true},
        {"too long", 200,
         "serial EEPROM image %s is damaged: it holds 200 bytes, not 128; the chip takes its first 128 bytes\n",
         0x0201, true},
        {"a folder", -1, "settings are kept in memory only: the EEPROM image %s is a folder, not a file\n", 0xFFFF,
         false},
        {"a pipe", -2, "settings are kept in memory only: the EEPROM image %s is not a regular file\n", 0xFFFF,
         false},
        {"whole", 128, "", 0x0201, true},
    };
    for (const DamagedImageCase& c : cases) {
        testsupport::ScratchFolder folder;
        const std::string path = folder.file("eeprom.bin");
        if (c.bytes == -1) {
            std::filesystem::create_directory(path);
        } else if (c.bytes == -2) {
            // The test finishes only if building the chip does not block on this pipe.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            std::string bytes(static_cast<std::size_t>(c.bytes), '\x55');
            for (std::size_t i = 0; i < bytes.size() && i < 3; ++i)
                bytes[i] = static_cast<char>(i + 1);
            folder.write("eeprom.bin", bytes);
        }
        // Only what construction prints is captured; the path then takes the place of `%s` in the
        // expected message.
        testing::internal::CaptureStderr();
        host::EmulatedEeprom chip(path);
        const std::string printed = testing::internal::GetCapturedStderr();
        std::string expected = c.message;
        if (const std::size_t at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, path);
        EXPECT_EQ(printed, expected) << c.name;
        EXPECT_EQ(chip.peekWord(0), c.word0) << c.name;
        EXPECT_EQ(chip.peekWord(63), c.bytes >= 128 ? 0x5555 : 0xFFFF) << c.name;
        EXPECT_EQ(chip.image().saving(), c.saving) << c.name;
    }
}

TEST(EmulatedEeprom, AnImageThatCannotBeWrittenIsReportedOnceAndTheChipRunsOn)
{
    struct Case {
        const char* name;
        const char* image;
        const char* blocker;  // a file or folder made first, that stands in the way
        bool blockerIsFolder;
        const char* message;
    };
    const Case cases[] = {
        {"the folder is a file", "file/eeprom.bin", "file", false,
         "settings are kept in memory only: cannot write to the folder %s/file: Not a directory\n"},
        {"no folder", "missing/eeprom.bin", nullptr, false,
         "settings are kept in memory only: cannot write to the folder %s/missing: No such file or directory\n"},
        {"a folder where the temporary file goes", "eeprom.bin", "eeprom.bin.tmp", true,
         "settings are kept in memory only: cannot write %s/eeprom.bin.tmp: Is a directory\n"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchFolder folder;
        if (c.blocker && c.blockerIsFolder)
            std::filesystem::create_directory(folder.file(c.blocker));
        else if (c.blocker)
            folder.write(c.blocker, "x");
        testing::internal::CaptureStderr();
        {
            host::EmulatedEeprom chip(folder.file(c.image));
            chip.setBusyPolls(0);
            Microwire wire(chip);
            // Two sessions both fail to save, yet the message must appear once, and the chip keeps
            // the second session's 0x4445.
            for (int session = 0; session < 2; ++session) {
                wire.ewen();
                wire.write(4, static_cast<std::uint16_t>(0x4444 + session));
                wire.ewds();
                chip.flush();
            }
            EXPECT_EQ(chip.peekWord(4), 0x4445) << c.name;
        }
        std::string expected = c.message;
        // These messages name the scratch folder's path followed by the part that blocked the
        // write.
        expected.replace(expected.find("%s"), 2, folder.path());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << c.name << ": said once";
    }
}

TEST(UserDataFolder, FollowsXdgDataHomeIgnoresARelativeOneAndSaysWhyItHasNone)
{
    testsupport::ScratchFolder folder;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    // An absolute XDG_DATA_HOME is used with `vork3d` appended, and that folder is created. A
    // relative one is ignored in favour of HOME's `.local/share`. A file in the way gives an empty
    // path and a reason, which `defaultEepromImagePath` prints with the in-memory prefix. With
    // neither variable set, there is no folder at all.
    std::string problem;
    ::setenv("XDG_DATA_HOME", (folder.path() + "/xdg").c_str(), 1);
    EXPECT_EQ(host::userDataFolder(problem), folder.path() + "/xdg/vork3d");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/xdg/vork3d"));

    ::setenv("XDG_DATA_HOME", "relative/path", 1);
    ::setenv("HOME", folder.path().c_str(), 1);
    EXPECT_EQ(host::userDataFolder(problem), folder.path() + "/.local/share/vork3d");
    EXPECT_EQ(problem, "");

    folder.write("file", "x");
    ::setenv("XDG_DATA_HOME", (folder.path() + "/file").c_str(), 1);
    EXPECT_EQ(host::userDataFolder(problem), "");
    EXPECT_EQ(problem, "cannot create the folder " + folder.path() + "/file/vork3d: Not a directory");
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::defaultEepromImagePath(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "settings are kept in memory only: cannot create the folder " + folder.path() +
                  "/file/vork3d: Not a directory\n");

    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(host::userDataFolder(problem), "");
    EXPECT_EQ(problem, "neither XDG_DATA_HOME nor HOME names an absolute folder");

    // The environment is process-wide, so both variables are put back as they were found.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
