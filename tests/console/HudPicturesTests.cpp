/*
 * Checks drawPicture for each picture code by recording GL calls instead of drawing. It covers the
 * quad positions, sizes and texture coordinates in both the 512 x 384 and the 320 x 240 layout,
 * along with texture bindings and colours. The write helper clears the recorder, builds a view for
 * the chosen layout and draws one picture. quad reads one quad back in screen pixels from the top
 * and in texels of a 256-texel texture. Codes outside the table end the program through the error
 * context.
 */
#include "console/HudPictures.h"

#include <gtest/gtest.h>

#include "tests/console/ConsoleTestSupport.h"
#include "tests/console/RecordingGl.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace console;
using consoletest::RecordingGl;
using consoletest::Vertex;

// Five distinct texture ids, so each bindTexture call shows which one a picture uses.
constexpr PictureTextures kTextures = {2, 3, 25, 26, 27};

void noTurn(float&, float&, int) {}
// quarterTurn maps a corner offset (x, y) to (-y, x), while noTurn leaves it unchanged.
void quarterTurn(float& x, float& y, int)
{
    const float oldX = x;
    x = -y;
    y = oldX;
}

class HudPictures : public testing::Test {
protected:
    void write(int x, int y, int code, int value, bool low = false, Rotate2D rotate = noTurn)
    {
        gl.calls.clear();
        gl.primitives.clear();
        // low selects height 240 and width 320, otherwise 384 and 512; the panel texture is 2.
        drawPicture({gl, low ? 240 : 384, 2, low ? 320 : 512}, kTextures, low, x, y, code, value, rotate, errors);
    }
    // Quad q of the last picture as screen x0, y0 (from the top), x1, y1 and texels s0, t0, s1, t1.
    std::vector<float> quad(int q, int height) const
    {
        const std::vector<Vertex>& v = gl.primitives.back();
        // Vertex 4q is the quad's top-left and 4q+2 its bottom-right; y is flipped against height,
        // and texture coordinates are scaled by 256 into texels.
        const Vertex& tl = v[4 * q];
        const Vertex& br = v[4 * q + 2];
        return {tl.x, height - tl.y, br.x, height - br.y, tl.s * 256, tl.t * 256, br.s * 256, br.t * 256};
    }

    RecordingGl gl;
    platform::ErrorContext errors{"class Console"};
};

TEST_F(HudPictures, FramedNumberInBothLayouts)
{
    write(256, 100, kPictureNumber, 12);
    // Value 12 gives three quads, the frame and one per digit. Digit cells are 18 pixels wide on
    // the large screen and 8 on the small one, with the same texels in both.
    ASSERT_EQ(gl.primitives.back().size(), 12u);
    EXPECT_EQ(quad(0, 384), (std::vector<float>{168, 84, 304, 116, 1, 1, 137, 33}));
    EXPECT_EQ(quad(1, 384), (std::vector<float>{306, 84, 324, 116, 21, 35, 39, 67}));
    EXPECT_EQ(quad(2, 384), (std::vector<float>{326, 84, 344, 116, 41, 35, 59, 67}));
    EXPECT_EQ(gl.calls[1], "bindTexture 26");

    write(256, 100, kPictureNumber, 12, true);
    EXPECT_EQ(quad(0, 240), (std::vector<float>{213, 93, 280, 108, 1, 1, 137, 33}));
    EXPECT_EQ(quad(1, 240), (std::vector<float>{282, 93, 290, 108, 21, 35, 39, 67}));
    EXPECT_EQ(quad(2, 240), (std::vector<float>{292, 93, 300, 108, 41, 35, 59, 67}));
}

TEST_F(HudPictures, AircraftIconOfTheThirdShipWrapsOneTexel)
{
    // Ship 2's texels run from 222 to 257, one past the 256-texel edge. On the small screen the
    // box shrinks to 17 x 13, and ship 0 takes texels 152 to 187.
    write(10, 20, kPictureAircraft, 2);
    EXPECT_EQ(quad(0, 384), (std::vector<float>{10, 20, 45, 46, 222, 121, 257, 147}));
    write(10, 20, kPictureAircraft, 0, true);
    EXPECT_EQ(quad(0, 240), (std::vector<float>{10, 20, 27, 33, 152, 121, 187, 147}));
}

