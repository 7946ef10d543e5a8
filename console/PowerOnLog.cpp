/*
 * Keeps a ring of kLogLines lines. count_ counts every line ever added, so lines beyond the ring's
 * size overwrite the oldest, and draw lists only the newest that fit.
 */
#include "console/PowerOnLog.h"

#include <cstring>

namespace console {

namespace {
void copyLine(char (&line)[kLogLineSize], const char* text)
{
    // strncpy leaves no terminator when the text fills the limit, so the last byte is always set
    // to zero.
    std::strncpy(line, text, kLogLineSize - 1);
    line[kLogLineSize - 1] = '\0';
}
}  // namespace

void PowerOnLog::add(const char* text)
{
    copyLine(lines_[count_ % kLogLines], text);
    ++count_;
}

void PowerOnLog::replace(const char* text)
{
    if (count_ > 0)
        copyLine(lines_[(count_ - 1) % kLogLines], text);
}

void PowerOnLog::draw(Canvas2d& canvas, bool lowResolution) const
{
    // The same divisor in both resolutions, as the loader always had it.
    const int fitting = canvas.height() / kLogLineDivisor;
    const int first = count_ - fitting > 0 ? count_ - fitting : 0;
    const int font = lowResolution ? 0 : 1;
    const int step = lowResolution ? kLogLineHeightLow : kLogLineHeightHigh;
    canvas.setColor(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = first; i < count_; ++i)
        canvas.printText(0, (i - first) * step, font, line(i));
}

}  // namespace console
