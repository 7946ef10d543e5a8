#pragma once
// The OpenGL calls of object drawing and of the stage renderer's primitives, as a table of functions: the real ones
// by default, a recorder in tests that check the exact call sequence (texture runs, the one matrix read, the state
// left behind, the arrays a batch sends).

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
    void (*enableClientState)(GLenum array);
    void (*disableClientState)(GLenum array);
    void (*vertexPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*colorPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*texCoordPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*drawArrays)(GLenum mode, GLint first, GLsizei count);
};

// The table object drawing calls through.
ObjectDrawGl& objectDrawGl();
// Back to the real OpenGL functions.
void resetObjectDrawGl();

}  // namespace engine
