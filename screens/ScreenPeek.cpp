/*
 * Answers what the last frame showed without changing any state, for traces and tests. shownFade
 * maps the console's game state to the fade opacity that screen's record yields, using each
 * screen's own fade lengths. shownCountdown reports a player's seconds only during play.
 */
#include "screens/ScreenPeek.h"

#include "screens/PlayHud.h"
#include "screens/PlayerFlow.h"

namespace screens {

int shownFade(const console::Console& console)
{
    using console::GameState;
    // A frame that left its screen drew nothing: the next screen's set-up comes with the next frame.
    if (console.subState == 0)
        return kNothingShown;
    switch (console.gameState) {
    case GameState::Title:
        // The logo sub-states cover the whole screen with pictures, so no fade quad is reported
        // there.
        if (console.subState == title::kFirstLogo || console.subState == title::kSecondLogo)
            return kNothingShown;
        return console.titleScreen.fade.shownOpacity(kFadeInFrames, kFadeOutFrames);
    case GameState::Demo:
        return console.demoScreen.fade.shownOpacity(kFadeInFrames, kFadeOutFrames);
    case GameState::ModeSelect:
        // The mode select computes its opacity from its sub-state rather than from a Fade record.
        return console.modeSelectScreen.shownOpacity(console.subState);
    case GameState::AircraftSelect:
        return console.aircraftSelectScreen.fade.shownOpacity(kFadeInFrames, kFadeOutFrames);
    case GameState::StageIntro:
        return console.stageIntroScreen.fade.shownOpacity(kFadeInFrames, kFadeOutFrames);
    case GameState::Play:
        return shownPlayFade(console);
    case GameState::StageClear:
        return console.stageClearScreen.fade.shownOpacity(kFadeInFrames, kFadeOutFrames);
    case GameState::Ending:
        // The ending uses its longer fades: 30 frames in and 150 out.
        return console.endingScreen.fade.shownOpacity(kEndingFadeInFrames, kEndingFadeOutFrames);
    default:
        return kNothingShown;
    }
}

int shownCountdown(const console::Console& console, int p)
{
    // p is range-checked before it indexes the stage's players, and the set-up frame of play
    // reports nothing.
    if (console.gameState != console::GameState::Play || console.subState == 0 || p < 0 || p >= kPlayers)
        return kNothingShown;
    return countdownSeconds(console.stage.playerStatus(p));
}

}  // namespace screens
