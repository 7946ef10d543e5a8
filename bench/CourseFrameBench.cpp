// The heaviest play frame of each of the eight courses, at 512 x 384 in a headless context. Run with
// LP_NUM_THREADS=2, as the target machine has; scripts/course-frames.sh runs it and prints the table.
//
// Each course is played through the real play screen (bench/CoursePlay.h: both players on the scripted inputs that
// weave, fire, charge and bomb) and every frame the play screen shows unfaded is drawn and its fill counted: the
// fragments that pass the depth test as the game draws (bench/FillQuery.h). The frames of most fill, a second of
// play apart, and the frame that sends the most vertices are the candidates; the same play again stops at each,
// times it, and the slowest candidate is the course's frame. What each candidate's fill is made of is printed: the
// fill each shot type and effect type adds, found by drawing the frame without them; --pictures=FOLDER also writes
// each candidate as a picture.
//
// The chosen frame is then drawn over and over as the play screen draws it: the clear, the world's lists filled by
// the ships, actors, shots and effects, the play camera, the stage (sky, ground, scenery, objects, shadows, the
// sorted records), the HUD, and glFinish. `draw` takes the frame apart: 0 skips the world's OpenGL calls (the clear
// and the HUD still draw), leaving the game's own work; 1 makes every call with all fragments but one pixel's
// scissored away, adding submission, vertex work and triangle set-up; 2 draws the whole frame, adding the fill.
//
// Reported: the median frame in milliseconds and as a fraction of the frame period, the main thread's median CPU time
// of a frame (the rest of the frame waits for the rasteriser's threads, which shade the fragments), the chosen
// frame's fill in screens (fragments / (512 x 384)) and counts, and the most fill of any frame of the course.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/CoursePlay.h"
#include "bench/FillBreakdown.h"
#include "bench/FillScan.h"
#include "bench/FramePeriod.h"
#include "console/ConsoleConstants.h"
#include "tools/capture/Capture.h"
#include "tools/capture/PngFile.h"

