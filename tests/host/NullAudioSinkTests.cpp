/*
 * Checks that a NullAudioSink pulls from its source as many frames as elapsed time calls for:
 * 44100 frames per 1000000 time units, counted from the first advanceTo. A sink built with its
 * thread stops that thread when destroyed.
 */
#include "host/NullAudioSink.h"

#include <gtest/gtest.h>

namespace {

struct CountingSource : host::AudioSource {
    std::uint64_t frames = 0;
    void render(std::int16_t* out, int count) override
    {
        for (int i = 0; i < count * host::kAudioChannels; ++i)
            out[i] = 0;
        frames += static_cast<std::uint64_t>(count);
    }
};

TEST(NullAudioSink, RendersTheFramesThatRealTimeCalledFor)
{
    CountingSource source;
    host::NullAudioSink sink(source, false);
    EXPECT_FALSE(sink.audible());
    sink.advanceTo(5'000'000);
    EXPECT_EQ(source.frames, 0u);
    // 500000 units after the first call make 22050 frames, and 2000000 units make 88200.
    sink.advanceTo(5'500'000);
    EXPECT_EQ(source.frames, 22050u);
    sink.advanceTo(7'000'000);
    EXPECT_EQ(source.frames, 88200u);
    EXPECT_EQ(sink.framesRendered(), 88200u);
}

TEST(NullAudioSink, ItsThreadStopsWithIt)
{
    CountingSource source;
    {
        host::NullAudioSink sink(source);
    }
    SUCCEED();
}

}  // namespace
