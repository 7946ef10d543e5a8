/*
 * Adapts the Canvas2d drawing interface to a Console, so that code written against Canvas2d draws
 * through it: each call is forwarded to the Console, colour goes straight to the Console's own
 * OpenGL port, and the size is the Console's current viewport.
 */
#pragma once
// The Console's 2-D drawing as the operator menu and the power-on log see it.

#include "console/Canvas2d.h"
#include "console/Console.h"

namespace console {

class ConsoleCanvas final : public Canvas2d {
public:
    explicit ConsoleCanvas(Console& console) : console_(console) {}

    void enter2d() override { console_.changeProjectionBy(1); }
    void setColor(float r, float g, float b, float a) override { console_.ports().gl->color4f(r, g, b, a); }
    void printText(int x, int y, int font, const char* text) override { console_.printText(x, y, font, text); }
    int textWidth(const char* text, int font) override { return console_.textWidth(text, font); }
    void drawRect(int x0, int y0, int x1, int y1) override { console_.drawRect(x0, y0, x1, y1); }
    void fillRect(int x0, int y0, int x1, int y1) override { console_.fillRect(x0, y0, x1, y1); }
    int width() const override { return console_.viewportWidth; }
    int height() const override { return console_.viewportHeight; }

private:
    // This is a reference, so the Console must outlive this canvas.
    Console& console_;
};

}  // namespace console
