#pragma once
// Runs the real Console headless on an EGL pbuffer, frame by frame with scripted input words, and keeps pictures of
// the frames asked for. Nothing depends on the time of day: the random table's seed is fixed and frames follow one
// another without pacing, so a capture repeats exactly.

#include <cstdint>
#include <string>
#include <vector>

#include "host/GlContext.h"
#include "tools/capture/InputScript.h"
#include "tools/capture/ModelSheet.h"
#include "tools/capture/PlayCapture.h"
#include "tools/capture/PngFile.h"

namespace capture {

inline constexpr int kScreenWidth = 512;  // the program's high-resolution mode
inline constexpr int kScreenHeight = 384;
inline constexpr std::uint32_t kDefaultSeed = 5000;

struct Shot {
    int frame = 0;
    std::string path;
};

struct CaptureOptions {
    std::vector<Shot> shots;
    InputScript script;
    int frames = 0;              // frames to run; 0: up to the last shot
    std::uint32_t seed = kDefaultSeed;
    std::string dataFolder;      // empty: the folder of the executable
    std::string tracePath;       // empty: no trace
    int startStep = 0;           // above 0: the first play screen runs its course forward to this step
    int startCourse = -1;        // 0..7: the first stage intro introduces this course instead of the first
    ModelSheetOptions sheet;     // with a path: power-on, then the model sheet instead of frames
    PlayOptions play;            // with a stage: power-on, then that stage in play instead of frames
    // The headless context by default; tests lend the context their program keeps.
    host::GlContextFactory createContext = nullptr;
};

// Parses the command line; false and `error` when it is not a valid one.
bool parseOptions(int argc, const char* const* argv, CaptureOptions& options, std::string& error);

// Runs the capture; false and `error` when the context, a frame or a picture fails. Errors of the game itself end
// the program as they would on the cabinet (ERROR.TXT in the working folder).
bool runCapture(const CaptureOptions& options, std::string& error);

const char* usage();

// The current frame buffer as a person sees it, top row first.
RgbImage readFrame(int width, int height);
// False and `error` naming `what` when OpenGL has recorded an error.
bool checkGl(const char* what, std::string& error);

}  // namespace capture
