/*
 * Drives a headless Console from power-on through title, aircraft select and stage intro to play,
 * feeding scripted input words. During play the words come from pilotWord. The engine's seed
 * source is pinned to a fixed function for the run and released at the end. The play screen's
 * recorder is switched on, and the world is fast-forwarded to the demo's start step once running
 * play begins. Per-frame counts are gathered into a RunResult. The loop stops when the game clears
 * its recording flag, when play ends early, or at the frame limit.
 */
#include "tools/demorecorder/DemoRun.h"

#include <GL/gl.h>

#include <memory>

#include "console/Console.h"
#include "console/QuietCabinet.h"
#include "engine/Trigonom.h"
#include "platform/InputMap.h"
#include "screens/PlayWorld.h"

namespace demorecorder {

namespace {

constexpr std::uint32_t kFire = platform::kInputFire, kStart = platform::kInputStart, kCoin = platform::kInputCoin;
constexpr std::uint32_t kLeft = platform::kInputLeft, kRight = platform::kInputRight, kDown = platform::kInputDown;
// If the recording flag has not dropped by this many frames, the run reports that the recording
// never finished.
constexpr int kFrameLimit = 5000;  // power-on, title, select and intro take a few hundred

// Given to the engine as its seed source, so every run starts from kRecordingSeed.
std::uint32_t fixedSeed() { return kRecordingSeed; }

// The select's stick picks the aircraft: left the first, right the second, down the third.
std::uint32_t aircraftStick(int variant)
{
    // Any variant above 1 picks with down, the same as variant 2.
    return variant == 0 ? kLeft : variant == 1 ? kRight : kDown;
}

}  // namespace

RunResult recordDemo(int course, int variant, const PilotStyle& style)
{
    RunResult result;
    // Set before the Console is built, and cleared again before returning.
    engine::setRandomSeedSource(fixedSeed);
    console::UnstoredSettings settings;
    console::SilentSound sound;
    const auto game = std::make_unique<console::Console>(console::ConsolePorts{&console::openGlCalls(), &settings, &sound});
    game->initBy(-1, 512, 384);
    stage::Stage& stage = game->stage;

    // Frames spent in the current state, 0 on the first frame of a new one. The title and select
    // inputs key off it: coin at 2 and start at 20 on the title, the stick at 14 and fire at 20 in
    // the select.
    int stateFrames = 0;
    console::GameState last = console::GameState::PowerOn;
    int playFrame = -1;
    bool armed = false;
    bool fastForwarded = false;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        const console::GameState state = game->getGameState();
        stateFrames = state == last ? stateFrames + 1 : 0;
        last = state;
        std::uint32_t word = 0;
        switch (state) {
        case console::GameState::Title:
            word = stateFrames == 2 ? kCoin : stateFrames == 20 ? kStart : 0;
            break;
        case console::GameState::AircraftSelect:
            word = stateFrames == 14 ? aircraftStick(variant) : stateFrames == 20 ? kFire : 0;
            break;
        case console::GameState::StageIntro:
            // The course is written over the game's stage index while the intro is still in its
            // first sub-state. Fire is held through the whole intro.
            if (game->subState == 0)
                game->stageIndex = course;
            word = kFire;
            break;
        case console::GameState::Play:
            // The recorder is switched on once, while play is still setting up. The pilot only
            // flies in sub-state 1, where playFrame counts from 0.
            if (game->subState == 0 && !armed) {
                game->recording = 1;
                armed = true;
            } else if (game->subState == 1) {
                ++playFrame;
                word = pilotWord(stage, playFrame, style);
            }
            break;
        default:
            break;
        }
        // Player 2 sends nothing.
        const console::PlayerInputWord words[2] = {word, 0};
        // The ship's state before the frame, so a destruction is counted once, on the frame it
        // happens.
        const actors::ShipState before = static_cast<actors::ShipState>(stage.ships[0].state);
        game->processFrame(words);
        // Blocks until the frame's OpenGL work is done before the next frame starts.
        glFinish();
        // The demo replays from the world its own run to the start step leaves, with the enemies brought on on the
        // way: the play just set up starts from that world too, before its first running frame.
        if (armed && !fastForwarded && game->getGameState() == console::GameState::Play && game->subState == 1) {
            // This runs after the frame that enters running play and before the next iteration
            // increments playFrame to 0. So the pilot's first word already acts on the
            // fast-forwarded world.
            screens::runDemoToStartStep(stage);
            fastForwarded = true;
        }
        // The counts cover only frames after the pilot has started.
        if (playFrame >= 0) {
            const actors::Actor& ship = stage.ships[0];
            if (before != actors::ShipState::Destroyed && ship.state == static_cast<int>(actors::ShipState::Destroyed))
                ++result.shipsLost;
            // A terrain hit is counted only while the ship is Flying.
            if (ship.state == static_cast<int>(actors::ShipState::Flying) &&
                stage.hitMatrix.touches(ship.position.x, ship.position.y, ship.position.z))
                ++result.terrainHits;
            if ((word & kFire) != 0)
                ++result.shotsFired;
            // lowestLife takes the first running frame's life, then any lower value.
            if (playFrame == 0 || ship.hitPoints < result.lowestLife)
                result.lowestLife = ship.hitPoints;
        }
        // The game clears its recording flag when its recorder is done. That is the only way the
        // run counts as recorded.
        if (armed && game->recording == 0) {
            result.recorded = true;
            break;
        }
        // Play was left on this frame while the recording flag was still set.
        if (state == console::GameState::Play && game->getGameState() != console::GameState::Play) {
            result.error = "the play ended before the recording did";
            break;
        }
    }
    // Reached only when the frame limit ran out without a recording or an error.
    if (!result.recorded && result.error.empty())
        result.error = "the recording never finished";
    engine::setRandomSeedSource(nullptr);
    return result;
}

}  // namespace demorecorder
