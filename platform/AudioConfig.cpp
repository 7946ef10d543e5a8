#include "platform/AudioConfig.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/DataPath.h"
#include "platform/ProgramSettings.h"

namespace platform {

int readSoundVolume()
{
    std::FILE* file = host::openDataFile(kAudioConfigName, "rt");
    if (!file)
        return kDefaultSoundVolume;
    char buffer[kAudioConfigLineSize] = {};
    bool complete = true;
    for (int line = 0; line < kAudioConfigVolumeLine && complete; ++line)
        complete = std::fgets(buffer, sizeof buffer, file) != nullptr;
    std::fclose(file);
    // A short file or a third line without a value counts as no setting at all, not as silence.
    if (!complete)
        return kDefaultSoundVolume;
    char* position = nullptr;
    if (!strtok_r(buffer, " \t", &position))
        return kDefaultSoundVolume;
    const char* value = strtok_r(nullptr, " \t\n", &position);
    if (!value)
        return kDefaultSoundVolume;
    // Converted as atoi would: leading digits, 0 when there are none; out-of-range numbers are clamped.
    errno = 0;
    const long volume = std::strtol(value, nullptr, 10);
    if (volume > INT_MAX)
        return INT_MAX;
    if (volume < INT_MIN)
        return INT_MIN;
    return static_cast<int>(volume);
}

}  // namespace platform
