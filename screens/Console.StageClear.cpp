// The stage clear: after a boss of courses 0..5 was destroyed, the world runs on under a fixed camera while the clear
// emblem spins in and the boss's death finishes; then the next course of the play order, or the ending. Without a
// destroyed boss the screen moves on at once.

#include "console/Console.h"
#include "console/HudPictures.h"
#include "screens/ScreenConventions.h"
#include "screens/StageClear.h"

namespace console {

namespace {

using screens::StageClearScreen;

// Same sub-state scheme as the play screen: 0 sets up, and any other value than kRunning leaves.
enum ClearStep : std::int32_t { kSetUp, kRunning, kLeaving };

// The clear music plays only for main courses. Set-up still runs in full even when the screen
// leaves at once.
void setUpClear(Console& console, StageClearScreen& clear)
{
    stage::Stage& stage = console.stage;
    const int c = console.stageIndex;
    if (c < screens::kMainCourses)
        console.ports().sound->playMusic(screens::kClearMusic);
    screens::startChoosingPlayers(stage);
    screens::showFlyingPlayers(stage);
    // The boss stays in the world so that runClear can finish its death sequence.
    stage.removeActorsExceptBoss();
    // -1 hides the emblem; drawClear draws it only when emblem is 0 or more.
    clear.emblem = -1;
    // 0 makes drawClear place the eye on its next frame; after that the eye stays fixed.
    clear.cameraPlaced = 0;
    clear.fade.beginIn();
    clear.frameCounter = 0;
    console.subState = c >= screens::kMainCourses || stage.getBossDestroyed() != 1 ? kLeaving : kRunning;
}

// Only the course, flying players, actors, shots and effects are updated: a reduced world tick.
void runClear(Console& console, StageClearScreen& clear)
{
    stage::Stage& stage = console.stage;
    stage.updateCourse();
    for (int p = 0; p < screens::kPlayers; ++p) {
        if (stage.playerStatus(p).state == stage::kPlayerFlying)
            stage.updatePlayer(p);
    }
    stage.updateActors();
    stage.updateShots();
    stage.updateEffects();
    console.ports().sound->playRequestedSounds();
    console.ports().sound->clearSoundRequests();

    screens::Fade& fade = clear.fade;
    // While neither fade runs, the emblem loses one here and one more in the else branch, so it
    // drops by two per frame. During the fade-out it drops by one.
    if (fade.fadeIn == 0 && clear.emblem > 0)
        clear.emblem -= 1;
    if (fade.fadeIn != 0) {
        // The end of the fade-in starts the emblem countdown at kEmblemStart.
        if (fade.stepIn(screens::kFadeInFrames, screens::FadeTest::FoundAt))
            clear.emblem = screens::kEmblemStart;
    } else if (fade.fadeOut != 0) {
        if (fade.stepOut(screens::kFadeOutFrames, screens::FadeTest::FoundAt))
            console.subState = kLeaving;
    } else {
        // The boss's death sequence ends at its next update: its last explosion and the bonus to the players.
        actors::Actor* boss = stage.getBoss();
        if (fade.counter == screens::kBossFinishFrame && boss != nullptr)
            boss->state = boss->age;
        // The screen leaves after kClearFrames frames, or earlier once the counter passes
        // kClearSkipAfter and a flying player fires.
        if (fade.counter == screens::kClearFrames ||
            (fade.counter > screens::kClearSkipAfter && screens::flyingPlayerFires(stage)))
            fade.beginOut();
        else
            fade.counter += 1;
        if (clear.emblem > 0)
            clear.emblem -= 1;
    }
    screens::checkMusic(console, clear.frameCounter);
}

// The world is drawn with a fixed eye. The eye is placed once at the course position plus an
// offset rotated to the heading. Each frame only the direction is re-aimed, at the moving course
// position.
void drawClear(Console& console, StageClearScreen& clear)
{
    stage::Stage& stage = console.stage;
    screens::clearScreen(console, *stage.clearColor());
    console.changeProjectionBy(0);
    stage.clearRenderLists();
    screens::drawFlyingPlayers(stage);
    stage.drawActors();
    stage.drawShots();
    stage.drawEffects();

    clear.up.set(0.0f, 1.0f, 0.0f);
    const engine::Vector3& course = *stage.getCoursePosition();
    if (clear.cameraPlaced == 0) {
        clear.offset = screens::clearCameraOffset(stage.courseIndex(), stage.getStepsThisTick());
        engine::rotateByAxis(clear.offset, engine::kAxisZX, static_cast<int>(stage.getHeading()));
        clear.eye.set(course.x + clear.offset.x, course.y + clear.offset.y, course.z + clear.offset.z);
        clear.cameraPlaced = 1;
    }
    clear.direction.set(course.x - clear.eye.x, course.y - clear.eye.y, course.z - clear.eye.z);
    engine::normalize3D(clear.direction);
    // Actor parts are projected with the same eye, direction and up vector before the stage is
    // drawn.
    stage.projectActorParts(clear.eye, clear.direction, clear.up, console.viewportWidth, console.viewportHeight);
    stage.drawStage(clear.eye, clear.direction, clear.up);
    console.changeProjectionBy(1);

    if (clear.emblem >= 0) {
        // While the countdown runs the emblem is drawn grey; at 0 it is drawn at full white. The
        // count itself is passed to write as the picture's value.
        const float grey = clear.emblem > 0 ? screens::kEmblemGrey : 1.0f;
        console.ports().gl->color4f(grey, grey, grey, 1.0f);
        console.write(console.viewportWidth / 2, console.viewportHeight / 3, kPictureEmblem, clear.emblem);
    }
    screens::drawFades(console, clear.fade, screens::kFadeInFrames, screens::kFadeOutFrames);
}

}  // namespace

// On leaving, a negative nextCourse ends the game with the ending screen. Otherwise stageIndex
// moves on and the intro of that course follows.
GameState Console::processStageClear()
{
    StageClearScreen& clear = stageClearScreen;
    switch (subState) {
    case kSetUp:
        setUpClear(*this, clear);
        break;
    case kRunning:
        runClear(*this, clear);
        break;
    default: {
        ports().sound->stopMusic();
        subState = 0;
        const int next = screens::nextCourse(stageIndex);
        if (next < 0)
            return GameState::Ending;
        stageIndex = next;
        return GameState::StageIntro;
    }
    }
    clear.frameCounter += 1;
    if (skipDraw == 1)
        return GameState::StageClear;
    screens::reloadTextures(*this, screens::kPowerOnTextureSet, screens::kPlayTextureSet);
    drawClear(*this, clear);
    return GameState::StageClear;
}

}  // namespace console
