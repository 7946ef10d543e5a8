/*
 * Checks the file forms and checks of the actor data records. Each record is written into a buffer
 * of exactly its file size and read back into a poisoned copy. Spot reads of little-endian words
 * then pin fields to their byte offsets. Further tests cover a reader cut one byte short, check()
 * rejecting values that would index past a pool while accepting unused fields and harmless values,
 * the state count per started group of ten points, and usedParts clamping a stored part count to
 * 0..16.
 */
#include "actors/ActorData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

using namespace actors;

// Writes a record, checks the size it took, reads it back into a poisoned record and compares every byte.
template <typename Record>
Record roundTrip(const Record& record, int fileBytes, std::uint8_t* bytes)
{
    // The buffer is exactly fileBytes long, so the position checks below require the record to
    // fill it precisely, neither stopping short nor running over.
    stage::ByteWriter out(bytes, static_cast<std::size_t>(fileBytes));
    record.writeOn(out);
    EXPECT_FALSE(out.failed());
    EXPECT_EQ(out.position(), static_cast<std::size_t>(fileBytes));
    Record back;
    // Poisoning with 0xA5 means any byte that readFrom leaves unwritten shows up in the callers'
    // memcmp against the original.
    std::memset(&back, 0xA5, sizeof back);
    stage::ByteReader in(bytes, static_cast<std::size_t>(fileBytes));
    back.readFrom(in);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.position(), static_cast<std::size_t>(fileBytes));
    return back;
}

