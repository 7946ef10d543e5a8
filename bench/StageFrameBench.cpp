// One whole busy stage frame at 512 x 384 in a headless context (the scene of tests/support/BusyStageScene.h: the
// shipped models, clouds, shots, plates, translucent triangles and shadows of a crowded moment). Each frame ends
// with glFinish, so the rasteriser's threads are counted. Run with LP_NUM_THREADS=2, as the target machine has.
//
// Arguments: `arrays` 0 sends every vertex call by call (the plain path), 1 gathers client-side arrays and defers
// texturing changes; `heap` 0 sets the C library's default thresholds, which return the rasteriser's freed scene
// memory to the system after every frame, 1 keeps it as the program does (host::keepFreedHeap); run the two in separate
// processes (--benchmark_filter), since a process's heap remembers what came before. `scattered` 1 places every
// record on its own, so that the depth order changes texture at almost every record.
//
// The second benchmark draws the world with every pool full instead: the crowd of the world-tick benchmark (500
// actors, 2000 shots, the effect pool, two ships at the top power level firing) on the first course's models and
// textures, through the game's drawing passes and the renderer, seen from behind the ships.
//
// Reported: the frame in milliseconds and as a fraction of the 31.67 ms frame period, the texture binds of a frame, and
// what the frame drew (captured translucent triangles, sprite and strip keys).

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <malloc.h>

#include <chrono>
#include <memory>

#include "bench/BenchConsole.h"
#include "bench/FramePeriod.h"
#include "console/Console.h"
#include "engine/ObjectDrawGl.h"
#include "engine/PrimitiveBatch.h"
#include "engine/Trigonom.h"
#include "host/EglPbufferContext.h"
#include "host/HeapPolicy.h"
#include "stage/StageRenderer.h"
#include "tests/actors/ActorCrowd.h"
#include "tests/support/BusyStageScene.h"

namespace {

using bench::kFramePeriodMs;
constexpr int kDefaultHeapThreshold = 128 * 1024;  // the C library's, for trimming and for mappings
constexpr int kWarmUpFrames = 5;
constexpr int kCrowdTicks = 20;  // the actors fly, aim and fire a while before the pools are topped up

int bindCount = 0;

// The headless context, the powered-on game and the busy scene's stage: what both frames draw on. Null after
// skipping the benchmark when there is no context or no data set.
struct BusyGame {
    std::unique_ptr<host::GlContext> context;
    bench::ErasedSettings settings;
    bench::SilentSound sound;
    std::unique_ptr<console::Console> game;
};

std::unique_ptr<BusyGame> openBusyGame(benchmark::State& state, bool scattered)
{
    auto busy = std::make_unique<BusyGame>();
    busy->context =
        host::createEglPbufferContext({testsupport::kBusyWidth, testsupport::kBusyHeight, true, 16, 8, 0, 0, ""});
    if (!busy->context || !busy->context->makeCurrent()) {
        state.SkipWithError("no headless OpenGL context");
        return nullptr;
    }
    if (!bench::dataSetPresent()) {
        state.SkipWithError("the data set is not beside the program");
        return nullptr;
    }
    engine::Trigonom::ensureLoaded();
    busy->game = std::make_unique<console::Console>(
        console::ConsolePorts{&console::openGlCalls(), &busy->settings, &busy->sound});
    testsupport::loadBusyScene(*busy->game, {scattered});
    return busy;
}

void BM_BusyStageFrame(benchmark::State& state)
{
    // Set before anything is loaded, as the program sets it.
    if (state.range(1) == 1) {
        host::keepFreedHeap();
    } else {
        mallopt(M_TRIM_THRESHOLD, kDefaultHeapThreshold);
        mallopt(M_MMAP_THRESHOLD, kDefaultHeapThreshold);
    }
    const auto busy = openBusyGame(state, state.range(2) == 1);
    if (!busy)
        return;
    console::Console* game = busy->game.get();

    engine::PrimitiveBatch::setSubmission(state.range(0) == 1 ? engine::Submission::Arrays
                                                              : engine::Submission::Immediate);
    engine::objectDrawGl().bindTexture = [](GLenum target, GLuint name) {
        ++bindCount;
        glBindTexture(target, name);
    };
    // The first frames compile the rasteriser's shaders for every state the frame sets; they are not timed.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        testsupport::drawBusyFrame(game->stage);
        glFinish();
    }
    bindCount = 0;
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        testsupport::drawBusyFrame(game->stage);
        glFinish();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    engine::resetObjectDrawGl();
    engine::PrimitiveBatch::reset();
    if (glGetError() != GL_NO_ERROR)
        state.SkipWithError("OpenGL reported an error");
    const auto frames = static_cast<double>(state.iterations());
    const stage::RendererStorage& storage = stage::rendererStorage();
    state.counters["frame_ms"] = totalMs / frames;
    state.counters["of_period"] = totalMs / frames / kFramePeriodMs;
    state.counters["binds"] = bindCount / frames;
    state.counters["captured"] = storage.capturedCount;
    state.counters["sprite_keys"] = storage.spriteKeyCount;
    state.counters["strip_keys"] = storage.stripKeyCount;
}
BENCHMARK(BM_BusyStageFrame)
    ->ArgNames({"arrays", "heap", "scattered"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every pool full, drawn as a play frame draws it: the lists emptied, the ships, actors, shots and effects added, the
// stage drawn over them from the chase camera's place, and the rasteriser waited for.
void BM_FullPoolsFrame(benchmark::State& state)
{
    host::keepFreedHeap();
    const auto busy = openBusyGame(state, false);
    if (!busy)
        return;
    console::Console* game = busy->game.get();
    stage::Stage& s = game->stage;
    actortest::Crowd crowd(13);
    crowd.defineData(s);
    actortest::armShips(s);
    crowd.fillActors(s);
    for (int tick = 0; tick < kCrowdTicks; ++tick) {
        actortest::holdFire(s, tick);
        s.updatePlayers();
        s.updateActors();
        s.updateShots();
        s.updateEffects();
    }
    crowd.fillActors(s);
    crowd.fillShots(s);
    crowd.fillEffects(s);
    for (actors::Shot& shot : s.shots)
        shot.age = shot.age < 1 ? 1 : shot.age;
    for (actors::Effect& effect : s.effects)
        effect.age = effect.age < 1 ? 1 : effect.age;

    const engine::Vector3 eye{0.0f, 60.0f, s.coursePosition.z - 150.0f};
    const engine::Vector3 direction{0.0f, -0.3f, 1.0f};
    const engine::Vector3 up{0.0f, 1.0f, 0.0f};
    auto drawFrame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        s.clearRenderLists();
        s.drawPlayers();
        s.drawActors();
        s.drawShots();
        s.drawEffects();
        s.drawStage(eye, direction, up);
        glFinish();
    };
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
        drawFrame();
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drawFrame();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (glGetError() != GL_NO_ERROR)
        state.SkipWithError("OpenGL reported an error");
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = totalMs / frames;
    state.counters["of_period"] = totalMs / frames / kFramePeriodMs;
    state.counters["entries"] = s.drawEntryCount;
    state.counters["sprites"] = s.spriteCount;
    state.counters["strips"] = s.stripCount;
    state.counters["shadows"] = s.shadowCount;
}
BENCHMARK(BM_FullPoolsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
