/*
 * Tests the tables behind angles and random draws. It covers writing TRIGONOM.TBL, loading it
 * once, and ending the program on a missing, short or unwritable file. It also covers the wrap,
 * difference and interpolation helpers, coarseAtan2, and the walk through the random table.
 * TableFile resets the shared tables around each test and traps exits, so termination text and
 * code can be checked. Angles gets generated tables once per suite through WithTables. RandomDraws
 * fills the random table with 7i + 3, so each draw shows the position it came from.
 */
#include "engine/Trigonom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <string>

#include "engine/Truncation.h"
#include "host/Exit.h"
#include "tests/engine/TrigonomFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Trigonom;

// Assembles a little-endian word: the byte at offset + 3 ends up most significant.
std::uint32_t wordAt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

float floatAt(const std::string& bytes, std::size_t offset)
{
    const std::uint32_t word = wordAt(bytes, offset);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

class TableFile : public testing::Test {
protected:
    void SetUp() override { Trigonom::tables().reset(); }
    void TearDown() override { Trigonom::tables().reset(); }

    // Runs `action`, which must end the program; returns what it printed.
    template <typename Action>
    std::string terminationOf(Action action)
    {
        const testsupport::Termination end = testsupport::terminationOf(action);
        EXPECT_EQ(end.code, 255);
        return end.printed;
    }

    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
};

TEST_F(TableFile, WrittenFileHoldsTheTablesInOrder)
{
    Trigonom::makeTableFile();
    const std::string bytes = folder.read("TRIGONOM.TBL");
    // The file holds 3600 sine floats (14400 bytes), then 3600 cosine floats from 14400, then 4096
    // random words from 28800: 28800 + 16384 = 45184.
    ASSERT_EQ(bytes.size(), 45184u);
    EXPECT_EQ(floatAt(bytes, 0), 0.0f);
    // Indices are tenths of a degree: sine at 900 is 1 and at 300 is 0.5, while at 1800 it is a
    // tiny nonzero value rather than 0.
    EXPECT_EQ(floatAt(bytes, 900 * 4), 1.0f);
    EXPECT_FLOAT_EQ(floatAt(bytes, 1800 * 4), 3.5897931e-9f);
    EXPECT_EQ(floatAt(bytes, 14400), 1.0f);
    EXPECT_FLOAT_EQ(floatAt(bytes, 14400 + 900 * 4), 1.7948966e-9f);
    EXPECT_FLOAT_EQ(floatAt(bytes, 300 * 4), 0.5f);
    std::uint32_t random[engine::kRandomTableSize];
    Trigonom::makeRandomTable(random, engine::kRandomTableSeed);
    for (int i = 0; i < engine::kRandomTableSize; ++i) {
        ASSERT_EQ(wordAt(bytes, 28800 + 4 * i), random[i]) << i;
        ASSERT_LT(random[i], 0x80000000u);
    }
    EXPECT_FALSE(Trigonom::tables().loaded) << "writing must not load or touch the live tables";
}

TEST_F(TableFile, RandomTableIsSpreadOverSmallModuli)
{
    std::uint32_t random[engine::kRandomTableSize];
    Trigonom::makeRandomTable(random, engine::kRandomTableSeed);
    for (const std::uint32_t n : {2u, 3u, 4u, 5u, 8u, 100u}) {
        int counts[100] = {};
        for (const std::uint32_t value : random)
            ++counts[value % n];
        // With 4096 values, each residue class should hold 4096 / n. The margin is 10 %, widened
        // to 45 % for n = 100, where each class expects only about 41.
        const double expected = engine::kRandomTableSize / static_cast<double>(n);
        for (std::uint32_t k = 0; k < n; ++k)
            EXPECT_NEAR(counts[k], expected, expected * (n >= 100 ? 0.45 : 0.1)) << "n=" << n << " k=" << k;
    }
}

TEST_F(TableFile, LoadReadsTheTablesAndComputesThresholds)
{
    Trigonom::makeTableFile();
    const Trigonom first;
    // Emptying the file after the first load shows that later constructions do not read it again.
    folder.write("TRIGONOM.TBL", "");
    const Trigonom second;  // loaded already: the emptied file is not read again
    const engine::TrigonomTables& t = Trigonom::tables();
    EXPECT_TRUE(t.loaded);
    EXPECT_EQ(engine::tableSin(900), 1.0f);
    EXPECT_EQ(engine::tableCos(0), 1.0f);
    std::uint32_t random[engine::kRandomTableSize];
    Trigonom::makeRandomTable(random, engine::kRandomTableSeed);
    EXPECT_EQ(std::memcmp(random, t.random, sizeof random), 0);
    const float expected[] = {11.430052f, 3.732051f, 2.144507f, 1.428148f, 1.0f, 0.7002075f, 0.4663077f, 0.2679492f,
                              0.08748867f};
    // The 18 thresholds are mirrored: entry 17 - i is the negative of entry i, and entry 4 is
    // exactly 1.
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(t.threshold[i], expected[i]) << i;
        EXPECT_FLOAT_EQ(t.threshold[17 - i], -expected[i]) << i;
    }
    EXPECT_EQ(t.threshold[4], 1.0f);
}

