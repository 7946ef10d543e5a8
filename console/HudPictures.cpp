/*
 * Draws the HUD's ten fixed pictures. drawPicture rejects unknown codes, wraps the view in a
 * painter and derives a scale of value/100. For each code it then picks a texture plus a screen
 * rectangle and a texel rectangle, begins quads and turns texturing off again afterwards. The
 * helpers add their quads inside the primitive that drawPicture has begun. Low resolution roughly
 * halves the sizes on screen.
 */
#include "console/HudPictures.h"

#include <cstdio>

#include "console/FontTables.h"
#include "console/HudPainter.h"

namespace console {

namespace {

using Rect = HudRect;
using Painter = HudPainter;

// Draws a 137-texel label, then one 20-texel cell per decimal digit, centred on x. For example,
// value 450 gives n 3 and total 198. In high resolution left is x-99, the label covers
// left+1..left+137 and the digits start at left+139, +159 and +179, each 18 pixels wide. In low
// resolution left is x-49.
void drawNumber(Painter& painter, bool low, int x, int y, int value)
{
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    const int total = 20 * n + 138;
    const int left = low ? x - total / 2 / 2 : x - total / 2;
    const int labelWidth = low ? 68 : 137;
    const int digitStart = low ? 69 : 138;
    const int digitStep = low ? 10 : 20;
    const int digitWidth = low ? 9 : 19;
    const float top = static_cast<float>(low ? y - 7 : y - 16);
    const float bottom = static_cast<float>(low ? y + 8 : y + 16);
    painter.quad({static_cast<float>(left + 1), top, static_cast<float>(left + labelWidth), bottom},
                 texels(1, 1, 137, 33));
    for (int i = 0; i < n; ++i) {
        // A minus sign takes the texels of "digit" -3, as it always did; callers pass positive numbers.
        const int d = digits[i] - '0';
        const int x0 = left + digitStart + digitStep * i + 1;
        painter.quad({static_cast<float>(x0), top, static_cast<float>(x0 + digitWidth - 1), bottom},
                     texels(20.0f * d + 1, 35, 20.0f * d + 19, 67));
    }
}

// Draws the top half of the texture above y and the bottom half below it, each 256*scale wide and
// 128*scale tall around x. The second grey stays as the current colour afterwards.
void drawPanels(Painter& painter, int x, int y, float scale, float topGrey, float bottomGrey)
{
    const float half = 128 * scale;
    painter.gl().color4f(topGrey, topGrey, topGrey, 1.0f);
    painter.quad(around(x, y, half, half, half, 0), texels(0, 0, 256, 128));
    painter.gl().color4f(bottomGrey, bottomGrey, bottomGrey, 1.0f);
    painter.quad(around(x, y, half, 0, half, half), texels(0, 128, 256, 256));
}

// Each corner of a 142 by 108 quad is turned by value*120 tenths of a degree, then scaled by
// 1+value/10 and halved at low resolution. The texture corners stay fixed, so the picture itself
// turns: value 3 turns it 36 degrees and grows it 1.3 times.
void drawEmblem(Painter& painter, bool low, int x, int y, int value, Rotate2D rotate)
{
    const float start[4][2] = {{-70, -53}, {72, -53}, {72, 55}, {-70, 55}};
    const Rect tex = texels(115, 149, 255, 255);
    const float s[4] = {tex.x0, tex.x1, tex.x1, tex.x0};
    const float t[4] = {tex.y0, tex.y0, tex.y1, tex.y1};
    const float grow = 1.0f + static_cast<float>(value) * 0.1f;
    for (int i = 0; i < 4; ++i) {
        float cx = start[i][0];
        float cy = start[i][1];
        rotate(cx, cy, value * 120);
        cx *= grow;
        cy *= grow;
        if (low) {
            cx /= 2;
            cy /= 2;
        }
        painter.corner(static_cast<float>(x) + cx, static_cast<float>(y) + cy, s[i], t[i]);
    }
}

}  // namespace

void drawPicture(const HudView& view, const PictureTextures& textures, bool lowResolution, int x, int y, int code,
                 int value, Rotate2D rotate, const platform::ErrorContext& errors)
{
    // Negative codes read as large unsigned numbers, so they end the program too.
    if (static_cast<unsigned>(code) >= kPictureCodes)
        errors.terminate("invalid code in write()");
    Painter painter(view);
    const bool low = lowResolution;
    // value/100 is the size factor of the logo, the band and the panels, and the alpha of the
    // fade. The other codes use value as a number or an index.
    const float scale = static_cast<float>(value) / 100;
    const float w = static_cast<float>(view.width);
    const float h = static_cast<float>(view.height);
    switch (code) {
    case kPictureLogo: {
        painter.texture(textures.panel);
        const float halfW = (low ? 64 : 128) * scale;
        const float halfH = (low ? 32 : 64) * scale;
        painter.quad(around(x, y, halfW, halfH, halfW, halfH), texels(1, 129, 255, 255));
        painter.done(true);
        break;
    }
    // The fade is an untextured black quad over the whole viewport. Texturing is never switched on
    // here, so the texture coordinates go unused.
    case kPictureFade:
        painter.gl().color4f(0.0f, 0.0f, 0.0f, scale);
        painter.gl().begin(GL_QUADS);
        painter.quad({0, 0, w, h}, {0, 0, 0, 0});
        painter.done(false);
        break;
    // 256*scale pixels span one texture width, and (x, y) offsets the start; with scale 1 and x
    // 128, s starts at 0.5.
    case kPictureBand: {
        painter.texture(textures.slot24);
        const float unit = 256 * scale;
        const float s0 = static_cast<float>(x) / unit;
        const float t0 = static_cast<float>(y) / unit;
        painter.quad({0, 0, w, h}, {s0, t0, s0 + w / unit, t0 + h / unit});
        painter.done(true);
        break;
    }
    case kPicturePanels:
    case kPicturePanelsDim:
        painter.texture(textures.slot0);
        if (code == kPicturePanels)
            drawPanels(painter, x, y, scale, 1.0f, 0.5f);
        else
            drawPanels(painter, x, y, scale, 0.3f, 1.0f);
        painter.done(true);
        break;
    case kPictureNumber:
        painter.texture(textures.slot23);
        drawNumber(painter, low, x, y, value);
        painter.done(true);
        break;
    // value steps a 35-texel cell from texel 152; for example, value 1 reads texels 187..222. The
    // quad hangs right and down from (x, y).
    case kPictureAircraft: {
        painter.texture(textures.slot23);
        const float s0 = 152.0f + 35.0f * value;
        painter.quad(around(x, y, 0, 0, low ? 17 : 35, low ? 13 : 26), texels(s0, 121, s0 + 35, 147));
        painter.done(true);
        break;
    }
    case kPictureEmblem:
        painter.texture(textures.slot23);
        drawEmblem(painter, low, x, y, value, rotate);
        painter.done(true);
        break;
    // value steps 40 texel rows from row 137, so value 1 reads rows 177..215.
    case kPictureBanner: {
        painter.texture(textures.slot23);
        const float t0 = 137.0f + 40.0f * value;
        const Rect screen = low ? around(x, y, 26, 9, 27, 9) : around(x, y, 54, 19, 54, 19);
        painter.quad(screen, texels(1, t0, 109, t0 + 38));
        painter.done(true);
        break;
    }
    // Only code 9 reaches this case. value picks a third of slot 22 vertically: value 1 samples t
    // from 1/3 to 2/3.
    default: {
        painter.texture(textures.slot22);
        const Rect screen = low ? around(x, y, 64, 21, 64, 21) : around(x, y, 128, 42, 128, 43);
        painter.quad(screen, {0, static_cast<float>(value) / 3, 1, static_cast<float>(value + 1) / 3});
        painter.done(true);
        break;
    }
    }
}

}  // namespace console
