#pragma once
// What the attract demo carries from frame to frame, and the mode select's few values. The demo's kind and its
// chase direction outlive a visit: the kinds alternate, and the chase camera turns toward the ship from where it
// looked last.

#include <cstdint>

#include "screens/Fade.h"
#include "screens/ScreenConstants.h"
#include "screens/ScreenStates.h"

namespace screens {

enum DemoKind : std::int32_t { kRankingDemo = 0, kChaseDemo = 1 };

struct DemoScreen {
    std::int32_t kind;  // toggled at every set-up: the first demo after power-on is the chase kind
    std::int32_t variant;
    std::int32_t index;  // replayed frames, 0..450
    std::int32_t lastDemoSound;
    Fade fade;  // the counter is the index while fading in, and 7 - frames left while fading out
    std::int32_t frameCounter;
    std::int32_t anchorX[kPlayers];
    std::int32_t anchorY[kPlayers];
    Camera camera;
};

struct ModeSelectScreen {
    std::int32_t confirmed;
    std::int32_t scrollX;
    std::int32_t scrollY;
    std::int32_t fading;
    std::int32_t counter;
    std::int32_t frameCounter;

    // The fade quad's opacity, or kNoFade: both fades count on `counter`, the sub-state tells which one runs.
    int shownOpacity(std::int32_t subState) const
    {
        if (fading == 0)
            return kNoFade;
        const Fade fade{0, 0, counter};
        return subState == modeselect::kFadingIn ? fade.inOpacity(kFadeInFrames) : fade.outOpacity(kFadeOutFrames);
    }
};

}  // namespace screens
