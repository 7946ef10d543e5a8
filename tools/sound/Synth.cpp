/*
 * Renders notes additively into float buffers: renderNote steps through each sample of a note,
 * gliding its pitch, shaping it with attack, decay and release, and taking either a band-limited
 * oscillator value or smoothed noise. The result is added at the note's offset, clipped to the
 * buffer or wrapped around its end. normalise then rescales a finished buffer to a target peak.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundtool {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Sum of harmonics below Nyquist, so that high notes do not alias at the chip's low sample rates.
double bandLimited(Wave wave, double phase, double frequency, int rate)
{
    // Harmonics are kept while h times frequency stays under 0.45 of the rate. At 16000 Hz and
    // 1000 Hz the limit is 7, so a square sums harmonics 1, 3, 5 and 7. At least the fundamental
    // is always kept.
    const int limit = std::max(1, static_cast<int>(rate * 0.45 / std::max(frequency, 1.0)));
    double value = 0.0;
    switch (wave) {
    case Wave::sine:
        return std::sin(2 * kPi * phase);
    case Wave::triangle:
        // The sign alternates across odd harmonics: h=1 gives +, h=3 (h/2=1) gives −, and h=5
        // gives +.
        for (int h = 1; h <= limit && h <= 15; h += 2)
            value += ((h / 2) % 2 ? -1.0 : 1.0) * std::sin(2 * kPi * phase * h) / (h * h);
        return value * 8 / (kPi * kPi);
    case Wave::square:
        for (int h = 1; h <= limit && h <= 25; h += 2)
            value += std::sin(2 * kPi * phase * h) / h;
        return value * 4 / kPi * 0.8;
    case Wave::saw:
        for (int h = 1; h <= limit && h <= 25; ++h)
            value += std::sin(2 * kPi * phase * h) / h;
        return value * 2 / kPi * 0.8;
    case Wave::noise:
        return 0.0;
    }
    return 0.0;
}
}  // namespace

double midiFrequency(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void renderNote(Buffer& buffer, int rate, const Note& note, bool wrap, Random& random)
{
    const auto size = static_cast<long>(buffer.size());
    if (size == 0)
        return;
    const long first = std::lround(note.start * rate);
    const long count = std::lround((note.length + note.release) * rate);
    double phase = 0.0;
    float smoothed = 0.0f;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double progress = std::min(1.0, t / std::max(note.length, 1e-6));
        // The glide is exponential. Halfway through a 400 to 100 Hz sweep, progress is 0.5, giving
        // 400·0.25^0.5 = 200 Hz. Progress is capped at 1, so the release holds endFrequency.
        const double frequency = note.frequency * std::pow(note.endFrequency / note.frequency, progress);
        double envelope = std::min(1.0, t / note.attack);
        if (note.decay > 0)
            envelope *= std::exp(-note.decay * t);
        // The release fades linearly from full at length to zero at length+release.
        if (t > note.length)
            envelope *= std::max(0.0, 1.0 - (t - note.length) / note.release);
        double sample;
        if (note.wave == Wave::noise) {
            // A one-pole low-pass filter; lowpass 1 passes the raw noise through unchanged.
            smoothed += note.lowpass * (random.signedUnit() - smoothed);
            sample = smoothed;
        } else {
            sample = bandLimited(note.wave, phase, frequency, rate);
        }
        phase += frequency / rate;
        // Keeps the phase in [0,1), so long notes do not lose precision.
        phase -= std::floor(phase);
        long at = first + i;
        if (wrap)
            at = ((at % size) + size) % size;
        else if (at < 0 || at >= size)
            continue;
        buffer[static_cast<std::size_t>(at)] += static_cast<float>(sample * envelope * note.amplitude);
    }
}

void normalise(Buffer& buffer, float peak)
{
    float highest = 0.0f;
    for (float s : buffer)
        highest = std::max(highest, std::fabs(s));
    if (highest <= 0.0f)
        return;
    const float scale = peak / highest;
    for (float& s : buffer)
        s *= scale;
}

}  // namespace soundtool
