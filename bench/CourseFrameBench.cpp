// One whole play frame of each of the eight courses at its busiest point, at 512 x 384 in a headless context. Run
// with LP_NUM_THREADS=2, as the target machine has.
//
// Each course is played through the real play screen: the stage loaded as the intro loads it, both players flying
// on the world tick test's scripted inputs (weaving, firing, charging, bombing; their lives topped up so that nobody
// leaves), and the Console's frames run from a fixed random position, so that the course, the pattern run's actors,
// the shots and effects, the boss and the stage end come as in play. While it scans, the world's OpenGL calls only
// count (the matrix reads stay real) and the Console's own drawing is dropped; of the frames the play screen shows
// unfaded, the one that sends the most vertices wins, the first one on a tie. The scan ends when the play screen
// leaves (the stage is cleared or the boss's time ran out) or after kScanFrames. The chosen frame is printed with
// what it holds.
//
// The same play again up to that frame, and then the frame itself drawn over and over as the play screen draws it:
// the clear, the world's lists filled by the ships, actors, shots and effects, the play camera, the stage (sky,
// ground, scenery, objects, shadows, the sorted records), the HUD, and glFinish. `draw` takes the frame apart:
// 0 skips the world's OpenGL calls (the clear and the HUD still draw), leaving the game's own work; 1 makes every
// call with all fragments but one pixel's scissored away, adding submission, vertex work and triangle set-up; 2
// draws the whole frame, adding the fill.
//
// Reported: the frame in milliseconds and as a fraction of the 31 ms frame period, the main thread's CPU time of a
// frame (the rest of the frame waits for the rasteriser's threads, which shade the fragments), and the chosen
// frame's counts.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "bench/BenchConsole.h"
#include "bench/CoursePlay.h"
#include "console/Console.h"
#include "console/ConsoleGl.h"
#include "engine/ObjectDrawGl.h"
#include "engine/PrimitiveBatch.h"
#include "engine/Trigonom.h"
#include "host/EglPbufferContext.h"
#include "host/HeapPolicy.h"
#include "screens/PlayCamera.h"
#include "screens/PlayHud.h"
#include "screens/ScreenConstants.h"
#include "screens/ScreenConventions.h"
#include "stage/StageRenderer.h"
#include "tests/support/ScriptedFlight.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr double kFramePeriodMs = 31.0;
constexpr int kCourses = 8;
constexpr int kScanFrames = 12000;
constexpr int kWarmUpFrames = 5;
constexpr int kTimedFrames = 40;
constexpr std::uint32_t kRandomPosition = 77;
constexpr int kLives = bench::kPlayLives;

enum Draw : int { kGameOnly, kNoFill, kWholeFrame };

// What one frame's world sends to OpenGL.
struct FrameCounts {
    std::int64_t vertices = 0;
    std::int64_t primitives = 0;
    std::int64_t binds = 0;
};

// The busiest frame of a course and what it holds.
struct BusiestPoint {
    bool scanned = false;
    int frame = -1;
    int framesScanned = 0;
    int step = 0;
    FrameCounts counts;
    int drawEntries = 0;
    int actors = 0;
    int captured = 0;
    int stripKeys = 0;
    int spriteKeys = 0;
    int plateKeys = 0;
};

// The Console's own OpenGL calls, passed on; while quiet, what would draw is dropped (the set-up and matrix calls
// still go through).
class SwitchableGl final : public console::ConsoleGl {
public:
    bool quiet = false;

    void viewport(int x, int y, int width, int height) override { gl().viewport(x, y, width, height); }
    void matrixMode(GLenum mode) override { gl().matrixMode(mode); }
    void pushMatrix() override { gl().pushMatrix(); }
    void popMatrix() override { gl().popMatrix(); }
    void loadIdentity() override { gl().loadIdentity(); }
    void perspective(double fovy, double aspect, double zNear, double zFar) override
    {
        gl().perspective(fovy, aspect, zNear, zFar);
    }
    void ortho2D(double left, double right, double bottom, double top) override
    {
        gl().ortho2D(left, right, bottom, top);
    }
    void enable(GLenum cap) override { gl().enable(cap); }
    void disable(GLenum cap) override { gl().disable(cap); }
    void hint(GLenum target, GLenum mode) override { gl().hint(target, mode); }
    void texEnvf(GLenum target, GLenum name, float value) override { gl().texEnvf(target, name, value); }
    void blendFunc(GLenum source, GLenum destination) override { gl().blendFunc(source, destination); }
    void depthFunc(GLenum function) override { gl().depthFunc(function); }
    void fogi(GLenum name, int value) override { gl().fogi(name, value); }
    void clearColor(float r, float g, float b, float a) override { gl().clearColor(r, g, b, a); }
    void clearDepth(double depth) override { gl().clearDepth(depth); }
    void clear(GLbitfield mask) override
    {
        if (!quiet)
            gl().clear(mask);
    }
    void color4f(float r, float g, float b, float a) override { gl().color4f(r, g, b, a); }
    void bindTexture(GLuint name) override { gl().bindTexture(name); }
    void begin(GLenum mode) override
    {
        if (!quiet)
            gl().begin(mode);
    }
    void end() override
    {
        if (!quiet)
            gl().end();
    }
    void texCoord2f(float s, float t) override
    {
        if (!quiet)
            gl().texCoord2f(s, t);
    }
    void vertex2f(float x, float y) override
    {
        if (!quiet)
            gl().vertex2f(x, y);
    }

private:
    static console::ConsoleGl& gl() { return console::openGlCalls(); }
};

