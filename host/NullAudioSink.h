#pragma once
// The audio output when there is no sound device: the source is still rendered, into a discarded buffer, at the
// real rate, so voices reach their ends and the game's voice bookkeeping behaves as with sound.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/AudioSource.h"

namespace host {

inline constexpr int kNullSinkPeriodMs = 10;

class NullAudioSink final : public AudioOutput {
public:
    // Starts its own thread on the steady clock unless `threaded` is false (tests then call advanceTo).
    explicit NullAudioSink(AudioSource& source, bool threaded = true);
    ~NullAudioSink() override;
    NullAudioSink(const NullAudioSink&) = delete;
    NullAudioSink& operator=(const NullAudioSink&) = delete;

    bool audible() const override { return false; }

    // Renders the frames due between the first call and `microseconds` on the sink's clock.
    void advanceTo(std::uint64_t microseconds);
    std::uint64_t framesRendered() const { return rendered_.load(); }

private:
    void run();

    AudioSource& source_;
    bool started_ = false;
    std::uint64_t origin_ = 0;
    std::atomic<std::uint64_t> rendered_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace host
