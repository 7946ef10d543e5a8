/*
 * Command-line capture tool that reads its arguments into a CaptureOptions and then carries out
 * one of three modes in a headless OpenGL context. A play mode hands a stage, its shots and its
 * sheet to capturePlay; a models mode draws every model into one PNG sheet. The frame mode powers
 * a headless game on, feeds it the script's input words frame by frame, can start it on another
 * course or step, writes an optional trace and saves the named frames as PNGs. parseOptions checks
 * which options go together; runCapture picks the mode from whether a play stage is set, then
 * whether a sheet path is set.
 */
#include "tools/capture/Capture.h"

#include <GL/gl.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

#include "console/Console.h"
#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "host/EglPbufferContext.h"
#include "stage/StageConstants.h"
#include "stage/StageCourse.h"
#include "tools/capture/FrameTrace.h"
#include "tools/capture/HeadlessGame.h"
#include "tools/capture/PngFile.h"

namespace capture {

namespace {

constexpr int kDepthBits = 16;  // as the program's display asks
// The terrain matrix spans the steps a course can reach.
constexpr int kMaxStartStep = 99999;
constexpr int kFirstCourse = 0;  // a game's first course, unless --start-course names another

bool parseInt(std::string_view text, int& value)
{
    // Trailing text and negatives both fail, so "12x" and "-3" are refused; empty text fails
    // because from_chars finds no digits.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && value >= 0;
}

// The random seed is an unsigned 32-bit number.
bool parseSeed(std::string_view text, std::uint32_t& seed)
{
    // Text after the digits fails, and a value above 4294967295 fails as out of range.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// "A-B" or "A", within the shape slots.
bool parseSlots(std::string_view text, int& first, int& last)
{
    // With no dash, find gives npos and substr(0, npos) takes the whole text, so "7" yields slots
    // 7 to 7; "3-9" yields 3 and 9, while "9-3" fails the order check.
    const std::size_t dash = text.find('-');
    if (!parseInt(text.substr(0, dash), first))
        return false;
    last = first;
    if (dash != std::string_view::npos && !parseInt(text.substr(dash + 1), last))
        return false;
    return first <= last && last < engine::kShapeCount;
}

// A start step the first play screen's course reaches: beyond its commands' last step the course has nothing more
// to lay out.
bool checkStartStep(const CaptureOptions& options, std::string& error)
{
    // Zero, the value when --start-step is not given, asks for no start step, so there is nothing
    // to check.
    if (options.startStep <= 0)
        return true;
    const int course = options.startCourse >= 0 ? options.startCourse : kFirstCourse;
    char name[32];
    // Course files are numbered from 1, so course 0 reads the file formatted with 1.
    platform::detail::formatInto(name, sizeof name, stage::kCourseFileFormat, course + 1);
    const auto record = std::make_unique<stage::StageCourse>();
    record->loadFrom(name);
    // The start step is allowed up to the course's last step itself.
    if (options.startStep <= record->lastStep())
        return true;
    error = "start step " + std::to_string(options.startStep) + " lies beyond the last step of course " +
            std::to_string(course) + " (" + std::to_string(record->lastStep()) + ")";
    return false;
}

}  // namespace

bool checkGl(const char* what, std::string& error)
{
    // An error flag left over from an earlier call is reported here too, since glGetError returns
    // whichever flag is set.
    const GLenum glError = glGetError();
    if (glError == GL_NO_ERROR)
        return true;
    error = "OpenGL error " + std::to_string(glError) + " " + what;
    return false;
}

// glReadPixels gives the bottom row first.
RgbImage readFrame(int width, int height)
{
    RgbImage image;
    image.width = width;
    image.height = height;
    // Three bytes a pixel; the product is taken in size_t so large sizes do not overflow int.
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    std::vector<std::uint8_t> rows(image.rgb.size());
    // Rows are read tightly packed: with the default 4-byte alignment a 513-pixel row of 1539
    // bytes would be padded and the copy below would slip.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // Row y of the picture takes read row height-1-y: at height 384, the picture's top row is read
    // row 383.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                    image.rgb.data() + static_cast<std::size_t>(y) * stride);
    return image;
}

const char* usage()
{
    return "usage: vork_capture --shot FRAME=FILE.png ... [--script FILE] [--frames N] [--seed N] [--data FOLDER]\n"
           "                    [--trace FILE] [--start-step N] [--start-course 0..7]\n"
           "       vork_capture --models FILE.png [--level 0..2] [--slots A-B] [--course 0..7] [--seed N]\n"
           "                    [--data FOLDER]\n"
           "       vork_capture --play STAGE [--pilot] [--rank 0..4] [--shot TICK=FILE.png ...] [--sheet FILE.png]\n"
           "                    [--sheet-frames N] [--seed N] [--data FOLDER]\n"
           "Runs the game headless from power-on, frame 0 first, and writes the named frames as PNG pictures; or\n"
           "powers on and draws every model of the data set in a grid, lit and textured as on the course; or plays a\n"
           "stage (flown by the automatic pilot with --pilot) and writes the named ticks of play and a contact sheet\n"
           "of its busiest moments.\n";
}

bool parseOptions(int argc, const char* const* argv, CaptureOptions& options, std::string& error)
{
    options = CaptureOptions{};
    // Only --pilot stands alone; every other option takes the next argument as its value, so a
    // trailing option with no value fails.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--pilot") {
            options.play.pilot = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(option);
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--shot") {
            const std::size_t equals = value.find('=');
            Shot shot;
            // A shot needs a number below kMaxScriptFrames before the '=' and a non-empty file
            // name after it: "10=" and "x=a.png" both fail.
            if (equals == std::string::npos || !parseInt(std::string_view(value).substr(0, equals), shot.frame) ||
                shot.frame >= kMaxScriptFrames || equals + 1 == value.size()) {
                error = "bad shot '" + value + "' (FRAME=FILE.png)";
                return false;
            }
            shot.path = value.substr(equals + 1);
            options.shots.push_back(shot);
            // Each shot is kept for both modes; the play mode reads the same number as a tick of
            // play.
            options.play.shots.push_back({shot.frame, shot.path});
        } else if (option == "--script") {
            if (!options.script.readFile(value, error))
                return false;
        } else if (option == "--frames") {
            if (!parseInt(value, options.frames) || options.frames > kMaxScriptFrames) {
                error = "bad frame count '" + value + "'";
                return false;
            }
        } else if (option == "--seed") {
            if (!parseSeed(value, options.seed)) {
                error = "bad seed '" + value + "' (0..4294967295)";
                return false;
            }
        } else if (option == "--data") {
            options.dataFolder = value;
        } else if (option == "--trace") {
            options.tracePath = value;
        } else if (option == "--start-step") {
            if (!parseInt(value, options.startStep) || options.startStep > kMaxStartStep) {
                error = "bad start step '" + value + "' (0.." + std::to_string(kMaxStartStep) + ")";
                return false;
            }
        } else if (option == "--start-course") {
            if (!parseInt(value, options.startCourse) || options.startCourse >= stage::kStageCount) {
                error = "bad start course '" + value + "' (0..7)";
                return false;
            }
        } else if (option == "--models") {
            options.sheet.path = value;
        } else if (option == "--level") {
            if (!parseInt(value, options.sheet.level) || options.sheet.level >= engine::kLevelsOfDetail) {
                error = "bad level of detail '" + value + "' (0..2)";
                return false;
            }
        } else if (option == "--slots") {
            if (!parseSlots(value, options.sheet.firstSlot, options.sheet.lastSlot)) {
                error = "bad slot range '" + value + "' (A-B within 0..599)";
                return false;
            }
        } else if (option == "--course") {
            if (!parseInt(value, options.sheet.course) || options.sheet.course >= stage::kStageCount) {
                error = "bad course '" + value + "' (0..7)";
                return false;
            }
        } else if (option == "--play") {
            if (!parseInt(value, options.play.stage) || options.play.stage >= stage::kStageCount) {
                error = "bad stage '" + value + "' (0..7)";
                return false;
            }
        } else if (option == "--rank") {
            if (!parseInt(value, options.play.rank) || options.play.rank >= actors::kRankCount) {
                error = "bad rank '" + value + "' (0..4)";
                return false;
            }
        } else if (option == "--sheet") {
            options.play.sheetPath = value;
        } else if (option == "--sheet-frames") {
            if (!parseInt(value, options.play.sheetFrames) || options.play.sheetFrames < 1 ||
                options.play.sheetFrames > kSheetFramesLimit) {
                error = "bad frame count '" + value + "' (1.." + std::to_string(kSheetFramesLimit) + ")";
                return false;
            }
        } else {
            error = "unknown option " + std::string(option);
            return false;
        }
    }
    // --play always sets a stage of 0 or more, so a non-negative stage marks the play mode.
    const bool play = options.play.stage >= 0;
    if (!play && (options.play.pilot || !options.play.sheetPath.empty())) {
        error = "--pilot and --sheet go with --play";
        return false;
    }
    // The play mode runs its own stage loop, so the script, frame count and model sheet have no
    // place in it.
    if (play && (!options.sheet.path.empty() || options.frames != 0 || !options.script.changes().empty())) {
        error = "--play takes no --models, --frames or --script";
        return false;
    }
    if (play && options.shots.empty() && options.play.sheetPath.empty()) {
        error = "nothing to do: --play without --shot or --sheet";
        return false;
    }
    // The checks below apply only to the frame and models modes.
    if (play)
        return true;
    // The models mode draws one sheet after power-on and runs no frames, so shots and frame counts
    // are refused.
    if (!options.sheet.path.empty() && (!options.shots.empty() || options.frames != 0)) {
        error = "--models takes no --shot or --frames";
        return false;
    }
    if (options.shots.empty() && options.frames == 0 && options.sheet.path.empty()) {
        error = "nothing to do: no --shot, no --frames and no --models";
        return false;
    }
    return true;
}

