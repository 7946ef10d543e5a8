#pragma once
// Textured and plain primitives of the HUD in viewport pixels with y from the top, sent to OpenGL as
// (x, height - y); texture coordinates in texture units.

#include "console/FontTables.h"
#include "console/HudText.h"

namespace console {

struct HudRect {
    float x0, y0, x1, y1;
};

class HudPainter {
public:
    explicit HudPainter(const HudView& view) : height_(static_cast<float>(view.height)), gl_(view.gl) {}

    // Texturing on with `name` bound, and a primitive begun (quads unless told).
    void texture(GLuint name, GLenum mode = GL_QUADS)
    {
        gl_.enable(GL_TEXTURE_2D);
        gl_.bindTexture(name);
        gl_.begin(mode);
    }
    void done(bool textured)
    {
        gl_.end();
        if (textured)
            gl_.disable(GL_TEXTURE_2D);
    }
    // Screen corners top-left, top-right, bottom-right, bottom-left; the first texture corner at the top-left.
    void quad(const HudRect& screen, const HudRect& texture)
    {
        corner(screen.x0, screen.y0, texture.x0, texture.y0);
        corner(screen.x1, screen.y0, texture.x1, texture.y0);
        corner(screen.x1, screen.y1, texture.x1, texture.y1);
        corner(screen.x0, screen.y1, texture.x0, texture.y1);
    }
    void corner(float x, float y, float s, float t)
    {
        gl_.texCoord2f(s, t);
        gl_.vertex2f(x, height_ - y);
    }
    ConsoleGl& gl() { return gl_; }

private:
    float height_;
    ConsoleGl& gl_;
};

// Texels of a 256 x 256 texture in texture units.
inline HudRect texels(float s0, float t0, float s1, float t1)
{
    return {s0 / kPanelTexels, t0 / kPanelTexels, s1 / kPanelTexels, t1 / kPanelTexels};
}

inline HudRect around(int x, int y, float left, float top, float right, float bottom)
{
    return {static_cast<float>(x) - left, static_cast<float>(y) - top, static_cast<float>(x) + right,
            static_cast<float>(y) + bottom};
}

}  // namespace console
