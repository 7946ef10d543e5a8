#pragma once
// What the frame loop benchmarks share: the program's frame loop run with a game object of their own, and the
// reading of frame intervals.

#include <chrono>
#include <memory>
#include <vector>

#include "bench/FramePeriod.h"
#include "host/EglPbufferContext.h"
#include "host/InterruptTimer.h"
#include "platform/ConsoleFrameTarget.h"
#include "platform/GameApplication.h"
#include "platform/Program.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// Late: more than two timer ticks past the period.
inline constexpr double kLateMilliseconds = kFramePeriodMs + 2 * kTimerTickMs;

// A game object that passes everything on to the one it holds; the benchmarks' own override the frame.
class ForwardingConsole : public platform::ConsoleFrameTarget {
public:
    explicit ForwardingConsole(std::unique_ptr<platform::ConsoleFrameTarget> inner) : inner_(std::move(inner)) {}

    void initBy(int mode, int width, int height) override { inner_->initBy(mode, width, height); }
    void resetViewport() override { inner_->resetViewport(); }
    int gameState() const override { return inner_->gameState(); }
    int operatorMenuOpen() const override { return inner_->operatorMenuOpen(); }
    int skipDraw() const override { return inner_->skipDraw(); }
    int speedMode() const override { return inner_->speedMode(); }
    int framePeriod() const override { return inner_->framePeriod(); }
    int& frameWaited() override { return inner_->frameWaited(); }
    void setVolumeAttenuation(int attenuation) override { inner_->setVolumeAttenuation(attenuation); }
    platform::ConsoleSettings settings() const override { return inner_->settings(); }
    void clearTotalCoins() override { inner_->clearTotalCoins(); }

protected:
    std::unique_ptr<platform::ConsoleFrameTarget> inner_;
};

// The program's frame loop on the timer thread's clock and the headless context, with the game object that
// `factory` builds, until a frame ends it; `done` then reads what that game object noted, while it still exists.
template <typename Done>
void runFrameLoop(platform::ConsoleFactory factory, Done done)
{
    host::TimerThread timer;
    platform::Machine machine;
    machine.createContext = host::createEglPbufferContext;
    machine.timer = &timer;
    machine.createConsole = factory;
    platform::GameApplication game(platform::kApplicationTitle, platform::kSceneMode, 512, 384, machine);
    game.run();
    done();
}

inline double percentile(const std::vector<double>& sorted, double fraction)
{
    return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

inline double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace bench
