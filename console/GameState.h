#pragma once
// The game states, each run by one handler of the Console per frame.

#include <cstdint>

namespace console {

enum class GameState : std::int32_t {
    PowerOn = 0,
    Title = 1,
    Demo = 2,
    ModeSelect = 3,
    AircraftSelect = 4,
    StageIntro = 5,
    Play = 6,
    StageClear = 7,
    Ending = 8,
};

inline constexpr int kGameStateCount = 9;

}  // namespace console
