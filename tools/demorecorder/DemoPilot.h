#pragma once
// The pilot of the demo recordings: plays player 1 of a running play screen as a person watching the ground ahead
// would. The stick keeps the ship in a lane that stays clear of the terrain matrix for the next stretch of the
// course, weaving about the course's middle within it; the stick also leans the ship forward and back now and then;
// fire goes in bursts and one bomb drops in the middle of the run. Its inputs depend on the world alone, so a run
// repeats exactly.

#include <cstdint>

#include "console/ConsoleConstants.h"
#include "stage/Stage.h"

namespace demorecorder {

// A course's recordings: one for each aircraft player 1 can fly, the variants the demo draws from.
inline constexpr int kRecordingsPerCourse = console::kAircraftCount;

struct PilotStyle {
    int weavePeriod = 120;     // frames of one sway left and right
    float weaveWidth = 120.0f;  // course units either side of the middle
    int weavePhase = 0;        // frames
    int bombFrame = 220;
};

// The recorder's pilot for a course's variant: each recording weaves with its own phase and period, and each further
// attempt at it with another phase and, from the fifth on, a narrower weave.
inline constexpr int kPilotAttempts = 8;
PilotStyle pilotStyle(int course, int variant, int attempt);

// Player 1's input word (the bits of `PlayerInputWord`) on play frame `frame` (0 the first running frame).
std::uint32_t pilotWord(const stage::Stage& stage, int frame, const PilotStyle& style);

// Whether a ship at course x and height y would touch the terrain anywhere in the stretch from z to z + ahead.
bool laneBlocked(const stage::Stage& stage, float x, float y, float z, float ahead);

}  // namespace demorecorder
