#pragma once
// Small synthesiser for the sound builder: band-limited oscillators, noise and envelopes rendered into float
// buffers (full scale 1.0), with an option to wrap notes around the end of a loop so the loop has no seam.

#include <cstdint>
#include <vector>

namespace soundtool {

using Buffer = std::vector<float>;

enum class Wave { sine, triangle, square, saw, noise };

struct Random {
    std::uint32_t state;
    explicit Random(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }  // 0..1
    float signedUnit() { return unit() * 2.0f - 1.0f; }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

struct Note {
    double start;      // seconds
    double length;     // seconds, before the release
    double frequency;  // Hz at the start
    double endFrequency;  // Hz at the end (a sweep); equal to frequency for a held pitch
    Wave wave;
    float amplitude;
    double attack = 0.004;
    double release = 0.02;
    double decay = 0.0;  // exponential decay rate per second during the note (0: held)
    float lowpass = 1.0f;  // one-pole smoothing of the noise, 1 = none
};

double midiFrequency(double note);

// Adds the note to the buffer at `rate`; with `wrap`, what passes the end continues at the start.
void renderNote(Buffer& buffer, int rate, const Note& note, bool wrap, Random& random);

// Scales the buffer so that its peak is `peak`.
void normalise(Buffer& buffer, float peak);

}  // namespace soundtool
