#pragma once
// The ranking demo's "- TOP 10 PILOTS -" table: aircraft icon, name, stage reached and score of each place.

#include <cstdint>

#include "console/Console.h"

namespace screens {

// A course's place in the play order 0, 1, 6, 2, 3, 7, 4, 5, counted from 1; any other value shows 6.
int stageNumber(std::int32_t course);

// The ten rows over the demo's picture. Names come from a file: at most their three letters are shown, as text.
void drawRankingTable(console::Console& console);

}  // namespace screens
