/*
 * Runs the timer thread against absolute deadlines from one origin, computed in integer
 * nanoseconds. Each pass that runs ticks bumps tickSequence_, which waitForTick blocks on. A
 * single global pointer records the running instance, so one static shutdown hook can stop it from
 * any exit path.
 */
#include "host/InterruptTimer.h"

#include <chrono>

#include "host/Exit.h"

namespace host {

namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
// Integer division gives 599 ticks, just under one second.
constexpr std::uint64_t kMaxCatchUpTicks = kTimerInputHz / kTimerDivisor;  // one second

struct TimerThreadState {
    std::atomic<TimerThread*> running{nullptr};
};

TimerThreadState timerThreadState;

}  // namespace

std::uint64_t tickDeadlineNanoseconds(std::uint64_t n)
{
    const std::uint64_t perWholeSeconds = kTimerDivisor * kNanosecondsPerSecond;  // ns per 1193182 ticks
    // Splits n into whole groups of 1193182 ticks, each exactly 1989 s, plus a remainder below
    // 1193182. That keeps the product under 2^64: tick 1 falls at 1666971 ns.
    return (n / kTimerInputHz) * perWholeSeconds + (n % kTimerInputHz) * perWholeSeconds / kTimerInputHz;
}

TimerThread::~TimerThread()
{
    stop();
}

void TimerThread::start(Handler handler)
{
    // Starting a running timer is ignored, and the first handler stays.
    if (running_.load())
        return;
    handler_ = handler;
    stopRequested_ = false;
    running_ = true;
    thread_ = std::thread([this] { run(); });
    timerThreadState.running = this;
    addShutdownHook(&TimerThread::stopRunningTimer);
}

void TimerThread::stop()
{
    if (!thread_.joinable())
        return;
    stopRequested_ = true;
    thread_.join();
    running_ = false;
    // The bump after the join wakes any waiter; it then sees running_ false and returns.
    tickSequence_.fetch_add(1);
    tickSequence_.notify_all();
    TimerThread* self = this;
    // Only the registered instance clears the pointer and removes the hook.
    if (timerThreadState.running.compare_exchange_strong(self, nullptr))
        removeShutdownHook(&TimerThread::stopRunningTimer);
}

void TimerThread::stopRunningTimer()
{
    if (TimerThread* timer = timerThreadState.running.load())
        timer->stop();
}

void TimerThread::waitForTick()
{
    // The sequence is read before running_, so a stop in between changes it and the wait returns
    // at once.
    const std::uint32_t seen = tickSequence_.load();
    if (!running_.load())
        return;
    tickSequence_.wait(seen);
}

void TimerThread::run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point origin = Clock::now();
    std::uint64_t next = 1;
    while (!stopRequested_.load()) {
        std::this_thread::sleep_until(origin + std::chrono::nanoseconds(tickDeadlineNanoseconds(next)));
        const std::uint64_t elapsed = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - origin).count());
        while (tickDeadlineNanoseconds(next) <= elapsed) {
            if (stopRequested_.load())
                return;
            handler_();
            ++next;
            // Once more than kMaxCatchUpTicks behind, counting restarts from now and the missed
            // ticks are dropped.
            if (tickDeadlineNanoseconds(next) + kMaxCatchUpTicks * tickDeadlineNanoseconds(1) < elapsed) {
                // Far behind (the machine slept): start counting afresh from now instead of a burst of ticks.
                origin = Clock::now();
                next = 1;
                break;
            }
        }
        // One bump per wake-up, however many ticks ran.
        tickSequence_.fetch_add(1);
        tickSequence_.notify_all();
    }
}

void ManualTimer::step(std::uint64_t ticks)
{
    for (std::uint64_t i = 0; i < ticks; ++i) {
        // Ticks count even with no handler installed.
        ++ticks_;
        if (handler_)
            handler_();
    }
}

}  // namespace host
