#pragma once
// The TOP 10 ranking: one 16-byte record per place, best first, as "TopTen.dat" stores it. The ranking grows in memory
// as games end and is never written back; `writeRanking` serves the data builder.

#include <cstdint>
#include <cstdio>

#include "console/ConsoleConstants.h"

namespace console {

struct RankingEntry {
    std::int32_t aircraft;  // ship type 0..2
    char name[4];           // three letters 'A'..'Z' or blanks, then NUL
    std::int32_t stage;     // course index 0..7 when the entry was made
    std::int32_t score;     // a multiple of 10
};
static_assert(sizeof(RankingEntry) == kRankingRecordBytes);

using Ranking = RankingEntry[kRankingSize];

// Entry i: {i % 3, "ACE", stage 0, (10 - i) x 5000}.
RankingEntry defaultRankingEntry(int index);
void setDefaultRanking(Ranking& ranking);

// Reads the ten records of an open "TopTen.dat". A file shorter than 160 bytes gives the defaults; every name is
// forced to three letters or blanks and a NUL, and an entry whose aircraft or course is out of range is replaced by
// the default entry of its place, since both index tables later. Returns false when the defaults were used.
bool readRanking(std::FILE* file, Ranking& ranking);
bool writeRanking(std::FILE* file, const Ranking& ranking);

void decodeRanking(const std::uint8_t (&bytes)[kRankingFileBytes], Ranking& ranking);
void encodeRanking(const Ranking& ranking, std::uint8_t (&bytes)[kRankingFileBytes]);

// Stores the first three characters of `name` (fewer when it ends earlier), each not in 'A'..'Z' as a blank.
void setRankingName(RankingEntry& entry, const char* name);

// The score as stored: cut to tens.
std::int32_t rankingScore(std::int32_t score);

// The place a score would take: the first index whose score is below the cut score (ties go below); -1 for none.
int findRankingPlace(const Ranking& ranking, std::int32_t score);

// Inserts at the place of `score`, moving the entries below down and dropping the tenth. Returns the place or -1.
int insertRanking(Ranking& ranking, std::int32_t aircraft, const char* name, std::int32_t stage, std::int32_t score);

// Where an entry placed earlier at `place` is after another insertion at `inserted`: one lower when the new entry
// went at or above it, -1 when that pushed it off the table (or it had none).
int rankingPlaceAfterInsertion(int place, int inserted);

}  // namespace console
