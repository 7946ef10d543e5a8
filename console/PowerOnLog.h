#pragma once
// The power-on loader's on-screen log: a ring of 50 lines, of which the last ones that fit the screen are drawn.

#include <cstdint>

#include "console/Canvas2d.h"
#include "console/ConsoleConstants.h"

namespace console {

class PowerOnLog {
public:
    // Appends a line (cut to 49 characters).
    void add(const char* text);
    // Rewrites the last line.
    void replace(const char* text);
    // Draws the lines from the first that fits: 8-pixel lines in font 0 at low resolution, else 14 in font 1.
    void draw(Canvas2d& canvas, bool lowResolution) const;

    int count() const { return count_; }
    // Line i of those added (i < count), as the ring still holds it.
    const char* line(int i) const { return lines_[i % kLogLines]; }
    void reset() { *this = PowerOnLog{}; }

private:
    char lines_[kLogLines][kLogLineSize] = {};
    int count_ = 0;
};

}  // namespace console
