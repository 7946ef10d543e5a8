#pragma once
// The game's application: owns the display and the console scene, and polls the two coin switches at 60 Hz.

#include <cstdint>
#include <memory>

#include "platform/Application.h"
#include "platform/Machine.h"

namespace platform {

class ConsoleScene;
class Display;

inline constexpr int kGameDisplayFlags = 0x22;  // double buffer and depth buffer
inline constexpr int kCoinSwitch1 = 0x20A;
inline constexpr int kCoinSwitch2 = 0x20B;
// A new coin is accepted only when more than this has passed since the last one (and both switches were up).
inline constexpr std::uint32_t kCoinLockoutMilliseconds = 333;

enum CoinSwitchState : int {
    kCoinJustCounted = -1,
    kCoinWaitingForRelease = 0,
    kCoinArmed = 1,
};

class GameApplication final : public Application {
public:
    GameApplication(const char* applicationTitle, int mode, int width, int height, const Machine& machine);
    ~GameApplication() override;

    // The coin-switch poll, from the timer thread.
    void tick() override;

    std::unique_ptr<Display> ownedDisplay;
    std::unique_ptr<ConsoleScene> scene;
    int coinSwitchState = kCoinArmed;
    std::uint32_t lastCoinTime = 0;
};

}  // namespace platform
