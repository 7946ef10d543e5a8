#pragma once
// Something that produces the program's sound: interleaved stereo 16-bit frames at kAudioRate. Called from the
// audio thread (or the silent sink's thread).

#include <cstdint>

namespace host {

inline constexpr int kAudioRate = 44100;
inline constexpr int kAudioChannels = 2;
inline constexpr int kAudioBufferFrames = 1024;

class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void render(std::int16_t* frames, int frameCount) = 0;
};

// What plays the source: the sound device, or a silent sink when there is none.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool audible() const = 0;
};

}  // namespace host
