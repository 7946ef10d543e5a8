/*
 * Tests the ranking table: its default contents, reading it from a file of 16-byte records,
 * per-entry validation on read, insertion by score, name cleanup and the two-player insertion
 * sequence. Each record holds the aircraft at byte 0, a four-byte name at byte 4, the stage at
 * byte 8 and a little-endian score at byte 12. defaults() refills one shared static table, and
 * tests copy it with memcpy before changing anything. Tables and entries are compared byte for
 * byte, so padding and name terminators count.
 */
#include "console/RankingEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

using namespace console;

// Copies all four bytes of the name field, terminator included, so "ACE" must compare as "ACE\0".
std::string nameOf(const RankingEntry& entry) { return std::string(entry.name, sizeof entry.name); }

// setDefaultRanking runs on every call, so whatever a caller wrote into the returned static is
// overwritten the next time any test asks for the defaults.
Ranking& defaults()
{
    static Ranking ranking;
    setDefaultRanking(ranking);
    return ranking;
}

std::FILE* fileWith(const std::uint8_t* bytes, std::size_t size)
{
    // The file is rewound after writing so readRanking starts at offset 0; the caller closes it.
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes, 1, size, file);
    std::rewind(file);
    return file;
}

TEST(RankingDefaults, DescendFrom50000WithAceAtStageZero)
{
    const Ranking& ranking = defaults();
    for (int i = 0; i < kRankingSize; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ranking[i].aircraft, i % 3);
        EXPECT_EQ(nameOf(ranking[i]), std::string("ACE\0", 4));
        EXPECT_EQ(ranking[i].stage, 0);
        // Scores fall by 5000 per place: place 3 holds 35000 and place 9 holds 5000. Aircraft
        // cycle 0, 1, 2.
        EXPECT_EQ(ranking[i].score, 50000 - 5000 * i);
    }
}

TEST(RankingFile, ReadsTenLittleEndianRecords)
{
    std::uint8_t bytes[kRankingFileBytes] = {};
    for (int i = 0; i < kRankingSize; ++i) {
        // Record i starts at byte 16 * i; bytes 1-3, 9-11 and 15 stay zero, which the re-encode
        // comparison below depends on.
        std::uint8_t* record = bytes + 16 * i;
        record[0] = static_cast<std::uint8_t>(2 - i % 3);
        std::memcpy(record + 4, "BOB", 4);
        record[8] = static_cast<std::uint8_t>(i % 8);
        const int score = 123450 - 1000 * i;
        // Low byte first: 123450 is 0x01E23A, stored as 3A E2 01 in bytes 12-14.
        record[12] = static_cast<std::uint8_t>(score);
        record[13] = static_cast<std::uint8_t>(score >> 8);
        record[14] = static_cast<std::uint8_t>(score >> 16);
    }
    std::FILE* file = fileWith(bytes, sizeof bytes);
    Ranking ranking;
    EXPECT_TRUE(readRanking(file, ranking));
    std::fclose(file);
    for (int i = 0; i < kRankingSize; ++i) {
        EXPECT_EQ(ranking[i].aircraft, 2 - i % 3);
        EXPECT_EQ(nameOf(ranking[i]), std::string("BOB\0", 4));
        EXPECT_EQ(ranking[i].stage, i % 8);
        EXPECT_EQ(ranking[i].score, 123450 - 1000 * i);
    }
    // Encoding what was read must reproduce every byte of the input, padding included.
    std::uint8_t again[kRankingFileBytes];
    encodeRanking(ranking, again);
    EXPECT_EQ(0, std::memcmp(bytes, again, sizeof bytes));
}

TEST(RankingFile, AShortFileGivesTheDefaults)
{
    // 100 bytes is less than ten 16-byte records, so readRanking fails and leaves the table equal
    // to the defaults.
    std::uint8_t bytes[100];
    std::memset(bytes, 0x41, sizeof bytes);
    std::FILE* file = fileWith(bytes, sizeof bytes);
    Ranking ranking;
    EXPECT_FALSE(readRanking(file, ranking));
    std::fclose(file);
    EXPECT_EQ(0, std::memcmp(ranking, defaults(), sizeof ranking));
}

TEST(RankingFile, NamesEndWithinTheirFieldAndBadEntriesFallBackToTheirDefault)
{
    std::uint8_t bytes[kRankingFileBytes] = {};
    // A name filling all four bytes has its last byte forced to the terminator, giving "XYZ".
    std::memcpy(bytes + 4, "XYZW", 4);       // no NUL
    // Lower case and punctuation become blanks, so all three characters of "a%s" turn into spaces.
    std::memcpy(bytes + 16 + 4, "a%s", 3);   // not letters
    // Aircraft 3 is outside 0..2, so the whole entry is replaced by defaultRankingEntry(2), not
    // just its aircraft.
    bytes[2 * 16] = 3;                        // aircraft out of range
    // Stage 8 is outside 0..7 and likewise replaces the entry with its default.
    bytes[3 * 16 + 8] = 8;                    // course out of range
    // Characters after an early terminator become blanks: "Q\0Z" reads back as "Q  ".
    std::memcpy(bytes + 4 * 16 + 4, "Q\0Z", 3);  // ends early
    std::FILE* file = fileWith(bytes, sizeof bytes);
    Ranking ranking;
    EXPECT_TRUE(readRanking(file, ranking));
    std::fclose(file);
    EXPECT_EQ(nameOf(ranking[0]), std::string("XYZ\0", 4));
    EXPECT_EQ(nameOf(ranking[1]), std::string("   \0", 4));
    const RankingEntry second = defaultRankingEntry(2);
    const RankingEntry third = defaultRankingEntry(3);
    EXPECT_EQ(0, std::memcmp(&ranking[2], &second, sizeof second));
    EXPECT_EQ(0, std::memcmp(&ranking[3], &third, sizeof third));
    EXPECT_EQ(nameOf(ranking[4]), std::string("Q  \0", 4));
}