namespace {

using bench::Candidate;
using bench::CoursePlay;
using bench::ScannedFrame;
using bench::kFramePeriodMs;
using console::kCourseCount;

constexpr int kCandidateFrames = 15;
constexpr int kWarmUpFrames = 5;
constexpr int kTimedFrames = 40;

enum Draw : int { kGameOnly, kNoFill, kWholeFrame };

// The frame chosen for a course, with the candidates it was chosen from.
struct CourseChoice {
    bool chosen = false;
    int framesScanned = 0;
    ScannedFrame frame;
    std::vector<Candidate> candidates;
};

struct Bench {
    CoursePlay play;
    const char* error = nullptr;
    bool opened = false;
    CourseChoice courses[kCourseCount];
    std::string pictureFolder;  // where to write each candidate's picture; none when empty
};

Bench& shared()
{
    static Bench b;
    return b;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The wall and main-thread times of drawing the current frame, one entry per frame.
struct FrameTimes {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

void timeFrame(CoursePlay& play, FrameTimes& times)
{
    const double cpuStart = threadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    bench::drawPlayFrame(play);
    glFinish();
    times.wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    times.cpuMs.push_back(threadCpuMs() - cpuStart);
}

// Runs the course's play again to `frame` with the world's calls only counted; true when the frame then draws the
// fill the scan counted.
bool replayTo(CoursePlay& play, int course, const ScannedFrame& frame)
{
    // Going on from where the play stands saves a run from the start, unless what was drawn since has changed it.
    for (const bool fromStart : {false, true}) {
        if (fromStart || play.course != course || play.frame > frame.frame + 1)
            bench::enterPlay(play, course);
        bench::countWorldCalls(play);
        while (play.frame < frame.frame)
            bench::playFrame(play);
        bench::realCalls(play);
        if (play.frame == frame.frame)
            bench::playFrameUndrawn(play);
        if (bench::playFrameFill(play) == frame.fragments)
            return true;
    }
    return false;
}

void writePicture(int course, int frame)
{
    const std::string& folder = shared().pictureFolder;
    if (folder.empty())
        return;
    const std::string path = folder + "/course-" + std::to_string(course) + "-frame-" + std::to_string(frame) + ".png";
    if (!capture::writePng(path, capture::readFrame(bench::kCourseFrameWidth, bench::kCourseFrameHeight)))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// Times every candidate in one more run of the play and keeps the slowest.
bool chooseFrame(CoursePlay& play, int course, CourseChoice& choice)
{
    choice.candidates = bench::pickCandidates(bench::scanCourse(play, course, choice.framesScanned));
    bench::enterPlay(play, course);
    for (Candidate& c : choice.candidates) {
        if (!replayTo(play, course, c.scanned))
            return false;
        for (int i = 0; i < kWarmUpFrames; ++i) {
            bench::drawPlayFrame(play);
            glFinish();
        }
        FrameTimes times;
        for (int i = 0; i < kCandidateFrames; ++i)
            timeFrame(play, times);
        c.medianMs = median(times.wallMs);
        writePicture(course, c.scanned.frame);
        std::printf("course %d, frame %d (step %d): fill %.2f screens, %lld vertices, %.1f ms\n", course,
                    c.scanned.frame, c.scanned.step, bench::fillScreens(c.scanned.fragments),
                    static_cast<long long>(c.scanned.vertices), c.medianMs);
        bench::printFillBreakdown(play, c.scanned.fragments);
    }
    const auto slowest =
        std::max_element(choice.candidates.begin(), choice.candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.medianMs < b.medianMs; });
    if (slowest == choice.candidates.end())
        return false;
    choice.frame = slowest->scanned;
    choice.chosen = true;
    std::printf("course %d: %d frames played, the slowest candidate frame %d\n", course, choice.framesScanned,
                choice.frame.frame);
    std::fflush(stdout);
    return true;
}

void BM_CourseFrame(benchmark::State& state)
{
    Bench& b = shared();
    if (!b.opened) {
        b.opened = true;
        bench::openCoursePlay(b.play, b.error);
    }
    if (b.error != nullptr || !b.play.game) {
        state.SkipWithError(b.error != nullptr ? b.error : "no game");
        return;
    }
    const int k = static_cast<int>(state.range(0));
    const auto draw = static_cast<Draw>(state.range(1));
    CourseChoice& choice = b.courses[k];
    if (!choice.chosen && !chooseFrame(b.play, k, choice)) {
        state.SkipWithError("the course drew nothing, or its replay differs from the scanned play");
        return;
    }
    CoursePlay& play = b.play;
    if (!replayTo(play, k, choice.frame)) {
        state.SkipWithError("the replayed course differs from the scanned one");
        return;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        bench::drawPlayFrame(play);
        glFinish();
    }
    if (draw == kGameOnly) {
        bench::countWorldCalls(play);
        play.consoleGl.quiet = false;
    } else if (draw == kNoFill) {
        glScissor(0, 0, 1, 1);
        glEnable(GL_SCISSOR_TEST);
    }
    FrameTimes times;
    for (auto _ : state)
        timeFrame(play, times);
    bench::realCalls(play);
    glDisable(GL_SCISSOR_TEST);
    if (glGetError() != GL_NO_ERROR)
        state.SkipWithError("OpenGL reported an error");
    const double frameMs = median(times.wallMs);
    state.counters["frame_ms"] = frameMs;
    state.counters["of_period"] = frameMs / kFramePeriodMs;
    state.counters["main_cpu_ms"] = median(times.cpuMs);
    state.counters["fill_screens"] = bench::fillScreens(choice.frame.fragments);
    state.counters["frame"] = choice.frame.frame;
    state.counters["step"] = choice.frame.step;
    state.counters["vertices"] = static_cast<double>(choice.frame.vertices);
    const auto mostFill = std::max_element(
        choice.candidates.begin(), choice.candidates.end(),
        [](const Candidate& x, const Candidate& y) { return x.scanned.fragments < y.scanned.fragments; });
    state.counters["most_fill_screens"] = bench::fillScreens(mostFill->scanned.fragments);
    state.counters["most_fill_frame"] = mostFill->scanned.frame;
}
BENCHMARK(BM_CourseFrame)
    ->ArgNames({"course", "draw"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kCourseCount - 1, 1), {kWholeFrame, kNoFill, kGameOnly}})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr char kPicturesOption[] = "--pictures=";

}  // namespace

// Besides Google Benchmark's options, --pictures=FOLDER writes every candidate frame as a PNG picture there.
int main(int argc, char** argv)
{
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], kPicturesOption, sizeof kPicturesOption - 1) == 0)
            shared().pictureFolder = argv[i] + sizeof kPicturesOption - 1;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
