/*
 * Shared helpers that every screen calls each frame: input edges and joining, the coin and credit
 * texts, blinking, texture reloads, the clear and fade quads, the camera, the players' and
 * showcase ships, and the music. Texts are built into fixed ScreenText buffers returned by value,
 * so a caller can print `c_str()` of the temporary within the same call. A camera comes from
 * turnedView feeding lookAlong. The world needs submitWorld first (clear, projection 0, record)
 * and then drawSeenWorld (project parts, draw the stage, projection 1), so the 2-D texts drawn
 * afterwards land on top.
 */
#include "screens/ScreenConventions.h"

#include <GL/gl.h>

#include "console/HudPictures.h"
#include "platform/ErrorContext.h"
#include "platform/ProgramSettings.h"
#include "screens/PlayWorld.h"
#include "stage/TextureSets.h"

namespace screens {

namespace {

// The buffer starts zeroed, and formatInto is given its full size as the bound, so a long result
// is cut to the 64-byte buffer.
template <typename... Args>
ScreenText formatted(const char* format, Args... args)
{
    ScreenText text{};
    platform::detail::formatInto(text.chars, sizeof text.chars, format, args...);
    return text;
}

}  // namespace

bool edge(const stage::PlayerStatus& status, int input)
{
    return status.inputs[input].justPressed();
}

bool pressed(const stage::PlayerStatus& status, int input) { return status.inputs[input].pressed == 1; }

// With 20-frame halves, frames 0..19 show, 20..39 hide and 40 shows again.
bool blinkShown(std::int32_t frameCounter) { return (frameCounter / kBlinkFrames) % 2 == 0; }

// Only a setting of exactly 1 counts as low resolution; any other value selects the large layouts.
bool lowResolution() { return platform::programSettings().lowResolution == 1; }

int screenFont() { return lowResolution() ? 0 : 1; }

bool wantsToJoin(const console::Console& console, const stage::PlayerStatus& status)
{
    return status.state == stage::kPlayerIdle && edge(status, stage::kInputStart) && console.credits > 0;
}

// Takes a credit without checking for one, so it relies on a guard such as wantsToJoin, which
// requires credits above 0.
void join(console::Console& console, stage::PlayerStatus& status)
{
    status.state = stage::kPlayerChoosing;
    console.credits -= 1;
    playSound(console, kJoinSound);
}

// A start price below 2, including 0 and negatives, asks for a single coin. With price 3:
// remainder 0 gives "INSERT 3 COINS", remainder 2 leaves 1 and gives "INSERT 1 MORE COIN (2/3)",
// and remainder 1 gives "INSERT 2 MORE COINS (1/3)".
ScreenText coinText(std::int32_t startPrice, std::int32_t coinRemainder)
{
    if (startPrice < 2)
        return formatted("INSERT COIN");
    if (coinRemainder < 1)
        return formatted("INSERT %d COINS", startPrice);
    if (startPrice - coinRemainder < 2)
        return formatted("INSERT 1 MORE COIN (%d/%d)", coinRemainder, startPrice);
    return formatted("INSERT %d MORE COINS (%d/%d)", startPrice - coinRemainder, coinRemainder, startPrice);
}

// Price 0 is free play, and a negative price shows only the credit count. Price 1 switches to the
// plural above one credit. Any higher price also shows the coin remainder, e.g. "CREDITS 1/2" for
// one coin inserted and 2 credits.
ScreenText creditText(std::int32_t startPrice, std::int32_t credits, std::int32_t coinRemainder)
{
    if (startPrice == 0)
        return formatted("FREE PLAY");
    if (startPrice < 0)
        return formatted("CREDITS %d", credits);
    if (startPrice == 1)
        return credits > 1 ? formatted("CREDITS %d", credits) : formatted("CREDIT %d", credits);
    // The coins toward the next credit come first.
    return credits > 1 ? formatted("CREDITS %d/%d", coinRemainder, credits)
                       : formatted("CREDIT %d/%d", coinRemainder, credits);
}

void drawCoinText(console::Console& console, std::int32_t frameCounter, int x, int y)
{
    if (!blinkShown(frameCounter))
        return;
    console.ports().gl->color4f(kCoinTextRed, kCoinTextGreenBlue, kCoinTextGreenBlue, 1.0f);
    // Any credit switches the text to "PRESS START", whatever the price.
    if (console.credits > 0)
        console.printText(x, y, screenFont(), "PRESS START");
    else
        console.printText(x, y, screenFont(), coinText(console.startPrice, console.coinRemainder).c_str());
}

void drawCreditText(console::Console& console, int x, int y)
{
    console.ports().gl->color4f(1.0f, 1.0f, 1.0f, 1.0f);
    console.printText(x, y, screenFont(),
                      creditText(console.startPrice, console.credits, console.coinRemainder).c_str());
}

// The low layout puts both texts at x 4 with rows h-24 and h-12; the high layout uses x 5 with
// h-42 and h-21.
void drawTitleTexts(console::Console& console, std::int32_t frameCounter, bool withCoinText)
{
    const int h = console.viewportHeight;
    const bool low = lowResolution();
    if (withCoinText)
        drawCoinText(console, frameCounter, low ? 4 : 5, low ? h - 24 : h - 42);
    drawCreditText(console, low ? 4 : 5, low ? h - 12 : h - 21);
}

// Acts only when the flag is exactly 1, and clears it afterwards so each request loads once. The
// order is the screen's two sets, then the course's set, then the course's extra set.
void reloadTextures(console::Console& console, int firstSet, int secondSet)
{
    if (console.reloadTextures != 1)
        return;
    stage::Stage& stage = console.stage;
    stage.loadTextureSet(firstSet);
    stage.loadTextureSet(secondSet);
    stage.loadTextureSet(stage.courseIndex());
    stage.loadTextureSet(stage.courseIndex() + stage::kFirstExtraTextureSet);
    console.reloadTextures = 0;
}

void clearScreen(console::Console& console, const engine::Color& color)
{
    console::ConsoleGl& gl = *console.ports().gl;
    gl.clearColor(color.r, color.g, color.b, color.a);
    gl.clearDepth(kClearDepth);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void drawFade(console::Console& console, int opacity)
{
    if (opacity != kNoFade)
        console.write(0, 0, console::kPictureFade, opacity);
}

// Pitch turns before yaw, and the two rotations do not commute. With pitch 0 and yaw 0 the view
// stays (0, 0, distance).
engine::Vector3 turnedView(float distance, int pitch, int yaw)
{
    engine::Vector3 view;
    view.set(0.0f, 0.0f, distance);
    engine::rotateByAxis(view, engine::kAxisYZ, pitch);
    engine::rotateByAxis(view, engine::kAxisZX, yaw);
    return view;
}

Camera lookAlong(const engine::Vector3& target, const engine::Vector3& view, float height)
{
    Camera camera;
    camera.up.set(0.0f, 1.0f, 0.0f);
    // The eye stands at target minus view, with the height added to y only. Target (0,0,0), view
    // (0,0,300) and height 50 give eye (0,50,-300) and direction (0,0,1), so a raised eye looks
    // parallel to the view rather than at the target.
    camera.eye.set(target.x - view.x, target.y - view.y + height, target.z - view.z);
    camera.direction = view;
    engine::normalize3D(camera.direction);
    return camera;
}

void drawWorld(console::Console& console, const Camera& camera)
{
    console.stage.drawStage(camera.eye, camera.direction, camera.up);
}

void submitWorld(console::Console& console)
{
    stage::Stage& stage = console.stage;
    clearScreen(console, *stage.clearColor());
    console.changeProjectionBy(0);
    recordWorld(stage);
}

// The lockable parts are projected with the current viewport size before the stage draws.
// Projection 1 is set last, so anything drawn after this is in 2-D.
void drawSeenWorld(console::Console& console, const Camera& camera)
{
    console.stage.projectActorParts(camera.eye, camera.direction, camera.up, console.viewportWidth,
                                    console.viewportHeight);
    drawWorld(console, camera);
    console.changeProjectionBy(1);
}

void drawFades(console::Console& console, const Fade& fade, int inFrames, int outFrames)
{
    drawFade(console, fade.shownOpacity(inFrames, outFrames));
}

// Only players still choosing are started; their chosen shipType and the stage's start lives,
// counter and bombs go to status.start.
void startChoosingPlayers(stage::Stage& stage)
{
    for (int p = 0; p < kPlayers; ++p) {
        stage::PlayerStatus& status = *stage.mutablePlayerStatus(p);
        if (status.state == stage::kPlayerChoosing)
            status.start(status.shipType, stage.getStartLives(), stage.getStartCounter(), stage.getStartBombs());
    }
}

void showFlyingPlayers(stage::Stage& stage)
{
    for (int p = 0; p < kPlayers; ++p) {
        const stage::PlayerStatus& status = stage.playerStatus(p);
        if (status.state == stage::kPlayerFlying)
            stage.initPlayer(p, status.shipType, 0);
    }
}

bool flyingPlayerFires(const stage::Stage& stage)
{
    for (int p = 0; p < kPlayers; ++p) {
        const stage::PlayerStatus& status = stage.playerStatus(p);
        if (status.state == stage::kPlayerFlying && pressed(status, stage::kInputFire))
            return true;
    }
    return false;
}

void drawFlyingPlayers(stage::Stage& stage)
{
    for (int p = 0; p < kPlayers; ++p) {
        if (stage.playerStatus(p).state == stage::kPlayerFlying)
            stage.drawPlayer(p);
    }
}

// A tick that advances no step means the course cannot move (its speed is 0, or an event holds it), which would
// never end. The spawns the course passed lie behind the camera.
void runToStartStep(stage::Stage& stage)
{
    // The start step is read and zeroed through the stage's pointer, so the run happens once; a
    // value of 0 or below skips everything. The spawns are skipped even when the loop stopped
    // early.
    std::int32_t& start = *stage.mutablePlayStartStep();
    if (start <= 0)
        return;
    while (stage.getCurrentStep() < start) {
        *stage.mutableCourseHalt() = 0;
        const std::int32_t before = stage.getCurrentStep();
        stage.updateCourse();
        if (stage.getCurrentStep() == before)
            break;
    }
    stage.skipSpawnsBefore(start);
    start = 0;
}

// Each aircraft k takes player slot k as well as ship type k, so the showcase fills slots
// 0..kAircraft-1.
void initShowcaseShips(stage::Stage& stage)
{
    for (int k = 0; k < kAircraft; ++k)
        stage.initPlayer(k, k, 0);
}

void updateShowcaseShips(stage::Stage& stage)
{
    for (int k = 0; k < kAircraft; ++k)
        stage.updatePlayer(k);
}

void drawShowcaseShips(stage::Stage& stage)
{
    for (int k = 0; k < kAircraft; ++k)
        stage.drawPlayer(k);
}

int courseMusic(int course)
{
    if (course == 6)
        return 1;
    if (course == 7)
        return 2;
    return course + 1;
}

int bossMusic(int course) { return kBossMusicBase + course; }

// The music is checked only on counter values divisible by 60, e.g. 0, 60 and 120.
void checkMusic(console::Console& console, std::int32_t frameCounter)
{
    if (frameCounter % kMusicCheckFrames != 0)
        return;
    console::SoundOutput& sound = *console.ports().sound;
    if (sound.musicStatus() == kMusicStopped)
        sound.restartMusic();
}

void playSound(console::Console& console, int sound)
{
    console.ports().sound->playSound(sound, console.stage.defaultSoundVariant());
}

}  // namespace screens
