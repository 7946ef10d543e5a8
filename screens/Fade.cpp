/*
 * Steps the fade's shared counter one frame at a time and turns it into the black quad's opacity.
 * stepIn clears the fade-in flag on its last frame, so shownOpacity falls through to the fade-out
 * or kNoFade. stepOut leaves its flag set for the leaving screen.
 */
#include "screens/Fade.h"

#include "actors/ActorMath.h"

namespace screens {

namespace {

bool over(std::int32_t counter, int frames, FadeTest test)
{
    // The two tests agree while the counter climbs by one from 0. A counter already past `frames`
    // ends an Above fade, but a FoundAt fade runs on.
    return test == FadeTest::Above ? counter > frames - 1 : counter == frames;
}

}  // namespace

bool Fade::stepIn(int frames, FadeTest test)
{
    if (over(counter, frames, test)) {
        fadeIn = 0;
        counter = 0;
        return true;
    }
    ++counter;
    return false;
}

bool Fade::stepOut(int frames, FadeTest test)
{
    if (over(counter, frames, test))
        return true;
    ++counter;
    return false;
}

int Fade::inOpacity(int frames) const
{
    // With frames 30 and counter 12: 18 / 30 x 100 = 60 percent.
    return actors::truncToInt(static_cast<double>(frames - counter) / static_cast<double>(frames) * 100.0);
}

int Fade::outOpacity(int frames) const
{
    return actors::truncToInt(static_cast<double>(counter) / static_cast<double>(frames) * 100.0);
}

int Fade::shownOpacity(int inFrames, int outFrames) const
{
    if (fadeIn != 0)
        return inOpacity(inFrames);
    if (fadeOut != 0)
        return outOpacity(outFrames);
    return kNoFade;
}

}  // namespace screens
