// The audio output with and without a sound device: SDL's dummy driver stands in for a device; a driver that does
// not exist for a machine without one.
#include "host/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// frames is atomic because the test polls it from its own thread while the output renders.
struct CountingSource : host::AudioSource {
    std::atomic<std::uint64_t> frames{0};
    void render(std::int16_t* out, int count) override
    {
        for (int i = 0; i < count * host::kAudioChannels; ++i)
            out[i] = 0;
        frames += static_cast<std::uint64_t>(count);
    }
};

// Sets SDL_AUDIODRIVER for its lifetime, then restores the earlier value or removes the variable
// if it had none, so one test's driver never carries into the next.
class AudioDriver {
public:
    explicit AudioDriver(const char* name)
    {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        hadOld_ = old != nullptr;
        if (old)
            old_ = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver()
    {
        if (hadOld_)
            ::setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

// Polls every 5 ms for up to 5 seconds and reports whether the count reached frames.
bool waitForFrames(const CountingSource& source, std::uint64_t frames)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.frames.load() < frames && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return source.frames.load() >= frames;
}

TEST(SdlAudioOutput, OpensADeviceAndRendersIntoIt)
{
    // SDL's dummy driver opens a device that renders without sound, so the output counts as
    // audible and must pull at least one buffer of frames.
    AudioDriver driver("dummy");
    CountingSource source;
    std::unique_ptr<host::AudioOutput> output = host::openAudioOutput(source);
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->audible());
    EXPECT_TRUE(waitForFrames(source, host::kAudioBufferFrames));
}

TEST(SdlAudioOutput, WithoutADeviceRunsSilentlyOnTheRealClock)
{
    // An unknown driver name makes the SDL open fail; openAudioOutput then falls back to an output
    // that is not audible but still pulls frames.
    AudioDriver driver("no-such-audio-driver");
    CountingSource source;
    EXPECT_FALSE(host::openSdlAudioOutput(source));
    std::unique_ptr<host::AudioOutput> output = host::openAudioOutput(source);
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->audible());
    EXPECT_TRUE(waitForFrames(source, 2000)) << "the silent sink keeps the source running";
}

}  // namespace
