// One course tick of each ground built so far, on its shipped course: the steps of the tick with the path laid ahead,
// the fog, a ground row every 1000 steps and the scenery window moving, then the view and the camera. Printed as
// milliseconds and as the fraction of the 31 ms frame period (`period`).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "stage/Stage.h"

namespace {

constexpr double kFramePeriodSeconds = 0.031;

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

void BM_CourseTick(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    engine::Trigonom::loadGeneratedTables();
    auto stage = std::make_unique<stage::Stage>();
    if (!loadCourse(*stage, k)) {
        state.SkipWithError("the data set is not beside the program");
        return;
    }
    stage->initCourse(0);
    for (auto _ : state) {
        stage->updateCourse();
        if (stage->stageEnd != 0) {
            state.PauseTiming();
            stage->initCourse(0);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(stage->coursePosition);
    }
    state.counters["period"] = benchmark::Counter(kFramePeriodSeconds,
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Stages 1 (plain), 4 (highland) and 6 (sky).
BENCHMARK(BM_CourseTick)->Arg(1)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
