#pragma once
// One recording made from real play: the real Console headless from power-on, a coin and a start on the title, the
// aircraft of the variant chosen in the select, the course given to the stage intro, which fire skips, and the play
// screen's own recorder switched on for its first 450 frames while the pilot flies. Before the first running frame
// the course is run to its start step as the demo runs it, so the recorded game starts from the world the demo
// replays it in. The recorder saves the file into the data folder, as the game names it.

#include <cstdint>
#include <string>

#include "tools/demorecorder/DemoPilot.h"

namespace demorecorder {

inline constexpr std::uint32_t kRecordingSeed = 5000;

struct RunResult {
    bool recorded = false;
    int shipsLost = 0;     // times player 1's ship was destroyed while recording
    int terrainHits = 0;   // ticks the ship touched the terrain matrix
    int shotsFired = 0;    // frames with fire down
    int lowestLife = 0;    // the ship's lowest life while recording
    std::string error;
};

// Runs the game on the current OpenGL context with the data set in host::dataFolder(); the recording lands in
// "AUTOPLAY\AUTOPLAY.cv" there.
RunResult recordDemo(int course, int variant, const PilotStyle& style);

}  // namespace demorecorder
