#pragma once
// The screens' fades: a fade-in flag and a fade-out (leaving) flag sharing one counter. The title and the aircraft
// select end a fade when the counter is found above its last value; the stage intro, the play screen and the stage
// clear when it is found at its length. Both show the same opacities.

#include <cstdint>

namespace screens {

enum class FadeTest { Above, FoundAt };

// The opacity of a frame that shows no fade quad.
inline constexpr int kNoFade = -1;

struct Fade {
    std::int32_t fadeIn;
    std::int32_t fadeOut;
    std::int32_t counter;

    void beginIn()
    {
        fadeIn = 1;
        fadeOut = 0;
        counter = 0;
    }
    void beginOut()
    {
        fadeOut = 1;
        counter = 0;
    }
    // One running frame of the fade-in: true on the frame that ends it, which clears the flag and the counter.
    bool stepIn(int frames, FadeTest test);
    // One running frame of the fade-out: true on the frame that finds it over (the screen then leaves).
    bool stepOut(int frames, FadeTest test);
    // The black quad's opacity in percent: 100 at the fade-in's start down to 0, 0 at the fade-out's start up to 100.
    int inOpacity(int frames) const;
    int outOpacity(int frames) const;
    // The opacity the frame's quad shows: the fade-in's, else the fade-out's, else kNoFade.
    int shownOpacity(int inFrames, int outFrames) const;
};

}  // namespace screens
