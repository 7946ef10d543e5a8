// The ending: the scores of the players still in the game go into the ranking and their names are entered; the
// three aircraft fly over the fourth course's ground in a view that narrows to the left half of the screen, the staff
// roll scrolls up the right half, and a slow fade with the camera closing in leads back to the title.

#include <GL/gl.h>

#include <algorithm>

#include "console/Console.h"
#include "screens/Ending.h"
#include "screens/PlayerFlow.h"
#include "screens/ScreenConventions.h"

namespace console {

namespace {

using screens::EndingScreen;

enum EndingStep : std::int32_t { kSetUp, kRunning, kLeaving };

void setUpEnding(Console& console, EndingScreen& ending)
{
    stage::Stage& stage = console.stage;
    // Entered before the course is loaded, so each entry names the last course played.
    screens::enterEndingScores(console, ending);
    for (int p = 0; p < stage::kPlayerSlots; ++p)
        stage.mutablePlayerStatus(p)->reset();
    stage.loadStage(screens::kEndingCourse);
    console.ports().sound->playMusic(screens::kEndingMusic);
    stage.initCourse(console.gameMode);
    screens::initShowcaseShips(stage);

    const int w = console.viewportWidth;
    const int h = console.viewportHeight;
    ending.screenWidth = w;
    ending.screenHeight = h;
    ending.anchorX[0] = screens::kEndingAnchorX;
    ending.anchorX[1] = w - screens::kEndingAnchorRight;
    ending.anchorY[0] = ending.anchorY[1] = screens::kEndingAnchorY;
    ending.fade.beginIn();
    ending.frameCounter = 0;
    screens::startWobble(ending.yawWobble, ending.yawFalling, screens::kYawWobbleRange);
    screens::startWobble(ending.pitchWobble, ending.pitchFalling, screens::kPitchWobbleRange);
    ending.unit = std::max(1, w / screens::kRollUnitWidth);
    ending.rollOffset = -h;
    ending.viewWidth = w;
    console.subState = kRunning;
}

// Names are edited until the last letter is passed or the screen starts leaving; the next frame stores them.
void runNameEntries(Console& console, EndingScreen& ending)
{
    for (int p = 0; p < screens::kPlayers; ++p) {
        if (ending.entryState[p] != stage::kPlayerNameEntry)
            continue;
        if (ending.done[p] == 0 && ending.fade.fadeOut == 0) {
            if (screens::editName(console, console.stage.playerStatus(p), ending.nameLetters[p],
                                  ending.nameCursor[p]))
                ending.done[p] = 1;
        } else {
            screens::storeEndingName(console, ending, p);
        }
    }
}

void runEnding(Console& console, EndingScreen& ending)
{
    stage::Stage& stage = console.stage;
    stage.updateCourse();
    screens::updateShowcaseShips(stage);
    runNameEntries(console, ending);

    const bool low = screens::lowResolution();
    screens::Fade& fade = ending.fade;
    if (fade.fadeIn != 0) {
        fade.stepIn(screens::kEndingFadeInFrames, screens::FadeTest::FoundAt);
    } else if (fade.fadeOut != 0) {
        if (fade.stepOut(screens::kEndingFadeOutFrames, screens::FadeTest::FoundAt))
            console.subState = kLeaving;
    } else if (screens::rollFinished(ending.rollOffset, ending.unit, low)) {
        fade.beginOut();
    }
    screens::moveWobble(ending.yawWobble, ending.yawFalling, screens::kYawWobbleRange);
    screens::moveWobble(ending.pitchWobble, ending.pitchFalling, screens::kPitchWobbleRange);

    // The view narrows first; then the roll runs, faster while either player holds fire.
    if (ending.viewWidth > ending.screenWidth / 2) {
        ending.viewWidth -= screens::kViewShrink * ending.unit;
    } else {
        ending.rollOffset += 1;
        if (screens::pressed(stage.playerStatus(0), stage::kInputFire) ||
            screens::pressed(stage.playerStatus(1), stage::kInputFire))
            ending.rollOffset += screens::kRollFireBoost;
    }
    screens::checkMusic(console, ending.frameCounter);
}

// The world in the left part of the screen, seen through the whole screen's projection squeezed into it.
void drawEndingWorld(Console& console, EndingScreen& ending)
{
    stage::Stage& stage = console.stage;
    ConsoleGl& gl = *console.ports().gl;
    const int w = ending.screenWidth;
    const int h = ending.screenHeight;
    console.setViewport(0, 0, ending.viewWidth, h);
    gl.matrixMode(GL_PROJECTION);
    gl.pushMatrix();
    gl.loadIdentity();
    gl.perspective(kFieldOfViewY, static_cast<double>(w) / h, kNearPlane, kFarPlane);
    gl.enable(GL_DEPTH_TEST);
    gl.matrixMode(GL_MODELVIEW);

    stage.clearRenderLists();
    screens::drawShowcaseShips(stage);
    double distance = screens::kEndingCameraDistance;
    double lift = screens::kEndingCameraLift;
    if (ending.fade.fadeOut != 0) {
        // The camera closes in while the screen fades out.
        const double left = 1.0 - static_cast<double>(ending.fade.counter) / screens::kEndingFadeOutFrames;
        distance *= left;
        lift *= left;
    }
    const engine::Vector3 view = screens::turnedView(
        static_cast<float>(distance), static_cast<int>(ending.pitchWobble + screens::kEndingPitch),
        static_cast<int>(stage.getHeading() + screens::kEndingYaw + ending.yawWobble - screens::kEndingYawSide));
    ending.camera = screens::lookAlong(*stage.cameraPoint(), view, static_cast<float>(lift));
    screens::drawWorld(console, ending.camera);

    gl.matrixMode(GL_PROJECTION);
    gl.popMatrix();
    gl.matrixMode(GL_MODELVIEW);
    console.setViewport(0, 0, w, h);
}

void drawEnding(Console& console, EndingScreen& ending)
{
    screens::clearScreen(console, engine::kClearColor);
    console.changeProjectionBy(0);
    drawEndingWorld(console, ending);
    console.changeProjectionBy(1);
    console.ports().gl->color4f(1.0f, 1.0f, 1.0f, 1.0f);
    screens::drawRoll(console, ending);
    for (int p = 0; p < screens::kPlayers; ++p) {
        if (ending.entryState[p] == stage::kPlayerNameEntry)
            screens::drawNameEntry(console, ending.anchorX[p], ending.anchorY[p], ending.nameLetters[p],
                                   ending.nameCursor[p], ending.rankPosition[p]);
    }
    screens::drawFades(console, ending.fade, screens::kEndingFadeInFrames, screens::kEndingFadeOutFrames);
}

}  // namespace

GameState Console::processEnding()
{
    EndingScreen& ending = endingScreen;
    switch (subState) {
    case kSetUp:
        setUpEnding(*this, ending);
        break;
    case kRunning:
        runEnding(*this, ending);
        break;
    default:
        ports().sound->stopMusic();
        subState = 0;
        return GameState::Title;
    }
    ending.frameCounter += 1;
    if (skipDraw == 1)
        return GameState::Ending;
    screens::reloadTextures(*this, screens::kPowerOnTextureSet, screens::kPlayTextureSet);
    drawEnding(*this, ending);
    return GameState::Ending;
}

}  // namespace console
