/*
 * Builds the stage intro's display data: the slide x table, grown with integer steps, and title
 * buffers that always end in a terminator.
 */
#include "screens/StageIntro.h"

#include <cstring>

namespace screens {

void fillSlideTable(std::int32_t (&table)[kSlideEntries], int width)
{
    // k is 64-bit so the growth is worked out wide and cut to 32 bits only when stored.
    std::int64_t k = 0;
    for (int i = 0; i < kSlideEntries; ++i) {
        if (i < kSlideAlternating) {
            table[i] = static_cast<std::int32_t>(i % 2 == 1 ? width / 2 - k : width / 2 + k);
            // k runs 0, 1, 3, 6, 10, so the first entries are w/2, w/2-1, w/2+3, w/2-6.
            k = (3 * k + 3) / 2;
        } else {
            table[i] = static_cast<std::int32_t>(width / 2 + k);
            k = 3 * k / 2;
        }
    }
}

void typeTitle(char (&typed)[kTitleBufferSize], const char (&title)[kTitleBufferSize], std::int32_t counter)
{
    std::memcpy(typed, title, sizeof typed);
    typed[kTitleBufferSize - 1] = '\0';
    const std::int32_t at = counter / kTypeFrames;
    // A negative counter, or one past the last slot, leaves the whole title with no cursor.
    if (at >= 0 && at < kTitleBufferSize - 1) {
        typed[at] = '_';
        typed[at + 1] = '\0';
    }
}

void copyTitle(char (&buffer)[kTitleBufferSize], const char* title)
{
    // strncpy leaves no terminator when the title fills the buffer, so the next line writes one.
    std::strncpy(buffer, title, kTitleBufferSize - 1);
    buffer[kTitleBufferSize - 1] = '\0';
}

}  // namespace screens
