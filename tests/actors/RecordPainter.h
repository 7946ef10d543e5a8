#pragma once
// Paints what the drawing passes left in the Stage's render lists on the current OpenGL context, in outline of the
// stage renderer: every object entry through its own object (placed, then Object::draw or drawScaled), the shadows
// as quads lying at a given height, the sprites as camera-facing quads and the strips as triangles, in list order
// without depth sorting. Every model is one shape of its own: a flat square of side 20 facing -z, every corner in
// one grey; every texture slot in use is a plain white texture. Counts every vertex that is not a number.

#include <GL/gl.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "engine/Object.h"
#include "engine/Shape.h"
#include "engine/Strip.h"
#include "engine/Texture.h"
#include "stage/Stage.h"
#include "tests/support/GlTestContext.h"

namespace actortest {

inline const engine::Color kModelGrey{0.5f, 0.5f, 0.5f, 1.0f};

class RecordPainter {
public:
    // Gives every object the square and the texture slots `slots` a white texture.
    RecordPainter(stage::Stage& s, std::initializer_list<int> slots) : s_(s)
    {
        const engine::Vector3 corners[4] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int c = 0; c < 4; ++c)
            vertices_[c] = corners[c];
        normals_[0] = {0, 0, -1};
        for (int c = 0; c < 6; ++c) {
            vertexIndex_[c] = order[c];
            normalIndex_[c] = 0;
        }
        textureId_[0] = -1;
        textureId_[1] = -1;
        engine::Shape& shape = shapes_[0];
        shape.mutableLevels()[0] = {1, 4, vertices_, 1, normals_, 6, vertexIndex_, normalIndex_, textureId_, uv_};
        shape.mutableLevels()[1].clear();
        shape.mutableLevels()[2].clear();
        shape.shareLevels();
        shape.computeBounds();
        colors_ = std::make_unique<engine::Color[]>(static_cast<std::size_t>(6 * engine::kShapeCount));
        for (int n = 0; n < engine::kShapeCount; ++n) {
            engine::Object& o = s.objects[n];
            o.initBy(s.textures, shapes_, 0, colors_.get() + 6 * n, 1, engine::kPlaceY, {}, {0, 0, 1},
                     {0, 1, 0}, 0, 0, 0);
            o.setShadingAll(kModelGrey);
        }
        texture_ = testsupport::whiteTexture();
        for (int slot : slots)
            s.textures[slot].glName = static_cast<std::int32_t>(texture_);
    }

    // The objects keep their views of the square; the Stage is rebuilt before any other test draws them.
    ~RecordPainter() { glDeleteTextures(1, &texture_); }

    RecordPainter(const RecordPainter&) = delete;
    RecordPainter& operator=(const RecordPainter&) = delete;

    // Clears to `clear`, then paints the lists through the current model-view matrix; shadows lie at `ground`.
    void paint(const engine::Color& clear, float ground = 0.0f)
    {
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        paintObjects();
        paintShadows(ground);
        paintSprites();
        paintStrips();
        glFinish();
    }

    int notNumbers() const { return notNumbers_; }

private:
    void vertex(const engine::Vector3& v)
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            ++notNumbers_;
        glVertex3f(v.x, v.y, v.z);
    }

    void color(const engine::Color& c)
    {
        if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a))
            ++notNumbers_;
        glColor4f(c.r, c.g, c.b, c.a);
    }

    void bind(const engine::Texture* texture)
    {
        if (texture == nullptr || texture->glName == 0) {
            glDisable(GL_TEXTURE_2D);
            return;
        }
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture->glName));
    }

    void paintObjects()
    {
        for (int n = 0; n < s_.drawEntryCount; ++n) {
            const stage::ObjectDrawEntry& e = s_.drawEntries[n];
            engine::Object& o = *e.object;
            o.placingType = e.placingType;
            o.position = e.position;
            o.angleX = e.angles[0];
            o.angleY = e.angles[1];
            o.angleZ = e.angles[2];
            if (!std::isfinite(e.position.x) || !std::isfinite(e.alpha) || !std::isfinite(e.scale))
                ++notNumbers_;
            glPushMatrix();
            o.translate();
            if (e.scaled == 1)
                o.drawScaled(0, static_cast<unsigned>(e.colorMode), e.alpha, captured_, &capturedCount_, e.scale);
            else
                o.draw(0, static_cast<unsigned>(e.colorMode), e.alpha, captured_, &capturedCount_);
            glPopMatrix();
        }
    }

    void paintShadows(float ground)
    {
        bind(&s_.textures[17]);
        glBegin(GL_QUADS);
        for (int n = 0; n < s_.shadowCount; ++n) {
            const stage::Shadow& h = s_.shadows[n];
            color({0.0f, 0.0f, 0.0f, h.alpha});
            for (int c = 0; c < 4; ++c) {
                glTexCoord2f(h.uv[c].x, h.uv[c].y);
                vertex({h.corners[c].x, ground, h.corners[c].z});
            }
        }
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }

    void paintSprites()
    {
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        glPushMatrix();
        glLoadIdentity();
        for (int n = 0; n < s_.spriteCount; ++n) {
            const engine::Sprite& p = s_.sprites[n];
            const engine::Vector3& w = p.position;
            const engine::Vector3 e{m[0] * w.x + m[4] * w.y + m[8] * w.z + m[12],
                                    m[1] * w.x + m[5] * w.y + m[9] * w.z + m[13],
                                    m[2] * w.x + m[6] * w.y + m[10] * w.z + m[14]};
            bind(p.texture);
            glBegin(GL_QUADS);
            color(p.color);
            glTexCoord2f(p.uv0.x, p.uv0.y);
            vertex({e.x + p.offset0.x, e.y + p.offset1.y, e.z});
            glTexCoord2f(p.uv1.x, p.uv0.y);
            vertex({e.x + p.offset1.x, e.y + p.offset1.y, e.z});
            glTexCoord2f(p.uv1.x, p.uv1.y);
            vertex({e.x + p.offset1.x, e.y + p.offset0.y, e.z});
            glTexCoord2f(p.uv0.x, p.uv1.y);
            vertex({e.x + p.offset0.x, e.y + p.offset0.y, e.z});
            glEnd();
        }
        glDisable(GL_TEXTURE_2D);
        glPopMatrix();
    }

    void paintStrips()
    {
        for (int n = 0; n < s_.stripCount; ++n) {
            const engine::Strip& t = s_.strips[n];
            bind(t.texture);
            glBegin(GL_TRIANGLES);
            for (int c = 0; c < 3; ++c) {
                color(t.color[c]);
                vertex(t.vertex[c]);
            }
            glEnd();
        }
        glDisable(GL_TEXTURE_2D);
    }

    stage::Stage& s_;
    engine::Vector3 vertices_[4]{};
    engine::Vector3 normals_[1]{};
    std::int32_t vertexIndex_[6]{};
    std::int32_t normalIndex_[6]{};
    std::int32_t textureId_[2]{};
    engine::Vector2 uv_[6]{};
    engine::Shape shapes_[1]{};
    std::unique_ptr<engine::Color[]> colors_;
    GLuint texture_ = 0;
    engine::Strip captured_[64]{};
    int capturedCount_ = 0;
    int notNumbers_ = 0;
};

}  // namespace actortest
