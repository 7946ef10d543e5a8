#pragma once
// The records of "Actor.dat": actor types, part tables, movement patterns with their point states, shot types by
// rank and effect types. Each record has the size it has in the file and is read and written field by field,
// little-endian. The checks give the loaders and the data builder one rule per index: a record that fails one would
// send an index past its pool.

#include <cstdint>

#include "actors/ActorConstants.h"
#include "engine/Vector.h"
#include "stage/LittleEndian.h"

namespace actors {

enum class PartMotion : std::int32_t {
    None = 0,
    Turret = 1,            // turns toward its target player
    RollForward = 2,       // rolls forward with the course (pitch)
    RollSideways = 3,      // rolls sideways with the course (roll)
    LeanWithMovement = 4,  // leans in pitch with its forward movement
    BankWithMovement = 5,  // banks with its lateral movement
    SwingRight = 6,        // roll alternating 0 and 70 degrees
    SwingLeft = 7,         // roll alternating 0 and -70 degrees
    RandomRollRight = 8,   // random roll 0..69.9 degrees
    RandomRollLeft = 9,    // random roll -69.9..0 degrees
};

enum class PartRule : std::int32_t {
    Armoured = 0,  // damage never applied, never locked on
    Normal = 1,
    Core = 2,      // keeps 1 hit point while the actor lives and spreads excess damage
};

enum class DeathKind : std::int32_t {
    Vanish = 1,
    Wreck = 2,
    Burn = 3,
    Boss = 4,
    Drop = 5,
    Bounce = 6,
};

enum class PatternCommand : std::int32_t {
    RandomPattern = 1,
    Fire = 2,
    BranchX = 3,
    BranchY = 4,
    BranchZ = 5,
    BranchAngle = 6,
    BranchHitPoints = 7,
    SpawnChild = 8,
    Remove = 9,
    SetMotion = 10,
    DamageSelf = 11,
    Effect = 12,
    BranchAge = 13,
    MotionByX = 14,
    MotionByY = 15,
    MotionByZ = 16,
    MotionByAngle = 17,
    MotionByHitPoints = 18,
    MotionByAge = 19,
    BranchPartAlive = 20,
    HoldCourse = 21,
    SetFocusPart = 22,
};

// Index 0..2 ship types, 3..49 enemies, 50..89 bosses, 90..93 items.
struct ActorType {
    std::int32_t partShape[kPartCount];  // shape and object index of each part
    engine::Vector3 partOffset[kPartCount];
    std::int32_t partYawOffset[kPartCount];
    std::int32_t partSizePercent[kPartCount];
    float partRadius[kPartCount];  // recomputed from the shapes at every stage load
    std::int32_t partCount;
    std::int32_t unused[3];
    float explosionSize;
    float shadowRect[4];  // x0, z0, x1, z1
    float shadowUV[4];    // s0, t0, s1, t1 in the shadow image

    // The part count every per-part loop uses: the stored count held to 0..16.
    int usedParts() const { return partCount < 0 ? 0 : partCount > kPartCount ? kPartCount : partCount; }

    void readFrom(stage::ByteReader& in);
    void writeOn(stage::ByteWriter& out) const;
    // nullptr when the record is sound, else what is wrong. A type with no parts is an unused type.
    const char* check(int shapeCount) const;
};

struct ActorPartTable {
    std::int32_t partCount;  // parts that get hit points at creation and take damage
    std::int32_t partMaxHitPoints[kPartCount];
    std::int32_t partBreakEffect[kPartCount];
    std::int32_t partMotion[kPartCount];
    std::int32_t partRule[kPartCount];
    std::int32_t partScore[kPartCount];
    std::int32_t partFireGroup[kPartCount];
    std::int32_t deathKind;
    std::int32_t deathEffect;

    int usedParts() const { return partCount < 0 ? 0 : partCount > kPartCount ? kPartCount : partCount; }

    void readFrom(stage::ByteReader& in);
    void writeOn(stage::ByteWriter& out) const;
    const char* check() const;
};

// The file's four views (pointers in the stored form, whose values are ignored) are kept as offsets into the point
// arrays and the state array, set when the patterns are laid out after loading.
struct Pattern {
    std::int32_t anchored;   // 0: carried with the course scroll
    std::int32_t childType;  // actor type of a child spawned with this pattern
    std::int32_t pointStart;
    std::int32_t valueAStart;
    std::int32_t valueBStart;
    std::int32_t stateStart;
    std::int32_t pointCount;

    // One state per started group of ten points.
    int stateCount() const { return pointCount > 0 ? (pointCount - 1) / kPointsPerState + 1 : 0; }

    void readFrom(stage::ByteReader& in);
    void writeOn(stage::ByteWriter& out) const;
    const char* check() const;
};

struct PatternPointState {
    std::uint16_t motionWord;     // read from state 0 on the actor's first tick
    std::uint16_t pitchSelector;  // one-part actors: pitch (1) or roll
    std::uint16_t command;        // run when the point index is a multiple of 10
    std::int16_t unused;
    std::int16_t paramA;
    std::int16_t paramB;
    std::int16_t paramC;
    std::int16_t paramD;

    void readFrom(stage::ByteReader& in);
    void writeOn(stage::ByteWriter& out) const;
};

// Record type x 5 + rank.
struct ShotType {
    float speed;
    std::int32_t life;
    std::int32_t radius;
    std::int32_t power;
    std::int32_t damage;
    std::int32_t spawnEffect;  // effect types, 0 none
    std::int32_t terrainEffect;
    std::int32_t hitEffect;

    void readFrom(stage::ByteReader& in);
    void writeOn(stage::ByteWriter& out) const;
    const char* check() const;
};

struct EffectType {
    std::int32_t flash;
    std::int32_t life;   // 0: the effect only plays its sound
    std::int32_t sound;  // none when 0 or less

    void readFrom(stage::ByteReader& in);
    void writeOn(stage::ByteWriter& out) const;
    const char* check() const;
};

static_assert(sizeof(ActorType) == kActorTypeFileBytes);
static_assert(sizeof(ActorPartTable) == kPartTableFileBytes);
static_assert(sizeof(Pattern) == kPatternFileBytes);
static_assert(sizeof(PatternPointState) == kPointStateFileBytes);
static_assert(sizeof(ShotType) == kShotTypeFileBytes);
static_assert(sizeof(EffectType) == kEffectTypeFileBytes);

// Fastest sound shot the sub-step count of the shot update can take.
inline constexpr float kShotSpeedLimit = 4096.0f;
// Sound numbers index the request counters.
inline constexpr int kSoundCount = 100;

}  // namespace actors
