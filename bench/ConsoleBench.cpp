// The power-on loading of the full data set beside the program: the Console's set-up, then the fourteen loader
// steps to the title state (textures, sounds, staff roll, shapes and objects, actors), in a headless context.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchConsole.h"
#include "console/Console.h"
#include "host/EglPbufferContext.h"

namespace {

using bench::ErasedSettings;
using bench::SilentSound;
using bench::dataSetPresent;

void BM_PowerOnFullDataSet(benchmark::State& state)
{
    const auto context = host::createEglPbufferContext({512, 384, true, 16, 8, 0, 0, ""});
    if (!context || !context->makeCurrent()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    if (!dataSetPresent()) {
        state.SkipWithError("the data set is not beside the program");
        return;
    }
    ErasedSettings settings;
    SilentSound sound;
    auto game = std::make_unique<console::Console>(console::ConsolePorts{&console::openGlCalls(), &settings, &sound});
    const console::PlayerInputWord idle[2] = {0, 0};
    for (auto _ : state) {
        game->initBy(0, 512, 384);
        int frames = 0;
        while (game->getGameState() == console::GameState::PowerOn) {
            game->processFrame(idle);
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_PowerOnFullDataSet)->Unit(benchmark::kMillisecond);

}  // namespace
