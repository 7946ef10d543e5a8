/*
 * Checks the auto-play codec and the record's file handling. The encoder writes a four-byte
 * little-endian token count, then 16-bit little-endian words. A word with its high bit clear is a
 * literal byte, and the word 0x8000 opens a run, followed by a value word and a count word. The
 * helpers carry bytes through temporary files, so encodeAutoPlay and decodeAutoPlay work on real
 * streams. The file tests drive loadFrom and saveOn in a scratch folder and catch the program's
 * end through terminationOf.
 */
#include "console/ConsoleAutoPlayInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/console/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace console;
using consoletest::terminationOf;
using consoletest::terminationText;

std::vector<std::uint8_t> fileBytes(std::FILE* file)
{
    std::vector<std::uint8_t> bytes;
    // Rewinds first, so the bytes are read from the start whatever position the writer left.
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

std::vector<std::uint8_t> encoded(const std::vector<std::uint8_t>& input)
{
    std::FILE* file = std::tmpfile();
    EXPECT_TRUE(encodeAutoPlay(input, file));
    std::vector<std::uint8_t> bytes = fileBytes(file);
    std::fclose(file);
    return bytes;
}

// A file image from a token count and words.
std::vector<std::uint8_t> tokenFile(std::uint32_t count, const std::vector<std::uint16_t>& words)
{
    // The count comes first, low byte first, then each word low byte first; a count of 3 gives 03
    // 00 00 00.
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                                       static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
    for (const std::uint16_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return bytes;
}

DecodeResult decodeBytes(const std::vector<std::uint8_t>& file, std::span<std::uint8_t> output)
{
    std::FILE* stream = std::tmpfile();
    std::fwrite(file.data(), 1, file.size(), stream);
    // Rewound so that the decoder starts at the token count, not past the written bytes.
    std::rewind(stream);
    const DecodeResult result = decodeAutoPlay(stream, output);
    std::fclose(stream);
    return result;
}

std::vector<std::uint8_t> patternedRecord()
{
    std::vector<std::uint8_t> bytes(kAutoPlayRecordBytes);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < bytes.size();) {
        state = state * 1103515245u + 12345u;
        // A linear congruential sequence picks runs of 1 to 40 bytes; bit 0x100 decides whether a
        // run repeats one value or counts upward from it, so the record mixes run tokens with
        // literals.
        const std::size_t run = (state >> 16) % 40 + 1;
        const auto value = static_cast<std::uint8_t>(state >> 8);
        for (std::size_t k = 0; k < run && i < bytes.size(); ++k, ++i)
            bytes[i] = (state & 0x100) != 0 ? value : static_cast<std::uint8_t>(value + k);
    }
    return bytes;
}

TEST(AutoPlayCodec, AnAllZeroRecordIsOneRunToken)
{
    const std::vector<std::uint8_t> file = encoded(std::vector<std::uint8_t>(kAutoPlayRecordBytes, 0));
    // One run of zero bytes: the count 1, then 0x8000, the value 0 and the count 0x5470, which is
    // 21616, the record length the later tests use.
    EXPECT_EQ(file, (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x70, 0x54}));
}

TEST(AutoPlayCodec, SingleBytesAreLiteralsAndPairsAreRuns)
{
    // The 1 and the 3 stand alone as literals, while the pair of 2s already makes a run token:
    // three tokens in five words.
    EXPECT_EQ(encoded({1, 2, 2, 3}), tokenFile(3, {1, 0x8000, 2, 2, 3}));
}

TEST(AutoPlayCodec, LongRunsSplitAtTheLargestCount)
{
    // 40000 sevens exceed the largest count of 32767, so a second run carries the remaining 7233.
    EXPECT_EQ(encoded(std::vector<std::uint8_t>(40000, 7)), tokenFile(2, {0x8000, 7, 32767, 0x8000, 7, 7233}));
}

TEST(AutoPlayCodec, RoundTripOfAMixedRecordIsExact)
{
    const std::vector<std::uint8_t> record = patternedRecord();
    const std::vector<std::uint8_t> file = encoded(record);
    // More than two blocks of words past the count, so the decoder must read on beyond its first
    // block mid-record.
    ASSERT_GT(file.size(), 4 + 2 * kCodecBlockWords * 2) << "the fixture must span several blocks";
    std::vector<std::uint8_t> decoded(kAutoPlayRecordBytes, 0xEE);
    EXPECT_EQ(decodeBytes(file, decoded), DecodeResult::Complete);
    EXPECT_EQ(decoded, record);
}

