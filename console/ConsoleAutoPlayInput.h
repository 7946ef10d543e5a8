#pragma once
// The demo recording: where the demo starts, player 1's ship and power level, and 450 frames of player 1's lever and
// button pairs. Files "AUTOPLAY\AUTOPLAY.cv" (course c, variant v) hold the record's 21616 bytes run-length coded:
// a uint32 token count, then 16-bit tokens, each a literal word (its low byte is one output byte) or the three words
// 0x8000, v, n standing for n copies of byte v.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

#include "console/ConsoleConstants.h"
#include "platform/ErrorContext.h"

namespace console {

// Rows of ConsoleAutoPlayInput::input: the pressed flag and frames-held count of each recorded input.
enum AutoPlayValue : int {
    kLeftPressed, kLeftHeld, kUpPressed, kUpHeld, kRightPressed, kRightHeld,
    kDownPressed, kDownHeld, kFirePressed, kFireHeld, kBombPressed, kBombHeld,
};

// How reading a recording went; the header read is kept for the report of one the game refuses.
struct AutoPlayRead {
    enum Status { Loaded, Missing, Overlong, Unreadable, BadHeader } status;
    std::int32_t header[kAutoPlayHeaderWords];
};

struct ConsoleAutoPlayInput {
    std::int32_t header[kAutoPlayHeaderWords];  // unused, start step, aircraft, power level
    std::int32_t input[kAutoPlayValues][kAutoPlayFrames];

    // Decodes the recording; ends the program on a missing, truncated, overlong or out-of-range file.
    void loadFrom(const char* path);
    // Decodes the recording when it is whole and its header valid; otherwise leaves the record as it was.
    AutoPlayRead readFrom(const char* path);
    // Says why a recording was not read: as a message the program goes on after, or ending the program.
    static void reportRead(const AutoPlayRead& read, const char* path, bool fatal);
    // Encodes the recording; ends the program when the file cannot be written completely.
    void saveOn(const char* path) const;

    static const platform::ErrorContext errorContext;
};
static_assert(sizeof(ConsoleAutoPlayInput) == kAutoPlayRecordBytes);

void autoPlayToBytes(const ConsoleAutoPlayInput& record, std::span<std::uint8_t, kAutoPlayRecordBytes> bytes);
void autoPlayFromBytes(std::span<const std::uint8_t, kAutoPlayRecordBytes> bytes, ConsoleAutoPlayInput& record);

// Whether the header names a ship, a power level and a start step the game has.
bool autoPlayHeaderValid(const ConsoleAutoPlayInput& record);

enum class DecodeResult {
    Complete,   // exactly the output's size produced
    Truncated,  // the file ended before its tokens did
    Short,      // the tokens ended before the output was full
    Overflow,   // the tokens produce more bytes than the output holds
};

// The token decoder: reads T and T tokens from `file` in blocks of 1024 words into `output`, never writing past it.
DecodeResult decodeAutoPlay(std::FILE* file, std::span<std::uint8_t> output);

// The token encoder: writes a placeholder count, the tokens in blocks of 1024 words, then the count at the start.
// Returns false when a write or the seek fails.
bool encodeAutoPlay(std::span<const std::uint8_t> input, std::FILE* file);

}  // namespace console