// Builds a little-endian 32-bit value from four bytes. The top byte is widened to unsigned before
// the shift by 24, so a byte of 0x80 or more does not shift into the sign bit of an int; for
// example, bytes F6 FF FF FF give -10.
std::int32_t int32At(const std::uint8_t* bytes, int offset)
{
    return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// The memset zeroes padding and every unset field, so the byte-wise memcmp after a round trip
// compares like with like. The per-part values differ by part index, so a shifted or swapped array
// shows up in the offset checks.
ActorType sampleType()
{
    ActorType t;
    std::memset(&t, 0, sizeof t);
    for (int p = 0; p < kPartCount; ++p) {
        t.partShape[p] = 100 + p;
        t.partOffset[p] = {static_cast<float>(p), -static_cast<float>(p), 0.5f * static_cast<float>(p)};
        t.partYawOffset[p] = -10 * p;
        t.partSizePercent[p] = 50 + p;
        t.partRadius[p] = 1.5f * static_cast<float>(p);
    }
    t.partCount = 3;
    t.explosionSize = 2.5f;
    t.shadowRect[0] = -4.0f;
    t.shadowRect[3] = 4.0f;
    t.shadowUV[0] = 0.125f;
    t.shadowUV[3] = 0.875f;
    return t;
}

// The offsets trace the layout: sixteen 4-byte shapes fill bytes 0..63, so part 1's shape (101) is
// at 4. Vectors take 12 bytes from 64, so part 1's y (-1) is at 64 + 12 + 4. Yaw offsets start at
// 256, size percents at 320, radii at 384 (part 2 at 392 is 1.5 x 2 = 3). After these come the
// count (448), the explosion size (464), shadowRect (468) and shadowUV[3] (496).
TEST(ActorData, ActorTypesKeepTheirFileLayout)
{
    const ActorType t = sampleType();
    std::uint8_t bytes[kActorTypeFileBytes];
    const ActorType back = roundTrip(t, kActorTypeFileBytes, bytes);
    EXPECT_EQ(std::memcmp(&back, &t, sizeof t), 0);
    EXPECT_EQ(int32At(bytes, 4), 101);
    EXPECT_EQ(std::bit_cast<float>(int32At(bytes, 64 + 12 + 4)), -1.0f);
    EXPECT_EQ(int32At(bytes, 256 + 4), -10);
    EXPECT_EQ(int32At(bytes, 320), 50);
    EXPECT_EQ(std::bit_cast<float>(int32At(bytes, 384 + 8)), 3.0f);
    EXPECT_EQ(int32At(bytes, 448), 3);
    EXPECT_EQ(std::bit_cast<float>(int32At(bytes, 464)), 2.5f);
    EXPECT_EQ(std::bit_cast<float>(int32At(bytes, 468)), -4.0f);
    EXPECT_EQ(std::bit_cast<float>(int32At(bytes, 496)), 0.875f);
}

TEST(ActorData, PartTablesPatternsStatesShotsAndEffectsKeepTheirFileLayout)
{
    // The table is filled word by word with 1000 + i, so each field's value minus 1000 gives its
    // word index. partMaxHitPoints[0] is word 1, partFireGroup[15] is word 96, word 97 sits at
    // byte 388, and deathEffect is word 98.
    ActorPartTable table;
    std::int32_t words[kPartTableWords];
    for (int i = 0; i < kPartTableWords; ++i)
        words[i] = 1000 + i;
    std::memcpy(&table, words, sizeof table);
    std::uint8_t tableBytes[kPartTableFileBytes];
    const ActorPartTable tableBack = roundTrip(table, kPartTableFileBytes, tableBytes);
    EXPECT_EQ(std::memcmp(&tableBack, &table, sizeof table), 0);
    EXPECT_EQ(tableBack.partMaxHitPoints[0], 1001);
    EXPECT_EQ(tableBack.partFireGroup[15], 1096);
    EXPECT_EQ(int32At(tableBytes, 97 * 4), 1097);
    EXPECT_EQ(tableBack.deathEffect, 1098);

    // The four stored views are ignored on reading and written as 0.
    const Pattern pattern{1, 42, 7, 8, 9, 10, 11};
    std::uint8_t patternBytes[kPatternFileBytes];
    const Pattern patternBack = roundTrip(pattern, kPatternFileBytes, patternBytes);
    EXPECT_EQ(patternBack.anchored, 1);
    EXPECT_EQ(patternBack.childType, 42);
    // pointStart and stateStart were 7 and 9 when written but come back 0, and byte 8 holds 0 in
    // the file; pointCount keeps 11 at byte 24.
    EXPECT_EQ(patternBack.pointStart, 0);
    EXPECT_EQ(patternBack.stateStart, 0);
    EXPECT_EQ(patternBack.pointCount, 11);
    EXPECT_EQ(int32At(patternBytes, 8), 0);
    EXPECT_EQ(int32At(patternBytes, 24), 11);

    const PatternPointState state{65535, 1, 21, 0, -1, 2, -3, 4};
    std::uint8_t stateBytes[kPointStateFileBytes];
    const PatternPointState stateBack = roundTrip(state, kPointStateFileBytes, stateBytes);
    EXPECT_EQ(std::memcmp(&stateBack, &state, sizeof state), 0);
    // The file keeps these fields in single bytes: 21 lands at byte 4 and 4 at byte 14.
    EXPECT_EQ(stateBytes[4], 21);
    EXPECT_EQ(stateBytes[14], 4);

    const ShotType shot{12.5f, 60, 8, 3, 2, 5, 6, 7};
    std::uint8_t shotBytes[kShotTypeFileBytes];
    const ShotType shotBack = roundTrip(shot, kShotTypeFileBytes, shotBytes);
    EXPECT_EQ(std::memcmp(&shotBack, &shot, sizeof shot), 0);
    // The shot's last value, 7, ends the record at byte 28.
    EXPECT_EQ(int32At(shotBytes, 28), 7);

    const EffectType effect{1, 20, 33};
    std::uint8_t effectBytes[kEffectTypeFileBytes];
    const EffectType effectBack = roundTrip(effect, kEffectTypeFileBytes, effectBytes);
    EXPECT_EQ(std::memcmp(&effectBack, &effect, sizeof effect), 0);
    // The effect's third value, 33, is the word at byte 8.
    EXPECT_EQ(int32At(effectBytes, 8), 33);
}

TEST(ActorData, AShortBufferFailsTheReaderWithoutReadingPastIt)
{
    // One byte short of a full actor type. The reader must report failure, and shadowUV[3], the
    // last field whose bytes are missing, must not come from beyond the buffer.
    std::uint8_t bytes[kActorTypeFileBytes - 1] = {};
    stage::ByteReader in(bytes, sizeof bytes);
    ActorType t;
    t.readFrom(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(t.shadowUV[3], 0.0f);
}

TEST(ActorData, RecordsThatWouldIndexPastAPoolAreRejected)
{
    struct Case {
        const char* what;
        const char* problem;
    };
    // Each helper starts from a record that passes check, applies one change and returns check's
    // problem text, which is null when the record is accepted. Shapes are checked against the 600
    // passed in, so 600 itself is out of range.
    auto typeWith = [](auto change) {
        ActorType t = sampleType();
        change(t);
        return t.check(600);
    };
    auto tableWith = [](auto change) {
        ActorPartTable t{};
        t.partCount = 2;
        change(t);
        return t.check();
    };
    auto patternWith = [](auto change) {
        Pattern p{0, 5, 0, 0, 0, 0, 10};
        change(p);
        return p.check();
    };
    auto shotWith = [](auto change) {
        ShotType s{8.0f, 30, 4, 1, 1, 0, 0, 0};
        change(s);
        return s.check();
    };
    const Case cases[] = {
        {"part count 17", typeWith([](ActorType& t) { t.partCount = 17; })},
        {"part count -1", typeWith([](ActorType& t) { t.partCount = -1; })},
        {"part shape 600", typeWith([](ActorType& t) { t.partShape[2] = 600; })},
        {"part shape -1", typeWith([](ActorType& t) { t.partShape[0] = -1; })},
        {"table part count 17", tableWith([](ActorPartTable& t) { t.partCount = 17; })},
        {"death effect 100", tableWith([](ActorPartTable& t) { t.deathEffect = 100; })},
        {"break effect -1", tableWith([](ActorPartTable& t) { t.partBreakEffect[15] = -1; })},
        {"point count -1", patternWith([](Pattern& p) { p.pointCount = -1; })},
        {"child type 100", patternWith([](Pattern& p) { p.childType = 100; })},
        {"speed NaN", shotWith([](ShotType& s) { s.speed = std::nanf(""); })},
        {"speed infinite", shotWith([](ShotType& s) { s.speed = INFINITY; })},
        {"speed 5000", shotWith([](ShotType& s) { s.speed = 5000.0f; })},
        {"hit effect 100", shotWith([](ShotType& s) { s.hitEffect = 100; })},
        {"sound 100", EffectType{0, 10, 100}.check()},
    };
    // Each listed case must produce a problem text; c.what names the failing case.
    for (const Case& c : cases)
        EXPECT_NE(c.problem, nullptr) << c.what;

    // Only parts below partCount (3 here) are checked, so a bad shape in part 3 passes.
    EXPECT_EQ(typeWith([](ActorType& t) { t.partShape[3] = 600; }), nullptr) << "parts past the count are not used";
    EXPECT_EQ(typeWith([](ActorType& t) { t.partCount = 0; }), nullptr) << "an unused type";
    EXPECT_EQ(tableWith([](ActorPartTable&) {}), nullptr);
    EXPECT_EQ(patternWith([](Pattern&) {}), nullptr);
    // A negative speed passes because such a shot does not collide, while NaN, infinite and 5000
    // are rejected above.
    EXPECT_EQ(shotWith([](ShotType& s) { s.speed = -4.0f; }), nullptr) << "a shot that does not collide";
    EXPECT_EQ((EffectType{0, 0, -1}.check()), nullptr);
}

// The state count is the number of started groups of ten points: 0 gives 0, 1 to 10 give 1, 11
// gives 2, 21 gives 3.
TEST(ActorData, EveryStartedGroupOfTenPointsHasAState)
{
    const int points[] = {0, 1, 10, 11, 20, 21};
    const int states[] = {0, 1, 1, 2, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const Pattern p{0, 0, 0, 0, 0, 0, points[i]};
        EXPECT_EQ(p.stateCount(), states[i]) << points[i];
    }
}

// usedParts clamps the stored count to 0..16 for both record kinds: 20 gives 16, -3 gives 0, and 1
// and 16 stay as they are.
TEST(ActorData, PartLoopsNeverRunPastSixteenParts)
{
    ActorType t = sampleType();
    for (auto [stored, used] : {std::pair{20, 16}, std::pair{-3, 0}, std::pair{16, 16}, std::pair{1, 1}}) {
        t.partCount = stored;
        EXPECT_EQ(t.usedParts(), used);
        ActorPartTable table{};
        table.partCount = stored;
        EXPECT_EQ(table.usedParts(), used);
    }
}

}  // namespace
