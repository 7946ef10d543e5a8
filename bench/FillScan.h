#pragma once
// The course frame benchmark's search for a course's heaviest frames: the course played once with every frame drawn
// and its fill counted, and the candidates to time picked from it.

#include <cstdint>
#include <vector>

#include "bench/CoursePlay.h"

namespace bench {

struct ScannedFrame {
    int frame = -1;
    int step = 0;
    std::uint64_t fragments = 0;
    std::int64_t vertices = 0;
};

struct Candidate {
    ScannedFrame scanned;
    double medianMs = 0.0;
};

// Every frame the play screen shows unfaded, with its fill and the vertices its world sends; `framesScanned` counts
// the frames played, up to the end of the play screen or a limit.
std::vector<ScannedFrame> scanCourse(CoursePlay& play, int course, int& framesScanned);

// The frames of most fill, each a moment apart from the others, then the frame of most vertices; in play order.
std::vector<Candidate> pickCandidates(std::vector<ScannedFrame> frames);

}  // namespace bench
