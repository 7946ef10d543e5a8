#pragma once
// What the console scene's frame shell needs of the game object: set-up, one frame, and the few values it reads
// and writes around the frame. The `Console` is driven through this view, so the shell can be tested with a fake.

#include <cstdint>
#include <memory>

namespace platform {

using PlayerInputWord = std::uint32_t;

inline constexpr int kGameStatePowerOn = 0;

// The first four values of the operator settings record, as the Console holds them.
struct ConsoleSettings {
    std::int32_t difficulty = 0;
    std::int32_t coinType = 0;
    std::int32_t demoSound = 0;
    std::int32_t totalCoins = 0;
};

class ConsoleFrameTarget {
public:
    virtual ~ConsoleFrameTarget() = default;

    virtual void initBy(int mode, int width, int height) = 0;
    virtual void resetViewport() = 0;
    // One game frame with the two players' input words; 0 asks the program to end.
    virtual int processFrame(const PlayerInputWord playerInput[2]) = 0;

    virtual int gameState() const = 0;
    virtual int operatorMenuOpen() const = 0;
    virtual int skipDraw() const = 0;
    virtual int speedMode() const = 0;
    virtual int framePeriod() const = 0;
    // Stage::frameWaited: 1 when the last frame's pacing had to wait.
    virtual int& frameWaited() = 0;
    virtual void setVolumeAttenuation(int attenuation) = 0;

    virtual ConsoleSettings settings() const = 0;
    virtual void clearTotalCoins() = 0;
};

// Builds the game object; null when there is no memory for it.
using ConsoleFactory = std::unique_ptr<ConsoleFrameTarget> (*)();

// The program's game object.
std::unique_ptr<ConsoleFrameTarget> createConsole();

}  // namespace platform
