// The effect sounds: explosions, shots, hits, pick-ups and the screens' cues, each from a few synthesised notes.
#include <algorithm>
#include <cmath>

#include "tools/sound/SoundSet.h"

namespace soundtool {

namespace {

struct Recipe {
    std::vector<Note> notes;
    float peak;
};

Note noise(double start, double length, float amplitude, double decay, float lowpass)
{
    return Note{start, length, 1.0, 1.0, Wave::noise, amplitude, 0.002, 0.03, decay, lowpass};
}

Note tone(double start, double length, double from, double to, Wave wave, float amplitude, double decay = 0.0)
{
    return Note{start, length, from, to, wave, amplitude, 0.003, 0.03, decay, 1.0f};
}

// A body blowing up: rumbling noise with a falling thud; `size` 0 small to 2 huge.
Recipe explosion(double size)
{
    const double length = 0.35 + 0.3 * size;
    return {{noise(0, length, 1.0f, 5.0 - size, 0.35f - 0.1f * static_cast<float>(size)),
             tone(0, length * 0.6, 140 - 30 * size, 40, Wave::sine, 0.8f, 6.0)},
            0.75f};
}

Recipe shot(double from, double to, Wave wave, double length)
{
    return {{tone(0, length, from, to, wave, 1.0f, 12.0)}, 0.55f};
}

Recipe hit(double pitch)
{
    return {{noise(0, 0.06, 1.0f, 30.0, 0.6f), tone(0, 0.05, pitch, pitch * 0.5, Wave::square, 0.5f, 20.0)}, 0.5f};
}

Recipe arpeggio(std::initializer_list<double> midiNotes, double step, Wave wave, float peak)
{
    Recipe r{{}, peak};
    double t = 0;
    for (double n : midiNotes) {
        r.notes.push_back(tone(t, step * 0.9, midiFrequency(n), midiFrequency(n), wave, 1.0f, 4.0));
        t += step;
    }
    return r;
}

Recipe bell(std::initializer_list<double> midiNotes, double length)
{
    Recipe r{{}, 0.6f};
    for (double n : midiNotes) {
        r.notes.push_back(tone(0, length, midiFrequency(n), midiFrequency(n), Wave::sine, 1.0f, 3.0));
        r.notes.push_back(tone(0, length * 0.5, midiFrequency(n + 19), midiFrequency(n + 19), Wave::sine, 0.3f, 8.0));
    }
    return r;
}

Recipe recipeFor(int sound)
{
    switch (sound) {
    case 1: return explosion(1.0);                                    // enemy destroyed
    case 4: return explosion(0.5);                                    // small enemy destroyed
    case 5: return explosion(1.6);                                    // large enemy destroyed
    case 6: return shot(200, 1600, Wave::saw, 0.5);                  // charge / beam start
    case 7: return explosion(0.8);
    case 8: return explosion(0.3);
    case 9: return explosion(2.0);                                    // boss part or ship destroyed
    case 11: return {{tone(0, 0.3, 300, 900, Wave::square, 0.6f, 3.0), noise(0, 0.3, 0.5f, 4.0, 0.5f)}, 0.5f};
    case 12: return hit(900);                                         // hit on armour
    case 15: return shot(1200, 500, Wave::square, 0.12);
    case 17: return explosion(0.6);
    case 18: return hit(600);
    case 19: return explosion(1.2);
    case 20: return shot(1500, 700, Wave::square, 0.09);              // ship fire
    case 21: return shot(1000, 400, Wave::saw, 0.1);
    case 24: return bell({72, 76, 79, 84}, 0.9);                      // extend and power-on chime
    case 26: return arpeggio({83, 88}, 0.09, Wave::square, 0.55f);    // coin
    case 50: return arpeggio({84}, 0.04, Wave::square, 0.45f);        // cursor
    case 51: return arpeggio({76, 83, 88}, 0.07, Wave::square, 0.55f);  // aircraft confirmed
    case 52: return {{tone(0, 0.9, 120, 900, Wave::saw, 0.7f, 1.0), noise(0, 0.9, 0.4f, 1.5, 0.2f)}, 0.6f};
    case 53: return arpeggio({67, 71, 74, 79, 83}, 0.05, Wave::triangle, 0.6f);  // power up
    case 54: return shot(600, 1800, Wave::square, 0.2);              // sub-weapons
    case 55: return shot(400, 1200, Wave::saw, 0.25);
    case 56: return arpeggio({72, 76, 79, 84}, 0.06, Wave::square, 0.55f);  // start, join, continue
    case 57: return arpeggio({79, 84, 91}, 0.05, Wave::triangle, 0.6f);     // item
    case 58: return explosion(2.4);                                   // bombs
    case 59: return {{noise(0, 1.2, 1.0f, 2.0, 0.15f), tone(0, 1.0, 90, 30, Wave::sine, 1.0f, 2.0)}, 0.8f};
    default:
        break;
    }
    // Numbers the game itself never plays: a family of small bangs and zaps, so that whatever the actor data picks
    // is audible.
    if (sound % 3 == 0)
        return explosion(0.2 + (sound % 5) * 0.25);
    if (sound % 3 == 1)
        return shot(500 + 40.0 * sound, 250 + 10.0 * sound, Wave::square, 0.12);
    return hit(400 + 20.0 * sound);
}

}  // namespace

Buffer makeEffect(int sound, int rate)
{
    const Recipe recipe = recipeFor(sound);
    double end = 0;
    for (const Note& note : recipe.notes)
        end = std::max(end, note.start + note.length + note.release);
    Buffer buffer(static_cast<std::size_t>(std::ceil(end * rate)) + 1, 0.0f);
    Random random(0x5EED0000u + static_cast<std::uint32_t>(sound));
    for (const Note& note : recipe.notes)
        renderNote(buffer, rate, note, false, random);
    normalise(buffer, recipe.peak);
    return buffer;
}

}  // namespace soundtool