bool runCapture(const CaptureOptions& options, std::string& error)
{
    // The folder is set before anything is loaded, since checkStartStep below already reads a
    // course file.
    if (!options.dataFolder.empty())
        host::setDataFolder(options.dataFolder);
    const bool sheet = !options.sheet.path.empty();
    // The start step matters only in the frame mode; the other modes never reach the play screen
    // it is written to.
    if (options.play.stage < 0 && !sheet && !checkStartStep(options, error))
        return false;
    // Frames run: the larger of --frames and one past the latest shot, so a shot at frame 120 with
    // --frames 50 runs 121 frames.
    int frames = options.frames;
    if (options.play.stage < 0) {
        for (const Shot& shot : options.shots)
            frames = std::max(frames, shot.frame + 1);
    }

    std::FILE* trace = nullptr;
    if (!options.tracePath.empty()) {
        trace = std::fopen(options.tracePath.c_str(), "w");
        if (!trace) {
            error = "cannot write the trace " + options.tracePath;
            return false;
        }
    }
    // The deleter is fclose only when a file was opened, so the trace is closed on every return
    // below.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(trace, trace ? std::fclose : nullptr);

    host::GlConfig config;
    // The models mode draws into a sheet page; the other modes use the game's screen size.
    config.width = sheet ? kSheetWidth : kScreenWidth;
    config.height = sheet ? kSheetPageHeight : kScreenHeight;
    config.doubleBuffer = false;
    config.depthBits = kDepthBits;
    config.alphaBits = 8;
    config.title = "VORK 3D capture";
    // A caller may hand in its own context factory; otherwise an EGL pbuffer context is made.
    const host::GlContextFactory create = options.createContext ? options.createContext : host::createEglPbufferContext;
    const std::unique_ptr<host::GlContext> context = create(config);
    if (!context || !context->makeCurrent()) {
        error = "no headless OpenGL context (EGL surfaceless platform)";
        return false;
    }

    // The sine, cosine and random tables every rotation, light and random draw reads; loaded once per process.
    engine::Trigonom::ensureLoaded();
    // The game is sized to the context it got, which the pictures below are read back from.
    HeadlessGame headless(options.seed, context->width(), context->height());
    console::Console* const game = &headless.game();
    // The play mode ends here with capturePlay's result; the trace file, if opened, is closed on
    // return.
    if (options.play.stage >= 0)
        return capturePlay(*game, options.play, context->width(), context->height(), error);
    if (sheet) {
        RgbImage picture;
        if (!drawModelSheet(*game, options.sheet, picture, error))
            return false;
        if (!writePng(options.sheet.path, picture)) {
            error = "cannot write " + options.sheet.path;
            return false;
        }
        return true;
    }

    FrameTrace frameTrace(trace);
    SoundLog& sound = headless.sound();
    bool startStepSet = options.startStep <= 0;
    bool startCourseSet = options.startCourse < 0;
    // Each pass runs one frame of the game with that frame's script words, then checks the GL
    // error, applies the start course and step once each, traces the frame and saves its shots.
    for (int frame = 0; frame < frames; ++frame) {
        std::uint32_t words[2];
        options.script.wordsAt(frame, words);
        // As the program's frame shell: no input reaches the game while it powers on.
        if (game->getGameState() == console::GameState::PowerOn)
            words[0] = words[1] = 0;
        const console::PlayerInputWord input[2] = {words[0], words[1]};
        sound.beginFrame();
        game->processFrame(input);
        // Waits until the frame's drawing is done before its error is checked and its pixels read.
        glFinish();
        const GLenum glError = glGetError();
        if (glError != GL_NO_ERROR) {
            error = "OpenGL error " + std::to_string(glError) + " in frame " + std::to_string(frame);
            return false;
        }

        // The first stage intro, about to be set up, introduces the course asked for, as the stage clear names the
        // next course for the intro that follows it.
        if (!startCourseSet && game->getGameState() == console::GameState::StageIntro && game->subState == 0) {
            game->stageIndex = options.startCourse;
            startCourseSet = true;
        }
        // The first play screen, just set up, runs its course forward to the step asked for with its own
        // fast-forward, as it does to the first courses' start steps.
        if (!startStepSet && game->getGameState() == console::GameState::Play && game->subState == 1) {
            *game->getStage()->mutablePlayStartStep() = options.startStep;
            // Marked once, so later play screens keep their own start steps.
            startStepSet = true;
        }
        if (trace)
            frameTrace.afterFrame(frame, *game, sound);

        // Several shots may name one frame, and each writes its own file.
        for (const Shot& shot : options.shots) {
            if (shot.frame != frame)
                continue;
            if (!writePng(shot.path, readFrame(context->width(), context->height()))) {
                error = "cannot write " + shot.path;
                return false;
            }
        }
        // The swap comes after the frame's pictures are read, so each shot holds the frame just
        // drawn.
        context->swap();
    }
    return true;
}

}  // namespace capture
