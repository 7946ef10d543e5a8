#include "engine/PrimitiveBatch.h"

#include "engine/ObjectDrawGl.h"

namespace engine {

namespace {

constexpr ObjectDrawGl kRealGl = {glBegin,         glEnd,
                                  glEnable,        glDisable,
                                  glBindTexture,   glColor4fv,
                                  glTexCoord2f,    glTexCoord2fv,
                                  glVertex3fv,     glGetFloatv,
                                  glEnableClientState, glDisableClientState,
                                  glVertexPointer, glColorPointer,
                                  glTexCoordPointer, glDrawArrays};

ObjectDrawGl drawGl = kRealGl;

PrimitiveBatchState batchState{};

void copy4(GLfloat* to, const GLfloat* from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = from[3];
}

// Brings OpenGL's texturing to what the calls asked for, telling it only what differs from what it was last told.
void applyTexturing(PrimitiveBatchState& s)
{
    const ObjectDrawGl& gl = drawGl;
    if (s.wantKnown && (!s.appliedKnown || s.appliedEnabled != s.wantEnabled)) {
        if (s.wantEnabled)
            gl.enable(GL_TEXTURE_2D);
        else
            gl.disable(GL_TEXTURE_2D);
        s.appliedKnown = true;
        s.appliedEnabled = s.wantEnabled;
    }
    if (s.wantNameKnown && (!s.appliedNameKnown || s.appliedName != s.wantName)) {
        gl.bindTexture(GL_TEXTURE_2D, s.wantName);
        s.appliedNameKnown = true;
        s.appliedName = s.wantName;
    }
}

bool deferring(const PrimitiveBatchState& s) { return s.submission == Submission::Arrays && s.deferDepth > 0; }

// The vertices gathered so far, as one glDrawArrays with the arrays that were given.
void drawGathered(PrimitiveBatchState& s)
{
    if (s.count == 0)
        return;
    const ObjectDrawGl& gl = drawGl;
    if (deferring(s))
        applyTexturing(s);
    gl.enableClientState(GL_VERTEX_ARRAY);
    gl.vertexPointer(3, GL_FLOAT, 0, s.positions);
    if (s.colorGiven) {
        gl.enableClientState(GL_COLOR_ARRAY);
        gl.colorPointer(4, GL_FLOAT, 0, s.colors);
    }
    if (s.texCoordGiven) {
        gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
        gl.texCoordPointer(2, GL_FLOAT, 0, s.texCoords);
    }
    gl.drawArrays(s.mode, 0, s.count);
    if (s.texCoordGiven)
        gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    if (s.colorGiven)
        gl.disableClientState(GL_COLOR_ARRAY);
    gl.disableClientState(GL_VERTEX_ARRAY);
    s.count = 0;
}

// A primitive that outgrew the arrays: what was gathered goes out call by call and the rest follows the same way. It
// stays one primitive: cut into two draws, its triangles could be set up differently by the rasteriser.
void switchToPassThrough(PrimitiveBatchState& s)
{
    const ObjectDrawGl& gl = drawGl;
    if (deferring(s))
        applyTexturing(s);
    gl.begin(s.mode);
    for (int i = 0; i < s.count; ++i) {
        if (s.colorGiven)
            gl.color4fv(s.colors[i]);
        if (s.texCoordGiven)
            gl.texCoord2fv(s.texCoords[i]);
        gl.vertex3fv(s.positions[i]);
    }
    s.count = 0;
    s.passThrough = true;
}

bool immediate(const PrimitiveBatchState& s) { return s.submission == Submission::Immediate || s.passThrough; }

}  // namespace

ObjectDrawGl& objectDrawGl() { return drawGl; }

void resetObjectDrawGl() { drawGl = kRealGl; }

void PrimitiveBatch::begin(GLenum mode)
{
    PrimitiveBatchState& s = batchState;
    s.open = true;
    s.mode = mode;
    if (s.submission == Submission::Immediate) {
        drawGl.begin(mode);
        return;
    }
    s.count = 0;
    s.passThrough = false;
    s.colorGiven = false;
    s.texCoordGiven = false;
}

void PrimitiveBatch::end()
{
    PrimitiveBatchState& s = batchState;
    s.open = false;
    if (s.submission == Submission::Immediate || s.passThrough) {
        s.passThrough = false;
        drawGl.end();
        return;
    }
    drawGathered(s);
    // Immediate mode leaves the last colour and coordinate given as the current ones; after glDrawArrays they are
    // undefined, so they are set again.
    if (s.colorGiven)
        drawGl.color4fv(s.color);
    if (s.texCoordGiven)
        drawGl.texCoord2fv(s.texCoord);
}

void PrimitiveBatch::color(const GLfloat* rgba)
{
    PrimitiveBatchState& s = batchState;
    if (!s.open || immediate(s)) {
        drawGl.color4fv(rgba);
        return;
    }
    if (!s.colorGiven && s.count > 0) {
        // The vertices before the first colour took the one current before the primitive.
        GLfloat before[4];
        drawGl.getFloatv(GL_CURRENT_COLOR, before);
        for (int i = 0; i < s.count; ++i)
            copy4(s.colors[i], before);
    }
    s.colorGiven = true;
    copy4(s.color, rgba);
}

namespace {

// The vertices before the first coordinate took the one current before the primitive.
void noteTexCoord(PrimitiveBatchState& s, GLfloat s0, GLfloat t0)
{
    if (!s.texCoordGiven && s.count > 0) {
        GLfloat before[4];
        drawGl.getFloatv(GL_CURRENT_TEXTURE_COORDS, before);
        for (int i = 0; i < s.count; ++i) {
            s.texCoords[i][0] = before[0];
            s.texCoords[i][1] = before[1];
        }
    }
    s.texCoordGiven = true;
    s.texCoord[0] = s0;
    s.texCoord[1] = t0;
}

}  // namespace

void PrimitiveBatch::texCoord(GLfloat s0, GLfloat t0)
{
    PrimitiveBatchState& s = batchState;
    if (!s.open || immediate(s)) {
        drawGl.texCoord2f(s0, t0);
        return;
    }
    noteTexCoord(s, s0, t0);
}

void PrimitiveBatch::texCoord(const GLfloat* st)
{
    PrimitiveBatchState& s = batchState;
    if (!s.open || immediate(s)) {
        drawGl.texCoord2fv(st);
        return;
    }
    noteTexCoord(s, st[0], st[1]);
}

void PrimitiveBatch::vertex(const GLfloat* xyz)
{
    PrimitiveBatchState& s = batchState;
    if (!s.open || immediate(s)) {
        drawGl.vertex3fv(xyz);
        return;
    }
    if (s.count == kBatchVertices) {
        switchToPassThrough(s);
        // This vertex takes the colour and coordinate given since the last gathered one.
        if (s.colorGiven)
            drawGl.color4fv(s.color);
        if (s.texCoordGiven)
            drawGl.texCoord2fv(s.texCoord);
        drawGl.vertex3fv(xyz);
        return;
    }
    GLfloat* position = s.positions[s.count];
    position[0] = xyz[0];
    position[1] = xyz[1];
    position[2] = xyz[2];
    if (s.colorGiven)
        copy4(s.colors[s.count], s.color);
    if (s.texCoordGiven) {
        s.texCoords[s.count][0] = s.texCoord[0];
        s.texCoords[s.count][1] = s.texCoord[1];
    }
    ++s.count;
}

void PrimitiveBatch::vertex(GLfloat x, GLfloat y, GLfloat z)
{
    const GLfloat xyz[3] = {x, y, z};
    vertex(xyz);
}

void PrimitiveBatch::readModelView(GLfloat* matrix)
{
    PrimitiveBatchState& s = batchState;
    if (s.submission == Submission::Immediate && s.open) {
        drawGl.end();
        drawGl.getFloatv(GL_MODELVIEW_MATRIX, matrix);
        drawGl.begin(s.mode);
        return;
    }
    // Nothing of the primitive has reached OpenGL yet, so no primitive is open there.
    drawGl.getFloatv(GL_MODELVIEW_MATRIX, matrix);
}

void PrimitiveBatch::enableTexture(GLuint name)
{
    PrimitiveBatchState& s = batchState;
    s.wantKnown = true;
    s.wantEnabled = true;
    s.wantNameKnown = true;
    s.wantName = name;
    if (deferring(s))
        return;
    drawGl.enable(GL_TEXTURE_2D);
    drawGl.bindTexture(GL_TEXTURE_2D, name);
}

void PrimitiveBatch::disableTexture()
{
    PrimitiveBatchState& s = batchState;
    s.wantKnown = true;
    s.wantEnabled = false;
    if (deferring(s))
        return;
    drawGl.disable(GL_TEXTURE_2D);
}

void PrimitiveBatch::setSubmission(Submission submission) { batchState.submission = submission; }

Submission PrimitiveBatch::submission() { return batchState.submission; }

PrimitiveBatchState& PrimitiveBatch::state() { return batchState; }

void PrimitiveBatch::reset()
{
    PrimitiveBatchState& s = batchState;
    s.submission = Submission::Arrays;
    s.open = false;
    s.count = 0;
    s.passThrough = false;
    s.colorGiven = false;
    s.texCoordGiven = false;
    s.deferDepth = 0;
    s.wantKnown = false;
    s.wantNameKnown = false;
    s.appliedKnown = false;
    s.appliedNameKnown = false;
}

DeferredTextureState::DeferredTextureState()
{
    PrimitiveBatchState& s = batchState;
    if (s.deferDepth++ == 0) {
        // Whatever happened outside the scope may have changed OpenGL's texturing behind the batch's back.
        s.wantKnown = false;
        s.wantNameKnown = false;
        s.appliedKnown = false;
        s.appliedNameKnown = false;
    }
}

DeferredTextureState::~DeferredTextureState()
{
    PrimitiveBatchState& s = batchState;
    if (--s.deferDepth == 0 && s.submission == Submission::Arrays)
        applyTexturing(s);
}

}  // namespace engine
