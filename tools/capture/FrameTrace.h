#pragma once
// The capture's trace: one line for every frame that changes what the screens time, read from the game after the
// frame without touching it:
//
//     frame 13 state 1 sub 1 menu 0 screen 0 players 0 0 credits 0 coins 0 fade - music 11
//
// the game state and its sub-state, the operator menu and its screen, each player's play-flow state (with ":n", the
// seconds its slot counts down, while choosing or in the continue countdown in play), the credits and the coins
// toward the next credit, and the opacity of the fade quad drawn ("-" for none); then what the frame asked of the
// sound, each only when it did: "music n" and "music stop" in their order, "sound n ..." for the sounds started at
// once, "requested n ..." for the sounds the tick requested and had started.

#include <cstdio>
#include <string>

#include "console/Console.h"
#include "tools/capture/SoundLog.h"

namespace capture {

struct TraceRow {
    int gameState = -1;
    int subState = -1;
    int menuOpen = -1;
    int menuScreen = -1;
    int players[2] = {-1, -1};
    int countdowns[2] = {-1, -1};  // -1: none shown
    int credits = -1;
    int coins = -1;
    int fade = -1;  // -1: no fade quad
    bool operator==(const TraceRow&) const = default;
};

TraceRow traceRow(const console::Console& game);
// The frame's line, without its newline.
std::string traceLine(int frame, const TraceRow& row, const SoundLog& sound);

class FrameTrace {
public:
    explicit FrameTrace(std::FILE* file) : file_(file) {}
    // After each frame: its line when the row changed or the frame asked something of the sound.
    void afterFrame(int frame, const console::Console& game, const SoundLog& sound);

private:
    std::FILE* file_;
    TraceRow last_;
};

}  // namespace capture
