#pragma once
// The program's only scene: it owns the game object and runs one game frame per idle call of the event loop. A
// frame builds the two players' input words from the cabinet inputs and the keyboard, follows the operator service
// sequences while the operator menu is open, runs the game, paces itself to the game's frame period, presents the
// picture and ends the program on any OpenGL error.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/ConsoleFrameTarget.h"
#include "platform/Machine.h"
#include "platform/Scene.h"
#include "platform/ServiceSequences.h"

namespace platform {

inline constexpr int kConsoleSceneId = 1;
inline constexpr int kOperatorSettingsBytes = 20;  // five 32-bit values, words 0 to 9 of the EEPROM

// The volume's attenuation steps: below 20, 40, 60, 80, or more.
std::int32_t volumeAttenuationFor(int volume);

// Ends the program with GLU's text for an OpenGL error code, or with the code when GLU has none.
[[noreturn]] void terminateOnGlError(unsigned int error);

// The frame period scaled by the speed mode: 1 is x 3 / 2 (integer), 2 is x 2, 3 is x 3, anything else x 1.
int scaledFramePeriod(int period, int speedMode);

class ConsoleScene final : public Scene {
public:
    ConsoleScene(int sceneMode, int screenWidth, int screenHeight, const Machine& machine);
    ~ConsoleScene() override;

    void enter() override;
    void frame() override;
    void resize(int width, int height) override;
    void idle() override { frame(); }
    int reservedC() override { return 0; }

    // The cabinet columns of the two players trade places when set; never set in this program.
    static int swapPlayers;

    int mode;
    int width;
    int height;
    std::unique_ptr<ConsoleFrameTarget> console;
    std::uint32_t lastFrameTime = 0;
    PlayerInputWord playerInput[2] = {0, 0};
    // Coins counted by the coin poll and not yet given to player 1's word. A count, not a flag, so coins that
    // arrive close together are all handed on, one per input-word edge.
    std::atomic<int> coinPending{0};
    int clearCoinsStep = 0;
    int resolutionStep = 0;

private:
    void buildInputWords();
    void followServiceSequences();
    void writeOperatorSettings();
    void pace();

    const Machine& machine_;
    MenuStartKey startKeys_[2];
};

}  // namespace platform
