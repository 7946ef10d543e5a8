#pragma once
// Fixed priority of each effect sound: a playing sound is replaced only by one of strictly higher priority.
// Sounds not listed have priority 0.

namespace platform {

struct SoundPriority {
    int sound;
    int priority;
};

inline constexpr SoundPriority kSoundPriorities[] = {
    {12, -1}, {18, -1},
    {1, 1}, {4, 1}, {7, 1}, {8, 1}, {11, 1}, {17, 1}, {19, 1},
    {5, 2},
    {6, 3}, {9, 3},
    {50, 4}, {51, 4}, {52, 4}, {53, 4}, {56, 4}, {57, 4}, {58, 4}, {59, 4},
    {24, 5}, {26, 5},
};

}  // namespace platform
