// A settings record on disk is never torn: the driver writes the record word by word into the emulated chip, and a
// process killed between any two of its words, or at any step of the image's save, leaves the image holding the
// previous record or the new one. Each case is a real SIGKILL of a forked child.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "host/EmulatedEeprom.h"
#include "host/PortBus.h"
#include "platform/OperatorSettings.h"
#include "platform/SerialEeprom.h"
#include "tests/support/TestSupport.h"

namespace {

using Step = host::EepromImageFile::Step;

// The issue's own loss: a coin that carries the total into its high word.
constexpr platform::OperatorSettings kOldRecord{1, 2, 0, 65535, 0};
constexpr platform::OperatorSettings kNewRecord{2, 5, 1, 65536, 0};

[[noreturn]] void killProcess()
{
    ::kill(::getpid(), SIGKILL);
    ::_exit(1);  // not reached
}

// In front of the chip: kills the process once the chip has been write-enabled and has programmed `words` words.
class KillAfterWords final : public host::PortDevice {
public:
    KillAfterWords(host::EmulatedEeprom& chip, int words) : chip_(chip), words_(words) {}

    std::uint16_t in16(std::uint16_t port) override { return chip_.in16(port); }
    void out16(std::uint16_t port, std::uint16_t value) override
    {
        chip_.out16(port, value);
        int programmed = 0;
        bool enabled = false;
        for (int i = 0; i < chip_.logSize(); ++i) {
            const host::EepromCommand command = chip_.logEntry(i).command;
            enabled = enabled || command == host::EepromCommand::writeEnable;
            programmed += command == host::EepromCommand::write ? 1 : 0;
        }
        if (enabled && programmed == words_)
            killProcess();
    }

private:
    host::EmulatedEeprom& chip_;
    int words_;
};

struct SaveKill {
    Step step;
};
SaveKill saveKill{Step::replaced};

void killAtStep(Step step)
{
    if (step == saveKill.step)
        killProcess();
}

std::string recordImage(const platform::OperatorSettings& settings)
{
    std::uint16_t words[platform::kOperatorSettingsWords];
    platform::settingsToWords(settings, words);
    std::string image(host::kEepromImageBytes, '\xFF');
    for (int i = 0; i < platform::kOperatorSettingsWords; ++i) {
        image[static_cast<std::size_t>(2 * i)] = static_cast<char>(words[i] & 0xFF);
        image[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>(words[i] >> 8);
    }
    return image;
}

// The Console's record: the first four values.
std::string consoleRecordImage(const platform::OperatorSettings& settings)
{
    std::string image = recordImage(kOldRecord);
    const std::string written = recordImage(settings);
    std::memcpy(image.data(), written.data(), platform::kConsoleSettingsBytes);
    return image;
}

enum class Outcome { oldRecord, newRecord };

struct KillCase {
    const char* name;
    int killAfterWords;  // -1: no kill among the words
    bool killInSave;
    Step step;
    Outcome expected;
};

class SettingsRecordFixture : public ::testing::Test {
protected:
    void SetUp() override { platform::SerialEeprom::reset(); }
    void TearDown() override { host::setPortBus(nullptr); }

    // Writes the new record in a child over an image holding the old one; returns how the child ended.
    int writeInChild(const KillCase& c)
    {
        folder.write("eeprom.bin", recordImage(kOldRecord));
        saveKill.step = c.step;
        const pid_t child = ::fork();
        if (child == 0) {
            host::EmulatedEeprom chip(folder.file("eeprom.bin"));
            KillAfterWords killer(chip, c.killAfterWords);
            host::PortBus bus;
            if (c.killAfterWords >= 0) {
                bus.map(host::kEepromLinePort, host::kEepromLinePort, &killer);
                bus.map(host::kEepromDataPort, host::kEepromDataPort, &killer);
            } else {
                chip.map(bus);
            }
            if (c.killInSave)
                chip.image().setStepHook(killAtStep);
            host::setPortBus(&bus);
            platform::SerialEeprom::init();
            const int written = platform::writeSettings(kNewRecord, platform::kConsoleSettingsBytes);
            chip.flush();
            ::_exit(written == 1 ? 0 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    testsupport::ScratchFolder folder;
};

TEST_F(SettingsRecordFixture, AKilledWriteLeavesTheOldRecordOrTheNewNeverAMix)
{
    const KillCase cases[] = {
        {"write-enabled, no word yet", 0, false, Step::replaced, Outcome::oldRecord},
        {"after word 1", 1, false, Step::replaced, Outcome::oldRecord},
        {"after word 2", 2, false, Step::replaced, Outcome::oldRecord},
        {"after word 3", 3, false, Step::replaced, Outcome::oldRecord},
        {"after word 4", 4, false, Step::replaced, Outcome::oldRecord},
        {"after word 5", 5, false, Step::replaced, Outcome::oldRecord},
        {"after word 6", 6, false, Step::replaced, Outcome::oldRecord},
        {"after word 7 (the coin total's low word)", 7, false, Step::replaced, Outcome::oldRecord},
        {"after word 8, before write protection", 8, false, Step::replaced, Outcome::oldRecord},
        {"save: temporary file written", -1, true, Step::temporaryWritten, Outcome::oldRecord},
        {"save: temporary file synced", -1, true, Step::temporarySynced, Outcome::oldRecord},
        {"save: image replaced", -1, true, Step::replaced, Outcome::newRecord},
    };
    const std::string oldImage = recordImage(kOldRecord);
    const std::string newImage = consoleRecordImage(kNewRecord);
    for (const KillCase& c : cases) {
        const int status = writeInChild(c);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.name << ": status " << status;
        const std::string onDisk = folder.read("eeprom.bin");
        ASSERT_TRUE(onDisk == oldImage || onDisk == newImage) << c.name << ": a mixed record";
        EXPECT_EQ(onDisk == newImage, c.expected == Outcome::newRecord) << c.name;
    }
}

TEST_F(SettingsRecordFixture, AfterAnOrderlyEndTheNextProcessReadsTheNewRecordPastAStrayTemporaryFile)
{
    // A save killed before its rename leaves its temporary file behind.
    ASSERT_TRUE(WIFSIGNALED(writeInChild({"stray", -1, true, Step::temporarySynced, Outcome::oldRecord})));
    ASSERT_TRUE(folder.exists("eeprom.bin.tmp"));

    const int status = writeInChild({"no kill", -1, false, Step::replaced, Outcome::newRecord});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(folder.read("eeprom.bin"), consoleRecordImage(kNewRecord));
    EXPECT_FALSE(folder.exists("eeprom.bin.tmp"));

    host::EmulatedEeprom chip(folder.file("eeprom.bin"));
    host::PortBus bus;
    chip.map(bus);
    host::setPortBus(&bus);
    platform::SerialEeprom::init();
    platform::OperatorSettings settings{};
    EXPECT_EQ(platform::readSettings(settings, platform::kOperatorSettingsBytes), 1);
    EXPECT_EQ(settings.totalCoins, 65536);
    EXPECT_EQ(settings.coinType, 5);
}

}  // namespace
