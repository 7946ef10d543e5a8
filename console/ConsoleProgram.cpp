// The real game object behind the console scene's frame shell.

#include "console/ConsoleProgram.h"

#include <new>

namespace console {

namespace {

// Presents a Console to the frame shell as a ConsoleFrameTarget by forwarding each call; it owns
// the Console, which is destroyed along with the adapter.
class ConsoleFrameAdapter final : public platform::ConsoleFrameTarget {
public:
    explicit ConsoleFrameAdapter(std::unique_ptr<Console> console) : console_(std::move(console)) {}

    void initBy(int mode, int width, int height) override { console_->initBy(mode, width, height); }
    void resetViewport() override { console_->resetViewport(); }
    int processFrame(const platform::PlayerInputWord playerInput[2]) override
    {
        return console_->processFrame(playerInput);
    }
    // This reports the GameState's underlying number, 0 to 8.
    int gameState() const override { return static_cast<int>(console_->getGameState()); }
    int operatorMenuOpen() const override { return console_->getOperatorMenuOpen(); }
    int skipDraw() const override { return console_->getSkipDraw(); }
    int speedMode() const override { return console_->getSpeedMode(); }
    int framePeriod() const override { return console_->getFramePeriod(); }
    // It returns a reference into the Stage's counter so that the shell can change it in place,
    // which requires getStage() to return a Stage here.
    int& frameWaited() override { return *console_->getStage()->mutableFrameWaited(); }
    void setVolumeAttenuation(int attenuation) override { *console_->mutableVolumeAttenuation() = attenuation; }
    platform::ConsoleSettings settings() const override
    {
        // The settings are copied in the shell's field order: difficulty, coin type, demo sound,
        // then total coins.
        return {console_->difficulty, console_->coinType, console_->demoSound, console_->totalCoins};
    }
    void clearTotalCoins() override { *console_->mutableTotalCoins() = 0; }

private:
    std::unique_ptr<Console> console_;
};

}  // namespace

std::unique_ptr<platform::ConsoleFrameTarget> frameTargetOf(std::unique_ptr<Console> console)
{
    // With nothrow, a failed allocation gives an empty pointer instead of an exception.
    return std::unique_ptr<platform::ConsoleFrameTarget>(new (std::nothrow) ConsoleFrameAdapter(std::move(console)));
}

}  // namespace console

namespace platform {

// Returns null when either the Console or its adapter cannot be allocated, so callers must check
// the result.
std::unique_ptr<ConsoleFrameTarget> createConsole()
{
    std::unique_ptr<console::Console> game(new (std::nothrow) console::Console);
    if (!game)
        return nullptr;
    return console::frameTargetOf(std::move(game));
}

}  // namespace platform
