// The actors' world tick at its worst: the actor pool full (500 actors flying weaving patterns, turning turrets and
// running fire programs), the shot pool full (2000, most of them the players' and barriers) and the effect pool
// full, two ships flying. Each iteration is one tick of actors, shots and effects; between iterations the pools are
// topped up again, as the ships' fire and the spawns would. Printed in milliseconds and as a share of the 31 ms
// frame period. The shot pass alone is measured with the reach bound and with every part tested.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchTables.h"
#include "tests/actors/ActorCrowd.h"

namespace {

constexpr double kFramePeriodMs = 31.0;

std::unique_ptr<stage::Stage> busyWorld(actortest::Crowd& crowd)
{
    if (!engine::Trigonom::tables().loaded)
        bench::loadTables();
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

// Times `pass` on a busy world whose pools are topped up before each iteration, as the ships' fire and the spawns
// would; argument 1 makes the shots test every part of every actor.
template <typename Pass>
void measureFullPools(benchmark::State& state, std::uint32_t seed, Pass pass)
{
    actortest::Crowd crowd(seed);
    const auto world = busyWorld(crowd);
    stage::Stage& s = *world;
    s.shotTestsUncut = static_cast<std::int32_t>(state.range(0));
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        crowd.fillActors(s);
        crowd.fillShots(s);
        crowd.fillEffects(s);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        pass(s);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean;
    state.counters["period"] = mean / kFramePeriodMs;
}

void BM_WorldTickFullPools(benchmark::State& state)
{
    measureFullPools(state, 7, [](stage::Stage& s) {
        s.updateActors();
        s.updateShots();
        s.updateEffects();
    });
}
BENCHMARK(BM_WorldTickFullPools)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShotPassFullPools(benchmark::State& state)
{
    measureFullPools(state, 11, [](stage::Stage& s) { s.updateShots(); });
}
BENCHMARK(BM_ShotPassFullPools)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