TEST_F(TableFile, GeneratedTablesAreWhatTheWrittenFileLoads)
{
    // The same seed, 77, must give identical sine, cosine, random and threshold tables whether
    // they are written and loaded or generated directly.
    Trigonom::makeTableFile(77);
    Trigonom::ensureLoaded();
    const auto fromFile = std::make_unique<engine::TrigonomTables>(Trigonom::tables());
    Trigonom::tables().reset();
    Trigonom::loadGeneratedTables(77);
    const engine::TrigonomTables& generated = Trigonom::tables();
    EXPECT_TRUE(generated.loaded);
    EXPECT_EQ(std::memcmp(fromFile->sine, generated.sine, sizeof generated.sine), 0);
    EXPECT_EQ(std::memcmp(fromFile->cosine, generated.cosine, sizeof generated.cosine), 0);
    EXPECT_EQ(std::memcmp(fromFile->random, generated.random, sizeof generated.random), 0);
    EXPECT_EQ(std::memcmp(fromFile->threshold, generated.threshold, sizeof generated.threshold), 0);
}

TEST_F(TableFile, MissingFileEndsTheProgramUnderTheClassReporter)
{
    const std::string out = terminationOf([] { Trigonom::ensureLoaded(); });
    const std::string expected = "Error in class Trigonom - Termination\n\tcan't open file TRIGONOM.TBL in Trigonom()\n";
    EXPECT_EQ(out, expected);
    // The termination text is printed and also written to ERROR.TXT, and the tables stay unloaded.
    EXPECT_EQ(folder.read("ERROR.TXT"), expected);
    EXPECT_FALSE(Trigonom::tables().loaded);
}

TEST_F(TableFile, ShortFileEndsTheProgramInsteadOfLeavingZeroTables)
{
    Trigonom::makeTableFile();
    // 40000 of the 45184 bytes remain, so the read falls short and the program ends rather than
    // keeping partly filled tables.
    folder.write("TRIGONOM.TBL", folder.read("TRIGONOM.TBL").substr(0, 40000));
    const std::string out = terminationOf([] { Trigonom::ensureLoaded(); });
    EXPECT_EQ(out, "Error in class Trigonom - Termination\n\tcan't read file TRIGONOM.TBL in Trigonom()\n");
    EXPECT_FALSE(Trigonom::tables().loaded);
}

TEST_F(TableFile, UnwritableFileEndsTheProgram)
{
    folder.write("TRIGONOM.TBL/blocker", "");  // a folder where the file should go
    const std::string out = terminationOf([] { Trigonom::makeTableFile(); });
    EXPECT_EQ(out, "Error in class Trigonom - Termination\n\tcan't open file TRIGONOM.TBL in makeTableFile()\n");
}

class Angles : public enginetest::WithTables {};

TEST(AngleArithmetic, WrapAngleIndex)
{
    // Any int maps into 0..3599 as its remainder made nonnegative, including INT32_MIN and
    // INT32_MAX.
    EXPECT_EQ(engine::wrapAngleIndex(-1), 3599);
    EXPECT_EQ(engine::wrapAngleIndex(3600), 0);
    EXPECT_EQ(engine::wrapAngleIndex(-7201), 3599);
    EXPECT_EQ(engine::wrapAngleIndex(INT32_MIN), ((INT32_MIN % 3600) + 3600) % 3600);
    EXPECT_EQ(engine::wrapAngleIndex(INT32_MAX), INT32_MAX % 3600);
}

TEST(AngleArithmetic, WrapAngle)
{
    const struct {
        float in;
        float out;
    } cases[] = {{-10.0f, 3590.0f}, {7200.5f, 0.5f}, {3600.0f, 0.0f}, {-0.0001f, 3600.0f}, {1234.5f, 1234.5f}};
    // -0.0001 comes out as 3600, not just below it: 3599.9999 lies within half a float step (about
    // 0.00012 at this size) of 3600, so it rounds up.
    for (const auto& c : cases)
        EXPECT_EQ(engine::wrapAngle(c.in), c.out) << c.in;
}