struct Bench {
    std::unique_ptr<host::GlContext> context;
    SwitchableGl consoleGl;
    bench::ErasedSettings settings;
    bench::SilentSound sound;
    std::unique_ptr<console::Console> game;
    BusiestPoint busiest[kCourses];
    FrameCounts counting;
};

Bench& shared()
{
    static Bench b;
    return b;
}

// The world's OpenGL calls replaced by ones that count and draw nothing, and the Console's drawing dropped. The
// model-view matrix is still read from OpenGL, whose matrix calls the renderer makes directly.
void countWorldCalls()
{
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    gl.begin = [](GLenum) { ++shared().counting.primitives; };
    gl.end = [] {};
    gl.enable = [](GLenum) {};
    gl.disable = [](GLenum) {};
    gl.bindTexture = [](GLenum, GLuint) { ++shared().counting.binds; };
    gl.color4fv = [](const GLfloat*) {};
    gl.texCoord2f = [](GLfloat, GLfloat) {};
    gl.texCoord2fv = [](const GLfloat*) {};
    gl.vertex3fv = [](const GLfloat*) { ++shared().counting.vertices; };
    gl.enableClientState = [](GLenum) {};
    gl.disableClientState = [](GLenum) {};
    gl.vertexPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.colorPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.texCoordPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.drawArrays = [](GLenum, GLint, GLsizei count) {
        ++shared().counting.primitives;
        shared().counting.vertices += count;
    };
    shared().consoleGl.quiet = true;
}

// The real calls again, with the batch knowing nothing of OpenGL's texturing.
void realCalls()
{
    engine::resetObjectDrawGl();
    engine::PrimitiveBatch::reset();
    shared().consoleGl.quiet = false;
}

// The world of the play frame: its lists filled and the stage drawn from the play camera.
void drawWorld(console::Console& game)
{
    stage::Stage& s = game.stage;
    s.clearRenderLists();
    s.drawPlayers();
    s.drawActors();
    s.drawShots();
    s.drawEffects();
    const screens::Camera camera = screens::playCamera(s);
    s.projectActorParts(camera.eye, camera.direction, camera.up, game.viewportWidth, game.viewportHeight);
    screens::drawWorld(game, camera);
}

// The whole play frame, as the play screen draws it.
void drawPlayFrame(console::Console& game)
{
    screens::clearScreen(game, *game.stage.clearColor());
    game.changeProjectionBy(0);
    drawWorld(game);
    game.changeProjectionBy(1);
    screens::drawPlayHud(game);
}

// Plays course k for up to `frames` frames of the play screen with the counting calls, and notes the busiest.
BusiestPoint playCourse(console::Console& game, int k, int frames)
{
    stage::Stage& s = game.stage;
    bench::enterPlay(game, k, kRandomPosition);
    countWorldCalls();
    BusiestPoint busiest;
    for (int frame = 0; frame < frames; ++frame) {
        // A respawn takes one life a frame at most: topped up every frame, nobody runs out.
        for (int p = 0; p < screens::kPlayers; ++p)
            s.mutablePlayerStatus(p)->lives = kLives;
        const console::PlayerInputWord words[2] = {testsupport::scriptedFlightWord(0, frame),
                                                   testsupport::scriptedFlightWord(1, frame)};
        shared().counting = {};
        game.processFrame(words);
        if (game.gameState != console::GameState::Play)
            break;
        busiest.framesScanned = frame + 1;
        const FrameCounts& counts = shared().counting;
        const screens::Fade& fade = game.playScreen.fade;
        if (fade.fadeIn != 0 || fade.fadeOut != 0 || counts.vertices <= busiest.counts.vertices)
            continue;
        const stage::RendererStorage& storage = stage::rendererStorage();
        busiest.frame = frame;
        busiest.step = s.getCurrentStep();
        busiest.counts = counts;
        busiest.drawEntries = s.drawEntryCount;
        busiest.actors = 0;
        for (int i = 0; i < s.actorHighWater; ++i)
            busiest.actors += s.actors[i].alive == 1 ? 1 : 0;
        busiest.captured = storage.capturedCount;
        busiest.stripKeys = storage.stripKeyCount;
        busiest.spriteKeys = storage.spriteKeyCount;
        busiest.plateKeys = storage.plateKeyCount;
    }
    realCalls();
    return busiest;
}

