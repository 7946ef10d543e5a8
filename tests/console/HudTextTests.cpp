#include "console/HudText.h"

#include <gtest/gtest.h>

#include "console/FontTables.h"
#include "tests/console/RecordingGl.h"

namespace {

using namespace console;
using consoletest::RecordingGl;

// The expected panel texel position and width of one character in one font.
struct GlyphCase {
    int font;
    char c;
    int x, y, width;
};

TEST(FontTables, GlyphPlacesAndWidths)
{
    const GlyphCase cases[] = {
        {0, 'A', 96, 80, 8},   {0, ' ', 0, 72, 8},    {0, '~', 8 * 10, 72 + 32, 8},
        {1, ' ', 0, 0, 7},     {1, '4', 200, 0, 12},  {1, 'A', 134, 14, 12}, {1, 'I', 230, 14, 7},
        {1, 'M', 36, 28, 15},  {1, 'W', 159, 28, 17}, {1, '^', 233, 28, 12}, {1, 'm', 158, 42, 15},
        {1, 'w', 36, 56, 17},  {1, '~', 110, 56, 12},
    };
    for (const GlyphCase& c : cases) {
        // Glyph tables are indexed from kFirstGlyphChar, not from 0.
        const Glyph& glyph = fontOf(c.font).glyphs[c.c - kFirstGlyphChar];
        EXPECT_EQ(glyph.x, c.x) << c.font << " '" << c.c << "'";
        EXPECT_EQ(glyph.y, c.y) << c.font << " '" << c.c << "'";
        EXPECT_EQ(glyph.width, c.width) << c.font << " '" << c.c << "'";
    }
    // Row 0 of font 1 ends at texel 212; the spare entries have no width.
    EXPECT_EQ(fontOf(1).glyphs[20].x + fontOf(1).glyphs[20].width, 212);
    for (int g = 95; g < kFontGlyphs; ++g) {
        EXPECT_EQ(fontOf(0).glyphs[g].width, 0);
        EXPECT_EQ(fontOf(1).glyphs[g].width, 0);
    }
    EXPECT_EQ(fontOf(0).lineHeight, 8);
    EXPECT_EQ(fontOf(1).lineHeight, 14);
}

TEST(HudText, WidthsCountOnlyPrintableCharacters)
{
    // MW measures 15 + 17 = 32 in font 1 and 8 + 8 = 16 in font 0. A tab, a newline, DEL or a byte
    // above 126 adds nothing, so 'A\tB' in font 1 is 12 + 12.
    EXPECT_EQ(textWidth("MW", 1), 32);
    EXPECT_EQ(textWidth("MW", 0), 16);
    EXPECT_EQ(textWidth("A\tB", 1), 24);
    EXPECT_EQ(textWidth("%", 1), 17);
    EXPECT_EQ(textWidth("\xE9", 1), 0);
    EXPECT_EQ(textWidth("A\nB\x7F", 0), 16);
}

TEST(HudText, PenMovesByTabsAndLinesAndYIsFlipped)
{
    RecordingGl gl;
    const HudView view{gl, 384, 2};
    // A spans x 10 to 22 and the tab moves the pen to 86; the glyph top is 384 - 20 = 364, with
    // its bottom 14 lower at 350.
    drawText(view, 10, 20, 1, "A\tB");
    ASSERT_EQ(gl.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(gl.vertices[0].x, 10);
    EXPECT_FLOAT_EQ(gl.vertices[1].x, 22);
    EXPECT_FLOAT_EQ(gl.vertices[4].x, 86);
    EXPECT_FLOAT_EQ(gl.vertices[5].x, 98);
    EXPECT_FLOAT_EQ(gl.vertices[0].y, 364);
    EXPECT_FLOAT_EQ(gl.vertices[2].y, 350);
    EXPECT_EQ(gl.calls.front(), "enable " + RecordingGl::number(GL_TEXTURE_2D));
    EXPECT_EQ(gl.calls[1], "bindTexture 2");
    EXPECT_EQ(gl.calls.back(), "disable " + RecordingGl::number(GL_TEXTURE_2D));

    gl.vertices.clear();
    // Only three glyph quads appear, since \xE9 draws nothing. After the newline, C starts back at
    // x 10 and one 14-pixel line lower, at 384 - 34.
    drawText(view, 10, 20, 1, "AB\nC\xE9");
    ASSERT_EQ(gl.vertices.size(), 12u);
    EXPECT_FLOAT_EQ(gl.vertices[8].x, 10);
    EXPECT_FLOAT_EQ(gl.vertices[8].y, 384 - 34);
    EXPECT_FLOAT_EQ(gl.vertices[10].y, 384 - 48);
}

TEST(HudText, GlyphCornersComeFromThePanel)
{
    RecordingGl gl;
    drawText({gl, 240, 2}, 0, 0, 0, "A");
    ASSERT_EQ(gl.vertices.size(), 4u);
    // Corners come in the order top-left, top-right, bottom-right, bottom-left, each with its
    // panel texel divided by 256.
    const float corners[4][4] = {{0, 240, 96, 80}, {8, 240, 104, 80}, {8, 232, 104, 88}, {0, 232, 96, 88}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(gl.vertices[i].x, corners[i][0]);
        EXPECT_FLOAT_EQ(gl.vertices[i].y, corners[i][1]);
        EXPECT_FLOAT_EQ(gl.vertices[i].s, corners[i][2] / 256);
        EXPECT_FLOAT_EQ(gl.vertices[i].t, corners[i][3] / 256);
    }
}

TEST(HudText, RectanglesCoverTheirPixels)
{
    RecordingGl gl;
    const HudView view{gl, 240, 2};
    fillRect(view, 0, 0, 15, 15);
    // fillRect extends to x1 + 1 and y1 + 1, so the inclusive corners 0..15 cover 16 pixels.
    const float fill[4][2] = {{0, 240}, {16, 240}, {16, 224}, {0, 224}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(gl.vertices[i].x, fill[i][0]);
        EXPECT_FLOAT_EQ(gl.vertices[i].y, fill[i][1]);
    }
    drawRect(view, 8, 171, 40, 203);
    // The outline flips y against 240 (171 becomes 69 and 203 becomes 37). It puts x at 9 and 41
    // on the first three corners and at 8 on the last.
    const float loop[4][2] = {{9, 69}, {41, 69}, {41, 37}, {8, 37}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(gl.vertices[i].x, loop[i][0]);
        EXPECT_FLOAT_EQ(gl.vertices[i].y, loop[i][1]);
    }
    // The outline is drawn as a line loop, the last begin recorded.
    EXPECT_EQ(gl.calls[gl.calls.size() - 2], "begin " + RecordingGl::number(GL_LINE_LOOP));
}

}  // namespace
