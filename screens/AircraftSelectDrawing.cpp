/*
 * Draws the aircraft select screen each frame. drawAircraftSelect eases each aircraft's brightness
 * toward the taken or free level and paints the backdrop and its lit overlays in the flat
 * projection. It then fills the three windows with the clear colour, switches to the 3D projection
 * and renders the world into each on-screen window with that window's own camera. Back in the flat
 * projection, it darkens each window by one minus its brightness and adds the name plates, frame
 * art, player tags, titles and fades. As brightness falls, selectWindow slides a window off its
 * edge and the plates fade out.
 */
#include "screens/AircraftSelectDrawing.h"

#include <GL/gl.h>

#include "console/HudPainter.h"
#include "screens/ScreenConventions.h"

namespace screens {

namespace {

using console::HudPainter;
using console::HudRect;

// Texture slots of the select's pictures (texture set 18, and the name plates of set 16).
constexpr int kFrameArtSlot = 12;  // 12, 13, 14: top left, top right, bottom
constexpr int kLitLeftSlot = 15;
constexpr int kLitRightSlot = 16;
constexpr int kLitBottomSlot = 18;
constexpr int kBackdropSlot = 19;  // 19, 20, 21: top left, top right, bottom
constexpr int kNamePlateSlot = 22;

// The windows before their slide, in fractions of the screen: x from, x to, y from, y to.
constexpr float kWindows[kAircraft][4] = {
    {0.01171875f, 0.1796875f, 0.375f, 0.66145833f},
    {0.5390625f, 0.70703125f, 0.01302083f, 0.29947917f},
    {0.6875f, 0.90234375f, 0.7578125f, 0.98177083f},
};
// The window cameras: pitch A, yaw B, the eye's offset O and its turn C beside the heading.
struct WindowCamera {
    int pitch;
    int yaw;
    engine::Vector3 offset;
    int offsetTurn;
};
constexpr WindowCamera kWindowCameras[kAircraft] = {
    {250, 2150, {0.0f, 0.0f, 10.0f}, -600},
    {-50, 900, {0.0f, 20.0f, 180.0f}, -1700},
    {0, 2000, {0.0f, 0.0f, 30.0f}, 1200},
};
// The camera distance a window eases to once its aircraft has an owner; free windows use
// kWindowDistance.
constexpr float kTakenDistance[kAircraft] = {27.5f, 45.0f, 25.0f};
// The name plates: centres in fractions of the screen; the plate 128 units either side and 42 up, 43 down.
constexpr float kPlateCentres[kAircraft][2] = {{0.14f, 0.37f}, {0.8f, 0.06f}, {0.67f, 0.94f}};
// Each plate is 85 rows of a 256-row texture, with plate k at rows 85k to 85(k+1).
constexpr float kPlateTexels = 85.0f / 256.0f;
// Below brightness 0.25 a plate is hidden; above it, alpha grows by 1.3333 per unit and reaches 1
// at brightness 1.
constexpr float kPlateShown = 0.25f;
constexpr float kPlateFade = 1.3333f;
// A screen 850 wide gives one pixel per unit, so the plate is 256 by 85 pixels, matching its
// texels.
constexpr float kPlateUnits = 850.0f;
// The players' tags by their aircraft, in widths of the screen.
constexpr double kTagSide = 0.105;
constexpr double kTagAbove = 0.088;
constexpr double kTagBelow = 0.108;

struct Layout {
    float w;
    float h;
    // The top part takes two thirds of the height (320 of 480), split into left and right halves;
    // the bottom part takes the rest.
    float top() const { return 2.0f * h / 3.0f; }
    HudRect topLeft() const { return {0.0f, 0.0f, w / 2.0f, top()}; }
    HudRect topRight() const { return {w / 2.0f, 0.0f, w, top()}; }
    HudRect bottomLeft() const { return {0.0f, top(), w / 2.0f, h}; }
    HudRect bottomRight() const { return {w / 2.0f, top(), w, h}; }
};

constexpr HudRect kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

GLuint slotTexture(console::Console& console, int slot)
{
    return static_cast<GLuint>(console.stage.textureSlots()[slot].glName);
}

void grey(console::ConsoleGl& gl, float b) { gl.color4f(b, b, b, 1.0f); }

void texturedQuad(console::Console& console, HudPainter& painter, int slot, const HudRect& screen,
                  const HudRect& texture)
{
    painter.texture(slotTexture(console, slot));
    painter.quad(screen, texture);
    painter.done(true);
}

// The bottom part: the left half shows the texture's upper half, the right half its lower half.
void bottomPicture(console::Console& console, HudPainter& painter, const Layout& layout, int slot)
{
    // Each half of the bottom band shows half of the texture's height, so one texture covers the
    // whole band.
    texturedQuad(console, painter, slot, layout.bottomLeft(), {0.0f, 0.0f, 1.0f, 0.5f});
    texturedQuad(console, painter, slot, layout.bottomRight(), {0.0f, 0.5f, 1.0f, 1.0f});
}

struct Corner {
    float x, y, s, t;
};

void triangle(console::Console& console, HudPainter& painter, int slot, const Corner (&corners)[3])
{
    painter.texture(slotTexture(console, slot), GL_TRIANGLES);
    for (const Corner& c : corners)
        painter.corner(c.x, c.y, c.s, c.t);
    painter.done(true);
}

void drawBackdrop(console::Console& console, const AircraftSelectScreen& select, const Layout& layout)
{
    HudPainter painter(console.hudView());
    console::ConsoleGl& gl = painter.gl();
    const float w = layout.w;
    const float h = layout.h;
    const float* b = select.brightness;
    // The unlit backdrop goes down first in full white. The lit versions are drawn over it, tinted
    // by the brightness of aircraft 0 on the left and aircraft 1 on the right.
    grey(gl, 1.0f);
    texturedQuad(console, painter, kBackdropSlot, layout.topLeft(), kWholeTexture);
    texturedQuad(console, painter, kBackdropSlot + 1, layout.topRight(), kWholeTexture);
    bottomPicture(console, painter, layout, kBackdropSlot + 2);
    grey(gl, b[0]);
    texturedQuad(console, painter, kLitLeftSlot, layout.topLeft(), kWholeTexture);
    grey(gl, b[1]);
    texturedQuad(console, painter, kLitRightSlot, layout.topRight(), kWholeTexture);
    // These triangles reach from the top band's lower edge up to mid-height in the centre. Their
    // texture coordinates match the quads' mapping: x = 0.21875w is 0.4375 of the left half, and y
    // = h/2 is three quarters of the top band. That patch of lit art is redrawn in aircraft 2's
    // brightness.
    grey(gl, b[2]);
    triangle(console, painter, kLitLeftSlot,
             {{w / 2, layout.top(), 1.0f, 1.0f}, {0.21875f * w, layout.top(), 0.4375f, 1.0f}, {w / 2, h / 2, 1.0f, 0.75f}});
    triangle(console, painter, kLitRightSlot,
             {{w / 2, layout.top(), 0.0f, 1.0f}, {0.78125f * w, layout.top(), 0.5625f, 1.0f}, {w / 2, h / 2, 0.0f, 0.75f}});
    bottomPicture(console, painter, layout, kLitBottomSlot);
    // The outer corners of the bottom band are redrawn in the brightness of aircraft 0 on the left
    // and aircraft 1 on the right.
    grey(gl, b[0]);
    triangle(console, painter, kLitBottomSlot,
             {{0.0f, layout.top(), 0.0f, 0.0f},
              {0.21875f * w, layout.top(), 0.44140625f, 0.0f},
              {0.0f, 0.796875f * h, 0.0f, 0.1953125f}});
    grey(gl, b[1]);
    triangle(console, painter, kLitBottomSlot,
             {{w, layout.top(), 1.0f, 0.5f},
              {0.78125f * w, layout.top(), 0.5625f, 0.5f},
              {w, 0.796875f * h, 1.0f, 0.6953125f}});
}

void drawWindowView(console::Console& console, AircraftSelectScreen& select, int k, const WindowRect& rect)
{
    stage::Stage& stage = console.stage;
    // The window's y is flipped for GL's bottom-left origin; height 480 with y0 180 and y1 317
    // gives a viewport at y 163, 137 high. savedHeight must already hold the screen height.
    console.setViewport(rect.x0, select.savedHeight - rect.y1, rect.x1 - rect.x0, rect.y1 - rect.y0);
    // Distance eases only while the window is drawn, because this runs only for shown windows.
    select.distanceTarget[k] = select.owner[k] == kNoOwner ? kWindowDistance : kTakenDistance[k];
    select.distance[k] += (select.distanceTarget[k] - select.distance[k]) * kDistanceEase;
    const WindowCamera& camera = kWindowCameras[k];
    const engine::Vector3 view = turnedView(select.distance[k], camera.pitch, camera.yaw);
    engine::Vector3 offset = camera.offset;
    // The eye offset turns with the stage heading plus the window's own turn, so it keeps its
    // place relative to the heading.
    engine::rotateByAxis(offset, engine::kAxisZX, static_cast<int>(stage.getHeading()) + camera.offsetTurn);
    Camera& eye = select.camera;
    eye = lookAlong(*stage.cameraPoint(), view, 0.0f);
    // The offset is added after lookAlong and moves only the eye position that lookAlong produced.
    eye.eye.set(eye.eye.x + offset.x, eye.eye.y + offset.y, eye.eye.z + offset.z);
    drawWorld(console, eye);
}

void drawNamePlates(console::Console& console, const AircraftSelectScreen& select)
{
    HudPainter painter(console.hudView());
    for (int k = 0; k < kAircraft; ++k) {
        const float b = select.brightness[k];
        // Written as a negated test so that a NaN brightness is skipped too.
        if (!(b > kPlateShown))
            continue;
        // Brightness 0.55 gives alpha 0.4.
        painter.gl().color4f(1.0f, 1.0f, 1.0f, (b - kPlateShown) * kPlateFade);
        const WindowRect plate = selectPlate(k, console.viewportWidth, console.viewportHeight);
        const HudRect screen = {static_cast<float>(plate.x0), static_cast<float>(plate.y0),
                                static_cast<float>(plate.x1), static_cast<float>(plate.y1)};
        texturedQuad(console, painter, kNamePlateSlot, screen,
                     {0.0f, kPlateTexels * static_cast<float>(k), 1.0f, kPlateTexels * static_cast<float>(k + 1)});
    }
}

void drawTags(console::Console& console, const AircraftSelectScreen& select)
{
    const double w = console.viewportWidth;
    const double h = console.viewportHeight;
    const int font = screenFont();
    console::ConsoleGl& gl = *console.ports().gl;
    for (int f = 0; f < kPlayers; ++f) {
        const stage::PlayerStatus& status = console.stage.playerStatus(f);
        if (status.state == stage::kPlayerIdle)
            continue;
        char tag[kScreenTextSize];
        platform::detail::formatInto(tag, sizeof tag, "%dP", f + 1);
        const double half = console.textWidth(tag, font) / 2;
        double x = w / 2 - half;
        // Tag offsets scale with the screen width on both axes; the tag is centred on its text
        // width.
        double y = h / 2 - kTagAbove * w;
        // Ship type 0 puts the tag to the left, type 1 to the right, and any other below the
        // centre.
        if (status.shipType == 0) {
            x -= kTagSide * w;
        } else if (status.shipType == 1) {
            x += kTagSide * w;
        } else {
            y = h / 2 + kTagBelow * w;
        }
        // The tag is red once the player has confirmed and yellow before.
        if (select.confirmed[f] != 0)
            gl.color4f(1.0f, 0.1f, 0.1f, 1.0f);
        else
            gl.color4f(1.0f, 1.0f, 0.1f, 1.0f);
        // Half a unit is subtracted before the cast to int truncates the position.
        if (font == 1)
            y -= 0.5;
        console.printText(static_cast<int>(x), static_cast<int>(y), font, tag);
    }
}

}  // namespace

WindowRect selectWindow(int k, int width, int height, float brightness)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Each edge is the fraction times the size, rounded to nearest; width 640 gives window 0 an x0
    // of 8 and an x1 of 115.
    WindowRect rect = {static_cast<int>(kWindows[k][0] * w + 0.5f), static_cast<int>(kWindows[k][2] * h + 0.5f),
                       static_cast<int>(kWindows[k][1] * w + 0.5f), static_cast<int>(kWindows[k][3] * h + 0.5f)};
    // Full brightness gives no slide. Lower brightness slides window 0 left, window 1 right and
    // window 2 down, each by a distance proportional to the width.
    const int slide = static_cast<int>(w * kWindowSlide * (1.0f - brightness));
    if (k == 0) {
        rect.x0 -= slide;
        rect.x1 -= slide;
    } else if (k == 1) {
        rect.x0 += slide;
        rect.x1 += slide;
    } else {
        rect.y0 += slide;
        rect.y1 += slide;
    }
    return rect;
}

