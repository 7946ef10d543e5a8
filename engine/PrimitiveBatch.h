#pragma once
// The immediate-mode vocabulary of object drawing and the stage renderer (begin, colour, texture coordinate, vertex,
// end, texturing on or off) over two ways of reaching OpenGL:
//
// - Immediate: every call goes to OpenGL as it is made, one call per colour, coordinate and vertex.
// - Arrays: a primitive's vertices are gathered into client-side arrays and sent at its end with one glDrawArrays
//   (OpenGL 1.1). Each vertex carries the colour and coordinate that were current when it was given, exactly as
//   immediate mode would latch them, and the current colour and coordinate are left as immediate mode leaves them.
//   Every primitive stays whole, one draw each (Mesa's rasteriser may set up a triangle differently depending on
//   the primitive it came in, so primitives are neither joined nor cut), and the two ways draw the same pixels.
//   Inside a DeferredTextureState scope, texturing changes are only noted and reach OpenGL just before the next draw
//   or at the scope's end, so that switching texturing off and on again between two primitives costs nothing: every
//   texturing change costs the software rasteriser a copy of its whole fragment state.
//
// Arrays is the default; tests that check the immediate call sequence choose Immediate. Every call goes through the
// objectDrawGl table.

#include <GL/gl.h>

#include <cstdint>

namespace engine {

// Arrays first: the zeroed module state starts on it.
enum class Submission : std::int32_t { Arrays, Immediate };

// Vertices of one primitive in the arrays; a longer primitive goes on call by call.
inline constexpr int kBatchVertices = 12288;

struct PrimitiveBatchState {
    Submission submission;
    bool open;
    GLenum mode;
    int count;
    // A primitive too long for the arrays goes on call by call.
    bool passThrough;
    bool colorGiven;     // a colour was given inside the primitive: the colour array is sent
    bool texCoordGiven;  // likewise for texture coordinates
    GLfloat color[4];    // current within the primitive
    GLfloat texCoord[2];
    GLfloat positions[kBatchVertices][3];
    GLfloat colors[kBatchVertices][4];
    GLfloat texCoords[kBatchVertices][2];
    // Texturing: what the calls asked for and what OpenGL was last told inside a deferral scope.
    int deferDepth;
    bool wantKnown;
    bool wantEnabled;
    bool wantNameKnown;
    GLuint wantName;
    bool appliedKnown;
    bool appliedEnabled;
    bool appliedNameKnown;
    GLuint appliedName;
};

class PrimitiveBatch {
public:
    static void begin(GLenum mode);
    static void end();
    static void color(const GLfloat* rgba);
    static void texCoord(GLfloat s, GLfloat t);
    static void texCoord(const GLfloat* st);
    static void vertex(const GLfloat* xyz);
    static void vertex(GLfloat x, GLfloat y, GLfloat z);
    // The model-view matrix, also while a primitive is open. Immediate mode closes the primitive around the read and
    // opens one of the same mode after it; Mesa joins the two again (nothing changed in between), so the arrays keep
    // them as one.
    static void readModelView(GLfloat* matrix);
    // Texturing on with this texture name bound, or off.
    static void enableTexture(GLuint name);
    static void disableTexture();

    static void setSubmission(Submission submission);
    static Submission submission();

    static PrimitiveBatchState& state();
    // Arrays, nothing open, no deferral, nothing known of OpenGL's texturing.
    static void reset();
};

// While one is alive (and the submission is Arrays), texturing changes wait for the next draw; the last one alive
// applies what was asked for.
class DeferredTextureState {
public:
    DeferredTextureState();
    ~DeferredTextureState();
    DeferredTextureState(const DeferredTextureState&) = delete;
    DeferredTextureState& operator=(const DeferredTextureState&) = delete;
};

}  // namespace engine