TEST(AngleArithmetic, AngleDiff)
{
    const struct {
        int a, b, diff;
    } cases[] = {{0, 3599, -1}, {3599, 0, 1}, {0, 1800, 1800}, {1800, 0, -1800}, {-10, 10, 20},
                 {100, 1901, -1799}, {1901, 100, 1799}, {7300, -3500, 0}};
    // The result is b - a brought into -1800..1800: from 100 to 1901 is 1801, giving -1799. An
    // exact half turn keeps the sign of the raw difference, and 7300 to -3500 differs by whole
    // turns, giving 0.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::angleDiff(c.a, c.b), c.diff) << c.a << " " << c.b;
        EXPECT_EQ(engine::angleDiffF(static_cast<float>(c.a), static_cast<float>(c.b)), static_cast<float>(c.diff));
    }
}

TEST(AngleArithmetic, InterpolateAngleRoundsHalfUpTowardZero)
{
    const struct {
        int a, b;
        float t;
        int out;
    } cases[] = {{3500, 100, 0.5f, 0}, {100, 3500, 0.5f, 1}, {0, 900, 0.5f, 450}, {900, 0, 0.003f, 898},
                 {3500, 100, 1.0f, 100}, {100, 3500, 1.0f, 3501}, {0, 1800, 0.5f, 900}, {1800, 0, 0.5f, 901},
                 {10, 20, 0.25f, 13}, {20, 10, 0.25f, 18}};
    // Each result is a + trunc(diff * t + 0.5), wrapped. From 1800 to 0 at 0.5, -900 + 0.5
    // truncates to -899, giving 901. From 100 to 3500 at 1, -199 gives -99, wrapped to 3501.
    for (const auto& c : cases)
        EXPECT_EQ(engine::interpolateAngle(c.a, c.b, c.t), c.out) << c.a << " " << c.b << " " << c.t;
}

TEST(AngleArithmetic, InterpolateAngleByAFractionThatIsNoNumberMovesNothingAndByAnInfiniteOneTheHeldRange)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(engine::interpolateAngle(100, 900, std::numeric_limits<float>::quiet_NaN()), 100);
    // A NaN fraction moves nothing, and an infinite one moves by kTruncLimit in its sign rather
    // than failing.
    EXPECT_EQ(engine::interpolateAngle(100, 900, kInf), 100 + engine::kTruncLimit);
    EXPECT_EQ(engine::interpolateAngle(100, 900, -kInf), 100 - engine::kTruncLimit);
}

TEST(AngleArithmetic, InterpolateAngleFDoesNotRound)
{
    // There is no rounding here: 900 to 0 at 0.003 gives 897.3, and 100 to 3400 at 0.75 moves by
    // -225 to -125, wrapped to 3475.
    EXPECT_EQ(engine::interpolateAngleF(3500, 100, 0.5f), 0.0f);
    EXPECT_EQ(engine::interpolateAngleF(100, 3500, 0.5f), 0.0f);
    EXPECT_EQ(engine::interpolateAngleF(900, 0, 0.003f), 897.3f);
    EXPECT_EQ(engine::interpolateAngleF(3400, 100, 0.25f), 3475.0f);
    EXPECT_EQ(engine::interpolateAngleF(100, 3400, 0.75f), 3475.0f);
}

TEST_F(Angles, CoarseAtan2Table)
{
    const struct {
        float c, s;
        int out;
    } cases[] = {{1, 0, 0},       {0, 1, 900},     {-1, 0, 1800},   {0, -1, 2700},   {0, 0, 900},
                 {-0.0f, -1, 2700}, {1, 1, 400},   {-1, 1, 1400},   {1, -1, 3100},   {-1, -1, 2300},
                 {1, 1000, 900},  {1, -1000, 2700}, {-1, 1000, 900}, {-1, -1000, 2700}};
    // Results come in steps of 100. (0, 0) gives 900, an exact diagonal such as (1, 1) falls to
    // 400, and steep vectors like (±1, 1000) reach 900 or 2700.
    for (const auto& c : cases)
        EXPECT_EQ(engine::coarseAtan2(c.c, c.s), c.out) << c.c << " " << c.s;
}

