// A cold start, measured as whole process runs: the capture tool beside this program, started afresh each time,
// creates its headless OpenGL context, powers the game on from the data set beside it and draws the title's first
// frame. Wall-clock time, since the work is another process's.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/DataPath.h"

extern char** environ;

namespace {

// Frames the probe run may take to reach the title; power-on takes about fourteen.
constexpr int kProbeFrames = 60;
constexpr int kTitleState = 1;

// Runs the capture tool with `arguments`, its output discarded; true when it ends with status 0.
bool runCapture(const std::vector<std::string>& arguments)
{
    const std::string program = host::executableFolder() + "/vork_capture";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The frame count of a run that ends with the title's first frame, learnt from a traced probe run: the trace names the
// frame after which the game state is the title. 0 when the probe fails.
int framesToTitle()
{
    const std::string trace = (std::filesystem::temp_directory_path() / "vork3d-bench-cold-start.txt").string();
    if (!runCapture({"--frames", std::to_string(kProbeFrames), "--trace", trace}))
        return 0;
    std::ifstream in(trace);
    std::string line;
    int frames = 0;
    while (std::getline(in, line) && frames == 0) {
        int frame = 0, state = 0;
        if (std::sscanf(line.c_str(), "frame %d state %d", &frame, &state) == 2 && state == kTitleState)
            frames = frame + 2;
    }
    std::filesystem::remove(trace);
    return frames;
}

void BM_ColdStartToTitle(benchmark::State& state)
{
    const int frames = framesToTitle();
    if (frames == 0) {
        state.SkipWithError("the capture tool does not reach the title (is the data set beside it?)");
        return;
    }
    const std::vector<std::string> arguments = {"--frames", std::to_string(frames)};
    for (auto _ : state) {
        if (!runCapture(arguments)) {
            state.SkipWithError("the capture tool failed");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
