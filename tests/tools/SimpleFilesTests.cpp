/*
 * Tests the pitch table, staff roll and audio config compilers through their entry points. Each
 * source is built from a string and compiled to bytes, and for the table and the roll the dump is
 * compiled again to check it gives the same bytes. Failures are caught as SourceError and compared
 * as full message text, so each case fixes both the wording and the file:line prefix.
 */
#include "tools/databuilder/SimpleFiles.h"

#include <gtest/gtest.h>

#include "tools/databuilder/Output.h"

namespace tools {
namespace {

// Returns the described SourceError, or "no error" if the action returns; other exception types
// are not caught.
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SourceError& error) {
        return describe(error);
    }
    return "no error";
}

TEST(PitchTable, FormulaGivesTheDepthAtWhichTheGroundLeavesThePicture)
{
    // Entry 0 equals the margin, and entry 900 is the margin times tan 22.5° (sin over cos), so
    // the index counts tenths of a degree up to 90.
    const auto table = pitchTableFormula(22.5, 0.8);
    EXPECT_FLOAT_EQ(table[0], 0.8f);
    EXPECT_NEAR(table[900], 0.8 * 0.38268343 / 0.92387953, 1e-6);
    // At the course camera's resting pitch of 20 degrees the box is about 68 units deep at distance 150.
    EXPECT_NEAR(table[200] * 150, 68.0, 0.5);
    // Shallowest where the picture's lower edge looks straight down (67.5 degrees).
    for (int p = 1; p <= 675; ++p)
        EXPECT_LT(table[p], table[p - 1]) << p;
    // 67.5 is 90 minus the half field of view, so the depth falls up to index 675 and never falls
    // again after it.
    for (int p = 676; p < kPitchTableEntries; ++p)
        EXPECT_GE(table[p], table[p - 1]) << p;
}

TEST(PitchTable, CompilesTheFormulaTo901LittleEndianFloats)
{
    const std::string bytes = compilePitchTable(SourceText::fromString("t", "half-fov 22.5\nmargin 0.8\n"));
    ASSERT_EQ(bytes.size(), kPitchTableBytes);
    ByteReader in(bytes);
    EXPECT_FLOAT_EQ(in.f32(), 0.8f);
}

TEST(PitchTable, DumpCompilesBackToTheSameBytes)
{
    const std::string bytes = compilePitchTable(SourceText::fromString("t", "half-fov 30\nmargin 0.6\n"));
    // The dumped text must compile back to every byte, not only to the formula's values.
    EXPECT_EQ(compilePitchTable(SourceText::fromString("dump", dumpPitchTable(bytes))), bytes);
}

TEST(PitchTable, BadSourcesNameTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Faults about the whole file, such as a missing pitch entry, carry no line number: "t:
    // error:".
    const Case cases[] = {
        {"half-fov 22.5\nmargin 1.5\n", "t:2: error: the margin must lie in (0, 1]"},
        {"half-fov 22.5\n", "t:1: error: the formula needs both half-fov and margin"},
        {"pitch 0 1\npitch 0 1\n", "t:2: error: pitch 0 was already given on line 1"},
        {"pitch 901 1\n", "t:1: error: the pitch index must lie in 0..900"},
        {"pitch 0 1\n", "t: error: pitch 1 is missing; the table has 901 entries"},
        {"pitch 0 -1\n", "t:1: error: the flight box depth must be positive"},
        {"half-fov 20\nmargin 0.5\npitch 0 1\n", "t:3: error: give either the formula or the 901 pitch entries, not both"},
        {"\nslope 3\n", "t:2: error: unknown entry 'slope' (half-fov, margin or pitch)"},
        {"margin 0.5 0.6\n", "t:1: error: 'margin' takes 1 value(s), found 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { compilePitchTable(SourceText::fromString("t", c.text)); }), c.error) << c.text;
}

TEST(StaffRoll, LinesAreNulTerminatedIn80ByteRowsScrambledWithTheKey)
{
    // Each line takes its own 80-byte row, so row 1 starts at 80 and row 2 at 160. Every byte,
    // including terminators and padding, is XORed with kRollTextKey, so a zero byte reads as the
    // key; byte 5 ends "STAFF".
    const std::string bytes = compileStaffRoll(SourceText::fromString("r", "STAFF\n\n100%\n"));
    ASSERT_EQ(bytes.size(), kRollBytes);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 'S' ^ kRollTextKey);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[5]), kRollTextKey);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[80]), kRollTextKey);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[160 + 3]), '%' ^ kRollTextKey);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[kRollBytes - 1]), kRollTextKey);
}

TEST(StaffRoll, A79CharacterLineFitsAndDumpCompilesBack)
{
    // 79 characters plus the terminator fill a row exactly; the check covers 2 + 80 + 1 + 2
    // characters of the dump.
    const std::string longest(79, 'X');
    const std::string bytes = compileStaffRoll(SourceText::fromString("r", "A\n" + longest + "\n\nB\n"));
    const std::string text = dumpStaffRoll(bytes);
    EXPECT_EQ(text.substr(0, 2 + 80 + 1 + 2), "A\n" + longest + "\n\nB\n");
    EXPECT_EQ(compileStaffRoll(SourceText::fromString("dump", text)), bytes);
}

TEST(StaffRoll, BadSourcesNameTheirLine)
{
    EXPECT_EQ(errorOf([] { compileStaffRoll(SourceText::fromString("r", "ok\n" + std::string(80, 'X'))); }),
              "r:2: error: a roll line holds at most 79 characters (this one has 80)");
    EXPECT_EQ(errorOf([] { compileStaffRoll(SourceText::fromString("r", "tab\there")); }),
              "r:1: error: a roll line holds printable ASCII characters only");
    EXPECT_EQ(errorOf([] { compileStaffRoll(SourceText::fromString("r", std::string(121, '\n'))); }),
              "r:121: error: the staff roll holds at most 120 lines");
}

TEST(AudioConfig, ChecksTheVolumeLineTheProgramReads)
{
    EXPECT_EQ(errorOf([] { compileAudioConfig(SourceText::fromString("a", "x\ny\n")); }),
              "a: error: the volume belongs on line 3; the file has 2 line(s)");
    EXPECT_EQ(errorOf([] { compileAudioConfig(SourceText::fromString("a", "x\ny\nVOLUME 150\n")); }),
              "a:3: error: the volume must lie in 0..100");
    EXPECT_EQ(errorOf([] { compileAudioConfig(SourceText::fromString("a", "x\ny\nVOLUME\n")); }),
              "a:3: error: the volume line holds a name and a volume, separated by blanks");
    EXPECT_EQ(errorOf([] { compileAudioConfig(SourceText::fromString("a", "x\ny\nVOLUME loud\n")); }),
              "a:3: error: 'loud' is not a whole number");
}

}  // namespace
}  // namespace tools
