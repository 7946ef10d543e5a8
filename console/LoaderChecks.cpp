#include "console/LoaderChecks.h"

namespace console {

void unscrambleRollText(RollText& text)
{
    for (auto& line : text) {
        for (char& c : line)
            c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kRollTextKey);
        // The ending prints each line as a text; one without its NUL would run into the next.
        line[kRollLineSize - 1] = '\0';
    }
}

void placePatterns(const std::int32_t (&pointCounts)[kPatternCount], std::int32_t pointsRead, std::int32_t statesRead,
                   PatternPlace (&places)[kPatternCount], const platform::ErrorContext& errors)
{
    // Wide sums: a count from the file near the int limit must still read as an overflow.
    std::int64_t sp = 0;
    std::int64_t ss = 0;
    for (int i = 0; i < kPatternCount; ++i) {
        places[i] = {static_cast<std::int32_t>(sp), static_cast<std::int32_t>(ss)};
        const std::int32_t points = pointCounts[i];
        if (points < 0)
            errors.terminate("invalid point count(%d) of pattern %d in processPowerOn()", points, i);
        sp += points;
        if (sp > kPatternPointPool - 1)
            errors.terminate("pattern point heap overflow(%lld) in processPowerOn()", static_cast<long long>(sp));
        ss += statesForPoints(points);
        if (ss > kPatternStatePool - 1)
            errors.terminate("pattern point state heap overflow(%lld) in processPowerOn()", static_cast<long long>(ss));
    }
    if (sp != pointsRead || ss != statesRead)
        errors.message("pattern point sum mismatch in processPowerOn()\n%d/%d\n%d/%d", pointsRead,
                       static_cast<std::int32_t>(sp), statesRead, static_cast<std::int32_t>(ss));
}

}  // namespace console
