#pragma once
// The one rule by which empty levels of detail share a loaded level: shapes share geometry, objects share the colour
// arrays of the level whose geometry they draw.

#include "engine/EngineLimits.h"

namespace engine {

// Each level with valid 1, in order 0, 1, 2, first makes the empty levels below it (walking down) and then those
// above it (walking up) its aliases; a walk stops at a valid level, a level that holds something, or one that is
// already an alias. Aliases are tracked explicitly, since a loaded level may hold no data and so look empty itself.
// `isEmpty(level)` tells a level that holds nothing; `makeAlias(target, source)` turns target into source's alias.
template <typename Image, typename IsEmpty, typename MakeAlias>
void shareLevels(Image (&levels)[kLevelsOfDetail], IsEmpty isEmpty, MakeAlias makeAlias)
{
    bool aliased[kLevelsOfDetail] = {};
    const auto takes = [&](int j) { return levels[j].valid == 0 && !aliased[j] && isEmpty(levels[j]); };
    for (int l = 0; l < kLevelsOfDetail; ++l) {
        if (levels[l].valid != 1)
            continue;
        for (int j = l - 1; j >= 0 && takes(j); --j) {
            makeAlias(levels[j], levels[l]);
            aliased[j] = true;
        }
        for (int j = l + 1; j < kLevelsOfDetail && takes(j); ++j) {
            makeAlias(levels[j], levels[l]);
            aliased[j] = true;
        }
    }
}

}  // namespace engine