TEST_F(Angles, CoarseAtan2RoundsEveryDirectionToTheNearestTenDegrees)
{
    int mismatches = 0;
    for (int a = 0; a < 3600; ++a) {
        if (a % 50 == 0)
            continue;
        const double radians = a / 10.0 * 3.14159265358979 / 180.0;
        // This is the nearest multiple of 100, wrapping at a full turn: 149 gives 100, 151 gives
        // 200, 3551 gives 0.
        const int want = ((a + 50) / 100 * 100) % 3600;
        if (engine::coarseAtan2(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))) != want)
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

class RandomDraws : public testing::Test {
protected:
    void SetUp() override
    {
        engine::TrigonomTables& t = Trigonom::tables();
        t.reset();
        for (int i = 0; i < engine::kRandomTableSize; ++i)
            t.random[i] = 7u * static_cast<std::uint32_t>(i) + 3u;
    }
    void TearDown() override { Trigonom::tables().reset(); }
};

TEST_F(RandomDraws, DrawsWalkTheTableAndWrapAfter4096)
{
    // Entry i holds 7i + 3. From 4094 the draws take entries 4094 and 4095, then entry 0 gives 3.
    // The position keeps counting to 4097 while the table index wraps every 4096.
    engine::setRandomPosition(4094);
    EXPECT_EQ(engine::randomGlobal(1000), (7 * 4094 + 3) % 1000);
    EXPECT_EQ(engine::randomGlobal(1000), (7 * 4095 + 3) % 1000);
    EXPECT_EQ(engine::randomGlobal(1000), 3);
    EXPECT_EQ(engine::randomPosition(), 4097u);
}

TEST_F(RandomDraws, NonPositiveRangesReturnZeroWithoutDrawing)
{
    engine::setRandomPosition(10);
    // A range of zero or below returns 0 and leaves the position where it was.
    EXPECT_EQ(engine::randomGlobal(0), 0);
    EXPECT_EQ(engine::randomGlobal(-5), 0);
    EXPECT_EQ(engine::randomPosition(), 10u);
}

TEST_F(RandomDraws, ValuesAreTakenUnsigned)
{
    Trigonom::tables().random[0] = 0xFFFFFFF0u;
    engine::setRandomPosition(0);
    // The stored word is reduced as unsigned, so 0xFFFFFFF0 does not turn negative.
    EXPECT_EQ(engine::randomGlobal(100), static_cast<int>(0xFFFFFFF0u % 100u));
}

TEST_F(RandomDraws, PositionCountsPastTwoToThe31)
{
    // The position wraps at 2^32: from 0xFFFFFFFF the draw uses entry 4095 and leaves position 0,
    // whose draw is entry 0.
    engine::setRandomPosition(0xFFFFFFFFu);
    EXPECT_EQ(engine::randomGlobal(100000), 7 * 4095 + 3);
    EXPECT_EQ(engine::randomPosition(), 0u);
    EXPECT_EQ(engine::randomGlobal(100000), 3);
}

TEST_F(RandomDraws, SeedComesFromTheReplaceableSource)
{
    // A replacement seed source sets the start position: 17 makes the first draw entry 17, that is
    // 7 * 17 + 3.
    engine::setRandomSeedSource([]() -> std::uint32_t { return 17; });
    engine::seedRandom();
    EXPECT_EQ(engine::randomPosition(), 17u);
    EXPECT_EQ(engine::randomGlobal(1000), 7 * 17 + 3);
    engine::setRandomSeedSource(nullptr);
    // With the source reset to null, the seed is the time in seconds masked to its low 12 bits.
    // Reading the time before and after allows for a second boundary in between.
    const std::uint32_t before = static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFF;
    engine::seedRandom();
    const std::uint32_t after = static_cast<std::uint32_t>(std::time(nullptr)) & 0xFFF;
    EXPECT_TRUE(engine::randomPosition() == before || engine::randomPosition() == after)
        << "the time in seconds, its low 12 bits";
}

TEST(RandomSequence, GeneratedTableGivesAFixedSequenceForASeed)
{
    enginetest::loadGeneratedTables();
    // Positions 4096 apart give the same eight draws. The first draw equals entry 123 of the table
    // made with kRandomTableSeed, taken modulo 3600.
    engine::setRandomPosition(123);
    int first[8];
    for (int& value : first)
        value = engine::randomGlobal(3600);
    engine::setRandomPosition(123 + 4096);
    for (const int value : first)
        EXPECT_EQ(engine::randomGlobal(3600), value);
    std::uint32_t random[engine::kRandomTableSize];
    Trigonom::makeRandomTable(random, engine::kRandomTableSeed);
    EXPECT_EQ(first[0], static_cast<int>(random[123] % 3600));
    Trigonom::tables().reset();
}

}  // namespace
