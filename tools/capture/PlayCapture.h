#pragma once
// Pictures of a stage in play: the stage run by the automatic pilot (or with the stick left alone) as the play screen
// runs it, drawn through the play camera on the chosen ticks, and a contact sheet of its busiest moments (the ticks
// with the most enemies and enemy shots, at least a few seconds apart), found by playing the stage once without
// drawing and drawn by playing it again.

#include <string>
#include <vector>

#include "tools/capture/PngFile.h"

namespace console {
class Console;
}

namespace capture {

inline constexpr int kDefaultSheetFrames = 6;
inline constexpr int kSheetFramesLimit = 24;
inline constexpr int kBusySpacingTicks = 160;  // moments on a sheet lie at least five seconds apart
inline constexpr int kPlaySheetColumns = 3;

struct PlayShot {
    int tick = 0;  // ticks of play, 1 the first
    std::string path;
};

struct PlayOptions {
    int stage = -1;  // -1: no play capture
    bool pilot = false;
    int rank = 0;    // held, as in the play report
    std::vector<PlayShot> shots;
    std::string sheetPath;
    int sheetFrames = kDefaultSheetFrames;
    // Tests learn here which ticks the sheet shows.
    std::vector<int>* sheetTicks = nullptr;
};

// The ticks of the `count` busiest moments of `busy` (the count of each tick, index 0 the first tick), each the
// busiest of its stretch and at least `spacing` ticks from the others, earliest first.
std::vector<int> busiestTicks(const std::vector<int>& busy, int count, int spacing);

// Powers `game` on, plays the stage and writes the pictures asked for. False and `error` when power-on does not
// finish, OpenGL reports an error or a picture cannot be written.
bool capturePlay(console::Console& game, const PlayOptions& options, int width, int height, std::string& error);

}  // namespace capture
