/*
 * Renders the source into a scratch buffer and discards it, at the pace of a microsecond clock, so
 * voices advance and finish as they would with real output. A caller drives advanceTo itself, or
 * the thread does so every kNullSinkPeriodMs.
 */
#include "host/NullAudioSink.h"

#include <algorithm>
#include <chrono>

namespace host {

namespace {
std::uint64_t steadyMicroseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

NullAudioSink::NullAudioSink(AudioSource& source, bool threaded) : source_(source)
{
    if (threaded)
        thread_ = std::thread([this] { run(); });
}

NullAudioSink::~NullAudioSink()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void NullAudioSink::advanceTo(std::uint64_t microseconds)
{
    // The first call only sets the origin; nothing is due yet.
    if (!started_) {
        started_ = true;
        origin_ = microseconds;
    }
    // Frames due since the origin: 10 ms at 44100 Hz is 441.
    const std::uint64_t due = (microseconds - origin_) * kAudioRate / 1000000;
    std::int16_t scratch[kAudioBufferFrames * kAudioChannels];
    while (rendered_.load() < due) {
        const std::uint64_t count = std::min<std::uint64_t>(due - rendered_.load(), kAudioBufferFrames);
        source_.render(scratch, static_cast<int>(count));
        rendered_ += count;
    }
}

void NullAudioSink::run()
{
    std::unique_lock lock(mutex_);
    while (!stop_) {
        lock.unlock();
        advanceTo(steadyMicroseconds());
        lock.lock();
        // The predicate lets the destructor's notify end the wait at once instead of after the
        // period.
        wake_.wait_for(lock, std::chrono::milliseconds(kNullSinkPeriodMs), [this] { return stop_; });
    }
}

}  // namespace host
