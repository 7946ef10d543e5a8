// The music: one looping tune per music number, four bars of a chord progression with bass, arpeggio, lead and
// drums. Every note is rendered onto a circle of one loop's length, so the tail of the last bar rings on into the
// first and the loop has no seam to click at.
#include <algorithm>
#include <cmath>

#include "tools/sound/SoundSet.h"

namespace soundtool {

namespace {

enum class Style { course, boss, calm, fanfare };

struct TuneSpec {
    int sound;
    int bpm;
    int root;  // MIDI note of the key
    bool minor;
    int progression[4];  // scale degrees, one chord per bar
    Style style;
    std::uint32_t seed;
};

// 81-86 courses, 87 aircraft select, 88 stage clear, 89 ending, 90 continue, 91 title, 92-99 boss of each course.
constexpr TuneSpec kTunes[] = {
    {81, 150, 57, true, {0, 5, 2, 6}, Style::course, 11},
    {82, 156, 55, false, {0, 4, 5, 3}, Style::course, 12},
    {83, 144, 52, true, {0, 3, 4, 0}, Style::course, 13},
    {84, 160, 50, true, {0, 6, 5, 4}, Style::course, 14},
    {85, 152, 53, false, {0, 3, 4, 4}, Style::course, 15},
    {86, 166, 56, true, {0, 5, 3, 4}, Style::course, 16},
    {87, 120, 60, false, {0, 5, 3, 4}, Style::calm, 17},
    {88, 132, 60, false, {0, 3, 4, 0}, Style::fanfare, 18},
    {89, 108, 55, false, {0, 4, 5, 3}, Style::fanfare, 19},
    {90, 100, 57, true, {0, 3, 0, 4}, Style::calm, 20},
    {91, 126, 57, true, {0, 5, 6, 4}, Style::calm, 21},
    {92, 172, 52, true, {0, 0, 5, 6}, Style::boss, 22},
    {93, 176, 50, true, {0, 1, 0, 6}, Style::boss, 23},
    {94, 168, 53, true, {0, 5, 4, 4}, Style::boss, 24},
    {95, 180, 49, true, {0, 6, 5, 6}, Style::boss, 25},
    {96, 170, 54, true, {0, 3, 5, 4}, Style::boss, 26},
    {97, 184, 51, true, {0, 1, 6, 0}, Style::boss, 27},
    {98, 174, 56, true, {0, 5, 1, 4}, Style::boss, 28},
    {99, 188, 48, true, {0, 6, 3, 4}, Style::boss, 29},
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;

int scaleNote(const TuneSpec& tune, int degree)
{
    const int* scale = tune.minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int index = degree - octave * 7;
    return tune.root + octave * 12 + scale[index];
}

struct Score {
    Buffer& buffer;
    int rate;
    Random& random;
    void add(const Note& note) { renderNote(buffer, rate, note, true, random); }
    void pitched(double start, double length, int midi, Wave wave, float amplitude, double decay = 0.0)
    {
        const double f = midiFrequency(midi);
        add(Note{start, length, f, f, wave, amplitude, 0.005, 0.03, decay, 1.0f});
    }
};

void drums(Score& score, const TuneSpec& tune, double beat)
{
    const int beats = kBeatsPerBar * kBars;
    for (int b = 0; b < beats; ++b) {
        const double t = b * beat;
        const bool kickEveryBeat = tune.style == Style::boss;
        if (kickEveryBeat || b % 2 == 0)
            score.add(Note{t, 0.12, 110, 40, Wave::sine, 0.9f, 0.002, 0.03, 12.0, 1.0f});
        if (b % 2 == 1 && tune.style != Style::calm)
            score.add(Note{t, 0.12, 1, 1, Wave::noise, 0.45f, 0.002, 0.04, 14.0, 0.5f});
        for (int half = 0; half < 2; ++half)
            score.add(Note{t + half * beat / 2, 0.03, 1, 1, Wave::noise, tune.style == Style::calm ? 0.08f : 0.14f,
                           0.001, 0.02, 40.0, 0.95f});
    }
}

void renderTune(Score& score, const TuneSpec& tune, double beat)
{
    const double eighth = beat / 2;
    const double sixteenth = beat / 4;
    int previousLead = 7;
    for (int bar = 0; bar < kBars; ++bar) {
        const int degree = tune.progression[bar];
        const double barStart = bar * kBeatsPerBar * beat;
        const int chord[3] = {degree, degree + 2, degree + 4};

        // Bass: the root on eighths (sixteenths for the bosses), an octave jump on the offbeats of the course.
        const double bassStep = tune.style == Style::boss ? sixteenth : eighth;
        const int bassSteps = static_cast<int>(std::lround(kBeatsPerBar * beat / bassStep));
        for (int i = 0; i < bassSteps; ++i) {
            const int note = scaleNote(tune, degree - 14) + ((tune.style == Style::course && i % 2) ? 12 : 0);
            if (tune.style == Style::calm && i % 2)
                continue;
            score.pitched(barStart + i * bassStep, bassStep * 0.8, note,
                          tune.style == Style::boss ? Wave::saw : Wave::square, 0.35f, 2.0);
        }

        // Harmony: arpeggio of chord tones, or held chords for the fanfares and calm tunes.
        if (tune.style == Style::fanfare || tune.style == Style::calm) {
            for (int c : chord)
                score.pitched(barStart, kBeatsPerBar * beat * 0.95, scaleNote(tune, c), Wave::triangle, 0.16f, 0.3);
        }
        if (tune.style != Style::fanfare) {
            for (int i = 0; i < 16; ++i) {
                const int tone = chord[i % 3] + (i % 6 >= 3 ? 7 : 0);
                score.pitched(barStart + i * sixteenth, sixteenth * 0.7, scaleNote(tune, tone), Wave::triangle, 0.12f,
                              6.0);
            }
        }

        // Lead: a walk over the scale that lands on chord tones on the beats.
        for (int i = 0; i < 8; ++i) {
            if (score.random.below(5) == 0)
                continue;  // a rest
            int target = previousLead + score.random.below(5) - 2;
            if (i % 2 == 0) {
                const int tone = chord[score.random.below(3)] + 7;
                target = tone;
            }
            target = std::max(4, std::min(13, target));
            previousLead = target;
            const double length = (score.random.below(3) == 0 ? beat : eighth) * 0.9;
            score.pitched(barStart + i * eighth, length, scaleNote(tune, target) + 12,
                          tune.style == Style::fanfare ? Wave::saw : Wave::square, 0.22f, 1.5);
        }
    }
    drums(score, tune, beat);
}

}  // namespace

Tune makeMusic(int sound, int rate)
{
    const TuneSpec* spec = &kTunes[0];
    for (const TuneSpec& t : kTunes)
        if (t.sound == sound)
            spec = &t;
    const double beat = 60.0 / spec->bpm;
    Tune tune;
    tune.loop.assign(static_cast<std::size_t>(std::lround(beat * kBeatsPerBar * kBars * rate)), 0.0f);
    Random random(0xC0FFEE00u + spec->seed);
    Score score{tune.loop, rate, random};
    renderTune(score, *spec, beat);
    normalise(tune.loop, 0.5f);
    return tune;
}

}  // namespace soundtool
