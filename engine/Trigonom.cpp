/*
 * Holds the global sine, cosine, random and tangent-threshold tables and the angle helpers that
 * read them. Angles are in tenths of a degree, 3600 to a turn. ensureLoaded fills the tables once
 * from the data file; loadGeneratedTables and makeTableFile build the same byte image from the
 * trig functions and a seeded generator. Random draws step a shared position through the random
 * table; seedRandom sets that position from a hook or the clock. coarseAtan2 depends on the
 * thresholds being loaded first.
 */
#include "engine/Trigonom.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/ByteOrder.h"
#include "engine/Truncation.h"
#include "host/DataPath.h"

namespace engine {

namespace detail {
TrigonomTables trigonomTables{};
}

const platform::ErrorContext Trigonom::errors("class Trigonom");

namespace {

constexpr long kSineOffset = 0;
// Each entry takes four bytes: the cosine words follow the sine words, and the random words follow
// both.
constexpr long kCosineOffset = kTableAngles * 4;
constexpr long kRandomOffset = kTableAngles * 4 * 2;

float floatFromWord(std::uint32_t word)
{
    float value;
    // memcpy reinterprets the bits without breaking aliasing rules.
    std::memcpy(&value, &word, sizeof value);
    return value;
}

std::uint32_t wordFromFloat(float value)
{
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

double tableRadians(double tenthsOfDegree)
{
    // Table index i is i tenths of a degree: 900 gives 90 degrees, which is kTablePi / 2.
    return tenthsOfDegree / 10.0 * kTablePi / 180.0;
}

// The file's image of the tables our generator makes.
void makeTableImage(std::uint8_t (&image)[kTrigonomFileSize], std::uint64_t seed)
{
    for (int i = 0; i < kTableAngles; ++i) {
        // Computed in double and stored as the bit pattern of the float result.
        writeUint32(image + kSineOffset + 4 * i, wordFromFloat(static_cast<float>(std::sin(tableRadians(i)))));
        writeUint32(image + kCosineOffset + 4 * i, wordFromFloat(static_cast<float>(std::cos(tableRadians(i)))));
    }
    std::uint32_t random[kRandomTableSize];
    Trigonom::makeRandomTable(random, seed);
    for (int i = 0; i < kRandomTableSize; ++i)
        writeUint32(image + kRandomOffset + 4 * i, random[i]);
}

void loadTableImage(const std::uint8_t (&image)[kTrigonomFileSize])
{
    TrigonomTables& t = Trigonom::tables();
    for (int i = 0; i < kTableAngles; ++i) {
        t.sine[i] = floatFromWord(readUint32(image + kSineOffset + 4 * i));
        t.cosine[i] = floatFromWord(readUint32(image + kCosineOffset + 4 * i));
    }
    for (int i = 0; i < kRandomTableSize; ++i)
        t.random[i] = readUint32(image + kRandomOffset + 4 * i);
    for (int i = 0; i < kTangentThresholds; ++i)
        t.threshold[i] = static_cast<float>(std::tan(((9 - i) * 10 - 5) * kTablePi / 180.0));
    t.loaded = true;
}

}  // namespace

// Value-initialises everything, so loaded is false and the next ensureLoaded reads the file again.
void TrigonomTables::reset()
{
    *this = TrigonomTables{};
}

Trigonom::Trigonom()
{
    ensureLoaded();
}

void Trigonom::ensureLoaded()
{
    TrigonomTables& t = tables();
    if (t.loaded)
        return;
    std::FILE* file = host::openDataFile(kTrigonomFileName, "rb");
    if (!file)
        errors.terminate("can't open file TRIGONOM.TBL in Trigonom()");
    std::uint8_t image[kTrigonomFileSize];
    const std::size_t got = std::fread(image, 1, sizeof image, file);
    // The file is closed before the count is checked, so it is closed on the short-read path too.
    std::fclose(file);
    // A short file would leave the rest of the tables zero: every rotation collapses and every draw returns 0.
    if (got != sizeof image)
        errors.terminate("can't read file TRIGONOM.TBL in Trigonom()");

    loadTableImage(image);
}

void Trigonom::loadGeneratedTables(std::uint64_t seed)
{
    std::uint8_t image[kTrigonomFileSize];
    makeTableImage(image, seed);
    loadTableImage(image);
}

void Trigonom::makeRandomTable(std::uint32_t (&table)[kRandomTableSize], std::uint64_t seed)
{
    // A 64-bit linear congruential generator; its top 31 bits are well spread for small moduli.
    std::uint64_t state = seed;
    for (std::uint32_t& entry : table) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps bits 33 to 63, so every entry is below 2^31.
        entry = static_cast<std::uint32_t>(state >> 33);
    }
}

void Trigonom::makeTableFile(std::uint64_t seed)
{
    std::uint8_t image[kTrigonomFileSize];
    makeTableImage(image, seed);
    std::FILE* file = host::openDataFile(kTrigonomFileName, "wb");
    if (!file)
        errors.terminate("can't open file TRIGONOM.TBL in makeTableFile()");
    const std::size_t written = std::fwrite(image, 1, sizeof image, file);
    const bool closed = std::fclose(file) == 0;
    if (written != sizeof image || !closed)
        errors.terminate("can't write file TRIGONOM.TBL in makeTableFile()");
}

float wrapAngle(float angle)
{
    // -450 gives trunc(-0.125) = 0, so r is -450 and becomes 3150; 7250 gives 7250 - 7200 = 50.
    float r = angle - 3600.0f * std::trunc(angle / 3600.0f);
    if (r < 0.0f)
        r = r + 3600.0f;
    return r;
}

int angleDiff(int a, int b)
{
    const int wb = wrapAngleIndex(b);
    const int wa = wrapAngleIndex(a);
    if (wb > wa)
        return wb - wa > kHalfTurn ? wb - (wa + kFullTurn) : wb - wa;
    return wa - wb > kHalfTurn ? (wb + kFullTurn) - wa : wb - wa;
}

float angleDiffF(float a, float b)
{
    const float wb = wrapAngle(b);
    const float wa = wrapAngle(a);
    if (wb > wa)
        return wb - wa > 1800.0f ? wb - (wa + 3600.0f) : wb - wa;
    return wa - wb > 1800.0f ? (wb + 3600.0f) - wa : wb - wa;
}

namespace {

// t * d in float, then + 0.5 in double and truncation toward zero, as the table code always rounded its steps. A
// fraction that is no number, or a huge one, still gives a step that the angle sums hold.
int roundedStep(float t, int d)
{
    return truncToInt(static_cast<double>(t * static_cast<float>(d)) + 0.5);
}

}  // namespace

int interpolateAngle(int a, int b, float t)
{
    const int wb = wrapAngleIndex(b);
    int wa = wrapAngleIndex(a);
    if (wb > wa) {
        if (wb - wa > kHalfTurn) {
            wa += roundedStep(t, (wb - kFullTurn) - wa);
            if (wa < 0)
                wa += kFullTurn;
        } else {
            wa += roundedStep(t, wb - wa);
        }
    } else {
        if (wa - wb > kHalfTurn) {
            wa += roundedStep(t, (wb + kFullTurn) - wa);
            if (wa >= kFullTurn)
                wa -= kFullTurn;
        } else {
            wa += roundedStep(t, wb - wa);
        }
    }
    return wa;
}

float interpolateAngleF(float a, float b, float t)
{
    const float wb = wrapAngle(b);
    float wa = wrapAngle(a);
    if (wb > wa) {
        if (wb - wa > 1800.0f) {
            wa = wa + t * ((wb - 3600.0f) - wa);
            if (wa < 0.0f)
                wa = wa + 3600.0f;
        } else {
            wa = wa + t * (wb - wa);
        }
    } else {
        if (wa - wb > 1800.0f) {
            wa = wa + t * ((wb + 3600.0f) - wa);
            if (wa >= 3600.0f)
                wa = wa - 3600.0f;
        } else {
            wa = wa + t * (wb - wa);
        }
    }
    return wa;
}

int coarseAtan2(float c, float s)
{
    if (c == 0.0f)
        return s < 0.0f ? 2700 : 900;
    const float* threshold = detail::trigonomTables.threshold;
    float r = s / c;
    if (c > 0.0f) {
        for (int i = 0; i < kTangentThresholds; ++i) {
            if (r > threshold[i])
                return (900 - 100 * i + kFullTurn) % kFullTurn;
        }
        // Reached only when r does not exceed even the last threshold, meaning a steeply negative
        // slope.
        return 2700;
    }
    r = -r;
    for (int i = 0; i < kTangentThresholds; ++i) {
        if (r > threshold[i])
            return 900 + 100 * i;
    }
    return 2700;
}

int randomGlobal(int n)
{
    // Returns without advancing the position, so such calls do not change the sequence.
    if (n <= 0)
        return 0;
    TrigonomTables& t = detail::trigonomTables;
    // Masking the position keeps the read inside the table while the counter itself keeps growing.
    const std::uint32_t value = t.random[t.randomPosition & kRandomPositionMask];
    ++t.randomPosition;
    return static_cast<int>(value % static_cast<std::uint32_t>(n));
}

std::uint32_t clockRandomSeed()
{
    // Masked the same way as the draw position, so the result can be used directly as one.
    return static_cast<std::uint32_t>(std::time(nullptr)) & kRandomPositionMask;
}

void setRandomSeedSource(RandomSeedSource source)
{
    detail::trigonomTables.seedSource = source;
}

void seedRandom()
{
    const RandomSeedSource source = detail::trigonomTables.seedSource;
    // A null hook falls back to the clock.
    detail::trigonomTables.randomPosition = source ? source() : clockRandomSeed();
}

void setRandomPosition(std::uint32_t position)
{
    detail::trigonomTables.randomPosition = position;
}

std::uint32_t randomPosition()
{
    return detail::trigonomTables.randomPosition;
}

}  // namespace engine
