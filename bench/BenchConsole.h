#pragma once
// A Console for benchmarks: settings as an erased EEPROM gives them, no sound, and the check that the built data set
// lies beside the program.

#include <cstdio>

#include "console/Console.h"
#include "console/QuietCabinet.h"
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

using console::SilentSound;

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
