// One course tick of each of the eight grounds, on its shipped course: the steps of the tick with the path laid ahead,
// the fog, a ground row every 1000 steps and the scenery window moving, the ground's own work (the sea's 21 x 21 wave
// phases), then the view and the camera. And the ground's own draw at 512 x 384 on the headless context (Mesa's
// software rasteriser; run with LP_NUM_THREADS=2), from the course camera; the sea with its wave grid, as on a low
// slow stretch. Printed as milliseconds (`ms`) and as the fraction of the 31.67 ms frame period (`period`).

#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/FramePeriod.h"
#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "host/EglPbufferContext.h"
#include "stage/Stage.h"

namespace {

constexpr double kFramePeriodSeconds = bench::kFramePeriodMs / 1000.0;
constexpr double kMillisecond = 0.001;

// Seconds per iteration divided by `unit`.
benchmark::Counter perIteration(double unit)
{
    return benchmark::Counter(unit, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

bool loadCourse(stage::Stage& stage, int k)
{
    char name[32];
    std::snprintf(name, sizeof name, "Stage\\Course%d.dat", k + 1);
    std::FILE* file = host::openDataFile(name, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    stage.course.loadFrom(name);
    stage.commands = stage.course.commands;
    stage.commandCount = stage.course.commandCount;
    stage.light = stage.course.light;
    stage.scenerySelector = k;
    stage.stageIndex = k;
    stage.fovTanX = 0.55228475f;
    for (float& depth : stage.pitchTable)
        depth = 0.4f;
    return true;
}

// The course of stage state.range(0), set up; null when the data set is missing.
std::unique_ptr<stage::Stage> startCourse(benchmark::State& state)
{
    engine::Trigonom::loadGeneratedTables();
    auto stage = std::make_unique<stage::Stage>();
    if (!loadCourse(*stage, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the data set is not beside the program");
        return nullptr;
    }
    stage->initCourse(0);
    return stage;
}

void BM_CourseTick(benchmark::State& state)
{
    const std::unique_ptr<stage::Stage> stage = startCourse(state);
    if (!stage)
        return;
    for (auto _ : state) {
        stage->updateCourse();
        if (stage->stageEnd != 0) {
            state.PauseTiming();
            stage->initCourse(0);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(stage->coursePosition);
    }
    state.counters["ms"] = perIteration(kMillisecond);
    state.counters["period"] = perIteration(kFramePeriodSeconds);
}

// Stages 0 (valley) to 7 (gorge).
BENCHMARK(BM_CourseTick)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The sea's own share of its tick: every one of the 21 x 21 wave phases moved on.
void BM_SeaWavePhases(benchmark::State& state)
{
    const std::unique_ptr<stage::Stage> stage = startCourse(state);
    if (!stage)
        return;
    for (auto _ : state) {
        stage->advanceWavePhases();
        benchmark::DoNotOptimize(stage->seaWaves.wavePhases);
    }
    state.counters["ms"] = perIteration(kMillisecond);
    state.counters["period"] = perIteration(kFramePeriodSeconds);
}
BENCHMARK(BM_SeaWavePhases)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_GroundDraw(benchmark::State& state)
{
    const auto context = host::createEglPbufferContext({512, 384, true, 16, 8, 0, 0, ""});
    if (!context || !context->makeCurrent()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    const std::unique_ptr<stage::Stage> stage = startCourse(state);
    if (!stage)
        return;
    stage->runCourseTicks(1000);

    // A ground texture of the game's size.
    static GLubyte pixels[256 * 256 * 4];
    for (int i = 0; i < 256 * 256 * 4; ++i)
        pixels[i] = static_cast<GLubyte>(i * 7);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (const int slot : {0, 1, 3, 4})
        stage->textures[slot].glName = static_cast<std::int32_t>(texture);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 512.0 / 384.0, 10.0, 18000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const engine::Vector3 eye = stage->coursePosition;
    engine::Vector3 ahead{0.0f, 0.0f, 1000.0f};
    engine::rotateByAxis(ahead, engine::kAxisZX, static_cast<int>(stage->heading));
    gluLookAt(eye.x, eye.y + 150.0, eye.z, eye.x + ahead.x, eye.y + 100.0, eye.z + ahead.z, 0.0, 1.0, 0.0);
    stage->eye = {eye.x, eye.y + 150.0f, eye.z};
    // The sea's heavier draw: the wave grid, which a slow low stretch shows.
    stage->stepsThisTick = 8;
    stage->coursePosition.y = 40.0f;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stage->clearRenderLists();
        stage->drawCourse();
        glFinish();
    }
    glDeleteTextures(1, &texture);
    state.counters["ms"] = perIteration(kMillisecond);
    state.counters["period"] = perIteration(kFramePeriodSeconds);
}
BENCHMARK(BM_GroundDraw)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
