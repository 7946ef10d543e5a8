#pragma once
// Sine, cosine and random tables from "TRIGONOM.TBL", and the angle arithmetic over them. Angles are ints in tenths
// of a degree (3600 to a turn); float angles of the course and scenery use the same unit. Nothing here calls a
// trigonometric function or the C library's generator while the game runs.

#include <cassert>
#include <cstdint>

#include "engine/EngineLimits.h"
#include "platform/ErrorContext.h"

namespace engine {

using RandomSeedSource = std::uint32_t (*)();

// The module's statics: the loaded tables and the shared random position.
struct TrigonomTables {
    float sine[kTableAngles];
    float cosine[kTableAngles];
    std::uint32_t random[kRandomTableSize];
    float threshold[kTangentThresholds];
    bool loaded;
    // Unsigned: only the low 12 bits select an entry, and it may count past 2^31 in a long run.
    std::uint32_t randomPosition;
    RandomSeedSource seedSource;  // nullptr: the clock

    // Back to the state before loading: zero tables, not loaded, position 0, the clock as seed source.
    void reset();
};

namespace detail {
extern TrigonomTables trigonomTables;
}

class Trigonom {
public:
    // Loads the tables unless they are loaded already.
    Trigonom();

    // The program calls this first thing in main, so that a missing file ends it before anything else runs.
    static void ensureLoaded();

    // Computes the tables (the random one from our fixed-seed generator) and writes "TRIGONOM.TBL". The live
    // tables are left alone.
    static void makeTableFile(std::uint64_t seed = kRandomTableSeed);
    // Loads exactly what makeTableFile would write, without a file: the data builder lays courses with them.
    static void loadGeneratedTables(std::uint64_t seed = kRandomTableSeed);

    // The random table our generator makes from `seed`: 31-bit non-negative values.
    static void makeRandomTable(std::uint32_t (&table)[kRandomTableSize], std::uint64_t seed);

    static TrigonomTables& tables() { return detail::trigonomTables; }

    static const platform::ErrorContext errors;
};

// ((a % 3600) + 3600) % 3600: every int maps into 0..3599.
inline int wrapAngleIndex(int angle)
{
    return ((angle % kFullTurn) + kFullTurn) % kFullTurn;
}

// Table reads; the index must already be wrapped.
inline float tableCos(int index)
{
    assert(index >= 0 && index < kTableAngles);
    return detail::trigonomTables.cosine[index];
}

inline float tableSin(int index)
{
    assert(index >= 0 && index < kTableAngles);
    return detail::trigonomTables.sine[index];
}

// Wraps into [0, 3600) up to float rounding: a tiny negative angle comes back as 3600.0f.
float wrapAngle(float angle);

// Shortest signed difference from a to b, -1800..1800; exactly half a turn keeps the sign of wrap(b) - wrap(a).
int angleDiff(int a, int b);
float angleDiffF(float a, float b);

// A fraction t of the way from a to b along the shorter arc. The int form rounds the step by adding 0.5 and
// truncating toward zero, so negative steps round up (-2.7 becomes -2).
int interpolateAngle(int a, int b, float t);
float interpolateAngleF(float a, float b, float t);

// Direction of (c, s) rounded to 10 degrees: one of 0, 100, ..., 3500. A ratio equal to a threshold falls to the
// next row.
int coarseAtan2(float c, float s);

// The next entry of the shared random table modulo n; 0 (and no draw) when n <= 0.
int randomGlobal(int n);

// The shared position. The Console seeds it once from the clock through seedRandom; tests replace the seed
// source or set the position directly.
void setRandomSeedSource(RandomSeedSource source);  // nullptr restores the clock
void seedRandom();
std::uint32_t clockRandomSeed();  // time in seconds AND 0xFFF
void setRandomPosition(std::uint32_t position);
std::uint32_t randomPosition();

// One entry of the random table at any position (the scenery keeps its own position over the same table).
inline std::uint32_t randomTableEntry(std::uint32_t position)
{
    return detail::trigonomTables.random[position & kRandomPositionMask];
}

}  // namespace engine