// Score offered, expected returned place (-1 when none) and the score expected in that place.
struct InsertionCase {
    std::int32_t score;
    int place;
    std::int32_t stored;
};

class RankingInsertion : public testing::TestWithParam<InsertionCase> {};

TEST_P(RankingInsertion, PlacesTheCutScoreBelowEqualOnes)
{
    const InsertionCase& c = GetParam();
    Ranking ranking;
    std::memcpy(ranking, defaults(), sizeof ranking);
    EXPECT_EQ(insertRanking(ranking, 1, "ZED", 5, c.score), c.place);
    // A score that earns no place must leave the table exactly as it was.
    if (c.place < 0) {
        EXPECT_EQ(0, std::memcmp(ranking, defaults(), sizeof ranking));
        return;
    }
    EXPECT_EQ(ranking[c.place].score, c.stored);
    EXPECT_EQ(ranking[c.place].aircraft, 1);
    EXPECT_EQ(ranking[c.place].stage, 5);
    EXPECT_EQ(nameOf(ranking[c.place]), std::string("ZED\0", 4));
    // Places above the new entry keep their scores; places below hold the entries that were one
    // higher, and the old last entry falls off.
    for (int i = 0; i < c.place; ++i)
        EXPECT_EQ(ranking[i].score, defaults()[i].score);
    for (int i = c.place + 1; i < kRankingSize; ++i)
        EXPECT_EQ(ranking[i].score, defaults()[i - 1].score);
}

// Scores are cut to tens and placed below equal ones: 50009 is stored as 50000 and goes under the
// existing 50000 at place 1; 5009 becomes 5000, ties the last entry and falls off; 5010 beats 5000
// for place 9.
INSTANTIATE_TEST_SUITE_P(Scores, RankingInsertion,
                         testing::Values(InsertionCase{50009, 1, 50000}, InsertionCase{5000, -1, 0},
                                         InsertionCase{5009, -1, 0}, InsertionCase{5010, 9, 5010},
                                         InsertionCase{1000000, 0, 1000000}, InsertionCase{-10, -1, 0}));

TEST(RankingNames, LettersOutsideAToZBecomeBlanks)
{
    RankingEntry entry{};
    // '_' and '^' are not A-Z and become blanks, and lower case does too; the empty name pads to
    // three blanks.
    setRankingName(entry, "A_^");
    EXPECT_EQ(nameOf(entry), std::string("A  \0", 4));
    setRankingName(entry, "aBz");
    EXPECT_EQ(nameOf(entry), std::string(" B \0", 4));
    setRankingName(entry, "");
    EXPECT_EQ(nameOf(entry), std::string("   \0", 4));
}

// The ending inserts both players at once and writes their names later.
TEST(RankingTwoPlayers, TheFirstPlayersPlaceFollowsTheSecondInsertion)
{
    Ranking ranking;
    std::memcpy(ranking, defaults(), sizeof ranking);
    // 30000 ties the default at place 4 and goes below it, at place 5.
    int p1 = insertRanking(ranking, 0, "AAA", 7, 30000);
    EXPECT_EQ(p1, 5);
    const int p2 = insertRanking(ranking, 2, "AAA", 7, 47000);
    EXPECT_EQ(p2, 1);
    // The second insertion at place 1 is at or above place 5, so the first player's entry was
    // pushed down to place 6.
    p1 = rankingPlaceAfterInsertion(p1, p2);
    EXPECT_EQ(p1, 6);
    setRankingName(ranking[p1], "ONE");
    setRankingName(ranking[p2], "TWO");
    EXPECT_EQ(ranking[6].score, 30000);
    EXPECT_EQ(nameOf(ranking[6]), std::string("ONE\0", 4));
    EXPECT_EQ(ranking[1].score, 47000);
    EXPECT_EQ(nameOf(ranking[1]), std::string("TWO\0", 4));
}

TEST(RankingTwoPlayers, AFirstPlayerPushedOffKeepsNoName)
{
    Ranking ranking;
    std::memcpy(ranking, defaults(), sizeof ranking);
    // 5010 beats only the last default (5000), taking place 9.
    int p1 = insertRanking(ranking, 0, "AAA", 7, 5010);
    EXPECT_EQ(p1, 9);
    // 6000 also takes place 9, pushing 5010 off the end, so the first player's place becomes -1
    // and no name is written for it.
    const int p2 = insertRanking(ranking, 1, "AAA", 7, 6000);
    EXPECT_EQ(p2, 9);
    p1 = rankingPlaceAfterInsertion(p1, p2);
    EXPECT_EQ(p1, -1);
    setRankingName(ranking[p2], "TWO");
    EXPECT_EQ(nameOf(ranking[9]), std::string("TWO\0", 4));
    EXPECT_EQ(ranking[9].score, 6000);
    // An insertion below the first place, or none at all (-1), leaves that place unchanged.
    EXPECT_EQ(rankingPlaceAfterInsertion(3, 4), 3);
    EXPECT_EQ(rankingPlaceAfterInsertion(3, -1), 3);
}

}  // namespace
