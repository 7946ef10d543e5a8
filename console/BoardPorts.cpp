/*
 * These are the adapters that join the Console's settings and sound interfaces to the board's
 * driver functions. EepromSettings converts the four-word settings image into an OperatorSettings
 * record, which it reads from or writes to the EEPROM driver, and converts the record back.
 * BoardSound passes each sound call straight to the platform function of the same name. boardPorts
 * hands out both adapters, together with the OpenGL calls, as the Console's ports.
 */
#include "console/ConsolePorts.h"
#include "platform/OperatorSettings.h"
#include "platform/SoundVoiceAllocator.h"

namespace console {

namespace {

class EepromSettings final : public SettingsStore {
public:
    void readSettings(SettingsImage& values) override
    {
        // A chip that does not answer leaves the defaults, which the range checks then keep.
        platform::OperatorSettings settings{values[0], values[1], values[2], values[3], 0};
        // Only the first four fields are copied back into the image; the fifth, which is seeded
        // with 0, is dropped.
        platform::readSettings(settings, platform::kConsoleSettingsBytes);
        values[0] = settings.difficulty;
        values[1] = settings.coinType;
        values[2] = settings.demoSound;
        values[3] = settings.totalCoins;
    }
    void writeSettings(const SettingsImage& values) override
    {
        // The fifth field is given 0 here, just as in readSettings.
        const platform::OperatorSettings settings{values[0], values[1], values[2], values[3], 0};
        platform::writeSettings(settings, platform::kConsoleSettingsBytes);
    }
};

class BoardSound final : public SoundOutput {
public:
    int loadSound(const char* name0, const char* name1, const char* name2, int attenuation) override
    {
        return platform::loadSound(name0, name1, name2, attenuation);
    }
    void pollSoundVoices() override { platform::pollSoundVoices(); }
    void playSound(int sound, int variant) override { platform::playSound(sound, variant); }
    void playMusic(int music) override { platform::playMusic(music); }
    void stopMusic() override { platform::stopMusic(); }
    int currentMusic() override { return platform::currentMusic(); }
    void playTestSound(int sound) override { platform::playTestSound(sound); }
    void stopTestSound() override { platform::stopTestSound(); }
    int musicStatus() override { return platform::musicStatus(); }
    void restartMusic() override { platform::restartMusic(); }
    void playRequestedSounds() override { platform::playRequestedSounds(); }
    void clearSoundRequests() override { platform::clearSoundRequests(); }
};

}  // namespace

ConsolePorts boardPorts()
{
    // Stateless adapters over the board drivers, which keep their own state.
    static EepromSettings settings;
    // These are function-local statics, built on the first call; every call returns pointers to
    // the same two objects, which live until the program exits.
    static BoardSound sound;
    return {&openGlCalls(), &settings, &sound};
}

}  // namespace console
