#pragma once
// Text and rectangles of the HUD in the 2-D projection: pixels of the viewport with y from the top, sent to OpenGL
// as (x, height - y), in the current colour.

#include <cstdint>

#include "console/ConsoleGl.h"

namespace console {

inline constexpr int kPrintBufferSize = 1024;

struct HudView {
    ConsoleGl& gl;
    int height;            // of the viewport
    GLuint panelTexture;   // the fonts' texture
    int width = 0;         // of the viewport
};

// Draws `text` as it is: '\n' starts a new line at x, '\t' advances 64 pixels, characters 32..126 draw their glyph,
// every other character is skipped without advancing.
void drawText(const HudView& view, int x, int y, int font, const char* text);
int textWidth(const char* text, int font);
void drawRect(const HudView& view, int x0, int y0, int x1, int y1);
void fillRect(const HudView& view, int x0, int y0, int x1, int y1);
void drawLine(const HudView& view, int x0, int y0, int x1, int y1);

}  // namespace console
