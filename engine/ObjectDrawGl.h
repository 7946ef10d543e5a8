#pragma once
// The OpenGL calls of object drawing, as a table of functions: the real ones by default, a recorder in tests that
// check the exact call sequence (texture runs, the one matrix read, the state left behind).

#include <GL/gl.h>

namespace engine {

struct ObjectDrawGl {
    void (*begin)(GLenum mode);
    void (*end)();
    void (*enable)(GLenum capability);
    void (*disable)(GLenum capability);
    void (*bindTexture)(GLenum target, GLuint name);
    void (*color4fv)(const GLfloat* color);
    void (*texCoord2f)(GLfloat s, GLfloat t);
    void (*texCoord2fv)(const GLfloat* st);
    void (*vertex3fv)(const GLfloat* vertex);
    void (*getFloatv)(GLenum name, GLfloat* values);
};

// The table object drawing calls through.
ObjectDrawGl& objectDrawGl();
// Back to the real OpenGL functions.
void resetObjectDrawGl();

}  // namespace engine
