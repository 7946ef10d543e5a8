/*
 * Checks readSoundVolume against AUDIO.CFG files written into a scratch folder. The volume is the
 * second whitespace-separated token of the third line, read from its leading digits with a sign
 * and clamped to the int range. A missing file, line or token gives 50, while a token with no
 * digits gives 0.
 */
#include "platform/AudioConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

struct AudioCase {
    const char* name;
    std::optional<std::string> file;  // none: no file
    int volume;
};

class AudioConfig : public testing::TestWithParam<AudioCase> {};

TEST_P(AudioConfig, VolumeFromTheThirdLine)
{
    testsupport::ScratchFolder folder;
    // Leaving the file unwritten is how the MissingFile case is set up.
    if (GetParam().file)
        folder.write("info/AUDIO.CFG", *GetParam().file);
    EXPECT_EQ(platform::readSoundVolume(), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioConfig,
    testing::Values(AudioCase{"NameAndNumber", "a\nb\nvol 75\n", 75},
                    AudioCase{"CrLfAndTab", "a\r\nb\r\nvol\t75\r\n", 75},
                    AudioCase{"NoFinalNewline", "[sound]\nconfig\nvolume 30", 30},
                    AudioCase{"NonNumeric", "a\nb\nvol abc\n", 0},
                    AudioCase{"LeadingDigits", "a\nb\nvol 42x\n", 42},
                    AudioCase{"Negative", "a\nb\nvol -5\n", -5},
                    AudioCase{"Huge", "a\nb\nvol 99999999999999999999\n", 2147483647},
                    AudioCase{"MissingFile", std::nullopt, 50},
                    AudioCase{"TwoLines", "a\nb\n", 50},
                    AudioCase{"NoSecondToken", "a\nb\nvol\n", 50},
                    AudioCase{"BlankThirdLine", "a\nb\n\n", 50},
                    AudioCase{"EmptyFile", "", 50},
                    AudioCase{"LongLineIsReadInPieces", std::string(300, 'x') + "\nb\nvol 9\n", 50}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
