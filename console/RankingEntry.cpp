/*
 * Converts the ranking between entries and a fixed byte image whose records hold the aircraft at
 * byte 0, the name from byte 4, the stage at 8 and the score at 12. It also fills the defaults and
 * inserts new scores.
 */
#include "console/RankingEntry.h"

#include "engine/ByteOrder.h"

namespace console {

using engine::readInt32;
using engine::writeInt32;

RankingEntry defaultRankingEntry(int index)
{
    RankingEntry entry{};
    entry.aircraft = index % kAircraftCount;
    setRankingName(entry, kDefaultRankingName);
    entry.stage = 0;
    // Scores fall by one step per place: the top entry gets kRankingSize steps and the last gets
    // one.
    entry.score = (kRankingSize - index) * kDefaultScoreStep;
    return entry;
}

void setDefaultRanking(Ranking& ranking)
{
    for (int i = 0; i < kRankingSize; ++i)
        ranking[i] = defaultRankingEntry(i);
}

void decodeRanking(const std::uint8_t (&bytes)[kRankingFileBytes], Ranking& ranking)
{
    for (int i = 0; i < kRankingSize; ++i) {
        const std::uint8_t* record = bytes + i * kRankingRecordBytes;
        RankingEntry entry{};
        entry.aircraft = readInt32(record);
        // The copy is one byte longer and zero-filled, so setRankingName always finds an end.
        char stored[sizeof entry.name + 1] = {};
        for (std::size_t c = 0; c < sizeof entry.name; ++c)
            stored[c] = static_cast<char>(record[4 + c]);
        setRankingName(entry, stored);
        entry.stage = readInt32(record + 8);
        entry.score = readInt32(record + 12);
        // Only aircraft and stage are checked. A record with either out of range is replaced by
        // that place's default; name and score are never rejected.
        const bool usable = entry.aircraft >= 0 && entry.aircraft < kAircraftCount && entry.stage >= 0 &&
                            entry.stage < kCourseCount;
        ranking[i] = usable ? entry : defaultRankingEntry(i);
    }
}

void encodeRanking(const Ranking& ranking, std::uint8_t (&bytes)[kRankingFileBytes])
{
    for (int i = 0; i < kRankingSize; ++i) {
        std::uint8_t* record = bytes + i * kRankingRecordBytes;
        writeInt32(record, ranking[i].aircraft);
        for (std::size_t c = 0; c < sizeof ranking[i].name; ++c)
            record[4 + c] = static_cast<std::uint8_t>(ranking[i].name[c]);
        writeInt32(record + 8, ranking[i].stage);
        writeInt32(record + 12, ranking[i].score);
    }
}

bool readRanking(std::FILE* file, Ranking& ranking)
{
    std::uint8_t bytes[kRankingFileBytes];
    // A short read leaves the whole table at its defaults and reports false.
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        setDefaultRanking(ranking);
        return false;
    }
    decodeRanking(bytes, ranking);
    return true;
}

bool writeRanking(std::FILE* file, const Ranking& ranking)
{
    std::uint8_t bytes[kRankingFileBytes];
    encodeRanking(ranking, bytes);
    return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

void setRankingName(RankingEntry& entry, const char* name)
{
    bool ended = false;
    for (int c = 0; c < kRankingNameLetters; ++c) {
        // After the first zero byte every letter becomes a space, and so does any byte outside
        // A-Z. "AB1" becomes "AB" followed by spaces.
        ended = ended || name[c] == '\0';
        const char letter = ended ? ' ' : name[c];
        entry.name[c] = letter >= 'A' && letter <= 'Z' ? letter : ' ';
    }
    entry.name[kRankingNameLetters] = '\0';
}

// Drops the last digit, rounding toward zero: 12345 gives 12340 and -15 gives -10.
std::int32_t rankingScore(std::int32_t score) { return score / 10 * 10; }

int findRankingPlace(const Ranking& ranking, std::int32_t score)
{
    const std::int32_t stored = rankingScore(score);
    for (int i = 0; i < kRankingSize; ++i) {
        // The test is strict, so a score equal to a stored one places below it. It returns -1 when
        // no entry is lower.
        if (ranking[i].score < stored)
            return i;
    }
    return -1;
}

int insertRanking(Ranking& ranking, std::int32_t aircraft, const char* name, std::int32_t stage, std::int32_t score)
{
    const int place = findRankingPlace(ranking, score);
    if (place < 0)
        return -1;
    // Entries shift down from the bottom, so the last one falls off the table.
    for (int i = kRankingSize - 1; i > place; --i)
        ranking[i] = ranking[i - 1];
    RankingEntry& entry = ranking[place];
    entry.aircraft = aircraft;
    setRankingName(entry, name);
    entry.stage = stage;
    entry.score = rankingScore(score);
    return place;
}

int rankingPlaceAfterInsertion(int place, int inserted)
{
    // An insertion below the place, or a -1 on either side, leaves the place unchanged. Otherwise
    // the entry moves down one, or off the table: place 3 after an insertion at 3 becomes 4.
    if (place < 0 || inserted < 0 || inserted > place)
        return place;
    return place + 1 < kRankingSize ? place + 1 : -1;
}

}  // namespace console
