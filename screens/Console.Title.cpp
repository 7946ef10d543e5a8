// The title: a random course as backdrop with the three aircraft flying through it under a swaying camera, the logo
// and the coin and credit texts; without credits two full-screen logo pictures first. A start with a credit leads to
// the aircraft select; after the wait the attract cycle goes on to the demo, or the title starts again.

#include <GL/gl.h>

#include <cmath>

#include "console/Console.h"
#include "console/HudPainter.h"
#include "console/HudPictures.h"
#include "engine/Trigonom.h"
#include "screens/ScreenConventions.h"

namespace console {

namespace {

using screens::TitleScreen;

using namespace screens::title;

// A negative nextState makes processTitle's leaving branch stop the music and open the aircraft
// select.
constexpr std::int32_t kToAircraftSelect = -1;


// Courses 3 and 5 are never the backdrop: their draws give 2 and 6, which thus come up twice as often.
int backdropCourse(int draw)
{
    if (draw == 3)
        return 2;
    if (draw == 5)
        return 6;
    return draw;
}

// A sway value and whether it falls: the value is drawn first, then its sign.
void drawSway(float& sway, std::int32_t& falling)
{
    const int value = engine::randomGlobal(screens::kSwayRange);
    const int sign = engine::randomGlobal(2);
    sway = static_cast<float>(value);
    falling = 0;
    // A sign of 1 gives a negative sway that keeps falling, and a sign of 0 a positive one that
    // rises.
    if (sign == 1) {
        sway = -sway;
        falling = 1;
    }
}

// The step is (1 − |sway| / kSwayLimit) × factor + kSwayBase: largest at 0 and down to kSwayBase
// at the limit. The direction turns only once sway passes ±kSwayLimit.
void moveSway(float& sway, std::int32_t& falling, float factor)
{
    const float step = (1.0f - std::fabs(sway) / screens::kSwayLimit) * factor + screens::kSwayBase;
    sway += falling != 0 ? -step : step;
    if (sway < -screens::kSwayLimit)
        falling = 0;
    else if (sway > screens::kSwayLimit)
        falling = 1;
}

// The brightness rises as n / kLogoSteps up to kLogoRiseEnd and holds at 1 up to kLogoHoldEnd.
// After that it falls as (kLogoPhaseEnd − n) / kLogoSteps.
float logoBrightness(int n)
{
    if (n <= screens::kLogoRiseEnd)
        return static_cast<float>(n) / screens::kLogoSteps;
    if (n <= screens::kLogoHoldEnd)
        return 1.0f;
    return static_cast<float>(screens::kLogoPhaseEnd - n) / screens::kLogoSteps;
}

void setUpTitle(Console& console, TitleScreen& title)
{
    stage::Stage& stage = console.stage;
    // Joining keeps this value, so a start leads to the aircraft select unless a timeout replaced
    // it.
    title.nextState = kToAircraftSelect;
    // Every player slot is reset, not only the two that play.
    for (int p = 0; p < stage::kPlayerSlots; ++p)
        stage.mutablePlayerStatus(p)->reset();
    title.backdrop = backdropCourse(engine::randomGlobal(screens::kTitleBackdrops));
    stage.loadStage(title.backdrop);
    stage.loadStageExtraTexture(title.backdrop);
    // The demo sound setting is remembered so that runTitle can react when the operator changes
    // it.
    title.lastDemoSound = console.demoSound;
    if (console.demoSound == 1)
        console.ports().sound->playMusic(screens::kTitleMusic);
    stage.initCourse(console.gameMode);
    screens::initShowcaseShips(stage);
    title.fade.beginIn();
    title.frameCounter = 0;
    drawSway(title.yawSway, title.yawFalling);
    drawSway(title.pitchSway, title.pitchFalling);
    title.joined = 0;
    // A logo phase left by a credit keeps its brightness; the next set-up frame draws from black instead.
    title.logoBrightness = 0.0f;
    title.logoCounter = 0;
    // Without a credit the two logo pictures come first; with a credit the title runs at once.
    console.subState = console.credits < 1 ? kFirstLogo : kRunning;
}

void runLogoPhase(Console& console, TitleScreen& title)
{
    // A credit inserted during a logo phase cuts it short, and the brightness it had reached is
    // kept.
    if (console.credits > 0) {
        console.subState = kRunning;
        return;
    }
    const int n = title.logoCounter;
    title.logoBrightness = logoBrightness(n);
    // The counter runs 0..kLogoPhaseEnd, so each phase lasts kLogoPhaseEnd + 1 frames.
    if (n < screens::kLogoPhaseEnd) {
        title.logoCounter = n + 1;
        return;
    }
    title.logoCounter = 0;
    if (console.subState == kFirstLogo) {
        console.subState = kSecondLogo;
        return;
    }
    console.subState = kRunning;
    // After the second logo the fade-in and frame counter restart, so the title opens fresh from
    // behind the pictures.
    title.fade.beginIn();
    title.frameCounter = 0;
}

void runTitle(Console& console, TitleScreen& title)
{
    SoundOutput& sound = *console.ports().sound;
    // The operator menu can change the demo sound while the title stands still.
    if (console.demoSound != title.lastDemoSound) {
        // A value other than 0 or 1 is recorded without touching the music.
        if (console.demoSound == 1)
            sound.playMusic(screens::kTitleMusic);
        else if (console.demoSound == 0)
            sound.stopMusic();
        title.lastDemoSound = console.demoSound;
    }
    stage::Stage& stage = console.stage;
    stage.updateCourse();
    screens::updateShowcaseShips(stage);

    screens::Fade& fade = title.fade;
    if (fade.fadeIn != 0) {
        fade.stepIn(screens::kFadeInFrames, screens::FadeTest::Above);
    } else if (fade.fadeOut != 0) {
        if (fade.stepOut(screens::kFadeOutFrames, screens::FadeTest::Above))
            console.subState = kLeaving;
    } else if (console.titleTimeoutRequest != 0 || fade.counter > screens::kTitleWait - 1) {
        title.nextState = static_cast<std::int32_t>(console.credits < 1 ? GameState::Demo : GameState::Title);
        fade.beginOut();
    } else {
        title.joined = 0;
        // The scan stops at the first player who joins, so at most one player joins per frame.
        for (int p = 0; p < screens::kPlayers && title.joined == 0; ++p) {
            stage::PlayerStatus& status = *stage.mutablePlayerStatus(p);
            if (screens::wantsToJoin(console, status)) {
                screens::join(console, status);
                title.joined = 1;
            }
        }
        if (title.joined != 0)
            fade.beginOut();
        else
            fade.counter += 1;
    }
    // Both sways move on every running frame, fades included.
    moveSway(title.yawSway, title.yawFalling, screens::kYawSwayFactor);
    moveSway(title.pitchSway, title.pitchFalling, screens::kPitchSwayFactor);
    screens::checkMusic(console, title.frameCounter);
}

// A viewport-sized quad tinted by the logo brightness covers the title. The logo picture is then
// drawn from kTitleLogoSlot, or the next slot in the second phase, centred with half-size
// kPictureHalf.
void drawLogoPicture(Console& console, const TitleScreen& title)
{
    const int w = console.viewportWidth;
    const int h = console.viewportHeight;
    const float b = title.logoBrightness;
    HudPainter painter(console.hudView());
    ConsoleGl& gl = painter.gl();
    gl.color4f(b, b, b, 1.0f);
    gl.begin(GL_QUADS);
    painter.quad({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)}, {0.0f, 0.0f, 0.0f, 0.0f});
    gl.end();
    const int slot = screens::kTitleLogoSlot + (console.subState == kSecondLogo ? 1 : 0);
    painter.texture(static_cast<GLuint>(console.stage.textureSlots()[slot].glName));
    painter.quad(around(w / 2, h / 2, screens::kPictureHalf, screens::kPictureHalf, screens::kPictureHalf,
                        screens::kPictureHalf),
                 {0.0f, 0.0f, 1.0f, 1.0f});
    painter.done(true);
}

// The title world and texts are drawn even during the logo phases, under the logo picture.
void drawTitle(Console& console, TitleScreen& title)
{
    stage::Stage& stage = console.stage;
    screens::clearScreen(console, *stage.clearColor());
    console.changeProjectionBy(0);
    stage.clearRenderLists();
    screens::drawShowcaseShips(stage);

    float distance = screens::kTitleCameraDistance;
    float height = screens::kTitleCameraHeight;
    if (title.fade.fadeOut != 0) {
        // The camera closes in while the title fades out.
        const float left = 1.0f - static_cast<float>(title.fade.counter) / static_cast<float>(screens::kFadeOutFrames);
        distance *= left;
        height *= left;
    }
    // Pitch is the sway plus kTitlePitch; yaw follows the stage heading plus kTitleYaw and the
    // sway.
    const engine::Vector3 view =
        screens::turnedView(distance, static_cast<int>(title.pitchSway + screens::kTitlePitch),
                            static_cast<int>(stage.getHeading() + screens::kTitleYaw + title.yawSway));
    title.camera = screens::lookAlong(*stage.cameraPoint(), view, height);
    screens::drawWorld(console, title.camera);

    console.changeProjectionBy(1);
    console.ports().gl->color4f(1.0f, 1.0f, 1.0f, 1.0f);
    console.write(static_cast<int>(console.viewportWidth * 0.5), static_cast<int>(console.viewportHeight * 0.25),
                  kPictureLogo, screens::kFullOpacity);
    screens::drawTitleTexts(console, title.frameCounter, true);

    // During a logo phase the picture covers everything, so no fade is drawn.
    if (console.subState == kFirstLogo || console.subState == kSecondLogo) {
        drawLogoPicture(console, title);
        return;
    }
    screens::drawFades(console, title.fade, screens::kFadeInFrames, screens::kFadeOutFrames);
}

}  // namespace

// On leaving, gameMode is reset. A demo or repeat of the title returns without stopping the music,
// while the aircraft select stops it.
GameState Console::processTitle()
{
    TitleScreen& title = titleScreen;
    switch (subState) {
    case kSetUp:
        setUpTitle(*this, title);
        break;
    case kFirstLogo:
    case kSecondLogo:
        runLogoPhase(*this, title);
        break;
    case kRunning:
        runTitle(*this, title);
        break;
    default:
        subState = 0;
        gameMode = 0;
        if (title.nextState >= 0)
            return static_cast<GameState>(title.nextState);
        ports().sound->stopMusic();
        return GameState::AircraftSelect;
    }
    title.frameCounter += 1;
    if (skipDraw == 1)
        return GameState::Title;
    screens::reloadTextures(*this, screens::kPowerOnTextureSet, screens::kPlayTextureSet);
    drawTitle(*this, title);
    return GameState::Title;
}

}  // namespace console
