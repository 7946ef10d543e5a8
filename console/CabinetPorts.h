#pragma once
// What the Console asks of the cabinet beside the picture: the settings in the serial EEPROM and the sound voices.
// The program goes to the board drivers; tests put recorders in their place.

#include <cstdint>

#include "console/ConsoleConstants.h"

namespace console {

// The first four operator settings: difficulty, coin type, demo sound, total coins.
using SettingsImage = std::int32_t[kSettingsWords];

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual void readSettings(SettingsImage& values) = 0;
    virtual void writeSettings(const SettingsImage& values) = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual int loadSound(const char* name0, const char* name1, const char* name2, int attenuation) = 0;
    virtual void pollSoundVoices() = 0;
    virtual void playSound(int sound, int variant) = 0;
    virtual void playMusic(int music) = 0;
    virtual void stopMusic() = 0;
    virtual int currentMusic() = 0;
    virtual void playTestSound(int sound) = 0;
    virtual void stopTestSound() = 0;
    // 2 when the music voice has stopped and should start again.
    virtual int musicStatus() = 0;
    virtual void restartMusic() = 0;
    // The sounds the world asked for in its tick, started by priority, then the requests cleared.
    virtual void playRequestedSounds() = 0;
    virtual void clearSoundRequests() = 0;
};

}  // namespace console
