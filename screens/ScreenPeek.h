#pragma once
// What the screen of the frame just run showed, read from the screens' records without touching anything, for
// traces and tests: the fade quad and the players' countdowns.

#include "console/Console.h"
#include "screens/Fade.h"

namespace screens {

inline constexpr int kNothingShown = kNoFade;

// The opacity in percent of the fade quad the frame just run drew, or kNothingShown.
int shownFade(const console::Console& console);
// The seconds player p's slot counted down in play ("SELECT! (n)", "CONTINUE? (n)"), or kNothingShown.
int shownCountdown(const console::Console& console, int p);

}  // namespace screens
