#pragma once
// The OpenGL calls the Console itself makes (set-up, projections, the HUD), behind one interface so that tests can
// record them; the program passes them straight to OpenGL.

#include <GL/gl.h>

namespace console {

class ConsoleGl {
public:
    virtual ~ConsoleGl() = default;
    virtual void viewport(int x, int y, int width, int height) = 0;
    virtual void matrixMode(GLenum mode) = 0;
    virtual void pushMatrix() = 0;
    virtual void popMatrix() = 0;
    virtual void loadIdentity() = 0;
    virtual void perspective(double fovy, double aspect, double zNear, double zFar) = 0;
    virtual void ortho2D(double left, double right, double bottom, double top) = 0;
    virtual void enable(GLenum cap) = 0;
    virtual void disable(GLenum cap) = 0;
    virtual void hint(GLenum target, GLenum mode) = 0;
    virtual void texEnvf(GLenum target, GLenum name, float value) = 0;
    virtual void blendFunc(GLenum source, GLenum destination) = 0;
    virtual void depthFunc(GLenum function) = 0;
    virtual void fogi(GLenum name, int value) = 0;
    virtual void clearColor(float r, float g, float b, float a) = 0;
    virtual void clearDepth(double depth) = 0;
    virtual void clear(GLbitfield mask) = 0;
    virtual void color4f(float r, float g, float b, float a) = 0;
    virtual void bindTexture(GLuint name) = 0;
    virtual void begin(GLenum mode) = 0;
    virtual void end() = 0;
    virtual void texCoord2f(float s, float t) = 0;
    virtual void vertex2f(float x, float y) = 0;
};

// The calls made on the current OpenGL context.
ConsoleGl& openGlCalls();

}  // namespace console
