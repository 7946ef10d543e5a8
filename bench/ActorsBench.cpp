// The world tick at its worst: the actor pool full (500 actors flying weaving patterns, turning turrets and running
// fire programs), the shot pool full (2000, most of them the players' and barriers) and the effect pool full, two
// ships at the top power level holding fire (the laser ship's guns and missiles, the option ship's six options and
// spread missiles). Each iteration is one tick of players, actors, shots and effects; between iterations the pools
// are topped up again, as the ships' fire and the spawns would, and the parts are projected as the last drawn frame
// would have left them for the lock-on list. Printed in milliseconds and as a share of the 31.67 ms frame period. The
// shot pass alone is measured with the reach bound and with every part tested; the lock-on list's build and sort
// with 2000 candidates on its own. The drawing passes (actors, shots, effects, and all three after emptying the
// lists) are measured on full pools whose every record has run its first tick.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchTables.h"
#include "bench/FramePeriod.h"
#include "tests/actors/ActorCrowd.h"

namespace {

using bench::kFramePeriodMs;

// A few ticks so that the actors fly, aim and fire as they would.
std::unique_ptr<stage::Stage> busyWorld(actortest::Crowd& crowd)
{
    if (!engine::Trigonom::tables().loaded)
        bench::loadTables();
    auto s = std::make_unique<stage::Stage>();
    s->initialize();
    crowd.defineData(*s);
    actortest::armShips(*s);
    crowd.fillActors(*s);
    // A few ticks so that the actors fly, aim and fire as they would.
    for (int tick = 0; tick < 20; ++tick) {
        actortest::holdFire(*s, tick);
        s->updatePlayers();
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
    int tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        crowd.fillActors(s);
        crowd.fillShots(s);
        crowd.fillEffects(s);
        actortest::holdFire(s, tick++);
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
        s.updatePlayers();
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

// The world of the tick benchmark with every pool full and every shot and effect past its first tick, as a frame
// draws them: the records the last top-up made count as moved once.
std::unique_ptr<stage::Stage> fullWorldToDraw(actortest::Crowd& crowd)
{
    auto world = busyWorld(crowd);
    stage::Stage& s = *world;
    crowd.fillActors(s);
    crowd.fillShots(s);
    crowd.fillEffects(s);
    for (actors::Shot& shot : s.shots)
        shot.age = shot.age < 1 ? 1 : shot.age;
    for (actors::Effect& effect : s.effects)
        effect.age = effect.age < 1 ? 1 : effect.age;
    return world;
}

// Argument: 0 all three passes after emptying the lists, 1 the actors, 2 the shots, 3 the effects.
void BM_DrawingPassesFullPools(benchmark::State& state)
{
    actortest::Crowd crowd(13);
    const auto world = fullWorldToDraw(crowd);
    stage::Stage& s = *world;
    const auto pass = state.range(0);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s.clearRenderLists();
        if (pass == 0 || pass == 1)
            s.drawActors();
        if (pass == 0 || pass == 2)
            s.drawShots();
        if (pass == 0 || pass == 3)
            s.drawEffects();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(s.drawEntryCount);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean;
    state.counters["period"] = mean / kFramePeriodMs;
    state.counters["entries"] = s.drawEntryCount;
    state.counters["sprites"] = s.spriteCount;
    state.counters["strips"] = s.stripCount;
    state.counters["shadows"] = s.shadowCount;
}
BENCHMARK(BM_DrawingPassesFullPools)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The lock-on list built from 500 actors of four lockable parts each, all on the screen and spread along 2000 units
// of the course in no order, then sorted: what the first picker of a tick pays.
void BM_LockOnListBuild(benchmark::State& state)
{
    if (!engine::Trigonom::tables().loaded)
        bench::loadTables();
    auto world = std::make_unique<stage::Stage>();
    stage::Stage& s = *world;
    s.initialize();
    actortest::Crowd crowd(3);
    crowd.defineData(s);
    constexpr int kType = actortest::kCrowdFirstType;
    s.actorTypes[kType].partCount = 4;
    s.partTables[kType].partCount = 4;
    for (int p = 0; p < 4; ++p) {
        s.partTables[kType].partRule[p] = 1;
        s.partTables[kType].partMaxHitPoints[p] = 100;
    }
    while (s.actorFirstFree < actors::kActorCapacity) {
        const int slot = s.actorFirstFree;
        s.spawnActor({kType, 0, {0.0f, 0.0f, actortest::kCrowdCameraZ}, 0, 1});
        actors::Actor& a = s.actors[slot];
        for (int p = 0; p < 4; ++p) {
            a.partPosition[p] = {crowd.uniform(-300.0f, 300.0f), crowd.uniform(-100.0f, 100.0f),
                                 actortest::kCrowdCameraZ + crowd.uniform(0.0f, 2000.0f)};
            a.partOnScreen[p] = 1;
        }
    }
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s.buildTargetList();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(s.targetCount);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean;
    state.counters["period"] = mean / kFramePeriodMs;
    state.counters["entries"] = s.targetCount;
}
BENCHMARK(BM_LockOnListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
