// vork_demorecorder: makes the attract demo's recordings from real play. For each course and variant it plays the
// game headless with the pilot and the play screen's own recorder, tries a few weaves until the ship never touches
// the ground nor is lost, and writes the recordings' readable source (data/demos/Demos.txt) from the saved files.
//
//   vork_demorecorder --data build/debug/bin --out data/demos/Demos.txt

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "console/ConsoleConstants.h"
#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "host/EglPbufferContext.h"
#include "tools/databuilder/GameFiles.h"
#include "tools/demorecorder/DemoPilot.h"
#include "tools/demorecorder/DemoRun.h"

namespace {

namespace fs = std::filesystem;

const char* const kHead =
    "# The attract demo's recordings \"AUTOPLAY\\AUTOPLAY.cv\" (course c, variant v = player 1's aircraft), made\n"
    "# from real play by tools/demorecorder: the game headless, the pilot flying each course, and the play screen's\n"
    "# recorder keeping the first 450 frames of play. Remake them with\n"
    "#   vork_demorecorder --data build/debug/bin --out data/demos/Demos.txt\n"
    "# Each script is the recording's frames as runs of held inputs; the data builder turns them back into the\n"
    "# pressed and held pairs the recorder saw.\n"
    "#   script <name>\n"
    "#     frames <count> [left|right] [up|down] [fire] [bomb]\n"
    "#   demo <course> <variant> aircraft <0..2> power <0..6> start <course step> script <name>\n"
    "# Courses 0 and 1 start their play at steps 24000 and 24500; the others at the course's start (0).\n";

std::string readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data;
    std::string out;
    // Arguments are read as option and value pairs, so "--data X --out Y" is read at i = 1 and i =
    // 3; an unknown option is skipped together with its value, and a lone trailing argument is
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--data")
            data = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
    }
    // Both folders are required; missing either one prints the usage line and exits with 2, before
    // any copying or context creation.
    if (data.empty() || out.empty()) {
        std::fputs("usage: vork_demorecorder --data FOLDER --out Demos.txt\n", stderr);
        return 2;
    }
    // The recorder saves into the data folder: a scratch copy of it, so the built data set stays as built.
    const fs::path scratch = fs::temp_directory_path() / ("vork-demos-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    // Overwriting lets the copy succeed even if a folder of the same name was left behind by an
    // earlier run with the same process id.
    fs::copy(data, scratch, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    host::setDataFolder(scratch.string());

    host::GlConfig config;
    config.width = 512;
    config.height = 384;
    config.doubleBuffer = false;
    config.depthBits = 16;
    config.alphaBits = 8;
    config.title = "VORK 3D demo recorder";
    const std::unique_ptr<host::GlContext> context = host::createEglPbufferContext(config);
    if (!context || !context->makeCurrent()) {
        std::fputs("vork_demorecorder: no headless OpenGL context\n", stderr);
        return 1;
    }
    // This call comes after the context is current and before any recording is made.
    engine::Trigonom::ensureLoaded();

    std::string scripts;
    std::string demos;
    int failures = 0;
    for (int c = 0; c < console::kCourseCount; ++c) {
        for (int v = 0; v < demorecorder::kRecordingsPerCourse; ++v) {
            demorecorder::RunResult best;
            bool clean = false;
            // Attempts stop at the first run with no ship lost and no terrain hit, or after
            // kPilotAttempts runs. `best` is simply the last finished run, not the one with the
            // best numbers. For example, if attempt 0 loses a ship and attempt 1 is clean, attempt
            // 1 is kept and the loop ends.
            for (int attempt = 0; attempt < demorecorder::kPilotAttempts && !clean; ++attempt) {
                const demorecorder::RunResult run = demorecorder::recordDemo(c, v, demorecorder::pilotStyle(c, v, attempt));
                // An error ends the attempts for this course and variant; `best` keeps the last
                // run that finished before it, if there was one.
                if (!run.error.empty()) {
                    std::fprintf(stderr, "course %d variant %d: %s\n", c, v, run.error.c_str());
                    break;
                }
                best = run;
                clean = run.shipsLost == 0 && run.terrainHits == 0;
            }
            std::printf("course %d variant %d: lost %d, terrain ticks %d, firing frames %d, lowest life %d%s\n", c, v,
                        best.shipsLost, best.terrainHits, best.shotsFired, best.lowestLife, clean ? "" : "  <- not clean");
            // With no recording there is nothing to read back, so this course and variant counts
            // as a failure and adds nothing to the output.
            if (!best.recorded) {
                ++failures;
                continue;
            }
            // A recording that is not clean is still written, but it makes the program exit with
            // 1.
            failures += clean ? 0 : 1;
            const std::string name = "AUTOPLAY/AUTOPLAY." + std::to_string(c) + std::to_string(v);
            // The saved name joins the two numbers as digits, so course 2 variant 1 reads
            // "AUTOPLAY/AUTOPLAY.21".
            std::string text = tools::dumpDemo(readBytes(scratch / name), c, v);
            const std::string label = "c" + std::to_string(c) + "v" + std::to_string(v);
            // Each placeholder name "dumped" becomes the label, for example "c2v1", so the scripts
            // of different recordings get different names. The search restarts from the beginning
            // each time, which works because the label never contains "dumped".
            for (std::size_t at = text.find("dumped"); at != std::string::npos; at = text.find("dumped"))
                text.replace(at, 6, label);
            // The text is split at its last "demo " line. The script part goes to `scripts`,
            // preceded by a blank line, and the demo line goes to `demos`, so every demo line ends
            // up after every script.
            const std::size_t demoLine = text.rfind("demo ");
            scripts += "\n" + text.substr(0, demoLine);
            demos += text.substr(demoLine);
        }
    }
    // The scratch copy is removed before the output is written, so the output path must not lie
    // inside it.
    fs::remove_all(scratch);
    std::ofstream file(out, std::ios::binary);
    file << kHead << scripts << "\n" << demos;
    if (!file) {
        std::fprintf(stderr, "vork_demorecorder: cannot write %s\n", out.c_str());
        return 1;
    }
    // The file is written even when some recordings failed or are not clean; the exit code alone
    // reports that.
    return failures == 0 ? 0 : 1;
}
