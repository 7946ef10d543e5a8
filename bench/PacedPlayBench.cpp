// A course played for 60 seconds through the program's frame loop, paced to the 31.67 ms period on the timer
// thread's clock, in the headless context: power-on, then the course entered as the stage intro enters it and flown
// on the scripted flight's inputs (both players weaving, firing, charging and bombing, lives topped up), as the course
// frame benchmark plays it.
//
// Each late frame (more than two timer ticks past the period) is put down to its cause: the game's work, when the
// frame's own drawing (the main thread's work and the rasteriser's, up to a glFinish right after the frame) outlasted
// the period; otherwise jitter, the wait ending late although the work fitted. The loop finishes every drawn frame at
// its swap anyway, so timing it here only moves that finish before the wait and changes no interval. Also reported:
// the process's peak resident memory over the run.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/BenchConsole.h"
#include "bench/FrameLoop.h"
#include "bench/PlayEntry.h"
#include "console/ConsoleProgram.h"
#include "tests/support/ScriptedFlight.h"

namespace {

using bench::Clock;
using bench::milliseconds;
using bench::percentile;

constexpr auto kPlayTime = std::chrono::seconds(60);
constexpr int kPlayState = static_cast<int>(console::GameState::Play);

bench::ErasedSettings erasedSettings;
bench::SilentSound silentSound;

// A course played from power-on: the power-on frames as the shell runs them, then the course entered and flown on
// the scripted flight's inputs. Each play frame's start and the end of its drawing are noted; the run ends after
// kPlayTime of play, or when the play screen leaves.
class PlayedCourse final : public bench::ForwardingConsole {
public:
    struct Frame {
        Clock::time_point start;
        Clock::time_point drawn;
    };

    // `target` is the frame shell's view of `game`, and owns it.
    PlayedCourse(console::Console& game, std::unique_ptr<platform::ConsoleFrameTarget> target, int course)
        : bench::ForwardingConsole(std::move(target)), game_(game), course_(course)
    {
        frames.reserve(4096);
    }

    int processFrame(const platform::PlayerInputWord playerInput[2]) override
    {
        if (inner_->gameState() == platform::kGameStatePowerOn) {
            inner_->processFrame(playerInput);
            if (inner_->gameState() != platform::kGameStatePowerOn)
                bench::enterPlay(game_, course_);
            return 1;
        }
        const Clock::time_point start = Clock::now();
        bench::topUpLives(game_);
        const int t = static_cast<int>(frames.size());
        const platform::PlayerInputWord words[2] = {testsupport::scriptedFlightWord(0, t),
                                                    testsupport::scriptedFlightWord(1, t)};
        inner_->processFrame(words);
        glFinish();
        frames.push_back({start, Clock::now()});
        const bool playing = inner_->gameState() == kPlayState;
        return playing && start - frames.front().start < kPlayTime ? 1 : 0;
    }

    std::vector<Frame> frames;

private:
    console::Console& game_;
    int course_;
};

PlayedCourse* playedCourse = nullptr;
int playedCourseIndex = 1;

std::unique_ptr<platform::ConsoleFrameTarget> createPlayedCourse()
{
    auto game = std::make_unique<console::Console>(
        console::ConsolePorts{&console::openGlCalls(), &erasedSettings, &silentSound});
    console::Console& raw = *game;
    auto course = std::make_unique<PlayedCourse>(raw, console::frameTargetOf(std::move(game)), playedCourseIndex);
    playedCourse = course.get();
    return course;
}

// The process's resident memory peak, from the kernel's accounting, which the reset starts again.
void resetPeakResident()
{
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

double peakResidentMegabytes()
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr)
        return 0.0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, file) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kilobytes = std::atol(line + 6);
    std::fclose(file);
    return static_cast<double>(kilobytes) / 1024.0;
}

// The late frames of a run and their causes.
struct LateFrames {
    int work = 0;
    int jitter = 0;
    double worstWork = 0.0;
    double worstJitter = 0.0;
    int worstWorkFrame = -1;  // the play frame (from 0) whose own work made the worst late interval

    void note(int frame, double interval, double work)
    {
        if (interval <= bench::kLateMilliseconds)
            return;
        if (work > bench::kFramePeriodMs) {
            ++this->work;
            if (interval > worstWork) {
                worstWork = interval;
                worstWorkFrame = frame;
            }
        } else {
            ++jitter;
            worstJitter = std::max(worstJitter, interval);
        }
    }
};

void BM_PacedPlay(benchmark::State& state)
{
    playedCourseIndex = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!bench::dataSetPresent()) {
            state.SkipWithError("the data set is not beside the program");
            return;
        }
        resetPeakResident();
        std::vector<double> intervals;
        std::vector<double> works;
        LateFrames late;
        bench::runFrameLoop(createPlayedCourse, [&] {
            // The first play frame sets the course up and takes its textures in; the rest are play.
            const std::vector<PlayedCourse::Frame>& frames = playedCourse->frames;
            for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
                intervals.push_back(milliseconds(frames[i + 1].start - frames[i].start));
                works.push_back(milliseconds(frames[i].drawn - frames[i].start));
                late.note(static_cast<int>(i), intervals.back(), works.back());
            }
        });
        if (intervals.empty()) {
            state.SkipWithError("no frames");
            return;
        }
        std::sort(intervals.begin(), intervals.end());
        std::sort(works.begin(), works.end());
        const double median = percentile(intervals, 0.5);
        state.SetIterationTime(median / 1000.0);
        state.counters["frames"] = static_cast<double>(intervals.size());
        state.counters["median_ms"] = median;
        state.counters["p95_ms"] = percentile(intervals, 0.95);
        state.counters["max_ms"] = intervals.back();
        state.counters["work_p95_ms"] = percentile(works, 0.95);
        state.counters["work_max_ms"] = works.back();
        state.counters["late"] = late.work + late.jitter;
        state.counters["late_work"] = late.work;
        state.counters["late_jitter"] = late.jitter;
        state.counters["worst_work_ms"] = late.worstWork;
        state.counters["worst_work_frame"] = late.worstWorkFrame;
        state.counters["worst_jitter_ms"] = late.worstJitter;
        state.counters["peak_rss_mb"] = peakResidentMegabytes();
    }
}

// Course 1 (the plain, whose bomb blasts are its heaviest frames) and course 5 (the tunnel).
BENCHMARK(BM_PacedPlay)
    ->ArgName("course")
    ->Arg(1)
    ->Arg(5)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
