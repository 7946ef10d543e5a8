#pragma once
// What the sound builder makes: every effect the game plays and every music number, as float buffers.

#include "tools/sound/Synth.h"

namespace soundtool {

inline constexpr int kFirstMusicSound = 81;
inline constexpr int kLastMusicSound = 99;
inline constexpr int kLastEffectSound = 59;

// An effect of the given number (1 to 59), rendered at `rate`. It starts and ends at silence.
Buffer makeEffect(int sound, int rate);

struct Tune {
    Buffer loop;  // one period: the end runs seamlessly into the start
};

// Music sound 81 to 99 at `rate`.
Tune makeMusic(int sound, int rate);

}  // namespace soundtool
