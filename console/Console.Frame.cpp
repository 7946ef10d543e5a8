/*
 * Runs one frame of the Console, in a fixed order. It decides whether drawing is skipped, takes
 * the coin edges from the raw words, loads the words into the first two players' statuses, then
 * either clears the screen for the operator menu or runs the handler of the current game state.
 * After that it advances the frame counter, reacts to the menu player's test switch, runs the
 * menu, counts coins and keeps free play at one credit. Coins are counted after everything else,
 * so a coin counted while the menu is open goes into settings that the menu may already have
 * changed in that frame.
 */
#include <GL/gl.h>

#include "console/Console.h"
#include "console/ConsoleCanvas.h"
#include "platform/ProgramSettings.h"

namespace console {

namespace {

constexpr int kDispatchedPlayers = 2;  // the third slot's pairs stay as they are
constexpr double kMenuClearDepth = 20000.0;  // OpenGL clamps it to 1

// Mode 1 skips one frame in three, mode 2 every other frame, and mode 3 two frames in three; any
// other mode draws every frame. With mode 3, counters 0 to 5 draw only 0 and 3.
bool skipsDraw(std::int32_t speedMode, std::uint32_t counter)
{
    switch (speedMode) {
    case 1:
        return counter % 3 == 2;
    case 2:
        return counter % 2 == 1;
    case 3:
        return counter % 3 != 0;
    default:
        return false;
    }
}

PlayerControls controlsOf(const stage::PlayerStatus& status)
{
    PlayerControls controls{};
    for (int i = 0; i < kInputCount; ++i) {
        // An edge is a press that was not held in the previous frame.
        controls.pressed[i] = status.inputs[i].pressed == 1;
        controls.edge[i] = status.inputs[i].pressed == 1 && status.inputs[i].held == 0;
    }
    return controls;
}

}  // namespace

int Console::processFrame(const PlayerInputWord words[2])
{
    // Uses the counter as it stands before this frame's increment further down.
    skipDraw = skipsDraw(speedMode, static_cast<std::uint32_t>(frameCounter)) ? 1 : 0;

    // Coin edges come from the raw words, before any screen can reset the pairs they would otherwise be read from.
    bool coinRose[kDispatchedPlayers];
    for (int p = 0; p < kDispatchedPlayers; ++p)
        coinRose[p] = coinEdges_.rises(p, words[p]);

    for (int p = 0; p < kDispatchedPlayers; ++p)
        stage.playerStatuses[p].takeInputWord(words[p]);

    if (operatorMenuOpen != 0) {
        ConsoleGl& gl = *ports_.gl;
        gl.clearColor(0.0f, 0.0f, 0.0f, 0.0f);
        gl.clearDepth(kMenuClearDepth);
        gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        const auto index = static_cast<int>(gameState);
        // If the index is out of range or has no handler, gameState stays as it is.
        if (index >= 0 && index < kGameStateCount && handlers_[index] != nullptr)
            gameState = handlers_[index](*this);
    }

    // The check reads gameState after the handler has run. On the frame in which power-on returns
    // Title, the counter therefore goes from -1 to 0 and the sound voices are polled.
    if (gameState != GameState::PowerOn) {
        // Wraps as the original's counter did; only the frame skipping reads it, as an unsigned number.
        frameCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(frameCounter) + 1u);
        ports_.sound->pollSoundVoices();
    } else {
        frameCounter = -1;
    }

    // A menuPlayer of 1 picks slot 1; any other value picks slot 0.
    const int menuSlot = menuPlayer == 1 ? 1 : 0;
    const stage::PlayerInput& test = stage.playerStatuses[menuSlot].inputs[kInputTest];
    // The first press opens the menu, and runMenuFrame below draws it in the same frame; a later
    // press asks the open menu to quit.
    if (test.pressed == 1 && test.held == 0) {
        if (operatorMenuOpen == 0)
            operatorMenuOpen = 1;
        else
            menu_.requestQuit();
    }

    if (operatorMenuOpen != 0)
        runMenuFrame();

    for (int p = 0; p < kDispatchedPlayers; ++p) {
        if (coinRose[p])
            countCoin(*this, *ports_.settings, *ports_.sound);
    }

    // With a start price of 0, credits are set back to 1 on every frame.
    if (startPrice == 0)
        credits = 1;
    return 1;
}

void Console::runMenuFrame()
{
    // Taken from the statuses after this frame's input words were loaded.
    const PlayerControls players[2] = {controlsOf(stage.playerStatuses[0]), controlsOf(stage.playerStatuses[1])};
    ConsoleCanvas canvas(*this);
    menu_.frame(*this, stage.rankBase, players, platform::programSettings().lowResolution == 1,
                {canvas, *ports_.sound, *ports_.settings});
}

}  // namespace console
