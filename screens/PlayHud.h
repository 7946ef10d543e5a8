#pragma once
// The head-up display over the play screen and the demo's course-camera kind: flashes, the players' slots, the boss
// time, the view banner, the continue overlay, the credit line and the fade.

#include "console/Console.h"

namespace screens {

// The whole HUD of the play screen, in its drawing order.
void drawPlayHud(console::Console& console);
// The play screen's fade lengths in frames: the courses after the main ones fade in and out over longer.
int playFadeInFrames(const console::Console& console);
int playFadeOutFrames(const console::Console& console);
// The opacity of the play screen's fade quad, or kNoFade.
int shownPlayFade(const console::Console& console);

// The red hit flash, else the white flash (cleared once drawn), over the whole screen.
void drawFlashes(console::Console& console);

// The flying panel of player p at its slot's top-left (ax, ay): aircraft, score, power level and gauge, lives, and
// the weapon-mode lamps or the bombs. The demo's kind takes 13 x 13-texel lamp and bomb cells in low resolution.
void drawFlyingPanel(console::Console& console, int p, int ax, int ay, bool demoCells);

// The gauge fill's width in pixels: gauge x `full` / threshold, held to the frame (0..full).
int gaugeFillWidth(std::int32_t gauge, std::int32_t threshold, int full);
// The boss time shown: the seconds left of the limit, never below 0.
int bossTimeLeft(std::int32_t limitSeconds, std::int32_t bossAge, std::int32_t ticksPerSecond);

}  // namespace screens
