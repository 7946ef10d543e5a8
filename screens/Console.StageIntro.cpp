// The stage intro: the course loads, the players who joined start, their ships are seen from one of four cameras
// while the stage number slides in and the stage's title is typed out; after 210 frames, or when a player holds
// fire, the screen fades out to play. The last two courses have no intro.

#include <cstring>

#include "console/Console.h"
#include "console/HudPictures.h"
#include "engine/Trigonom.h"
#include "screens/ScreenConventions.h"
#include "screens/StageIntro.h"
#include "screens/StageTitles.h"

namespace console {

namespace {

using screens::StageIntroScreen;

// Same sub-state scheme: 0 sets up, kRunning runs, and any other value leaves.
enum IntroStep : std::int32_t { kSetUp, kRunning, kLeaving };

// x is the sideways offset of the eye; height is added to the course position's y.
struct EyePreset {
    float x;
    float height;
};
// Two low eyes at x ±70 and two high eyes at x ±50.
constexpr EyePreset kEyePresets[screens::kIntroPresets] = {{70, 10}, {-70, 10}, {50, 50}, {-50, 50}};

// Runs once, on the kSetUp frame. The play texture set and the course are loaded here, before
// play's own set-up.
void setUpIntro(Console& console, StageIntroScreen& intro)
{
    stage::Stage& stage = console.stage;
    const int c = console.stageIndex;
    if (c < screens::kMainCourses)
        console.ports().sound->playMusic(screens::kTitleMusic);
    stage.loadTextureSet(screens::kPlayTextureSet);
    stage.loadStage(c);
    stage.loadStageExtraTexture(c);
    // The title is copied only for a valid main course index; otherwise intro.title is left as it
    // was.
    if (c >= 0 && c < screens::kMainCourses)
        screens::copyTitle(intro.title, screens::kStageTitles[c]);
    stage.initCourse(console.gameMode);
    screens::startChoosingPlayers(stage);
    screens::showFlyingPlayers(stage);
    // The slide starts at the last table entry and counts down to 0, which is where the title
    // typing begins.
    screens::fillSlideTable(intro.slideX, console.viewportWidth);
    intro.slideIndex = screens::kSlideEntries - 1;

    // The eye's z is stepsThisTick × kIntroEyeStepFactor + kIntroEyeZ. The whole eye is then
    // turned to the course heading, and the aim starts at the course position.
    const EyePreset& preset = kEyePresets[engine::randomGlobal(screens::kIntroPresets)];
    const engine::Vector3& course = *stage.getCoursePosition();
    intro.eye.set(preset.x, course.y + preset.height,
                  static_cast<float>(stage.getStepsThisTick() * screens::kIntroEyeStepFactor + screens::kIntroEyeZ));
    engine::rotateByAxis(intro.eye, engine::kAxisZX, static_cast<int>(stage.getHeading()));
    intro.aim = course;

    intro.fade.beginIn();
    intro.typingCounter = 0;
    intro.frameCounter = 0;
    console.subState = c < screens::kMainCourses ? kRunning : kLeaving;
}

// The ships of the players in play: each is run, and the aim is their average place. With none in play (players
// carried over in their countdown) the aim stays where it is.
void aimAtShips(stage::Stage& stage, StageIntroScreen& intro)
{
    engine::Vector3 sum{0.0f, 0.0f, 0.0f};
    for (int p = 0; p < screens::kPlayers; ++p) {
        if (stage.playerStatus(p).state != stage::kPlayerFlying)
            continue;
        // The update happens inside this loop, so the ships move even when the aim stays
        // unchanged.
        stage.updatePlayer(p);
        const engine::Vector3& at = stage.getShips()[p].worldPosition;
        sum.set(sum.x + at.x, sum.y + at.y, sum.z + at.z);
    }
    // The average divides by the playing ship count, and the loop above sums only flying players.
    const int count = stage.getPlayingShipCount();
    if (count < 1)
        return;
    const float n = static_cast<float>(count);
    intro.aim.set(sum.x / n, sum.y / n, sum.z / n);
}

void runIntro(Console& console, StageIntroScreen& intro)
{
    stage::Stage& stage = console.stage;
    stage.updateCourse();
    aimAtShips(stage, intro);
    screens::Fade& fade = intro.fade;
    // The slide moves only after the fade-in, by one entry per frame. The typing counter runs
    // during the fade-in and again once the slide has reached entry 0.
    if (fade.fadeIn != 0 || intro.slideIndex == 0)
        intro.typingCounter += 1;
    else
        intro.slideIndex -= 1;

    if (fade.fadeIn != 0) {
        fade.stepIn(screens::kFadeInFrames, screens::FadeTest::FoundAt);
    } else if (fade.fadeOut != 0) {
        if (fade.stepOut(screens::kFadeOutFrames, screens::FadeTest::FoundAt))
            console.subState = kLeaving;
    } else {
        // The screen fades out after kIntroFrames frames, or as soon as a flying player fires.
        if (fade.counter == screens::kIntroFrames || screens::flyingPlayerFires(stage))
            fade.beginOut();
        else
            fade.counter += 1;
        // Checked after the counter moves, so the sound plays on the frame the counter first
        // reaches kIntroCueFrame.
        if (fade.counter == screens::kIntroCueFrame)
            screens::playSound(console, screens::kIntroSound);
    }
    screens::checkMusic(console, intro.frameCounter);
}

// The direction is re-aimed each frame from the fixed eye to the ships' average. Only the players'
// ships are queued; no actors are drawn.
void drawIntro(Console& console, StageIntroScreen& intro)
{
    stage::Stage& stage = console.stage;
    screens::clearScreen(console, *stage.clearColor());
    console.changeProjectionBy(0);
    stage.clearRenderLists();
    screens::drawFlyingPlayers(stage);
    intro.up.set(0.0f, 1.0f, 0.0f);
    engine::Vector3 direction;
    direction.set(intro.aim.x - intro.eye.x, intro.aim.y - intro.eye.y, intro.aim.z - intro.eye.z);
    engine::normalize3D(direction);
    stage.drawStage(intro.eye, direction, intro.up);
    console.changeProjectionBy(1);

    const int w = console.viewportWidth;
    const int h = console.viewportHeight;
    ConsoleGl& gl = *console.ports().gl;
    gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The stage number is drawn counted from 1 at h × 0.3 rounded. For example, h 480 gives y 144.
    console.write(intro.slideX[intro.slideIndex], static_cast<int>(h * 0.3 + 0.5), kPictureNumber,
                  console.stageIndex + 1);
    if (intro.slideIndex == 0) {
        screens::typeTitle(intro.typed, intro.title, intro.typingCounter);
        const int length = static_cast<int>(std::strlen(intro.title));
        const bool low = screens::lowResolution();
        gl.color4f(0.5f, 0.5f, 0.5f, 1.0f);
        // The title is centred on an estimated 8 or 11 pixels per letter. For example, 20 letters
        // at high resolution start 110 pixels left of centre.
        console.printText(w / 2 - length * (low ? 8 : 11) / 2, h / 2, screens::screenFont(), intro.typed);
    }
    screens::drawFades(console, intro.fade, screens::kFadeInFrames, screens::kFadeOutFrames);
}

}  // namespace

// On leaving, the intro goes straight to play without stopping the music.
GameState Console::processStageIntro()
{
    StageIntroScreen& intro = stageIntroScreen;
    switch (subState) {
    case kSetUp:
        setUpIntro(*this, intro);
        break;
    case kRunning:
        runIntro(*this, intro);
        break;
    default:
        subState = 0;
        return GameState::Play;
    }
    intro.frameCounter += 1;
    if (skipDraw == 1)
        return GameState::StageIntro;
    screens::reloadTextures(*this, screens::kPowerOnTextureSet, screens::kPlayTextureSet);
    drawIntro(*this, intro);
    return GameState::StageIntro;
}

}  // namespace console
