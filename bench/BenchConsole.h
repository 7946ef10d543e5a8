#pragma once
// A Console for benchmarks: settings as an erased EEPROM gives them, no sound, and the check that the built data set
// lies beside the program.

#include <cstdio>

#include "console/Console.h"
#include "host/DataPath.h"

namespace bench {

class ErasedSettings final : public console::SettingsStore {
public:
    void readSettings(console::SettingsImage& values) override
    {
        for (std::int32_t& value : values)
            value = -1;
    }
    void writeSettings(const console::SettingsImage&) override {}
};

class SilentSound final : public console::SoundOutput {
public:
    int loadSound(const char*, const char*, const char*, int) override { return 1; }
    void pollSoundVoices() override {}
    void playSound(int, int) override {}
    void playMusic(int) override {}
    void stopMusic() override {}
    int currentMusic() override { return 0; }
    void playTestSound(int) override {}
    void stopTestSound() override {}
    int musicStatus() override { return 1; }
    void restartMusic() override {}
    void playRequestedSounds() override {}
    void clearSoundRequests() override {}
};

inline bool dataSetPresent()
{
    for (const char* name : {"Table.dat", "Material.dat", "Shape.dat", "Actor.dat", "Panel.raw"}) {
        std::FILE* file = host::openDataFile(name, "rb");
        if (file == nullptr)
            return false;
        std::fclose(file);
    }
    return true;
}

}  // namespace bench
