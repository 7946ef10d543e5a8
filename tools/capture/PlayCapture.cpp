/*
 * Plays one stage with autopilot::StageRun on the powered-on game and saves pictures of chosen
 * ticks. When a sheet is asked for, a first run only counts busy enemies and enemy shots after
 * each tick, and busiestTicks turns those counts into sheet ticks. A second run, built from the
 * same world and options, is drawn only on sheet ticks and shot ticks. Each drawn frame is read
 * back once and serves every request for its tick; sheetOf halves the sheet's frames and lays them
 * out kPlaySheetColumns to a row.
 */
#include "tools/capture/PlayCapture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "console/Console.h"
#include "screens/ScreenConventions.h"
#include "tools/autopilot/PlayReport.h"
#include "tools/capture/Capture.h"
#include "tools/capture/HeadlessGame.h"

namespace capture {

namespace {

constexpr int kLabelFont = 0;
constexpr int kLabelMargin = 4;

// The run's enemies and enemy shots in play after its last tick.
int busyNow(const stage::Stage& s)
{
    // Counts live actors with hit points left whose type is at least kShipCount and below
    // kFirstItemType, then shots on the enemy side; only slots below each high-water mark are
    // scanned.
    int busy = 0;
    for (int i = 0; i < s.actorHighWater; ++i) {
        const actors::Actor& a = s.actors[i];
        busy += a.alive == 1 && a.hitPoints > 0 && a.type >= actors::kShipCount && a.type < actors::kFirstItemType ? 1 : 0;
    }
    for (int i = 0; i < s.shotHighWater; ++i)
        busy += s.shots[i].alive == 1 && s.shots[i].side == static_cast<int>(actors::ShotSide::Enemy) ? 1 : 0;
    return busy;
}

autopilot::RunOptions runOptions(const PlayOptions& options, int width, int height)
{
    // Starts from the play report's settings for this stage and rank, so both runs in capturePlay
    // get the same options; only the picture size and whether the pilot flies are changed.
    autopilot::RunOptions run = autopilot::reportRun(options.stage, options.rank);
    run.width = width;
    run.height = height;
    run.pilotFlies = options.pilot;
    return run;
}

// The play screen's picture of the frame the run has just made (its render records made, its camera set), without
// the head-up display, with a label in the top left corner.
void drawPlayFrame(console::Console& game, const autopilot::StageRun& run, const char* label)
{
    stage::Stage& s = *game.getStage();
    screens::clearScreen(game, *s.clearColor());
    // Projection 0 is used for the world and 1 for the label text, and 0 is set again after the
    // label so the frame ends in the world's projection.
    game.changeProjectionBy(0);
    screens::drawWorld(game, run.view());
    if (label != nullptr) {
        game.changeProjectionBy(1);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        game.printText(kLabelMargin, kLabelMargin, kLabelFont, label);
        game.changeProjectionBy(0);
    }
    // Waits until drawing is done so that readFrame, called next by capturePlay, reads the
    // finished frame.
    glFinish();
}

// Half the size, each pixel the mean of four.
RgbImage halved(const RgbImage& full)
{
    RgbImage half;
    // Odd sizes drop the last column or row: a 641 by 481 frame halves to 320 by 240. The mean
    // truncates, so 1, 2, 2 and 2 give 1.
    half.width = full.width / 2;
    half.height = full.height / 2;
    half.rgb.resize(static_cast<std::size_t>(half.width) * half.height * 3);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int k = 0; k < 3; ++k) {
                const int sum = full.pixel(2 * x, 2 * y)[k] + full.pixel(2 * x + 1, 2 * y)[k] +
                                full.pixel(2 * x, 2 * y + 1)[k] + full.pixel(2 * x + 1, 2 * y + 1)[k];
                half.rgb[(static_cast<std::size_t>(y) * half.width + x) * 3 + k] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return half;
}

RgbImage sheetOf(const std::vector<RgbImage>& frames)
{
    // A single frame is returned at full size, not halved.
    if (frames.size() == 1)
        return frames[0];
    // Every cell takes half the first frame's size, and all frames are read at the same width and
    // height. Five 640 by 480 frames give three columns and two rows, a 960 by 480 sheet whose
    // sixth cell stays black.
    const int columns = std::min(static_cast<int>(frames.size()), kPlaySheetColumns);
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    RgbImage sheet;
    const int w = frames[0].width / 2;
    const int h = frames[0].height / 2;
    sheet.width = w * columns;
    sheet.height = h * rows;
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const RgbImage cell = halved(frames[i]);
        const int x0 = static_cast<int>(i) % columns * w;
        const int y0 = static_cast<int>(i) / columns * h;
        for (int y = 0; y < h; ++y)
            std::copy_n(cell.pixel(0, y), static_cast<std::size_t>(w) * 3,
                        sheet.rgb.data() + ((static_cast<std::size_t>(y0 + y) * sheet.width) + x0) * 3);
    }
    return sheet;
}

}  // namespace

