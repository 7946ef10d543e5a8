#pragma once
// The program's course from start to end, on the machine `main` gives it.

#include "platform/Machine.h"

namespace platform {

inline constexpr const char* kApplicationTitle = "VORK 3D";
inline constexpr int kSceneMode = -1;
inline constexpr int kPlatformErrorExitCode = 255;

// The low-resolution flag: the fifth value of the settings record in the EEPROM (words 8 and 9, low word first).
int readLowResolution(const BoardDrivers& drivers);

// Returns the program's exit code: 0 after Alt+F4, 255 after a caught PlatformError.
int runProgram(const Machine& machine);

}  // namespace platform
