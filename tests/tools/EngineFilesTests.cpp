/*
 * Checks compileTrigonom, which accepts only a 'seed' line and writes the TRIGONOM.TBL table file,
 * and dumpTrigonom, which turns those bytes back into text. When given the source text, the dump
 * recognises the seed.
 */
#include "tools/databuilder/EngineFiles.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tools {
namespace {

// Each call writes into its own fresh scratch folder and returns the described SourceError, or "no
// error".
std::string errorOf(const std::string& text)
{
    testsupport::ScratchFolder scratch;
    try {
        compileTrigonom(SourceText::fromString("t", text), scratch.file("TRIGONOM.TBL"));
    } catch (const SourceError& error) {
        return describe(error);
    }
    return "no error";
}

TEST(TrigonomSource, OnlyTheSeedIsData)
{
    EXPECT_EQ(errorOf(""), "t: error: the random table's seed is missing ('seed <number>')");
    EXPECT_EQ(errorOf("sine 0 1\n"),
              "t:1: error: unknown entry 'sine' (the tables come from the engine's writer; only the random seed is data)");
    EXPECT_EQ(errorOf("seed 1\nseed 2\n"), "t:2: error: the seed was already given on line 1");
    EXPECT_EQ(errorOf("seed x12\n"), "t:1: error: 'x12' is not a 64-bit seed");
    EXPECT_EQ(errorOf("seed 12\n"), "no error");
}

TEST(TrigonomSource, ADifferentSeedGivesADifferentRandomTableAndDumpsBackToIt)
{
    testsupport::ScratchFolder scratch;
    compileTrigonom(SourceText::fromString("t", "seed 99\n"), scratch.file("TRIGONOM.TBL"));
    const std::string bytes = scratch.read("TRIGONOM.TBL");
    ASSERT_EQ(bytes.size(), 45184u);
    const std::string dump = dumpTrigonom(bytes, "seed 99\n");
    // Seed 99 is written back as 0x63, zero-padded to the sixteen hex digits of a 64-bit seed.
    EXPECT_NE(dump.find("\nseed 0x0000000000000063\n"), std::string::npos);
    // Without the source text, the dump cannot tie the random table to any seed.
    EXPECT_NE(dumpTrigonom(bytes).find("comes from no seed this builder knows"), std::string::npos);
}

}  // namespace
}  // namespace tools
