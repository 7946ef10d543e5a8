/*
 * Draws HUD text, rectangles and lines in viewport pixels, with y measured from the top. drawText
 * and textWidth read the same font tables, so measured and drawn widths agree for single-line text
 * without tabs. Rectangles and lines are untextured and use the current colour.
 */
#include "console/HudText.h"

#include "console/FontTables.h"

namespace console {

namespace {

// Characters above 127 must not index the tables as negative numbers.
int glyphIndex(char c)
{
    const int code = static_cast<unsigned char>(c);
    return code >= kFirstGlyphChar && code <= kLastGlyphChar ? code - kFirstGlyphChar : -1;
}

// Turns a top-down y into OpenGL's bottom-up y; for example, height 480 and y 10 give 470.
float flipped(const HudView& view, int y) { return static_cast<float>(view.height - y); }

}  // namespace

// Emits one textured quad per glyph inside a single GL_QUADS primitive, moving the pen by the
// glyph's width. Every quad is the font's line height tall: 8 for font 0, 14 for font 1.
void drawText(const HudView& view, int x, int y, int font, const char* text)
{
    const Font& table = fontOf(font);
    const int h = table.lineHeight;
    ConsoleGl& gl = view.gl;
    gl.enable(GL_TEXTURE_2D);
    gl.bindTexture(view.panelTexture);
    gl.begin(GL_QUADS);
    int penX = x;
    int penY = y;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            penX = x;
            penY += h;
            continue;
        }
        if (*c == '\t') {
            penX += kTabStep;
            continue;
        }
        const int g = glyphIndex(*c);
        if (g < 0)
            continue;
        const Glyph& glyph = table.glyphs[g];
        const int w = glyph.width;
        const float s0 = glyph.x / kPanelTexels;
        const float s1 = (glyph.x + w) / kPanelTexels;
        const float t0 = glyph.y / kPanelTexels;
        const float t1 = (glyph.y + h) / kPanelTexels;
        gl.texCoord2f(s0, t0);
        gl.vertex2f(static_cast<float>(penX), flipped(view, penY));
        gl.texCoord2f(s1, t0);
        gl.vertex2f(static_cast<float>(penX + w), flipped(view, penY));
        gl.texCoord2f(s1, t1);
        gl.vertex2f(static_cast<float>(penX + w), flipped(view, penY + h));
        gl.texCoord2f(s0, t1);
        gl.vertex2f(static_cast<float>(penX), flipped(view, penY + h));
        penX += w;
    }
    gl.end();
    gl.disable(GL_TEXTURE_2D);
}

// Sums glyph widths only: unlike drawText it gives tabs no width and adds up every line of a
// multi-line text. In font 1, "Mi" measures 15 + 7 = 22.
int textWidth(const char* text, int font)
{
    const Font& table = fontOf(font);
    int width = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        const int g = glyphIndex(*c);
        if (g >= 0)
            width += table.glyphs[g].width;
    }
    return width;
}

void drawRect(const HudView& view, int x0, int y0, int x1, int y1)
{
    // The +1 on the right edge and the top-left corner place the loop on the rectangle's pixel centres as the
    // rasteriser draws them.
    ConsoleGl& gl = view.gl;
    gl.begin(GL_LINE_LOOP);
    gl.vertex2f(static_cast<float>(x0 + 1), flipped(view, y0));
    gl.vertex2f(static_cast<float>(x1 + 1), flipped(view, y0));
    gl.vertex2f(static_cast<float>(x1 + 1), flipped(view, y1));
    gl.vertex2f(static_cast<float>(x0), flipped(view, y1));
    gl.end();
}

// The bounds are inclusive pixels: x1 and y1 get +1, so x0 equal to x1 fills a one-pixel column.
void fillRect(const HudView& view, int x0, int y0, int x1, int y1)
{
    ConsoleGl& gl = view.gl;
    gl.begin(GL_QUADS);
    gl.vertex2f(static_cast<float>(x0), flipped(view, y0));
    gl.vertex2f(static_cast<float>(x1 + 1), flipped(view, y0));
    gl.vertex2f(static_cast<float>(x1 + 1), flipped(view, y1 + 1));
    gl.vertex2f(static_cast<float>(x0), flipped(view, y1 + 1));
    gl.end();
}

// The end points are used as given, without the +1 edge offsets of the rectangles.
void drawLine(const HudView& view, int x0, int y0, int x1, int y1)
{
    ConsoleGl& gl = view.gl;
    gl.begin(GL_LINES);
    gl.vertex2f(static_cast<float>(x0), flipped(view, y0));
    gl.vertex2f(static_cast<float>(x1), flipped(view, y1));
    gl.end();
}

}  // namespace console
