/*
 * These are the Console's HUD and text drawing methods. Each one builds a HudView from the OpenGL
 * calls, the viewport size and the panel texture, then calls the free function of the same name.
 * write also gathers the texture names of the panel and of four Stage texture slots, and passes
 * rotateCorner for the pictures that turn.
 */
#include "console/Console.h"
#include "console/HudPictures.h"
#include "engine/Vector.h"
#include "platform/ProgramSettings.h"

namespace console {

namespace {

// Slots of the Stage's textures that hold HUD pictures.
constexpr int kPanelsSlot = 0;
constexpr int kDemoBannerSlot = 22;
constexpr int kHudSheetSlot = 23;
constexpr int kBandSlot = 24;

// Turns the point (x, y) in place by `angle` through engine::rotate2D.
void rotateCorner(float& x, float& y, int angle)
{
    engine::Vector2 corner;
    corner.set(x, y);
    engine::rotate2D(corner, angle);
    x = corner.x;
    y = corner.y;
}

}  // namespace

HudView Console::hudView()
{
    // Built again on every call, so it always carries the current viewport size.
    return {*ports_.gl, viewportHeight, static_cast<GLuint>(panel.glName), viewportWidth};
}

void Console::printText(int x, int y, int font, const char* text) { drawText(hudView(), x, y, font, text); }

int Console::textWidth(const char* text, int font) const { return console::textWidth(text, font); }

void Console::drawRect(int x0, int y0, int x1, int y1) { console::drawRect(hudView(), x0, y0, x1, y1); }

void Console::fillRect(int x0, int y0, int x1, int y1) { console::fillRect(hudView(), x0, y0, x1, y1); }

void Console::drawLine(int x0, int y0, int x1, int y1) { console::drawLine(hudView(), x0, y0, x1, y1); }

void Console::write(int x, int y, int code, int value)
{
    // The order of these names is the order that PictureTextures expects: the panel first, then
    // the Stage slots 0, 22, 23 and 24.
    const PictureTextures textures = {
        static_cast<GLuint>(panel.glName),
        static_cast<GLuint>(stage.textures[kPanelsSlot].glName),
        static_cast<GLuint>(stage.textures[kDemoBannerSlot].glName),
        static_cast<GLuint>(stage.textures[kHudSheetSlot].glName),
        static_cast<GLuint>(stage.textures[kBandSlot].glName),
    };
    drawPicture(hudView(), textures, platform::programSettings().lowResolution == 1, x, y, code, value,
                rotateCorner, errorContext);
}

}  // namespace console