// Literal words fill the first block up to `lead` words, so the run token after them straddles the block edge.
class AutoPlayBlockEdge : public testing::TestWithParam<int> {};

TEST_P(AutoPlayBlockEdge, RunTokensAcrossTheBlockEdgeDecode)
{
    const int lead = GetParam();
    std::vector<std::uint16_t> words;
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < lead; ++i) {
        words.push_back(static_cast<std::uint16_t>(i & 0x7F));
        expected.push_back(static_cast<std::uint8_t>(i & 0x7F));
    }
    // A run of 300 bytes of 0xAB, then the literal 0x0141, whose high byte is dropped to give
    // 0x41; with the lead literals that makes lead + 2 tokens.
    words.insert(words.end(), {0x8000, 0xAB, 300, 0x0141});
    expected.insert(expected.end(), 300, 0xAB);
    expected.push_back(0x41);
    std::vector<std::uint8_t> output(expected.size());
    EXPECT_EQ(decodeBytes(tokenFile(static_cast<std::uint32_t>(lead + 2), words), output), DecodeResult::Complete);
    EXPECT_EQ(output, expected);
}

INSTANTIATE_TEST_SUITE_P(Leads, AutoPlayBlockEdge, testing::Values(1021, 1022, 1023, 1024, 2047));

TEST(AutoPlayCodec, HighBytesOfLiteralsAndNegativeCountsAreDropped)
{
    std::vector<std::uint8_t> output(2);
    // Four tokens: 0x0141 gives 0x41, the runs with counts 0xFFFF and 0x8000 have the sign bit set
    // and write nothing, and 0x7F42 gives 0x42.
    EXPECT_EQ(decodeBytes(tokenFile(4, {0x0141, 0x8000, 5, 0xFFFF, 0x8000, 5, 0x8000, 0x7F42}), output),
              DecodeResult::Complete);
    EXPECT_EQ(output, (std::vector<std::uint8_t>{0x41, 0x42}));
}

TEST(AutoPlayCodec, TheDecoderStopsAtTheEndOfItsOutput)
{
    auto output = std::make_unique<std::uint8_t[]>(kAutoPlayRecordBytes);
    const std::span<std::uint8_t> span(output.get(), kAutoPlayRecordBytes);
    // A run of 21617 bytes overflows a five-byte output, and a full record followed by one more
    // literal overflows the full one.
    EXPECT_EQ(decodeBytes(tokenFile(1, {0x8000, 1, 21617 & 0x7FFF}), std::span<std::uint8_t>(output.get(), 5)),
              DecodeResult::Overflow);
    EXPECT_EQ(decodeBytes(tokenFile(2, {0x8000, 1, 21616, 9}), span), DecodeResult::Overflow);
    // Five tokens announced, but only three words present.
    EXPECT_EQ(decodeBytes(tokenFile(5, {1, 2, 3}), span), DecodeResult::Truncated);
    // A run token cut off before its count word.
    EXPECT_EQ(decodeBytes(tokenFile(1, {0x8000, 1}), span), DecodeResult::Truncated);
    // Two bytes cannot hold the four-byte token count.
    EXPECT_EQ(decodeBytes({1, 0}, span), DecodeResult::Truncated);
    // A well-formed file that fills only 100 of the record's bytes decodes as Short.
    EXPECT_EQ(decodeBytes(tokenFile(1, {0x8000, 1, 100}), span), DecodeResult::Short);
}

class AutoPlayFiles : public testing::Test {
protected:
    void SetUp() override { std::memset(&record, 0, sizeof record); }

    void save(const ConsoleAutoPlayInput& source, const std::string& name)
    {
        // The placeholder makes the AUTOPLAY folder exist, so saveOn can create its file there.
        folder.write("AUTOPLAY/.keep", "");
        source.saveOn(name.c_str());
    }

    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    ConsoleAutoPlayInput record;
};

