#pragma once
// The Console's outside world: its own OpenGL calls, the settings in the EEPROM and the sound voices.

#include "console/CabinetPorts.h"
#include "console/ConsoleGl.h"

namespace console {

struct ConsolePorts {
    ConsoleGl* gl;
    SettingsStore* settings;
    SoundOutput* sound;
};

// The board drivers and the current OpenGL context.
ConsolePorts boardPorts();

}  // namespace console
