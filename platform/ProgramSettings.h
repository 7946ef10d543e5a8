#pragma once
// The program-wide settings `main` reads at start: the low-resolution flag (from the EEPROM's fifth settings
// value; the HUD, menu and screen drawing read it every frame, and the resolution service sequence changes it at
// run time) and the sound volume (from "Info\Audio.cfg").

namespace platform {

inline constexpr int kDefaultSoundVolume = 50;  // when "Info\Audio.cfg" does not open or holds no volume

struct ProgramSettings {
    int lowResolution = 0;  // 1: the 320 x 240 screen and the small text layouts; anything else 512 x 384
    int soundVolume = 0;
};

ProgramSettings& programSettings();
void resetProgramSettings();

}  // namespace platform
