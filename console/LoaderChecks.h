#pragma once
// The power-on loader's fix-ups that need no world: the staff-roll text's unscrambling and the placement of the
// patterns' points and point states in their pools, with the checks that keep every view inside its pool.

#include <cstdint>

#include "console/ConsoleConstants.h"
#include "platform/ErrorContext.h"

namespace console {

using RollText = char[kRollLines][kRollLineSize];

// Undoes the file's scrambling and ends every line within its 80 bytes.
void unscrambleRollText(RollText& text);

struct PatternPlace {
    std::int32_t point;  // first point in the point pools
    std::int32_t state;  // first point state
};

// One state for every started group of ten points.
constexpr std::int32_t statesForPoints(std::int32_t points) { return points > 0 ? (points - 1) / kPointsPerState + 1 : 0; }

// Places the patterns one after another. Ends the program on a negative point count or when the points or states
// outgrow their pools (one short of the capacity, as the loader always checked); reports, and goes on, when the
// patterns use a different number of points or states than the file holds (n, m).
void placePatterns(const std::int32_t (&pointCounts)[kPatternCount], std::int32_t pointsRead, std::int32_t statesRead,
                   PatternPlace (&places)[kPatternCount], const platform::ErrorContext& errors);

}  // namespace console
