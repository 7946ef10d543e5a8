#pragma once
// The two-dimensional drawing the operator menu and the power-on log use: pixels of the current viewport, y from the
// top. The Console draws with OpenGL; tests record the calls.

namespace console {

class Canvas2d {
public:
    virtual ~Canvas2d() = default;
    virtual void enter2d() = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;
    // Draws `text` as it is; nothing in it is a format.
    virtual void printText(int x, int y, int font, const char* text) = 0;
    virtual int textWidth(const char* text, int font) = 0;
    virtual void drawRect(int x0, int y0, int x1, int y1) = 0;
    virtual void fillRect(int x0, int y0, int x1, int y1) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace console
