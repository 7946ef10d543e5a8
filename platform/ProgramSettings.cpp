/*
 * A single file-scope record serves every caller; reset restores its zero defaults.
 */
#include "platform/ProgramSettings.h"

namespace platform {

namespace {
ProgramSettings settings;
}

ProgramSettings& programSettings()
{
    return settings;
}

void resetProgramSettings()
{
    settings = ProgramSettings{};
}

}  // namespace platform
