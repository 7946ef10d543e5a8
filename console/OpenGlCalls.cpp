/*
 * Forwards each ConsoleGl call to the matching fixed-function OpenGL or GLU call with nothing
 * added, so the class keeps no state. openGlCalls hands every caller the same instance.
 */
#include <GL/glu.h>

#include "console/ConsoleGl.h"

namespace console {

namespace {

class OpenGlCalls final : public ConsoleGl {
public:
    void viewport(int x, int y, int width, int height) override { glViewport(x, y, width, height); }
    void matrixMode(GLenum mode) override { glMatrixMode(mode); }
    void pushMatrix() override { glPushMatrix(); }
    void popMatrix() override { glPopMatrix(); }
    void loadIdentity() override { glLoadIdentity(); }
    void perspective(double fovy, double aspect, double zNear, double zFar) override
    {
        // gluPerspective multiplies the current matrix rather than replacing it, so callers load
        // the identity first when they want this projection alone.
        gluPerspective(fovy, aspect, zNear, zFar);
    }
    void ortho2D(double left, double right, double bottom, double top) override
    {
        // gluOrtho2D is an orthographic projection with near and far fixed at -1 and 1, which
        // suits flat 2D drawing.
        gluOrtho2D(left, right, bottom, top);
    }
    void enable(GLenum cap) override { glEnable(cap); }
    void disable(GLenum cap) override { glDisable(cap); }
    void hint(GLenum target, GLenum mode) override { glHint(target, mode); }
    void texEnvf(GLenum target, GLenum name, float value) override { glTexEnvf(target, name, value); }
    void blendFunc(GLenum source, GLenum destination) override { glBlendFunc(source, destination); }
    void depthFunc(GLenum function) override { glDepthFunc(function); }
    void fogi(GLenum name, int value) override { glFogi(name, value); }
    void clearColor(float r, float g, float b, float a) override { glClearColor(r, g, b, a); }
    void clearDepth(double depth) override { glClearDepth(depth); }
    void clear(GLbitfield mask) override { glClear(mask); }
    void color4f(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }
    // The target is always GL_TEXTURE_2D, so callers pass only the texture name.
    void bindTexture(GLuint name) override { glBindTexture(GL_TEXTURE_2D, name); }
    void begin(GLenum mode) override { glBegin(mode); }
    void end() override { glEnd(); }
    void texCoord2f(float s, float t) override { glTexCoord2f(s, t); }
    void vertex2f(float x, float y) override { glVertex2f(x, y); }
};

}  // namespace

// The instance is a function-local static, built on the first call and shared by every later one.
ConsoleGl& openGlCalls()
{
    // Stateless: every call goes to whichever context is current.
    static OpenGlCalls calls;
    return calls;
}

}  // namespace console
