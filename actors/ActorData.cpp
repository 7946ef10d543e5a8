/*
 * Reads and writes each record of "Actor.dat" one field at a time through the stage byte reader
 * and writer, in declaration order, so each writeOn lays out exactly what its readFrom consumes.
 * The check methods test only the indices later code uses to reach into pools. Each returns
 * nullptr for a record that passes, or a short message for the first rule it breaks.
 */
#include "actors/ActorData.h"

#include <cmath>

namespace actors {

namespace {

using stage::ByteReader;
using stage::ByteWriter;

// The array's declared length fixes how many 32-bit words are consumed, so a record's layout
// follows its member arrays. T only needs to accept an int32.
template <typename T, int N>
void readInts(ByteReader& in, T (&values)[N])
{
    for (T& value : values)
        value = in.int32();
}

template <typename T, int N>
void writeInts(ByteWriter& out, const T (&values)[N])
{
    for (T value : values)
        out.int32(value);
}

template <int N>
void readFloats(ByteReader& in, float (&values)[N])
{
    for (float& value : values)
        value = in.float32();
}

template <int N>
void writeFloats(ByteWriter& out, const float (&values)[N])
{
    for (float value : values)
        out.float32(value);
}

// Index 0 passes, which the shot types use for "no effect"; 0..99 are accepted.
bool isEffectType(std::int32_t effect)
{
    return effect >= 0 && effect < kEffectTypeCount;
}

}  // namespace

void ActorType::readFrom(ByteReader& in)
{
    // Reads run in member order (shapes, offsets as x, y, z triples, yaw offsets and so on).
    // Reordering them here or in writeOn breaks the 500-byte layout the static_assert ties to the
    // file.
    readInts(in, partShape);
    for (engine::Vector3& offset : partOffset) {
        offset.x = in.float32();
        offset.y = in.float32();
        offset.z = in.float32();
    }
    readInts(in, partYawOffset);
    readInts(in, partSizePercent);
    readFloats(in, partRadius);
    partCount = in.int32();
    readInts(in, unused);
    explosionSize = in.float32();
    readFloats(in, shadowRect);
    readFloats(in, shadowUV);
}

void ActorType::writeOn(ByteWriter& out) const
{
    writeInts(out, partShape);
    for (const engine::Vector3& offset : partOffset) {
        out.float32(offset.x);
        out.float32(offset.y);
        out.float32(offset.z);
    }
    writeInts(out, partYawOffset);
    writeInts(out, partSizePercent);
    writeFloats(out, partRadius);
    out.int32(partCount);
    writeInts(out, unused);
    out.float32(explosionSize);
    writeFloats(out, shadowRect);
    writeFloats(out, shadowUV);
}

// A count of 0 passes, so unused types need no shapes. Only the first partCount shapes are tested;
// the entries beyond may hold anything.
const char* ActorType::check(int shapeCount) const
{
    if (partCount < 0 || partCount > kPartCount)
        return "part count out of range";
    for (int p = 0; p < partCount; ++p) {
        if (partShape[p] < 0 || partShape[p] >= shapeCount)
            return "part shape out of range";
    }
    return nullptr;
}

// This reads 1 + 6 × 16 + 2 = 99 words, which is 396 bytes.
void ActorPartTable::readFrom(ByteReader& in)
{
    partCount = in.int32();
    readInts(in, partMaxHitPoints);
    readInts(in, partBreakEffect);
    readInts(in, partMotion);
    readInts(in, partRule);
    readInts(in, partScore);
    readInts(in, partFireGroup);
    deathKind = in.int32();
    deathEffect = in.int32();
}

void ActorPartTable::writeOn(ByteWriter& out) const
{
    out.int32(partCount);
    writeInts(out, partMaxHitPoints);
    writeInts(out, partBreakEffect);
    writeInts(out, partMotion);
    writeInts(out, partRule);
    writeInts(out, partScore);
    writeInts(out, partFireGroup);
    out.int32(deathKind);
    out.int32(deathEffect);
}

const char* ActorPartTable::check() const
{
    if (partCount < 0 || partCount > kPartCount)
        return "part count out of range";
    // Every one of the 16 break effects is tested, not only those below partCount.
    for (std::int32_t effect : partBreakEffect) {
        if (!isEffectType(effect))
            return "part break effect out of range";
    }
    if (!isEffectType(deathEffect))
        return "death effect out of range";
    return nullptr;
}

void Pattern::readFrom(ByteReader& in)
{
    // The stored record is anchored, child type, four view words and the point count: 7 words, 28
    // bytes.
    anchored = in.int32();
    childType = in.int32();
    // The stored views are the original's pointers: read past them; the layout after loading sets them.
    for (int view = 0; view < 4; ++view)
        in.int32();
    // The four offsets start at zero and stay so until the layout pass fills them.
    pointStart = 0;
    valueAStart = 0;
    valueBStart = 0;
    stateStart = 0;
    pointCount = in.int32();
}

void Pattern::writeOn(ByteWriter& out) const
{
    out.int32(anchored);
    out.int32(childType);
    // Zeros fill the view slots; readFrom skips them, so nothing is lost on reloading.
    for (int view = 0; view < 4; ++view)
        out.int32(0);
    out.int32(pointCount);
}

const char* Pattern::check() const
{
    // A zero count passes and gives stateCount() 0.
    if (pointCount < 0)
        return "negative point count";
    if (childType < 0 || childType >= kActorTypeCount)
        return "child type out of range";
    return nullptr;
}

void PatternPointState::readFrom(ByteReader& in)
{
    // Three unsigned and five signed 16-bit fields give the 16-byte record.
    motionWord = in.uint16();
    pitchSelector = in.uint16();
    command = in.uint16();
    unused = in.int16();
    paramA = in.int16();
    paramB = in.int16();
    paramC = in.int16();
    paramD = in.int16();
}

void PatternPointState::writeOn(ByteWriter& out) const
{
    out.uint16(motionWord);
    out.uint16(pitchSelector);
    out.uint16(command);
    out.int16(unused);
    out.int16(paramA);
    out.int16(paramB);
    out.int16(paramC);
    out.int16(paramD);
}

void ShotType::readFrom(ByteReader& in)
{
    // Eight 4-byte fields give the 32-byte record.
    speed = in.float32();
    life = in.int32();
    radius = in.int32();
    power = in.int32();
    damage = in.int32();
    spawnEffect = in.int32();
    terrainEffect = in.int32();
    hitEffect = in.int32();
}

void ShotType::writeOn(ByteWriter& out) const
{
    out.float32(speed);
    out.int32(life);
    out.int32(radius);
    out.int32(power);
    out.int32(damage);
    out.int32(spawnEffect);
    out.int32(terrainEffect);
    out.int32(hitEffect);
}

const char* ShotType::check() const
{
    // isfinite rejects NaN and infinities. Only the upper speed bound is tested, so a negative
    // speed passes.
    if (!std::isfinite(speed) || speed > kShotSpeedLimit)
        return "shot speed out of range";
    if (!isEffectType(spawnEffect) || !isEffectType(terrainEffect) || !isEffectType(hitEffect))
        return "shot effect out of range";
    return nullptr;
}

void EffectType::readFrom(ByteReader& in)
{
    flash = in.int32();
    life = in.int32();
    sound = in.int32();
}

void EffectType::writeOn(ByteWriter& out) const
{
    out.int32(flash);
    out.int32(life);
    out.int32(sound);
}

const char* EffectType::check() const
{
    // Only the top bound is tested, because a sound of 0 or less means none.
    if (sound >= kSoundCount)
        return "effect sound out of range";
    return nullptr;
}

}  // namespace actors
