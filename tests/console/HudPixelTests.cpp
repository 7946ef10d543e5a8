// Text, rectangles and a picture as the rasteriser draws them: a 2-D projection over a 320 x 240 viewport, panel
// textures made here with known cells, pixels read back from the top.
#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <vector>

#include "console/HudPictures.h"
#include "console/HudText.h"
#include "tests/support/GlTestContext.h"

namespace {

using namespace console;

// Viewport size, used by the projection set-up and by the y flip in at.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Pixel colour, compared without alpha.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

class HudPixels : public testsupport::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        // A 2-D projection with y pointing up, alpha blending and modulated texturing make a glyph
        // pixel take the current colour where its texel is opaque; the buffer is then cleared to
        // black.
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        gluOrtho2D(0, kWidth, 0, kHeight);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override
    {
        // Only the texture made by textureWithCell is deleted, and tests that make none skip this.
        if (texture_ != 0)
            glDeleteTextures(1, &texture_);
    }

    // A transparent 256 x 256 texture with the texels x0..x1, y0..y1 (rows from the top of the image) opaque white.
    GLuint textureWithCell(int x0, int y0, int x1, int y1)
    {
        // Rows of rgba are in image order from the top, and inside the cell all four channels are
        // 255, which makes it opaque white.
        std::vector<std::uint8_t> rgba(256 * 256 * 4, 0);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int c = 0; c < 4; ++c)
                    rgba[(static_cast<std::size_t>(y) * 256 + x) * 4 + c] = 255;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Nearest filtering keeps each texel sharp, so pixel edges match cell edges exactly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return texture_;
    }

    static Pixel at(int x, int yFromTop)
    {
        std::uint8_t rgba[4];
        // GL rows count from the bottom, so yFromTop 0 reads row 239.
        glReadPixels(x, kHeight - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // A view over the real GL calls, drawing with the given panel texture.
    HudView view(GLuint panel) { return {openGlCalls(), kHeight, panel, kWidth}; }

    GLuint texture_ = 0;
};

TEST_F(HudPixels, FillRectCoversExactlyItsPixels)
{
    glColor4f(1, 1, 1, 1);
    // Corners are inclusive, so 0..15 fills 16 pixels in each direction.
    fillRect(view(0), 0, 0, 15, 15);
    EXPECT_EQ(at(0, 0), (Pixel{255, 255, 255}));
    EXPECT_EQ(at(15, 15), (Pixel{255, 255, 255}));
    EXPECT_EQ(at(16, 0), (Pixel{0, 0, 0}));
    EXPECT_EQ(at(0, 16), (Pixel{0, 0, 0}));
}

TEST_F(HudPixels, SmallFontGlyphsStandUprightInTheTextColour)
{
    // Only the top four rows of the 'A' cell (texels 96..103, 80..87) are opaque.
    const GLuint panel = textureWithCell(96, 80, 103, 83);
    glColor4f(1, 0, 0, 1);
    drawText(view(panel), 0, 0, 0, "A");
    // Rows 0..3 take the red text colour and rows 4..8 stay black; x 8 lies past the 8-pixel cell.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(at(3, y), (Pixel{255, 0, 0})) << y;
    for (int y = 4; y < 9; ++y)
        EXPECT_EQ(at(3, y), (Pixel{0, 0, 0})) << y;
    EXPECT_EQ(at(8, 0), (Pixel{0, 0, 0}));
}

TEST_F(HudPixels, LargeFontGlyphsTakeTheirProportionalCell)
{
    // 'A' of font 1: texels 134..145, rows 14..27; its top seven rows opaque.
    const GLuint panel = textureWithCell(134, 14, 145, 20);
    glColor4f(0, 1, 0, 1);
    drawText(view(panel), 20, 10, 1, "A");
    // With the pen at (20, 10), the cell's 12 columns cover x 20..31 and its seven opaque rows
    // cover y 10..16.
    EXPECT_EQ(at(20, 10), (Pixel{0, 255, 0}));
    EXPECT_EQ(at(31, 16), (Pixel{0, 255, 0}));
    EXPECT_EQ(at(32, 10), (Pixel{0, 0, 0}));
    EXPECT_EQ(at(20, 17), (Pixel{0, 0, 0}));
    EXPECT_EQ(at(19, 10), (Pixel{0, 0, 0}));
}

TEST_F(HudPixels, AircraftIconFillsItsBox)
{
    const GLuint sheet = textureWithCell(0, 0, 255, 255);
    const PictureTextures textures = {0, 0, 0, sheet, 0};
    const platform::ErrorContext errors("class Console");
    glColor4f(1, 1, 1, 1);
    // In the small layout at (10, 20), the all-white sheet fills x 10..26 and y 20..32, a 17 x 13
    // box, and nothing beyond it.
    drawPicture(view(0), textures, true, 10, 20, kPictureAircraft, 0, nullptr, errors);
    EXPECT_EQ(at(10, 20), (Pixel{255, 255, 255}));
    EXPECT_EQ(at(26, 32), (Pixel{255, 255, 255}));
    EXPECT_EQ(at(27, 20), (Pixel{0, 0, 0}));
    EXPECT_EQ(at(10, 33), (Pixel{0, 0, 0}));
    // The draw leaves no GL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
