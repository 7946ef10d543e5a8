// The actors' world tick at its worst: the actor pool full (500 actors flying weaving patterns, turning turrets and
// running fire programs), the shot pool full (2000, most of them the players' and barriers) and the effect pool
// full, two ships flying. Each iteration is one tick of actors, shots and effects; between iterations the pools are
// topped up again, as the ships' fire and the spawns would. Printed in milliseconds and as a share of the 31 ms
// frame period. The shot pass alone is measured with the reach bound and with every part tested.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "tests/actors/ActorCrowd.h"

namespace {

constexpr double kFramePeriodMs = 31.0;

// The game's own tables, written by our generator into a scratch folder and loaded from there.
void loadTables()
{
    if (engine::Trigonom::tables().loaded)
        return;
    std::string folder = (std::filesystem::temp_directory_path() / "vork3d-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        return;
    const std::string previous = host::dataFolder();
    host::setDataFolder(folder);
    engine::Trigonom::makeTableFile();
    engine::Trigonom::ensureLoaded();
    host::setDataFolder(previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::unique_ptr<stage::Stage> busyWorld(actortest::Crowd& crowd)
{
    auto s = std::make_unique<stage::Stage>();
    s->initialize();
    crowd.defineData(*s);
    crowd.fillActors(*s);
    // A few ticks so that the actors fly, aim and fire as they would.
    for (int tick = 0; tick < 20; ++tick) {
        s->updateActors();
        s->updateShots();
        s->updateEffects();
    }
    return s;
}

void topUp(stage::Stage& s, actortest::Crowd& crowd)
{
    crowd.fillActors(s);
    crowd.fillShots(s);
    crowd.fillEffects(s);
}

void BM_WorldTickFullPools(benchmark::State& state)
{
    loadTables();
    actortest::Crowd crowd(7);
    const auto world = busyWorld(crowd);
    stage::Stage& s = *world;
    s.shotTestsUncut = static_cast<std::int32_t>(state.range(0));
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(s, crowd);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        s.updateActors();
        s.updateShots();
        s.updateEffects();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean;
    state.counters["period"] = mean / kFramePeriodMs;
}
BENCHMARK(BM_WorldTickFullPools)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShotPassFullPools(benchmark::State& state)
{
    loadTables();
    actortest::Crowd crowd(11);
    const auto world = busyWorld(crowd);
    stage::Stage& s = *world;
    s.shotTestsUncut = static_cast<std::int32_t>(state.range(0));
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(s, crowd);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        s.updateShots();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean;
    state.counters["period"] = mean / kFramePeriodMs;
}
BENCHMARK(BM_ShotPassFullPools)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
