#pragma once
// The play screen's recorder of demo games: while `Console::recording` is 1, player 1's stick and buttons of the
// first 450 running frames go into `Console::autoPlay`, which is then saved as "AUTOPLAY\AUTOPLAY.ca" (course c,
// aircraft a) and the recorder stops. The header names the step the play began at (before the play screen runs its
// course forward), player 1's aircraft and its power level at the start, so the demo replays from the same place.

#include "console/Console.h"

namespace screens {

// At the play screen's set-up.
void beginRecording(console::Console& console);
// At the start of each running frame, before the world's tick.
void recordFrame(console::Console& console);

}  // namespace screens
