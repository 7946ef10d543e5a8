// The program's arcade machine end to end: the emulated cards behind the real drivers, as `main` puts them
// together, with and without a sound device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/ArcadeHost.h"
#include "host/DataPath.h"
#include "platform/ArcadeBoardDrivers.h"
#include "platform/Interrupts.h"
#include "platform/Program.h"
#include "platform/SerialEeprom.h"
#include "platform/SoundBoard.h"
#include "platform/SoundVoiceAllocator.h"
#include "tests/support/TestSupport.h"

namespace {

// Sets SDL_AUDIODRIVER for the object's lifetime, choosing the audio back end SDL tries when the
// host opens its sound device. It must be constructed before the `ArcadeHost` it affects, and its
// destructor removes the variable so later tests see no override.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

class ArcadeHostFixture : public ::testing::Test {
protected:
    // Interrupts, EEPROM, sound board and voice allocation are process-wide state, so each test
    // starts from a reset. Teardown resets them again so nothing leaks into the next test.
    void SetUp() override
    {
        platform::resetInterruptState();
        platform::SerialEeprom::reset();
        platform::SoundBoard::resetState();
        platform::resetSoundVoiceState();
        host::setDataFolder(VORK_SOUND_DATA_DIR);
    }
    void TearDown() override
    {
        platform::resetInterruptState();
        platform::SoundBoard::resetState();
        platform::resetSoundVoiceState();
    }

    testsupport::ScratchFolder folder;  // restores the data folder afterwards
};

TEST_F(ArcadeHostFixture, OpensTheSoundDeviceAndServesTheDrivers)
{
    // 128 bytes of 0xFF are an erased 64-word image. Bytes 16 to 19 hold words 8 and 9 with the
    // low byte first; every other word stays 0xFFFF.
    std::string image(128, '\xFF');
    image[16] = 1;  // word 8 = 0x0001, word 9 = 0x0000: low resolution
    image[17] = 0;
    image[18] = 0;
    image[19] = 0;
    folder.write("eeprom.bin", image);
    host::setDataFolder(VORK_SOUND_DATA_DIR);

    // The dummy driver opens without real hardware, so `audible()` can be true on a machine with
    // no sound card.
    AudioDriver driver("dummy");
    host::ArcadeHost arcade(folder.file("eeprom.bin"));
    EXPECT_TRUE(arcade.audible());
    EXPECT_TRUE(arcade.machine().samplesLoaded());

    const platform::BoardDrivers drivers = platform::arcadeBoardDrivers();
    drivers.init();
    drivers.eepromInit();
    EXPECT_EQ(platform::readLowResolution(drivers), 1);
    drivers.initInputs();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F2;
    EXPECT_TRUE(arcade.handleEvent(key));
    EXPECT_EQ(platform::isKeyDown(0x20D), 1) << "the test switch through isKeyDown";
    EXPECT_EQ(drivers.soundReady(), 1);
}

TEST_F(ArcadeHostFixture, WithoutASoundDeviceRunsSilentlyAndVoicesStillEnd)
{
    // A driver name SDL cannot open makes the host run with no device; `audible()` reports that,
    // and sound calls must still work.
    AudioDriver driver("no-such-audio-driver");
    host::ArcadeHost arcade(folder.file("eeprom.bin"));
    EXPECT_FALSE(arcade.audible());

    platform::loadSound("", "", "", 0);
    // Voice 0 is taken by sound 26. The loop below polls every 20 ms until the voice frees itself;
    // the 5 s deadline keeps a voice that never ends from hanging the test.
    platform::playSound(26, 0);
    EXPECT_EQ(platform::soundVoiceState().owner[0], 26);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::soundVoiceState().owner[0] != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        platform::pollSoundVoices();
    }
    EXPECT_EQ(platform::soundVoiceState().owner[0], 0) << "the silent sink played the coin sound to its end";
}

}  // namespace
