#pragma once
// Whole games on the real Console and the built data set, from power-on, with scripted input words: the trace of game
// states and music that the scenario tests compare with the screens' timelines.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/screens/ScreenFixture.h"

namespace screenstest {

struct Trace {
    std::vector<std::string> states;  // "frame state sub" whenever either changes
    std::vector<std::string> music;   // "frame call" for every music call and the screens' own sounds
    std::vector<std::string> players; // "frame state1 state2" whenever a player's flow state changes
    std::vector<int> introCourses;    // the course of each stage intro, at its set-up
    int stageEndFrame = 0;            // the frame on which the play screen first saw a stage end
};

// "frame text" lines.
inline std::vector<std::string> traceLines(std::initializer_list<std::pair<int, std::string>> entries)
{
    std::vector<std::string> out;
    for (const auto& [frame, text] : entries)
        out.push_back(std::to_string(frame) + " " + text);
    return out;
}

// The texts of trace lines without their frames.
inline std::vector<std::string> withoutFrames(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

// Player 1's and player 2's words for a frame (1 the first), from the state the previous frame left.
using GameInput = std::function<void(int frame, console::GameState state, int sub, std::uint32_t words[2])>;
// The step at which a play screen of a course begins; 0 leaves the course's own.
using StartStep = std::function<int(int course)>;

class Game : public ScreenFixture {
protected:

    // Runs `frames` frames from power-on, or until `stop` says so after a frame.
    Trace play(int frames, const GameInput& input, const StartStep& startStep = nullptr,
               const std::function<bool(int frame)>& stop = nullptr)
    {
        init();
        Trace trace;
        int lastState = -1;
        int lastSub = -1;
        bool startSet = false;
        std::string lastPlayers;
        for (int f = 1; f <= frames; ++f) {
            const std::size_t sounds = sound.log.size();
            std::uint32_t words[2] = {0, 0};
            input(f, state(), console->subState, words);
            step(words[0], words[1]);
            const int s = static_cast<int>(state());
            if (s != lastState || console->subState != lastSub) {
                trace.states.push_back(std::to_string(f) + " " + std::to_string(s) + " " +
                                       std::to_string(console->subState));
                if (state() == console::GameState::StageIntro && lastState != s)
                    trace.introCourses.push_back(console->stageIndex);
                lastState = s;
                lastSub = console->subState;
            }
            const std::string players = std::to_string(player(0).state) + " " + std::to_string(player(1).state);
            if (players != lastPlayers) {
                trace.players.push_back(std::to_string(f) + " " + players);
                lastPlayers = players;
            }
            for (const std::string& call : soundsSince(sounds)) {
                if (call.rfind("loadSound", 0) != 0)
                    trace.music.push_back(std::to_string(f) + " " + call);
            }
            // Once a play screen is set up, its course may be moved on: the play's own fast-forward takes it there.
            if (state() != console::GameState::Play) {
                startSet = false;
            } else if (!startSet && console->subState == 1) {
                const int start = startStep ? startStep(world().courseIndex()) : 0;
                if (start > 0)
                    world().playStartStep = start;
                startSet = true;
            }
            if (trace.stageEndFrame == 0 &&
                console->playScreen.nextState == static_cast<int>(console::GameState::StageClear) &&
                state() == console::GameState::Play)
                trace.stageEndFrame = f;
            if (stop && stop(f))
                break;
        }
        return trace;
    }
};

}  // namespace screenstest
