// A stand-in game object until the Console is built: it holds only what the frame shell reads, clears the screen
// each frame and leaves the power-on state after its first frame.

#include <GL/gl.h>

#include <new>

#include "platform/ConsoleFrameTarget.h"

namespace platform {

namespace {

constexpr int kStandInFramePeriod = 31;
constexpr int kStandInAttractState = 1;
// Bit 8 of the first player's input word toggles the operator menu.
constexpr PlayerInputWord kTestBit = 0x100;

class StandInConsole final : public ConsoleFrameTarget {
public:
    void initBy(int, int width, int height) override
    {
        width_ = width;
        height_ = height;
        resetViewport();
    }

    void resetViewport() override { glViewport(0, 0, width_, height_); }

    int processFrame(const PlayerInputWord playerInput[2]) override
    {
        // Toggles only on a press edge, and never on the first frame, while the state is still
        // power-on.
        if (state_ != kGameStatePowerOn && (playerInput[0] & kTestBit) && !(previousInput_ & kTestBit))
            menuOpen_ = !menuOpen_;
        previousInput_ = playerInput[0];
        // From the first frame on, the state stays attract.
        state_ = kStandInAttractState;
        // The clear colour is blue 0.5 with the menu open and 0.25 without.
        glClearColor(0.0f, 0.0f, menuOpen_ ? 0.5f : 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return 1;
    }

    int gameState() const override { return state_; }
    int operatorMenuOpen() const override { return menuOpen_ ? 1 : 0; }
    int skipDraw() const override { return 0; }
    int speedMode() const override { return 0; }
    int framePeriod() const override { return kStandInFramePeriod; }
    // Returns a reference, so the caller updates the count held here.
    int& frameWaited() override { return frameWaited_; }
    void setVolumeAttenuation(int attenuation) override { volumeAttenuation_ = attenuation; }
    ConsoleSettings settings() const override { return settings_; }
    void clearTotalCoins() override { settings_.totalCoins = 0; }

private:
    int width_ = 0;
    int height_ = 0;
    int state_ = kGameStatePowerOn;
    bool menuOpen_ = false;
    PlayerInputWord previousInput_ = 0;
    int frameWaited_ = 0;
    int volumeAttenuation_ = 0;
    ConsoleSettings settings_{1, 2, 1, 0};
};

}  // namespace

std::unique_ptr<ConsoleFrameTarget> createConsole()
{
    // With nothrow new, a failed allocation yields an empty pointer rather than an exception.
    return std::unique_ptr<ConsoleFrameTarget>(new (std::nothrow) StandInConsole);
}

}  // namespace platform