bool ready(benchmark::State& state)
{
    Bench& b = shared();
    if (!b.context) {
        host::keepFreedHeap();
        b.context = host::createEglPbufferContext({kWidth, kHeight, true, 16, 8, 0, 0, ""});
        if (!b.context || !b.context->makeCurrent()) {
            state.SkipWithError("no headless OpenGL context");
            return false;
        }
        if (!bench::dataSetPresent()) {
            state.SkipWithError("the data set is not beside the program");
            return false;
        }
        engine::Trigonom::ensureLoaded();
        b.game = std::make_unique<console::Console>(console::ConsolePorts{&b.consoleGl, &b.settings, &b.sound});
        b.game->initBy(0, kWidth, kHeight);
        const console::PlayerInputWord idle[2] = {0, 0};
        while (b.game->getGameState() == console::GameState::PowerOn)
            b.game->processFrame(idle);
    }
    return b.game != nullptr;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

void BM_CourseFrame(benchmark::State& state)
{
    if (!ready(state))
        return;
    const int k = static_cast<int>(state.range(0));
    const auto draw = static_cast<Draw>(state.range(1));
    Bench& b = shared();
    console::Console& game = *b.game;
    BusiestPoint& busiest = b.busiest[k];
    if (!busiest.scanned) {
        busiest = playCourse(game, k, kScanFrames);
        busiest.scanned = true;
        std::printf("course %d: busiest at frame %d (step %d) of %d: %lld vertices in %lld primitives, %lld binds; "
                    "%d draw entries, %d actors, %d captured triangles, %d strip, %d sprite, %d plate keys\n",
                    k, busiest.frame, busiest.step, busiest.framesScanned,
                    static_cast<long long>(busiest.counts.vertices), static_cast<long long>(busiest.counts.primitives),
                    static_cast<long long>(busiest.counts.binds), busiest.drawEntries, busiest.actors,
                    busiest.captured, busiest.stripKeys, busiest.spriteKeys, busiest.plateKeys);
        std::fflush(stdout);
    }
    if (busiest.frame < 0) {
        state.SkipWithError("the course drew nothing");
        return;
    }
    // The same play again up to the chosen frame; drawn again, it must send what the scan counted.
    playCourse(game, k, busiest.frame + 1);
    countWorldCalls();
    shared().counting = {};
    drawWorld(game);
    const bool same = shared().counting.vertices == busiest.counts.vertices;
    realCalls();
    if (!same) {
        state.SkipWithError("the replayed course differs from the scanned one");
        return;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        drawPlayFrame(game);
        glFinish();
    }
    if (draw == kGameOnly) {
        countWorldCalls();
        b.consoleGl.quiet = false;
    } else if (draw == kNoFill) {
        glScissor(0, 0, 1, 1);
        glEnable(GL_SCISSOR_TEST);
    }
    double totalMs = 0.0;
    double cpuMs = 0.0;
    for (auto _ : state) {
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        drawPlayFrame(game);
        glFinish();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpuMs += threadCpuMs() - cpuStart;
    }
    realCalls();
    glDisable(GL_SCISSOR_TEST);
    if (glGetError() != GL_NO_ERROR)
        state.SkipWithError("OpenGL reported an error");
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = totalMs / frames;
    state.counters["of_period"] = totalMs / frames / kFramePeriodMs;
    state.counters["main_cpu_ms"] = cpuMs / frames;
    state.counters["frame"] = busiest.frame;
    state.counters["step"] = busiest.step;
    state.counters["vertices"] = static_cast<double>(busiest.counts.vertices);
    state.counters["entries"] = busiest.drawEntries;
    state.counters["actors"] = busiest.actors;
}
BENCHMARK(BM_CourseFrame)
    ->ArgNames({"course", "draw"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kCourses - 1, 1), {kWholeFrame, kNoFill, kGameOnly}})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
