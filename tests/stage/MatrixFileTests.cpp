/*
 * Tests the saving and loading of the hit-checking matrix, a floor and a ceiling value per cell,
 * as a file of 16-bit words. After a count of tokens, each token is either one plain value or a
 * run of three words: 0x8000, the value, and how many times it repeats. The values fill the floors
 * row by row and then the ceilings. The tests build files word by word with tokenFile and check
 * the exact bytes written, round trips, reads split across blocks, damaged or trailing input, and
 * a missing file. They also check the mapping from a world position to a cell.
 */
#include "stage/StageHitCheckingMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/Exit.h"
#include "tests/stage/TokenFileBytes.h"
#include "tests/support/TestSupport.h"

namespace {

using stage::StageHitCheckingMatrix;
using stagetests::tokenFile;

// The backslash name goes to the stage code, and the test itself reads and writes the same file at
// the slash path in the scratch folder.
constexpr const char* kMatrixName = "Stage\\Matrix1.dat";
constexpr const char* kMatrixPath = "Stage/Matrix1.dat";

class MatrixFile : public testing::Test {
protected:
    // The Stage subfolder must exist before saveOn can create the file in it.
    void SetUp() override { std::filesystem::create_directories(folder.file("Stage")); }

    // A matrix that holds something other than the default everywhere, like the previous stage's.
    static void fillWithStagePattern(StageHitCheckingMatrix& m)
    {
        for (int row = 0; row < stage::kMatrixRows; ++row) {
            for (int column = 0; column < stage::kMatrixColumns; ++column) {
                // Taking the row modulo 800 keeps column + 40 * row within int16: at most 39 + 40
                // * 799 = 31999.
                m.floor[row][column] = static_cast<std::int16_t>(column + 40 * (row % 800));
                // A load that leaves any cell untouched shows up as one of these values instead of
                // the loaded or default one.
                m.ceiling[row][column] = static_cast<std::int16_t>(1000 + row % 7);
            }
        }
    }

    static bool isDefault(const StageHitCheckingMatrix& m)
    {
        for (int row = 0; row < stage::kMatrixRows; ++row) {
            for (int column = 0; column < stage::kMatrixColumns; ++column) {
                // The default is a floor of -20000 and a ceiling of 20000 in every cell.
                if (m.floor[row][column] != -20000 || m.ceiling[row][column] != 20000)
                    return false;
            }
        }
        return true;
    }

    // The runs that carry `count` copies of `value`, split at 32767.
    static void appendRuns(std::vector<std::uint32_t>& words, int& tokens, std::uint16_t value, int count)
    {
        while (count > 0) {
            // A count capped at 0x7FFF stays a positive 16-bit word; for example, 40000 copies
            // become a run of 32767 and a run of 7233.
            const int run = count < 0x7FFF ? count : 0x7FFF;
            // The first word, 0x8000, marks a run token; it is followed by the value and the
            // count.
            words.insert(words.end(), {0x8000, value, static_cast<std::uint32_t>(run)});
            ++tokens;
            count -= run;
        }
    }

