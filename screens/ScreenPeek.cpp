#include "screens/ScreenPeek.h"

#include "screens/PlayerFlow.h"

namespace screens {

namespace {

int fadeOf(const Fade& fade, int inFrames, int outFrames)
{
    if (fade.fadeIn != 0)
        return fade.inOpacity(inFrames);
    if (fade.fadeOut != 0)
        return fade.outOpacity(outFrames);
    return kNothingShown;
}

int modeSelectFade(const console::Console& console)
{
    const ModeSelectScreen& select = console.modeSelectScreen;
    if (select.fading == 0)
        return kNothingShown;
    Fade fade{};
    fade.counter = select.counter;
    return console.subState == modeselect::kFadingIn ? fade.inOpacity(kFadeInFrames) : fade.outOpacity(kFadeOutFrames);
}

}  // namespace

int shownFade(const console::Console& console)
{
    using console::GameState;
    // A frame that left its screen drew nothing: the next screen's set-up comes with the next frame.
    if (console.subState == 0)
        return kNothingShown;
    switch (console.gameState) {
    case GameState::Title:
        if (console.subState == title::kFirstLogo || console.subState == title::kSecondLogo)
            return kNothingShown;
        return fadeOf(console.titleScreen.fade, kFadeInFrames, kFadeOutFrames);
    case GameState::Demo:
        return fadeOf(console.demoScreen.fade, kFadeInFrames, kFadeOutFrames);
    case GameState::ModeSelect:
        return modeSelectFade(console);
    case GameState::AircraftSelect:
        return fadeOf(console.aircraftSelectScreen.fade, kFadeInFrames, kFadeOutFrames);
    case GameState::StageIntro:
        return fadeOf(console.stageIntroScreen.fade, kFadeInFrames, kFadeOutFrames);
    case GameState::Play: {
        const bool main = console.stage.courseIndex() < kMainCourses;
        return fadeOf(console.playScreen.fade, main ? kFadeInFrames : kLongFadeFrames,
                      main ? kFadeOutFrames : kLongFadeFrames);
    }
    case GameState::StageClear:
        return fadeOf(console.stageClearScreen.fade, kFadeInFrames, kFadeOutFrames);
    case GameState::Ending:
        return fadeOf(console.endingScreen.fade, kEndingFadeInFrames, kEndingFadeOutFrames);
    default:
        return kNothingShown;
    }
}

int shownCountdown(const console::Console& console, int p)
{
    if (console.gameState != console::GameState::Play || console.subState == 0 || p < 0 || p >= kPlayers)
        return kNothingShown;
    return countdownSeconds(console.stage.playerStatus(p));
}

}  // namespace screens
