// The attract demo: 450 frames of a recorded game of player 1 on the course the title loaded. The kinds alternate:
// a chase camera behind the ship with the aircraft's banner and the title's music, then the play camera and HUD
// with the course's music and sounds under the TOP 10 table. A credit, or in free play a start, ends it.

#include <cstring>

#include "console/Console.h"
#include "console/HudPictures.h"
#include "engine/Trigonom.h"
#include "screens/DemoRanking.h"
#include "screens/PlayCamera.h"
#include "screens/PlayHud.h"
#include "screens/PlayWorld.h"
#include "screens/ScreenConventions.h"

namespace console {

namespace {

using screens::DemoScreen;

// Values of console.subState: kSetUp loads and starts the demo, kRunning plays one recorded frame
// per call, and any other value, reached as kLeaving, idles player 1, stops the music, resets
// subState and returns to the title.
enum DemoStep : std::int32_t { kSetUp, kRunning, kLeaving };

// The recorded inputs: left, up, right, down, fire, bomb, each a pressed flag and a frames-held count.
constexpr int kRecordedInputs = kAutoPlayValues / 2;

// The ranking kind plays the current course's music; the chase kind plays the title's.
int kindMusic(const DemoScreen& demo, const stage::Stage& stage)
{
    return demo.kind == screens::kRankingDemo ? screens::courseMusic(stage.stageIndex) : screens::kTitleMusic;
}

// Reads the recording of course c and the drawn variant. A missing file ends the program; one the game refuses is
// said and not played.
bool loadRecording(Console& console, int c, int variant)
{
    // Range check on the course index before the file name is formatted from the course and the
    // variant.
    if (c < 0 || c >= kCourseCount) {
        ConsoleAutoPlayInput::errorContext.message("no recording for course %d in processDemo()", c);
        return false;
    }
    char name[32];
    platform::detail::formatInto(name, sizeof name, kAutoPlayNameFormat, c, variant);
    const AutoPlayRead read = console.autoPlay.readFrom(name);
    if (read.status == AutoPlayRead::Loaded)
        return true;
    // The last argument tells reportRead whether the file was missing, which is the case that ends
    // the program.
    ConsoleAutoPlayInput::reportRead(read, name, read.status == AutoPlayRead::Missing);
    return false;
}

// False when the recording was refused: the demo then leaves without playing.
bool setUpDemo(Console& console, DemoScreen& demo)
{
    stage::Stage& stage = console.stage;
    SoundOutput& sound = *console.ports().sound;
    demo.variant = engine::randomGlobal(kAircraftCount);
    // On failure the screen goes straight to kLeaving; processDemo clears to black this frame, and
    // the next call returns to the title.
    if (!loadRecording(console, stage.stageIndex, demo.variant)) {
        console.subState = kLeaving;
        return false;
    }
    const ConsoleAutoPlayInput& recording = console.autoPlay;

    // demo.kind lives in the console's demoScreen, so it flips on each setup and the two kinds
    // alternate from one demo to the next.
    demo.kind = demo.kind == screens::kRankingDemo ? screens::kChaseDemo : screens::kRankingDemo;
    // Music starts here only for the ranking kind. Later changes of demoSound start either kind's
    // music in runDemo.
    if (demo.kind == screens::kRankingDemo && console.demoSound == 1)
        sound.playMusic(kindMusic(demo, stage));
    // Remembered so that runDemo reacts only when the setting changes.
    demo.lastDemoSound = console.demoSound;

    for (int p = 0; p < screens::kPlayers; ++p)
        stage.mutablePlayerStatus(p)->state = stage::kPlayerIdle;
    stage::PlayerStatus& first = *stage.mutablePlayerStatus(0);
    // The recording's header supplies player 1's aircraft (header[2]), power level (header[3]) and
    // play start step (header[1]).
    first.start(recording.header[2], stage.getStartLives(), stage.getStartCounter(), stage.getStartBombs());
    first.powerLevel = recording.header[3];

    screens::setUpPlayWorld(stage, console.gameMode);
    *stage.mutablePlayStartStep() = recording.header[1];
    sound.clearSoundRequests();

    const bool low = screens::lowResolution();
    demo.anchorX[0] = low ? 6 : 12;
    // Panel anchors scale with resolution. For example, at a width of 640 in high resolution,
    // player 2's panel sits at x = 640 - 168 = 472.
    demo.anchorX[1] = console.viewportWidth - (low ? 116 : 168);
    demo.anchorY[0] = demo.anchorY[1] = low ? 2 : 4;
    demo.fade.beginIn();
    demo.frameCounter = 0;
    console.subState = kRunning;

    // The world is advanced to the recording's start step before the first played frame. The chase
    // direction then starts pointing along the heading, and placeChaseCamera later blends and
    // normalizes it.
    screens::runDemoToStartStep(stage);
    demo.camera.direction.set(0.0f, 0.0f, screens::kChaseDistance);
    engine::rotateByAxis(demo.camera.direction, engine::kAxisZX, static_cast<int>(stage.getHeading()));
    demo.index = 0;
    return true;
}

bool demoEnds(const Console& console, const DemoScreen& demo)
{
    // runDemo increments index before this test, so index reaching kAutoPlayFrames means the last
    // recorded frame, kAutoPlayFrames - 1, has already been used.
    if (demo.index > kAutoPlayFrames - 1)
        return true;
    if (console.startPrice == 0) {
        // Free play: a start held on either player's controls, not only its edge.
        return screens::pressed(console.stage.playerStatus(0), stage::kInputStart) ||
               screens::pressed(console.stage.playerStatus(1), stage::kInputStart);
    }
    return console.credits > 0;
}

void runDemo(Console& console, DemoScreen& demo)
{
    stage::Stage& stage = console.stage;
    SoundOutput& sound = *console.ports().sound;
    // A demoSound of 1 starts the kind's music, 0 stops it, and any other value is only recorded.
    if (console.demoSound != demo.lastDemoSound) {
        if (console.demoSound == 1)
            sound.playMusic(kindMusic(demo, stage));
        else if (console.demoSound == 0)
            sound.stopMusic();
        demo.lastDemoSound = console.demoSound;
    }

    // The recording stands in for player 1's stick and buttons; start, coin and test stay the cabinet's.
    stage::PlayerStatus& first = *stage.mutablePlayerStatus(0);
    for (int k = 0; k < kRecordedInputs; ++k) {
        first.inputs[k].pressed = console.autoPlay.input[2 * k][demo.index];
        first.inputs[k].held = console.autoPlay.input[2 * k + 1][demo.index];
    }
    // The frame at the old index has been copied in; the world still ticks this frame even if the
    // demo is ending.
    demo.index += 1;
    if (demoEnds(console, demo))
        console.subState = kLeaving;

    screens::tickPlayWorld(stage);
    // Only the ranking kind plays the frame's sound requests, but they are cleared every frame so
    // they never pile up.
    if (demo.kind == screens::kRankingDemo)
        sound.playRequestedSounds();
    sound.clearSoundRequests();

    // The fade is derived from the recording position rather than stepped. For example, with a
    // 30-frame fade-out and 10 frames left, fadeOut is 1 and counter = 30 - 10 = 20.
    const int left = kAutoPlayFrames - demo.index;
    demo.fade.fadeIn = demo.index < screens::kFadeInFrames ? 1 : 0;
    demo.fade.fadeOut = left < screens::kFadeOutFrames ? 1 : 0;
    if (demo.fade.fadeIn != 0)
        demo.fade.counter = demo.index;
    else if (demo.fade.fadeOut != 0)
        demo.fade.counter = screens::kFadeOutFrames - left;
    screens::checkMusic(console, demo.frameCounter);
}

// Behind player 1's ship over the course position, turning a little toward the ship every frame.
void placeChaseCamera(stage::Stage& stage, screens::Camera& camera)
{
    camera.up.set(0.0f, 1.0f, 0.0f);
    engine::Vector3 back;
    back.set(0.0f, 0.0f, -screens::kChaseDistance);
    // The eye sits kChaseDistance behind the course position along the heading, raised by
    // kChaseHeight.
    engine::rotateByAxis(back, engine::kAxisZX, static_cast<int>(stage.getHeading()));
    const engine::Vector3& position = *stage.getCoursePosition();
    camera.eye.set(position.x + back.x, position.y + back.y + screens::kChaseHeight, position.z + back.z);
    const engine::Vector3& ship = stage.getShips()[0].worldPosition;
    engine::Vector3& d = camera.direction;
    // The direction moves a kChaseFollow fraction of the way toward the eye-to-ship vector each
    // frame, then is normalized. With a fraction of 0.1, a tenth of the gap closes per frame.
    d.set(d.x + (ship.x - camera.eye.x - d.x) * screens::kChaseFollow,
          d.y + (ship.y - camera.eye.y - d.y) * screens::kChaseFollow,
          d.z + (ship.z - camera.eye.z - d.z) * screens::kChaseFollow);
    engine::normalize3D(d);
}

void drawIdleSlot(Console& console, const DemoScreen& demo, int p)
{
    // Blinks with the same rhythm as the centred coin text; the message depends only on whether
    // credits are in.
    if (!screens::blinkShown(demo.frameCounter))
        return;
    const bool low = screens::lowResolution();
    console.ports().gl->color4f(screens::kCoinTextRed, screens::kCoinTextGreenBlue, screens::kCoinTextGreenBlue, 1.0f);
    console.printText(demo.anchorX[p], demo.anchorY[p] + (low ? 4 : 10), screens::screenFont(),
                      console.credits == 0 ? "INSERT COIN(S)" : "PRESS START");
}

void drawDemo(Console& console, DemoScreen& demo)
{
    stage::Stage& stage = console.stage;
    screens::submitWorld(console);
    if (demo.kind == screens::kRankingDemo)
        demo.camera = screens::demoCourseCamera(stage);
    else
        placeChaseCamera(stage, demo.camera);
    screens::drawSeenWorld(console, demo.camera);

    screens::drawFlashes(console);
    ConsoleGl& gl = *console.ports().gl;
    if (demo.kind == screens::kRankingDemo) {
        for (int p = 0; p < screens::kPlayers; ++p) {
            // Players in any state other than flying or idle get no panel.
            if (stage.playerStatus(p).state == stage::kPlayerFlying)
                screens::drawFlyingPanel(console, p, demo.anchorX[p], demo.anchorY[p], true);
            else if (stage.playerStatus(p).state == stage::kPlayerIdle)
                drawIdleSlot(console, demo, p);
        }
        screens::drawRankingTable(console);
    } else {
        gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
        // The banner picture is chosen by the recorded aircraft in header[2].
        console.write(screens::kChaseBannerX, screens::kChaseBannerY, kPictureDemoBanner, console.autoPlay.header[2]);
    }

    if (screens::blinkShown(demo.frameCounter)) {
        const screens::ScreenText text = console.credits > 0 ? screens::ScreenText{"PRESS START"}
                                                             : screens::coinText(console.startPrice,
                                                                                 console.coinRemainder);
        const int font = screens::screenFont();
        // Centred horizontally as half the width minus half the text width, and placed below the
        // middle by 75 or 150 pixels depending on resolution.
        const int y = console.viewportHeight / 2 + (screens::lowResolution() ? 75 : 150);
        gl.color4f(screens::kCoinTextRed, screens::kCoinTextGreenBlue, screens::kCoinTextGreenBlue, 1.0f);
        console.printText(console.viewportWidth / 2 - console.textWidth(text.c_str(), font) / 2, y, font,
                          text.c_str());
    }
    screens::drawFades(console, demo.fade, screens::kFadeInFrames, screens::kFadeOutFrames);
}

}  // namespace

GameState Console::processDemo()
{
    DemoScreen& demo = demoScreen;
    switch (subState) {
    case kSetUp:
        // A refused recording skips the frame counter and the drawing; the black clear is all that
        // shows before the title returns.
        if (!setUpDemo(*this, demo)) {
            screens::clearScreen(*this, engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
            return GameState::Demo;
        }
        break;
    case kRunning:
        runDemo(*this, demo);
        break;
    default:
        // Player 1 was started only for the demo, so it is made idle again.
        stage.mutablePlayerStatus(0)->state = stage::kPlayerIdle;
        ports().sound->stopMusic();
        subState = 0;
        return GameState::Title;
    }
    demo.frameCounter += 1;
    if (skipDraw == 1)
        return GameState::Demo;
    screens::reloadTextures(*this, screens::kPowerOnTextureSet, screens::kPlayTextureSet);
    drawDemo(*this, demo);
    return GameState::Demo;
}

}  // namespace console