TEST_F(AutoPlayFiles, SaveThenLoadGivesTheRecordBack)
{
    ConsoleAutoPlayInput source{};
    source.header[1] = 24000;
    source.header[2] = 2;
    source.header[3] = 6;
    for (int f = 0; f < kAutoPlayFrames; ++f) {
        const bool down = (f / 17) % 2 == 0;
        source.input[kFirePressed][f] = down ? 1 : 0;
        // Fire is pressed in alternating spans of 17 frames; while pressed, the held count climbs
        // from 0 to 16, otherwise it is -1.
        source.input[kFireHeld][f] = down ? f % 17 : -1;
        source.input[kLeftHeld][f] = -1;
    }
    save(source, "AUTOPLAY\\AUTOPLAY.02");
    record.loadFrom("AUTOPLAY\\AUTOPLAY.02");
    // The whole record, header and inputs alike, must come back byte for byte.
    EXPECT_EQ(0, std::memcmp(&record, &source, sizeof record));
}

TEST_F(AutoPlayFiles, AMissingFileEndsTheProgramNamingThePathAsPassed)
{
    const auto end = terminationOf([&] { record.loadFrom("AUTOPLAY\\AUTOPLAY.00"); });
    EXPECT_EQ(end.code, 255);
    EXPECT_EQ(end.printed,
              terminationText("struct ConsoleAutoPlayInput", "can't open file AUTOPLAY\\AUTOPLAY.00 in loadFrom()"));
}

TEST_F(AutoPlayFiles, BadFilesAreRefusedAndLeaveTheRecordAsItWas)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    // Eight zero bytes, the literal 3, then zeros up to the record's length, so the decoded header
    // reads (0, 3, 0), whose middle field is out of range.
    std::vector<std::uint16_t> badHeader = {0x8000, 0, 8, 3, 0x8000, 0, kAutoPlayRecordBytes - 9};
    // The first file decodes one byte too many; the second is cut short and the third fills too
    // little, and both end with the same read failure.
    const Case cases[] = {
        {tokenFile(2, {0x8000, 0, 21616, 1}), "too much data in file AUTOPLAY\\AUTOPLAY.11 in loadFrom()"},
        {tokenFile(5, {1, 2, 3}), "can't read file AUTOPLAY\\AUTOPLAY.11 in loadFrom()"},
        {tokenFile(1, {0x8000, 0, 21615}), "can't read file AUTOPLAY\\AUTOPLAY.11 in loadFrom()"},
        {tokenFile(3, badHeader), "invalid header(0, 3, 0) in file AUTOPLAY\\AUTOPLAY.11 in loadFrom()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        folder.write("AUTOPLAY/AUTOPLAY.11", std::string(c.bytes.begin(), c.bytes.end()));
        // A marker value: a refused load must end the program before anything reaches the record.
        record.header[1] = 777;
        const auto end = terminationOf([&] { record.loadFrom("AUTOPLAY\\AUTOPLAY.11"); });
        EXPECT_EQ(end.code, 255);
        EXPECT_EQ(end.printed, terminationText("struct ConsoleAutoPlayInput", c.text));
        EXPECT_EQ(record.header[1], 777);
    }
}

TEST_F(AutoPlayFiles, HeaderLimits)
{
    ConsoleAutoPlayInput source{};
    const std::int32_t headers[][3] = {{0, 0, 0}, {99999, 2, 6}, {-1, 0, 0}, {100000, 0, 0}, {0, -1, 0},
                                       {0, 3, 0}, {0, 0, -1}, {0, 0, 7}};
    // The cases probe the bounds 0 to 99999 for the first field, 0 to 2 for the second and 0 to 6
    // for the third.
    const bool valid[] = {true, true, false, false, false, false, false, false};
    for (std::size_t i = 0; i < std::size(headers); ++i) {
        source.header[1] = headers[i][0];
        source.header[2] = headers[i][1];
        source.header[3] = headers[i][2];
        EXPECT_EQ(autoPlayHeaderValid(source), valid[i]) << i;
    }
}

TEST_F(AutoPlayFiles, AFileThatCannotBeCreatedEndsTheProgram)
{
    // Nothing in this test creates NOFOLDER, so saveOn cannot create the file and ends the
    // program.
    const auto end = terminationOf([&] { record.saveOn("NOFOLDER\\AUTOPLAY.00"); });
    EXPECT_EQ(end.code, 255);
    EXPECT_EQ(end.printed,
              terminationText("struct ConsoleAutoPlayInput", "can't save file NOFOLDER\\AUTOPLAY.00 in saveOn()"));
}

}  // namespace
