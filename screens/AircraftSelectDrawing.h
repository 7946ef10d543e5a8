#pragma once
// The aircraft select's picture: the three-part backdrop lit by the aircraft taken, a window per aircraft that
// slides in when it is taken and shows the formation from that aircraft's side, name plates, frame art and the
// players' tags.

#include "console/Console.h"

namespace screens {

// A window's rectangle in pixels, y from the top, after its slide.
struct WindowRect {
    int x0, y0, x1, y1;
};

WindowRect selectWindow(int k, int width, int height, float brightness);
bool windowOnScreen(const WindowRect& rect, int width, int height);
// Aircraft k's name plate, in pixels, y from the top.
WindowRect selectPlate(int k, int width, int height);

void drawAircraftSelect(console::Console& console);

}  // namespace screens
