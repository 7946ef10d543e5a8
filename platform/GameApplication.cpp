#include "platform/GameApplication.h"

#include "platform/ConsoleScene.h"
#include "platform/Display.h"
#include "platform/Interrupts.h"

namespace platform {

GameApplication::GameApplication(const char* applicationTitle, int mode, int width, int height,
                                 const Machine& machine)
    : Application(applicationTitle)
{
    ownedDisplay = std::make_unique<Display>(0, 0, width, height, kGameDisplayFlags, machine);
    scene = std::make_unique<ConsoleScene>(mode, width, height, machine);
    ownedDisplay->switchTo(kConsoleSceneId);
    coinSwitchState = kCoinArmed;
    // Only a fully built application takes ticks: a tick never sees a half-built or freed scene.
    setTimerClient(this);
}

GameApplication::~GameApplication()
{
    setTimerClient(nullptr);
    if (ownedDisplay)
        ownedDisplay->switchTo(kFreeSceneId);
    // The game object goes while its graphics context is still there.
    scene.reset();
    ownedDisplay.reset();
}

void GameApplication::tick()
{
    ConsoleScene* current = scene.get();
    if (!current)
        return;
    if (coinSwitchState == kCoinJustCounted && milliseconds() - lastCoinTime > kCoinLockoutMilliseconds)
        coinSwitchState = kCoinWaitingForRelease;
    if (coinSwitchState == kCoinWaitingForRelease && !isKeyDown(kCoinSwitch1) && !isKeyDown(kCoinSwitch2))
        coinSwitchState = kCoinArmed;
    if ((isKeyDown(kCoinSwitch1) || isKeyDown(kCoinSwitch2)) && coinSwitchState == kCoinArmed) {
        current->coinPending.fetch_add(1);
        coinSwitchState = kCoinJustCounted;
        lastCoinTime = milliseconds();
    }
}

}  // namespace platform
