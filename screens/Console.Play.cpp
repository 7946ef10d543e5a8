// The play screen: one tick of the world, the players' flow, the course hold, the music, the view banners, the boss
// time limit and the stage end; the world through the play camera with the HUD over it.

#include <algorithm>

#include "console/Console.h"
#include "screens/PlayCamera.h"
#include "screens/PlayHud.h"
#include "screens/PlayRecorder.h"
#include "screens/PlayWorld.h"
#include "screens/PlayerFlow.h"
#include "screens/ScreenConventions.h"

namespace console {

namespace {

using screens::PlayScreen;

// Sub-states of processPlay; kSetUp must be 0 because the leaving branch resets subState to 0, so
// the next visit sets up again. Any value other than kSetUp and kRunning takes the leaving branch.
enum PlayStep : std::int32_t { kSetUp, kRunning, kLeaving };

// A negative nextState makes processPlay's leaving branch return to the title.
constexpr std::int32_t kNoNextState = -1;

// Runs once, on the kSetUp frame. The ordering matters: course music starts, the world is set up,
// and any sounds requested during set-up are dropped. Only then do the fade-in and the owner table
// begin.
void setUpPlay(Console& console, PlayScreen& play)
{
    stage::Stage& stage = console.stage;
    play.nextState = kNoNextState;
    console.ports().sound->playMusic(screens::courseMusic(stage.getScenerySelector()));
    screens::setUpPlayWorld(stage, console.gameMode);
    console.ports().sound->clearSoundRequests();
    play.fade.beginIn();
    play.frameCounter = 0;
    console.subState = kRunning;
    // owner is indexed by aircraft type and holds the player flying it, so it is rebuilt from
    // scratch on each set-up.
    for (int& owner : play.owner)
        owner = screens::kNoOwner;
    for (int p = 0; p < screens::kPlayers; ++p) {
        play.lastAircraft[p] = screens::kNoOwner;
        const stage::PlayerStatus& status = stage.playerStatus(p);
        // Only a flying player with a ship type in 0..kAircraft-1 claims an aircraft. If both
        // players fly the same type, player 1 is written last and keeps the owner slot.
        if (status.state == stage::kPlayerFlying && status.shipType >= 0 && status.shipType < screens::kAircraft) {
            play.owner[status.shipType] = p;
            play.lastAircraft[p] = status.shipType;
        }
    }
    const bool low = screens::lowResolution();
    // HUD anchors per player: the left one sits at 6 or 12, and the right one sits 116 or 168
    // short of the viewport edge. For example, a 640-wide high-resolution viewport puts player 1
    // at x 472.
    play.anchorX[0] = low ? 6 : 12;
    play.anchorX[1] = console.viewportWidth - (low ? 116 : 168);
    play.anchorY[0] = play.anchorY[1] = low ? 2 : 4;
    play.continueMusic = 0;
    // -1 means no banner is running; runPlay counts the timer only while it is 0 or more.
    play.bannerTimer = -1;
    screens::beginRecording(console);
}

// Fade-in takes priority over fade-out. Finishing the fade-out sets kLeaving, which processPlay
// acts on at its next call.
void runFades(Console& console, PlayScreen& play)
{
    if (play.fade.fadeIn != 0) {
        play.fade.stepIn(screens::playFadeInFrames(console), screens::FadeTest::FoundAt);
    } else if (play.fade.fadeOut != 0) {
        if (play.fade.stepOut(screens::playFadeOutFrames(console), screens::FadeTest::FoundAt))
            console.subState = kLeaving;
    }
}

// While no ship is in play: the longest countdown shows over the screen, unless a player is choosing; with both
// players idle the screen leaves to the title.
void watchPlayers(Console& console, PlayScreen& play)
{
    stage::Stage& stage = console.stage;
    // Cleared every tick, so the overlay is 0 whenever a ship is in play or the fade-out has
    // begun.
    play.continueOverlay = 0;
    if (stage.getPlayingShipCount() >= 1 || play.fade.fadeOut != 0)
        return;
    for (int p = 0; p < screens::kPlayers; ++p) {
        const stage::PlayerStatus& status = stage.playerStatus(p);
        // A choosing player zeroes the overlay and ends the scan, so a countdown from a player
        // later in the loop is not considered.
        if (status.state == stage::kPlayerChoosing) {
            play.continueOverlay = 0;
            break;
        }
        if (status.state == stage::kPlayerContinue)
            play.continueOverlay = std::max(play.continueOverlay, screens::kContinueFrames - status.stateTimer);
    }
    // Only players 0 and 1 are checked. nextState stays at kNoNextState here, so the leaving
    // branch picks the title.
    if (stage.playerStatus(0).state == stage::kPlayerIdle && stage.playerStatus(1).state == stage::kPlayerIdle)
        play.fade.beginOut();
}

// The boss view gets the scenery's boss track; every other view gets the course track.
int viewMusic(const stage::Stage& stage)
{
    const int c = stage.getScenerySelector();
    return stage.getViewKind() == stage::kBossView ? screens::bossMusic(c) : screens::courseMusic(c);
}

// The frame is recorded before the world ticks. someoneFlying is cleared before the player flows
// run and is read after them.
void runPlay(Console& console, PlayScreen& play)
{
    stage::Stage& stage = console.stage;
    SoundOutput& sound = *console.ports().sound;
    screens::recordFrame(console);
    screens::runToStartStep(stage);
    screens::tickPlayWorld(stage);

    play.someoneFlying = 0;
    for (int p = 0; p < screens::kPlayers; ++p)
        screens::stepPlayerFlow(console, p);
    // The course stands still while nobody flies, except in the boss view; the hold acts at the next tick.
    *stage.mutableCourseHalt() = play.someoneFlying == 0 && stage.getViewKind() != stage::kBossView ? 1 : 0;
    // Sounds requested during the tick are played and then cleared, so each request sounds once.
    sound.playRequestedSounds();
    sound.clearSoundRequests();
    runFades(console, play);
    watchPlayers(console, play);

    // Once a ship is back in play after a continue, the join sound plays and the music for the
    // current view restarts. The course hold set a few lines above is also lifted at once.
    if (play.continueMusic == 1 && stage.getPlayingShipCount() >= 1) {
        screens::playSound(console, screens::kJoinSound);
        sound.playMusic(viewMusic(stage));
        play.continueMusic = 0;
        *stage.mutableCourseHalt() = 0;
    }

    // The banner trigger is a one-shot flag from the stage, consumed here. A boss view switches to
    // the boss music as the banner begins.
    if (*stage.mutableBannerTrigger() == 1) {
        play.bannerTimer = 0;
        *stage.mutableBannerTrigger() = 0;
        if (stage.getViewKind() == stage::kBossView)
            sound.playMusic(screens::bossMusic(stage.getScenerySelector()));
    }
    // The timer runs 0..kBannerFrames and then drops to -1, so a banner lasts kBannerFrames + 1
    // ticks.
    if (play.bannerTimer >= 0) {
        if (play.bannerTimer < screens::kBannerFrames)
            play.bannerTimer += 1;
        else
            play.bannerTimer = -1;
    }

    // Running out of boss time is treated like a stage end, and the block below handles it in the
    // same tick.
    if (screens::bossTimeIsUp(stage, console.ticksPerSecond))
        *stage.mutableStageEnd() = 1;

    // The flag is cleared after starting the fade-out, so the fade-out begins only once.
    if (stage.getStageEnd() == 1) {
        play.nextState = static_cast<std::int32_t>(GameState::StageClear);
        play.fade.beginOut();
        *stage.mutableStageEnd() = 0;
    }
    screens::checkMusic(console, play.frameCounter);
}

// The camera is recomputed from the stage every frame and kept in play.camera. The HUD is drawn
// last so it sits over the world.
void drawPlay(Console& console, PlayScreen& play)
{
    screens::submitWorld(console);
    play.camera = screens::playCamera(console.stage);
    screens::drawSeenWorld(console, play.camera);
    screens::drawPlayHud(console);
}

}  // namespace

// frameCounter advances only on set-up and running frames; the leaving frame stops the music and
// returns the next state. With skipDraw at 1 the logic still runs but nothing is drawn.
GameState Console::processPlay()
{
    PlayScreen& play = playScreen;
    switch (subState) {
    case kSetUp:
        setUpPlay(*this, play);
        break;
    case kRunning:
        runPlay(*this, play);
        break;
    default:
        ports().sound->stopMusic();
        subState = 0;
        return play.nextState >= 0 ? static_cast<GameState>(play.nextState) : GameState::Title;
    }
    play.frameCounter += 1;
    if (skipDraw == 1)
        return GameState::Play;
    screens::reloadTextures(*this, screens::kPowerOnTextureSet, screens::kPlayTextureSet);
    drawPlay(*this, play);
    return GameState::Play;
}

}  // namespace console
