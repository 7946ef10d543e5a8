#pragma once
// The real Console for the tools, on the current OpenGL context: settings kept in memory, every sound loaded and
// played nowhere (each frame's calls kept for the trace), and the random table seeded with a fixed seed while it
// lives, so that what it plays repeats.

#include <cstdint>
#include <memory>
#include <string>

#include "console/Console.h"
#include "console/QuietCabinet.h"
#include "tools/capture/SoundLog.h"

namespace capture {

// Runs the loader's frames of `game` with no input up to the title; false and `error` when it does not get there.
bool powerOn(console::Console& game, std::string& error);

class HeadlessGame {
public:
    HeadlessGame(std::uint32_t seed, int width, int height);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    console::Console& game() { return *game_; }
    SoundLog& sound() { return sound_; }
    bool powerOn(std::string& error) { return capture::powerOn(*game_, error); }

private:
    console::UnstoredSettings settings_;
    SoundLog sound_;
    std::unique_ptr<console::Console> game_;
};

}  // namespace capture