    testsupport::ScratchFolder folder;
    std::unique_ptr<StageHitCheckingMatrix> matrix = std::make_unique<StageHitCheckingMatrix>();
};

TEST_F(MatrixFile, TheDefaultMatrixIsTheExact160ByteFile)
{
    // With 40 columns, twelve full runs plus 0x1A8C give 12 * 32767 + 6796 = 400000 values per
    // array, for all 10000 rows. That is 26 run tokens of three 2-byte words, or 156 bytes, plus
    // the 4-byte count, making 160 bytes.
    matrix->setDefault();
    matrix->saveOn(kMatrixName);

    std::vector<std::uint32_t> words;
    for (std::uint16_t value : {std::uint16_t(0xB1E0), std::uint16_t(0x4E20)}) {
        for (int i = 0; i < 12; ++i)
            words.insert(words.end(), {0x8000, value, 0x7FFF});
        words.insert(words.end(), {0x8000, value, 0x1A8C});
    }
    const std::string file = folder.read(kMatrixPath);
    EXPECT_EQ(file.size(), 160u);
    EXPECT_EQ(file, tokenFile(26, words, 2));
}

TEST_F(MatrixFile, ALoneMinus32768IsWrittenAsARunOfOne)
{
    matrix->setDefault();
    // -32768 is the word 0x8000, the run marker itself, so it cannot be written as a plain value.
    matrix->floor[0][0] = -32768;
    matrix->saveOn(kMatrixName);

    const std::string file = folder.read(kMatrixPath);
    // The first ten bytes are the count and the first token. The count is 27 because the extra run
    // of one splits the floors' first run.
    EXPECT_EQ(file.substr(0, 10), tokenFile(27, {0x8000, 0x8000, 1}, 2));
}

TEST_F(MatrixFile, RoundTripsRunsSingletonsAndAlternations)
{
    auto saved = std::make_unique<StageHitCheckingMatrix>();
    saved->setDefault();
    for (int row = 0; row < 1000; ++row)  // a run of 40000 equal floors
        for (int column = 0; column < 40; ++column)
            saved->floor[row][column] = 123;
    for (int row = 2000; row < 2010; ++row)  // -32768 singletons between other values
        saved->floor[row][row % 40] = -32768;
    for (int row = 3000; row < 3100; ++row)  // alternating values, then pairs
        for (int column = 0; column < 40; ++column)
            saved->ceiling[row][column] = static_cast<std::int16_t>(row < 3050 ? column % 2 : column / 2);
    saved->ceiling[9999][39] = -32768;
    saved->saveOn(kMatrixName);

    // The destination starts filled with the pattern, so that only a complete load can make the
    // two matrices match.
    fillWithStagePattern(*matrix);
    matrix->loadFrom(kMatrixName);
    // The comparison covers every byte of both arrays.
    EXPECT_EQ(std::memcmp(matrix.get(), saved.get(), sizeof(StageHitCheckingMatrix)), 0);
}

TEST_F(MatrixFile, RunTokensSplitAcrossReadBlocksDecode)
{
    // 1022 single tokens put the count word of the first run token at word 1024, the first word of the second
    // block; 1023 put its value word there as well.
    for (int singles : {1022, 1023, 1024}) {
        std::vector<std::uint32_t> words;
        int tokens = 0;
        for (int i = 0; i < singles; ++i, ++tokens)
            words.push_back(static_cast<std::uint32_t>(1 + i % 2));
        // The runs fill the rest of the floors and all the ceilings.
        appendRuns(words, tokens, 7, stage::kMatrixValues - singles);
        folder.write(kMatrixPath, tokenFile(tokens, words, 2));

        fillWithStagePattern(*matrix);
        testing::internal::CaptureStdout();
        matrix->loadFrom(kMatrixName);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << singles;
        EXPECT_EQ(matrix->floor[0][0], 1);
        EXPECT_EQ(matrix->floor[0][1], 2);
        // The singles alternate 1, 2, 1, ..., so the last one, at index singles - 1, is 1 when
        // singles is odd. Each index maps to row index / 40 and column index % 40.
        EXPECT_EQ(matrix->floor[(singles - 1) / 40][(singles - 1) % 40], 1 + (singles - 1) % 2) << singles;
        EXPECT_EQ(matrix->floor[singles / 40][singles % 40], 7) << singles;
        EXPECT_EQ(matrix->ceiling[9999][39], 7) << singles;
    }
}

TEST_F(MatrixFile, DamagedFilesGiveTheDefaultMatrixWithAMessage)
{
    std::vector<std::uint32_t> valid;
    int validTokens = 0;
    // One value repeated over the whole record gives a file that loads without a message, as
    // checked at the end of this test.
    appendRuns(valid, validTokens, 0x0010, stage::kMatrixValues);
    const std::string good = tokenFile(validTokens, valid, 2);

    std::vector<std::uint32_t> overlong = valid;
    // This adds one more token of two values after the record is already full.
    overlong.insert(overlong.end(), {0x8000, 5, 2});
    std::vector<std::uint32_t> oneShort = valid;
    // Lowering the last run's count leaves the record one value short of full.
    oneShort.back() -= 1;

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"count cut short", good.substr(0, 3)},
        {"negative count", tokenFile(-1, valid, 2)},
        {"count promises more tokens than the file holds", tokenFile(validTokens + 1, valid, 2)},
        {"file ends inside a run token", good.substr(0, good.size() - 2)},
        {"a run past the record", tokenFile(validTokens + 1, overlong, 2)},
        {"a single value past the record", tokenFile(validTokens + 1, [&] { auto w = valid; w.push_back(3); return w; }(), 2)},
        {"one value too few", tokenFile(validTokens, oneShort, 2)},
    };
    for (const Case& c : cases) {
        folder.write(kMatrixPath, c.bytes);
        fillWithStagePattern(*matrix);
        testing::internal::CaptureStdout();
        matrix->loadFrom(kMatrixName);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Error in struct StageHitCheckingMatrix - Message\n\tbroken file Stage\\Matrix1.dat in loadFrom()\n")
            << c.what;
        // Every failure resets the matrix to the default, so no pattern values survive in any
        // cell.
        EXPECT_TRUE(isDefault(*matrix)) << c.what;
    }

    folder.write(kMatrixPath, good);
    testing::internal::CaptureStdout();
    matrix->loadFrom(kMatrixName);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(matrix->ceiling[5000][20], 0x0010);
}

