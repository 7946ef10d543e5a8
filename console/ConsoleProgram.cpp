// The real game object behind the console scene's frame shell.

#include <memory>
#include <new>

#include "console/Console.h"
#include "platform/ConsoleFrameTarget.h"

namespace console {

namespace {

class ConsoleFrameAdapter final : public platform::ConsoleFrameTarget {
public:
    explicit ConsoleFrameAdapter(std::unique_ptr<Console> console) : console_(std::move(console)) {}

    void initBy(int mode, int width, int height) override { console_->initBy(mode, width, height); }
    void resetViewport() override { console_->resetViewport(); }
    int processFrame(const platform::PlayerInputWord playerInput[2]) override
    {
        return console_->processFrame(playerInput);
    }
    int gameState() const override { return static_cast<int>(console_->getGameState()); }
    int operatorMenuOpen() const override { return console_->getOperatorMenuOpen(); }
    int skipDraw() const override { return console_->getSkipDraw(); }
    int speedMode() const override { return console_->getSpeedMode(); }
    int framePeriod() const override { return console_->getFramePeriod(); }
    int& frameWaited() override { return console_->getStage()->frameWaited; }
    void setVolumeAttenuation(int attenuation) override { *console_->mutableVolumeAttenuation() = attenuation; }
    platform::ConsoleSettings settings() const override
    {
        return {console_->difficulty, console_->coinType, console_->demoSound, console_->totalCoins};
    }
    void clearTotalCoins() override { *console_->mutableTotalCoins() = 0; }

private:
    std::unique_ptr<Console> console_;
};

}  // namespace

}  // namespace console

namespace platform {

std::unique_ptr<ConsoleFrameTarget> createConsole()
{
    std::unique_ptr<console::Console> game(new (std::nothrow) console::Console);
    if (!game)
        return nullptr;
    return std::unique_ptr<ConsoleFrameTarget>(new (std::nothrow) console::ConsoleFrameAdapter(std::move(game)));
}

}  // namespace platform
