#pragma once
// The stage intro's tables: the stage number's slide and the typed title.

#include <cstdint>

#include "screens/ScreenConstants.h"

namespace screens {

// The x of the stage number for each slide index: about the centre (width / 2), alternating and growing half again
// each step for the first entries, then only to the right, far off the screen at the last.
void fillSlideTable(std::int32_t (&table)[kSlideEntries], int width);

// The title as typed after `counter` frames: one character every 5 frames with "_" behind the last, the whole title
// once the typing has passed its end.
void typeTitle(char (&typed)[kTitleBufferSize], const char (&title)[kTitleBufferSize], std::int32_t counter);

// A title into the buffer, cut to fit.
void copyTitle(char (&buffer)[kTitleBufferSize], const char* title);

}  // namespace screens
