#pragma once
// "Info\Audio.cfg": the third line holds a name and the sound volume as a decimal number, separated by blanks or
// tabs, e.g. "volume 50". The first two lines are not read.

namespace platform {

inline constexpr const char* kAudioConfigName = "Info\\Audio.cfg";
inline constexpr int kAudioConfigLineSize = 256;  // one buffer; each line read replaces the previous one
inline constexpr int kAudioConfigVolumeLine = 3;

// The volume: the second token's leading decimal digits (0 when it has none); 50 when the file does not open, has
// fewer than three lines, or its third line has no second token.
int readSoundVolume();

}  // namespace platform