TEST_F(HudPictures, EmblemCornersTurnAndGrow)
{
    write(200, 150, kPictureEmblem, 0);
    const std::vector<Vertex>& v = gl.primitives.back();
    ASSERT_EQ(v.size(), 4u);
    // At value 0 the first corner sits 70 left of and 53 above (200, 150), and the texels end at
    // 255.
    EXPECT_FLOAT_EQ(v[0].x, 130);
    EXPECT_FLOAT_EQ(384 - v[0].y, 97);
    EXPECT_FLOAT_EQ(v[2].x, 272);
    EXPECT_FLOAT_EQ(384 - v[2].y, 205);
    EXPECT_FLOAT_EQ(v[0].s * 256, 115);
    EXPECT_FLOAT_EQ(v[2].t * 256, 255);

    write(200, 150, kPictureEmblem, 10, true, quarterTurn);
    const std::vector<Vertex>& w = gl.primitives.back();
    // (-70, -53) turned to (53, -70), doubled, halved for the small screen.
    EXPECT_FLOAT_EQ(w[0].x, 253);
    // The turned offset of -70 in y puts the corner at 150 - 70 = 80 from the top.
    EXPECT_FLOAT_EQ(240 - w[0].y, 80);
}

TEST_F(HudPictures, FadeIsAnUntexturedBlackQuadOverTheViewport)
{
    write(0, 0, kPictureFade, 0);
    // Alpha follows the value, from 0 at value 0 to 1 at value 100, and no bindTexture call
    // appears.
    EXPECT_EQ(gl.calls[0], "color4f 0 0 0 0");
    EXPECT_EQ(gl.calls[1], "begin " + RecordingGl::number(GL_QUADS));
    EXPECT_EQ(gl.calls.size(), 3u);
    EXPECT_EQ(quad(0, 384), (std::vector<float>{0, 0, 512, 384, 0, 0, 0, 0}));
    write(0, 0, kPictureFade, 100);
    EXPECT_EQ(gl.calls[0], "color4f 0 0 0 1");
}

TEST_F(HudPictures, LogoBandsPanelsAndBanners)
{
    // At value 100 the logo is 256 x 128 around (256, 100); at value 50 on the small screen it is
    // 64 x 32 around the same point.
    write(256, 100, kPictureLogo, 100);
    EXPECT_EQ(gl.calls[1], "bindTexture 2");
    EXPECT_EQ(quad(0, 384), (std::vector<float>{128, 36, 384, 164, 1, 129, 255, 255}));
    write(256, 100, kPictureLogo, 50, true);
    EXPECT_EQ(quad(0, 240), (std::vector<float>{224, 84, 288, 116, 1, 129, 255, 255}));

    // The band covers the whole screen with texels running past 256, so the texture repeats across
    // it.
    write(64, 128, kPictureBand, 50);
    EXPECT_EQ(gl.calls[1], "bindTexture 27");
    EXPECT_EQ(quad(0, 384), (std::vector<float>{0, 0, 512, 384, 128, 256, 1152, 1024}));

    // Two stacked 256 x 128 panels show the top and bottom halves of texture 3; the plain code
    // draws them white and the dim code at 0.3.
    write(256, 200, kPicturePanels, 100);
    EXPECT_EQ(gl.calls[1], "bindTexture 3");
    EXPECT_EQ(gl.calls[3], "color4f 1 1 1 1");
    EXPECT_EQ(quad(0, 384), (std::vector<float>{128, 72, 384, 200, 0, 0, 256, 128}));
    EXPECT_EQ(quad(1, 384), (std::vector<float>{128, 200, 384, 328, 0, 128, 256, 256}));
    write(256, 200, kPicturePanelsDim, 100);
    EXPECT_EQ(gl.calls[3], "color4f 0.3 0.3 0.3 1");

    // The value picks a row band of the texture: value 1 takes texels 177 to 215 and value 0 takes
    // 137 to 175.
    write(100, 50, kPictureBanner, 1);
    EXPECT_EQ(quad(0, 384), (std::vector<float>{46, 31, 154, 69, 1, 177, 109, 215}));
    write(100, 50, kPictureBanner, 0, true);
    EXPECT_EQ(quad(0, 240), (std::vector<float>{74, 41, 127, 59, 1, 137, 109, 175}));

    // Value 2 takes the last third of texture 25, with t running from 2/3 to 1, and texturing is
    // switched off afterwards.
    write(256, 100, kPictureDemoBanner, 2);
    EXPECT_EQ(gl.calls[1], "bindTexture 25");
    EXPECT_EQ(quad(0, 384)[1], 58);
    EXPECT_EQ(quad(0, 384)[3], 143);
    EXPECT_FLOAT_EQ(gl.primitives.back()[0].t, 2.0f / 3);
    EXPECT_FLOAT_EQ(gl.primitives.back()[2].t, 1.0f);
    EXPECT_EQ(gl.calls.back(), "disable " + RecordingGl::number(GL_TEXTURE_2D));
}

TEST_F(HudPictures, CodesOutsideTheTableEndTheProgram)
{
    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    // 10 and -1 lie outside the code table, and both end with code 255 and the same message.
    for (const int code : {10, -1}) {
        const auto end = consoletest::terminationOf([&] { write(0, 0, code, 0); });
        EXPECT_EQ(end.code, 255);
        EXPECT_EQ(end.printed, consoletest::terminationText("class Console", "invalid code in write()"));
    }
}

}  // namespace
