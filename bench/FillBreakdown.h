#pragma once
// What a play frame's fill is made of: for every shot type and effect type in the frame, the fill it adds, found by
// drawing the frame once more with those records left out (as the game draws them: what they cover of nearer
// records is not counted again). Printed for the course frame benchmark's chosen frames.

#include <cstdint>

#include "bench/CoursePlay.h"

namespace bench {

// Prints the fill each shot and effect type adds to the frame, the largest first, with `whole` the frame's fill.
void printFillBreakdown(CoursePlay& play, std::uint64_t whole);

}  // namespace bench
