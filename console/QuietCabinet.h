#pragma once
// Cabinet ports for programs that run the Console without the board: settings that start from the defaults and are
// kept nowhere, and sound that plays nowhere (the music number is kept, as the board's voice would).

#include "console/CabinetPorts.h"

namespace console {

class UnstoredSettings final : public SettingsStore {
public:
    void readSettings(SettingsImage&) override {}
    void writeSettings(const SettingsImage&) override {}
};

class SilentSound : public SoundOutput {
public:
    int loadSound(const char*, const char*, const char*, int) override { return 1; }
    void pollSoundVoices() override {}
    void playSound(int, int) override {}
    void playMusic(int music) override { music_ = music; }
    void stopMusic() override { music_ = 0; }
    int currentMusic() override { return music_; }
    void playTestSound(int) override {}
    void stopTestSound() override {}
    int musicStatus() override { return 1; }
    void restartMusic() override {}
    void playRequestedSounds() override {}
    void clearSoundRequests() override {}

private:
    int music_ = 0;
};

}  // namespace console
