// The real event loop for 5 seconds: the console scene's frame shell on the timer thread's clock, the headless
// context and the program's game object. Reports the frame interval: its median and spread, and the frames that
// came late (more than two timer ticks past the 31.67 ms period). The first run measures the title; the second plays:
// a coin, a start, the aircraft confirmed and the intro skipped, then 5 seconds of the first stage with the ship
// weaving and firing. PacedPlayBench.cpp, in the same program, plays whole courses for a minute.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/FrameLoop.h"
#include "platform/InputMap.h"

namespace {

using bench::Clock;
using bench::ForwardingConsole;
using bench::kLateMilliseconds;
using bench::milliseconds;
using bench::percentile;

constexpr auto kRunTime = std::chrono::seconds(5);

constexpr int kPlayState = 6;
constexpr std::uint32_t kFire = platform::kInputFire, kStart = platform::kInputStart, kCoin = platform::kInputCoin;

// The words of the played run: a coin and a start on the title, then fire held through the select and the intro,
// then weaving and firing in bursts.
std::uint32_t scriptedWord(int frame, int state)
{
    if (state == 1)
        return frame % 40 == 20 ? kCoin : frame % 40 == 30 ? kStart : 0;
    if (state != kPlayState)
        return frame % 2 == 0 ? kFire : 0;
    std::uint32_t word = (frame / 30) % 2 == 0 ? 1u : 4u;
    return frame % 6 < 3 ? word | kFire : word;
}

// The program's game object, with the start of each frame noted; the run ends after kRunTime. A played run notes
// the frames of the play screen only.
class TimedConsole final : public ForwardingConsole {
public:
    explicit TimedConsole(bool played) : ForwardingConsole(platform::createConsole()), played_(played)
    {
        starts.reserve(1024);
    }

    int processFrame(const platform::PlayerInputWord playerInput[2]) override
    {
        const Clock::time_point now = Clock::now();
        if (!played_ || inner_->gameState() == kPlayState) {
            if (starts.empty())
                first_ = now;
            starts.push_back(now);
        }
        const bool running = starts.empty() || now - first_ < kRunTime;
        if (!played_)
            return inner_->processFrame(playerInput) && running ? 1 : 0;
        const platform::PlayerInputWord words[2] = {scriptedWord(frames_++, inner_->gameState()), 0};
        return inner_->processFrame(words) && running ? 1 : 0;
    }

    std::vector<Clock::time_point> starts;

private:
    bool played_;
    int frames_ = 0;
    Clock::time_point first_;
};

TimedConsole* timedConsole = nullptr;
bool playedRun = false;

std::unique_ptr<platform::ConsoleFrameTarget> createTimedConsole()
{
    auto console = std::make_unique<TimedConsole>(playedRun);
    timedConsole = console.get();
    return console;
}

void BM_FrameInterval(benchmark::State& state)
{
    playedRun = state.range(0) == 1;
    for (auto _ : state) {
        std::vector<double> intervals;
        bench::runFrameLoop(createTimedConsole, [&] {
            // The two frames before the loop are not paced against a previous one.
            for (std::size_t i = 3; i < timedConsole->starts.size(); ++i)
                intervals.push_back(milliseconds(timedConsole->starts[i] - timedConsole->starts[i - 1]));
        });
        std::sort(intervals.begin(), intervals.end());
        if (intervals.empty()) {
            state.SkipWithError("no frames");
            return;
        }
        const double median = percentile(intervals, 0.5);
        state.SetIterationTime(median / 1000.0);
        state.counters["frames"] = static_cast<double>(intervals.size());
        state.counters["median_ms"] = median;
        state.counters["p05_ms"] = percentile(intervals, 0.05);
        state.counters["p95_ms"] = percentile(intervals, 0.95);
        state.counters["min_ms"] = intervals.front();
        state.counters["max_ms"] = intervals.back();
        state.counters["late"] = static_cast<double>(
            std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > kLateMilliseconds; }));
    }
}

// 0: the title; 1: the first stage in play.
BENCHMARK(BM_FrameInterval)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