TEST_F(MatrixFile, WhateverFollowsTheLastTokenIsNotRead)
{
    std::vector<std::uint32_t> valid;
    int validTokens = 0;
    appendRuns(valid, validTokens, 0x0010, stage::kMatrixValues);
    const std::string good = tokenFile(validTokens, valid, 2);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case whole[] = {
        {"the file alone", good},
        {"a stray byte after the last token", good + std::string(1, '\0')},
        {"a word after the last token", good + std::string(2, '\0')},
        {"an uncounted run token after the last token", good + tokenFile(0, {0x8000, 5, 2}, 2).substr(4)},
        {"a block of text after the last token", good + std::string(5000, 'x')},
    };
    for (const Case& c : whole) {
        folder.write(kMatrixPath, c.bytes);
        fillWithStagePattern(*matrix);
        testing::internal::CaptureStdout();
        matrix->loadFrom(kMatrixName);
        // Only the counted tokens are read, so any trailing bytes cause no message.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(matrix->floor[0][0], 0x0010) << c.what;
        EXPECT_EQ(matrix->ceiling[5000][20], 0x0010) << c.what;
        EXPECT_EQ(matrix->ceiling[9999][39], 0x0010) << c.what;
    }
}

TEST_F(MatrixFile, RunsOfZeroOrNegativeCountGiveNothing)
{
    // A count of 0, and 0xFFFF taken as a negative count, each add no values. These two tokens are
    // counted, and the full record still follows them.
    std::vector<std::uint32_t> words = {0x8000, 9, 0, 0x8000, 9, 0xFFFF};
    int tokens = 2;
    appendRuns(words, tokens, 4, stage::kMatrixValues);
    folder.write(kMatrixPath, tokenFile(tokens, words, 2));
    matrix->loadFrom(kMatrixName);
    EXPECT_EQ(matrix->floor[0][0], 4);
}

TEST_F(MatrixFile, AMissingFileGivesTheDefaultSilently)
{
    fillWithStagePattern(*matrix);
    testing::internal::CaptureStdout();
    // For a missing file there is no message, unlike the damaged files, but the matrix is still
    // reset to the default.
    matrix->loadFrom("Stage\\Matrix9.dat");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(isDefault(*matrix));
}

TEST_F(MatrixFile, AFailedSaveEndsTheProgram)
{
    // The trap turns the program's exit into a thrown host::ExitCalled, so the test keeps running.
    testsupport::ExitTrap trap;
    matrix->setDefault();
    testing::internal::CaptureStdout();
    EXPECT_THROW(matrix->saveOn("NoSuchFolder\\Matrix1.dat"), host::ExitCalled);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error in struct StageHitCheckingMatrix - Termination\n\tcan't save file NoSuchFolder\\Matrix1.dat in saveOn()\n");
}

TEST(MatrixCell, TruncatesInsideTheMatrixAndClampsOutside)
{
    struct Case {
        float x, z;
        int row, column;
    };
    const Case cases[] = {
        {-400.0f, 0.0f, 0, 0},
        {-390.1f, 19.9f, 0, 0},
        {-380.0f, 20.0f, 1, 1},
        {399.9f, 20000.5f, 1000, 39},
        {400.0f, 199999.9f, 9999, 39},  // x = 400 lies inside the matrix: the edge column, not the next row
        {-419.9f, 40.0f, 2, 0},
        {-1000.0f, 200000.0f, 9999, 0},
        {1.0e30f, 1.0e30f, 9999, 39},
        {-1.0e30f, -5.0f, 0, 0},
        {std::nanf(""), std::nanf(""), 0, 0},
        {0.0f, 100000.0f, 5000, 20},
    };
    for (const Case& c : cases) {
        const stage::MatrixCell cell = StageHitCheckingMatrix::cellAt(c.x, c.z);
        EXPECT_EQ(cell.row, c.row) << c.x << ", " << c.z;
        EXPECT_EQ(cell.column, c.column) << c.x << ", " << c.z;
    }
}

}  // namespace
