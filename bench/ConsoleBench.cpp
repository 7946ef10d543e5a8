// The power-on loading of the full data set beside the program: the Console's set-up, then the fourteen loader
// steps to the title state (textures, sounds, staff roll, shapes and objects, actors), in a headless context. And the
// loading of one shipped stage after it: course, light, texture set, clouds, object colours and terrain matrix.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchConsole.h"
#include "console/Console.h"
#include "host/EglPbufferContext.h"

namespace {

using bench::ErasedSettings;
using bench::SilentSound;
using bench::dataSetPresent;

// A Console on a headless context beside the data set, or the reason there is none.
struct Bench {
    std::unique_ptr<host::GlContext> context;
    ErasedSettings settings;
    SilentSound sound;
    std::unique_ptr<console::Console> game;
    const char* failure = nullptr;

    Bench() : context(host::createEglPbufferContext({512, 384, true, 16, 8, 0, 0, ""}))
    {
        if (!context || !context->makeCurrent())
            failure = "no headless OpenGL context";
        else if (!dataSetPresent())
            failure = "the data set is not beside the program";
        else
            game = std::make_unique<console::Console>(console::ConsolePorts{&console::openGlCalls(), &settings, &sound});
    }

    void powerOn()
    {
        const console::PlayerInputWord idle[2] = {0, 0};
        game->initBy(0, 512, 384);
        while (game->getGameState() == console::GameState::PowerOn)
            game->processFrame(idle);
    }
};

void BM_PowerOnFullDataSet(benchmark::State& state)
{
    Bench bench;
    if (bench.failure) {
        state.SkipWithError(bench.failure);
        return;
    }
    for (auto _ : state)
        bench.powerOn();
}
BENCHMARK(BM_PowerOnFullDataSet)->Unit(benchmark::kMillisecond);

// Stage::loadStage of the course given as the argument, after power-on.
void BM_LoadStage(benchmark::State& state)
{
    Bench bench;
    if (bench.failure) {
        state.SkipWithError(bench.failure);
        return;
    }
    bench.powerOn();
    stage::Stage& stage = *bench.game->getStage();
    const int course = static_cast<int>(state.range(0));
    for (auto _ : state)
        stage.loadStage(course);
}
BENCHMARK(BM_LoadStage)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
