/*
 * Runs a Console through a course for the benchmarks, so that a frame can be reached again and
 * redrawn, muted or counted. openCoursePlay builds the context and game once. enterPlay and then
 * playFrame or playFrameUndrawn advance the play on inputs chosen by play.frame. drawPlayFrame
 * redraws the last undrawn frame as often as wanted. Two switches decide what reaches OpenGL:
 * SwitchableGl's quiet flag gates the Console's own drawing calls, and countWorldCalls,
 * countAndDrawWorldCalls and realCalls swap the engine's ObjectDrawGl table between counting stubs
 * and the real calls, which all share one vertex tally.
 */
#include "bench/CoursePlay.h"

#include "bench/FillQuery.h"

#include "engine/ObjectDrawGl.h"
#include "engine/PrimitiveBatch.h"
#include "engine/Trigonom.h"
#include "host/EglPbufferContext.h"
#include "host/HeapPolicy.h"
#include "screens/PlayCamera.h"
#include "screens/PlayHud.h"
#include "screens/ScreenConstants.h"
#include "screens/ScreenConventions.h"
#include "tests/support/ScriptedFlight.h"

namespace bench {

namespace {

// playFrameUndrawn forces this pair onto the Console; 1 is not a multiple of 3, so a frame run
// under them is one whose drawing the dispatcher drops.
constexpr std::int32_t kSkippingSpeedMode = 3;
constexpr std::int32_t kSkippedFrame = 1;

// The tally sits at file scope because the counting stubs are lambdas without captures; nothing in
// this file clears it, so callers reset it through worldVertices.
std::int64_t vertices = 0;
// The real table, which the counting calls pass on to.
engine::ObjectDrawGl real;

// Every SwitchableGl method forwards to this table. Only clear, begin, end, texCoord2f and
// vertex2f test quiet, so the state and matrix calls still leave OpenGL as the play screen sets it
// while its drawing is dropped.
console::ConsoleGl& gl()
{
    return console::openGlCalls();
}

}  // namespace

void SwitchableGl::viewport(int x, int y, int width, int height) { gl().viewport(x, y, width, height); }
void SwitchableGl::matrixMode(GLenum mode) { gl().matrixMode(mode); }
void SwitchableGl::pushMatrix() { gl().pushMatrix(); }
void SwitchableGl::popMatrix() { gl().popMatrix(); }
void SwitchableGl::loadIdentity() { gl().loadIdentity(); }
void SwitchableGl::perspective(double fovy, double aspect, double zNear, double zFar)
{
    gl().perspective(fovy, aspect, zNear, zFar);
}
void SwitchableGl::ortho2D(double left, double right, double bottom, double top)
{
    gl().ortho2D(left, right, bottom, top);
}
void SwitchableGl::enable(GLenum cap) { gl().enable(cap); }
void SwitchableGl::disable(GLenum cap) { gl().disable(cap); }
void SwitchableGl::hint(GLenum target, GLenum mode) { gl().hint(target, mode); }
void SwitchableGl::texEnvf(GLenum target, GLenum name, float value) { gl().texEnvf(target, name, value); }
void SwitchableGl::blendFunc(GLenum source, GLenum destination) { gl().blendFunc(source, destination); }
void SwitchableGl::depthFunc(GLenum function) { gl().depthFunc(function); }
void SwitchableGl::fogi(GLenum name, int value) { gl().fogi(name, value); }
void SwitchableGl::clearColor(float r, float g, float b, float a) { gl().clearColor(r, g, b, a); }
void SwitchableGl::clearDepth(double depth) { gl().clearDepth(depth); }
void SwitchableGl::clear(GLbitfield mask)
{
    if (!quiet)
        gl().clear(mask);
}
void SwitchableGl::color4f(float r, float g, float b, float a) { gl().color4f(r, g, b, a); }
void SwitchableGl::bindTexture(GLuint name) { gl().bindTexture(name); }
void SwitchableGl::begin(GLenum mode)
{
    if (!quiet)
        gl().begin(mode);
}
void SwitchableGl::end()
{
    if (!quiet)
        gl().end();
}
void SwitchableGl::texCoord2f(float s, float t)
{
    if (!quiet)
        gl().texCoord2f(s, t);
}
void SwitchableGl::vertex2f(float x, float y)
{
    if (!quiet)
        gl().vertex2f(x, y);
}

// On a missing context or data set it returns early with `error` set and `game` still null, which
// callers test. The context is made current before any OpenGL use, and Trigonom's tables are
// loaded before the Console is built.
void openCoursePlay(CoursePlay& play, const char*& error)
{
    host::keepFreedHeap();
    play.context =
        host::createEglPbufferContext({kCourseFrameWidth, kCourseFrameHeight, true, 16, 8, 0, 0, ""});
    if (!play.context || !play.context->makeCurrent()) {
        error = "no headless OpenGL context";
        return;
    }
    if (!dataSetPresent()) {
        error = "the data set is not beside the program";
        return;
    }
    engine::Trigonom::ensureLoaded();
    play.game =
        std::make_unique<console::Console>(console::ConsolePorts{&play.consoleGl, &play.settings, &play.sound});
    play.game->initBy(0, kCourseFrameWidth, kCourseFrameHeight);
    const console::PlayerInputWord idle[2] = {0, 0};
    while (play.game->getGameState() == console::GameState::PowerOn)
        play.game->processFrame(idle);
}

void enterPlay(CoursePlay& play, int course)
{
    enterPlay(*play.game, course);
    play.course = course;
    play.frame = 0;
}

bool playFrame(CoursePlay& play)
{
    console::Console& game = *play.game;
    topUpLives(game);
    // The inputs depend only on the player and play.frame, so every run from enterPlay reaches a
    // given frame number with the same inputs, which replays rely on.
    const console::PlayerInputWord words[2] = {testsupport::scriptedFlightWord(0, play.frame),
                                               testsupport::scriptedFlightWord(1, play.frame)};
    game.processFrame(words);
    play.frame += 1;
    return game.gameState == console::GameState::Play;
}

bool playFrameUndrawn(CoursePlay& play)
{
    // The dispatcher skips the drawing of the frames its speed mode drops, and only that reads its frame counter:
    // speed mode 3 drops a frame whose counter is not a multiple of 3.
    console::Console& game = *play.game;
    const std::int32_t speedMode = game.speedMode;
    const std::int32_t counter = game.frameCounter;
    game.speedMode = kSkippingSpeedMode;
    game.frameCounter = kSkippedFrame;
    // The forced mode and counter make this frame's drawing be skipped. Both are restored
    // afterwards, with the counter ending one past its old value whatever was forced.
    const bool playing = playFrame(play);
    game.speedMode = speedMode;
    game.frameCounter = counter + 1;
    play.screenFlash = game.stage.getScreenFlash();
    return playing;
}

bool unfaded(const CoursePlay& play)
{
    const screens::Fade& fade = play.game->playScreen.fade;
    return fade.fadeIn == 0 && fade.fadeOut == 0;
}

// The saved flash is put back before each draw because drawing uses it up; this makes every redraw
// of the frame the same, which the timing and the fill comparisons need.
void drawPlayFrame(CoursePlay& play)
{
    console::Console& game = *play.game;
    stage::Stage& s = game.stage;
    *s.mutableScreenFlash() = play.screenFlash;
    screens::submitWorld(game);
    game.playScreen.camera = screens::playCamera(s);
    screens::drawSeenWorld(game, game.playScreen.camera);
    screens::drawPlayHud(game);
}

std::uint64_t playFrameFill(CoursePlay& play)
{
    FillQuery query;
    query.begin();
    drawPlayFrame(play);
    return query.end();
}

std::int64_t& worldVertices()
{
    return vertices;
}

// Only vertex3fv and drawArrays do anything: one adds 1 to the shared tally and the other adds
// `count`, so a drawArrays of 36 adds 36. Entries not set here keep what the table held.
void countWorldCalls(CoursePlay& play)
{
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    gl.begin = [](GLenum) {};
    gl.end = [] {};
    gl.enable = [](GLenum) {};
    gl.disable = [](GLenum) {};
    gl.bindTexture = [](GLenum, GLuint) {};
    gl.color4fv = [](const GLfloat*) {};
    gl.texCoord2f = [](GLfloat, GLfloat) {};
    gl.texCoord2fv = [](const GLfloat*) {};
    gl.vertex3fv = [](const GLfloat*) { ++vertices; };
    gl.enableClientState = [](GLenum) {};
    gl.disableClientState = [](GLenum) {};
    gl.vertexPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.colorPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.texCoordPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.drawArrays = [](GLenum, GLint, GLsizei count) { vertices += count; };
    play.consoleGl.quiet = true;
}

// realCalls runs first so that `real` copies the genuine table; if counting stubs or these lambdas
// were still installed, the copy would forward to stubs or to the lambdas themselves.
void countAndDrawWorldCalls(CoursePlay& play)
{
    realCalls(play);
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    real = gl;
    gl.vertex3fv = [](const GLfloat* vertex) {
        ++vertices;
        real.vertex3fv(vertex);
    };
    gl.drawArrays = [](GLenum mode, GLint first, GLsizei count) {
        vertices += count;
        real.drawArrays(mode, first, count);
    };
}

void realCalls(CoursePlay& play)
{
    engine::resetObjectDrawGl();
    engine::PrimitiveBatch::reset();
    play.consoleGl.quiet = false;
}

}  // namespace bench
