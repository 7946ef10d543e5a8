#pragma once
// The titles the stage intro types out, one for each of the courses 0 to 5 (the last two courses have no intro).

#include "screens/ScreenConstants.h"

namespace screens {

inline constexpr const char* kStageTitles[kMainCourses] = {
    "THE RIVER VALLEY",
    "THE COASTAL AIRBASE",
    "THE RED-ROCK CHASM",
    "THE OPEN OCEAN",
    "THE DESERT FORTRESS",
    "THE FORTRESS TUNNEL",
};

}  // namespace screens
