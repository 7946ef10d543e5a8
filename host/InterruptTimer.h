#pragma once
// The PC's timer channel 0 as the game programs it: an interrupt at 1193182 / 1989 Hz (about 599.9 Hz). The
// handler runs on the timer's own thread (or, for tests, whenever the test steps the manual timer).

#include <atomic>
#include <cstdint>
#include <thread>

namespace host {

inline constexpr std::uint64_t kTimerInputHz = 1193182;
inline constexpr std::uint64_t kTimerDivisor = 1989;

class InterruptTimer {
public:
    using Handler = void (*)();

    virtual ~InterruptTimer() = default;
    InterruptTimer() = default;
    InterruptTimer(const InterruptTimer&) = delete;
    InterruptTimer& operator=(const InterruptTimer&) = delete;

    // Starts calling `handler` once per tick. Starting a running timer changes nothing.
    virtual void start(Handler handler) = 0;
    // After it returns, the handler is not running and is not called again until the next start.
    virtual void stop() = 0;
    // Returns once at least one more tick has happened (at once when the timer is stopped). The frame pacing
    // sleeps here instead of spinning on the tick count, which changes only on ticks.
    virtual void waitForTick() = 0;
};

// Ticks on absolute deadlines from the start, so the rate does not drift; ticks missed while the thread was not
// scheduled are caught up at once, up to one second of them.
class TimerThread final : public InterruptTimer {
public:
    TimerThread() = default;
    ~TimerThread() override;

    void start(Handler handler) override;
    void stop() override;
    void waitForTick() override;

    // Stops the running timer thread, if any: the shutdown hook of every exit path. Only one timer thread runs.
    static void stopRunningTimer();

private:
    void run();

    Handler handler_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> running_{false};
    std::atomic<std::uint32_t> tickSequence_{0};
};

// A timer that ticks only when the test says so. waitForTick steps it once, so paced code runs without real time.
class ManualTimer final : public InterruptTimer {
public:
    void start(Handler handler) override { handler_ = handler; }
    void stop() override { handler_ = nullptr; }
    void waitForTick() override { step(1); }

    void step(std::uint64_t ticks);
    bool started() const { return handler_ != nullptr; }
    std::uint64_t ticks() const { return ticks_; }

private:
    Handler handler_ = nullptr;
    std::uint64_t ticks_ = 0;
};

// The time of tick `n` after the start, in nanoseconds: n × 1989 / 1193182 s without overflow or drift.
std::uint64_t tickDeadlineNanoseconds(std::uint64_t n);

}  // namespace host