std::vector<int> busiestTicks(const std::vector<int>& busy, int count, int spacing)
{
    std::vector<int> chosen;
    std::vector<bool> taken(busy.size(), false);
    // Each round takes the busiest index not yet covered, the earliest on ties since the
    // comparison is strict, then covers every index closer than `spacing` to it. With spacing 160
    // and a pick at 300, indices 141 to 459 are covered. The loop stops early once everything is
    // covered.
    while (static_cast<int>(chosen.size()) < count) {
        int best = -1;
        for (std::size_t t = 0; t < busy.size(); ++t) {
            if (!taken[t] && (best < 0 || busy[t] > busy[static_cast<std::size_t>(best)]))
                best = static_cast<int>(t);
        }
        if (best < 0)
            break;
        chosen.push_back(best);
        const std::size_t from = static_cast<std::size_t>(std::max(best - spacing + 1, 0));
        const std::size_t to = std::min(busy.size(), static_cast<std::size_t>(best + spacing));
        for (std::size_t t = from; t < to; ++t)
            taken[t] = true;
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

bool capturePlay(console::Console& game, const PlayOptions& options, int width, int height, std::string& error)
{
    if (!powerOn(game, error) || !checkGl("in power-on", error))
        return false;
    stage::Stage& world = *game.getStage();
    const autopilot::RunOptions run = runOptions(options, width, height);

    // The sheet's moments come from a first run without pictures; the second run is the same run.
    std::vector<int> sheetTicks;
    if (!options.sheetPath.empty()) {
        std::vector<int> busy;
        autopilot::StageRun first(world, run);
        while (first.tick())
            busy.push_back(busyNow(world));
        for (const int t : busiestTicks(busy, options.sheetFrames, kBusySpacingTicks))
            sheetTicks.push_back(t + 1);
        if (options.sheetTicks)
            *options.sheetTicks = sheetTicks;
    }
    // The second run stops at the latest tick anything asks for, or sooner if the stage ends.
    int last = 0;
    for (const PlayShot& shot : options.shots)
        last = std::max(last, shot.tick);
    if (!sheetTicks.empty())
        last = std::max(last, sheetTicks.back());

    std::vector<RgbImage> frames;
    autopilot::StageRun play(world, run);
    while (play.ticks() < last && play.tick()) {
        const int t = play.ticks();
        const bool onSheet = std::find(sheetTicks.begin(), sheetTicks.end(), t) != sheetTicks.end();
        const bool shot = std::any_of(options.shots.begin(), options.shots.end(), [t](const PlayShot& s) { return s.tick == t; });
        if (!onSheet && !shot)
            continue;
        char label[40];
        // Minutes and seconds of play from the tick count: with T ticks a second, tick 90 times T
        // reads 1:30.
        std::snprintf(label, sizeof label, "STAGE %d  %d:%02d", options.stage, t / autopilot::kTicksPerSecond / 60,
                      t / autopilot::kTicksPerSecond % 60);
        // Only sheet frames get the label, and only when the sheet is to hold more than one
        // moment.
        drawPlayFrame(game, play, onSheet && !options.sheetPath.empty() && options.sheetFrames > 1 ? label : nullptr);
        if (!checkGl("drawing a play frame", error))
            return false;
        const RgbImage picture = readFrame(width, height);
        if (onSheet)
            frames.push_back(picture);
        for (const PlayShot& s : options.shots) {
            if (s.tick == t && !writePng(s.path, picture)) {
                error = "cannot write " + s.path;
                return false;
            }
        }
    }
    if (!options.sheetPath.empty()) {
        if (frames.empty()) {
            error = "the stage ended before any moment of the sheet";
            return false;
        }
        if (!writePng(options.sheetPath, sheetOf(frames))) {
            error = "cannot write " + options.sheetPath;
            return false;
        }
    }
    return true;
}

}  // namespace capture