bool windowOnScreen(const WindowRect& rect, int width, int height)
{
    // True when any part overlaps the screen; a rect whose right edge is exactly 0 counts as off.
    return rect.x1 > 0 && rect.x0 < width && rect.y1 > 0 && rect.y0 < height;
}

WindowRect selectPlate(int k, int width, int height)
{
    const float u = static_cast<float>(width) / kPlateUnits;
    const int cx = static_cast<int>(static_cast<float>(width) * kPlateCentres[k][0]);
    const int cy = static_cast<int>(static_cast<float>(height) * kPlateCentres[k][1]);
    // The plate spans 128 units either side of its centre, 42 above and 43 below; the centre is
    // truncated, not rounded.
    return {cx - static_cast<int>(u * 128.0f), cy + static_cast<int>(u * -42.0f), cx + static_cast<int>(u * 128.0f),
            cy + static_cast<int>(u * 43.0f)};
}

void drawAircraftSelect(console::Console& console)
{
    AircraftSelectScreen& select = console.aircraftSelectScreen;
    stage::Stage& stage = console.stage;
    const engine::Color& clear = *stage.clearColor();
    clearScreen(console, clear);
    for (int k = 0; k < kAircraft; ++k) {
        // The target follows ownership every frame, and brightness closes a fixed fraction of the
        // gap each frame.
        select.brightnessTarget[k] = select.owner[k] != kNoOwner ? kTakenBrightness : kFreeBrightness;
        select.brightness[k] += (select.brightnessTarget[k] - select.brightness[k]) * kBrightnessEase;
    }
    const Layout layout = {static_cast<float>(console.viewportWidth), static_cast<float>(console.viewportHeight)};
    console.changeProjectionBy(1);
    drawBackdrop(console, select, layout);

    const int w = console.viewportWidth;
    const int h = console.viewportHeight;
    WindowRect windows[kAircraft];
    bool shown[kAircraft];
    console::ConsoleGl& gl = *console.ports().gl;
    // The clear colour fills each visible window over the backdrop art before the world is drawn
    // into it.
    gl.color4f(clear.r, clear.g, clear.b, clear.a);
    for (int k = 0; k < kAircraft; ++k) {
        windows[k] = selectWindow(k, w, h, select.brightness[k]);
        shown[k] = windowOnScreen(windows[k], w, h);
        if (shown[k])
            console.fillRect(windows[k].x0, windows[k].y0, windows[k].x1, windows[k].y1);
    }

    // Switches to the 3D projection. The render lists are rebuilt with the showcase ships before
    // any window draws.
    console.changeProjectionBy(0);
    stage.clearRenderLists();
    drawShowcaseShips(stage);
    // Saved because each window view replaces the viewport; the full viewport is restored from
    // these after the loop.
    select.savedWidth = w;
    select.savedHeight = h;
    for (int k = 0; k < kAircraft; ++k) {
        if (shown[k])
            drawWindowView(console, select, k, windows[k]);
    }
    console.setViewport(0, 0, select.savedWidth, select.savedHeight);

    console.changeProjectionBy(1);
    for (int k = 0; k < kAircraft; ++k) {
        if (!shown[k])
            continue;
        gl.color4f(0.0f, 0.0f, 0.0f, 1.0f - select.brightness[k]);
        // The +1 on the far edges also covers the window's last row and column.
        console.fillRect(windows[k].x0, windows[k].y0, windows[k].x1 + 1, windows[k].y1 + 1);
    }
    drawNamePlates(console, select);
    HudPainter painter(console.hudView());
    grey(gl, 1.0f);
    // Frame art is drawn after the windows and plates, so it lies over their edges.
    texturedQuad(console, painter, kFrameArtSlot, layout.topLeft(), kWholeTexture);
    texturedQuad(console, painter, kFrameArtSlot + 1, layout.topRight(), kWholeTexture);
    bottomPicture(console, painter, layout, kFrameArtSlot + 2);
    drawTags(console, select);
    // The last argument is true while fewer than all players have joined.
    drawTitleTexts(console, select.frameCounter, select.joinedCount < kPlayers);
    drawFades(console, select.fade, kFadeInFrames, kFadeOutFrames);
}

}  // namespace screens
