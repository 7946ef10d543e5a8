// The ships' render records drawn as the renderer draws an object entry, in the headless context: each look lands
// where the view puts its position, in its colour.

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "engine/Strip.h"
#include "engine/ViewMatrix.h"
#include "tests/actors/ShipWorld.h"
#include "tests/support/GlTestContext.h"

namespace {

using engine::Color;
using engine::Vector3;

// Draws single entries from the ships' draw list in a headless OpenGL context, then reads back the
// pixel under the entry's projected position to check its colour. SetUp gives objects 0 to 3, 199
// and 516 the same octahedron, each shaded its own colour, so the colour read back shows which
// object and colour mode the entry chose. Each case flies a ship, sets its damage, flash and
// charge flags and asks the stage for its records. drawAlone then copies one record into its
// object and draws it as the renderer would. The 512 by 384 viewport, the frustum half-extents and
// drawAlone's pixel arithmetic must all agree.
constexpr int kWidth = 512;
constexpr int kHeight = 384;
// Half-extents of the frustum at the near plane (distance 1); their ratio is 512/384, so pixels
// stay square. drawAlone divides by them to turn a view-space point into a pixel.
constexpr float kFovX = 0.5522848f;
constexpr float kFovY = 0.41421357f;

// A flat-coloured octahedron of radius 6: it covers its centre's pixel however it is turned.
struct Octahedron {
    Vector3 vertices[6]{{6, 0, 0}, {-6, 0, 0}, {0, 6, 0}, {0, -6, 0}, {0, 0, 6}, {0, 0, -6}};
    Vector3 normals[1]{{0, 1, 0}};
    // Eight triangles, three indices each: every face joins one x vertex, one y vertex and one z
    // vertex.
    std::int32_t vertexIndex[24]{0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5};
    // All 24 corners use the single normal, and each of the eight triangles has a texture id of
    // -1.
    std::int32_t normalIndex[24]{};
    std::int32_t textureId[8]{-1, -1, -1, -1, -1, -1, -1, -1};
    engine::Vector2 uv[24]{};
    engine::Shape shapes[1]{};

    Octahedron()
    {
        // Only level 0 holds the mesh; levels 1 and 2 are cleared before shareLevels and
        // computeBounds run.
        engine::ShapeImage& level = shapes[0].mutableLevels()[0];
        level = {1, 6, vertices, 1, normals, 24, vertexIndex, normalIndex, textureId, uv};
        shapes[0].mutableLevels()[1].clear();
        shapes[0].mutableLevels()[2].clear();
        shapes[0].shareLevels();
        shapes[0].computeBounds();
    }
};

class PlayerDrawingGl : public actortest::ShipWorld {
protected:
    void SetUp() override
    {
        // Without a context the test is skipped, not failed, and the world is not set up at all.
        if (!testsupport::GlTestContext::makeCurrent(kWidth, kHeight))
            GTEST_SKIP() << "no headless OpenGL context: " << testsupport::GlTestContext::failure();
        ShipWorld::SetUp();
        // models[i] is paired with colors[i]. Objects 0 to 2 are green, 3 magenta, 199 blue and
        // 516 yellow; the cases below rely on this pairing.
        const int models[] = {0, 1, 2, 3, 199, 516};
        const Color colors[] = {{0.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.5f, 0.0f, 1.0f},
                                {1.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}};
        for (int i = 0; i < 6; ++i) {
            engine::Object& o = stage->objects[models[i]];
            // Each object gets the octahedron and its own zeroed block of 24 colours, one per
            // vertex index, then a single shading colour.
            o.initBy(nullptr, octahedron_.shapes, 0, corners_[i], 1, 0, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 0, 0);
            o.setShadingAll(colors[i]);
        }
    }

    // Draws entry i alone, seen from 150 behind and 40 above its position, and reads the pixel its position
    // projects to.
    Color drawAlone(int i)
    {
        const stage::ObjectDrawEntry& e = stage->drawEntries[i];
        // The eye sits 40 above and 150 behind the position and looks along (0, -40, 150), which
        // points straight at the position. So the position projects near the centre pixel (256,
        // 192).
        const Vector3 eye{e.position.x, e.position.y + 40.0f, e.position.z - 150.0f};
        const engine::ViewMatrix view = engine::lookAlong(eye, {0.0f, -40.0f, 150.0f}, {0.0f, 1.0f, 0.0f});
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-kFovX, kFovX, -kFovY, kFovY, 1.0, 10000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(view.m);
        // With depth testing off and the buffer cleared to black, a pixel the model misses reads
        // black.
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::Object& o = *e.object;
        // The record's placing type, position and angles go into the object before translate, so
        // the draw uses the record and not the object's own state.
        o.placingType = e.placingType;
        o.position = e.position;
        o.angleX = e.angles[0];
        o.angleY = e.angles[1];
        o.angleZ = e.angles[2];
        engine::Strip strips[8];
        int stripCount = 0;
        // Pushing and popping keeps the view matrix loaded for view.apply below.
        glPushMatrix();
        o.translate();
        o.draw(0, static_cast<unsigned>(e.colorMode), e.alpha, strips, &stripCount);
        glPopMatrix();
        const Vector3 c = view.apply(e.position);
        // Points in view space lie at negative z, so -c.z is the depth. For c.x = 0, x = 0 / d x
        // 256 / kFovX + 256 = 256; y is flipped around 192 because pixel rows here count downward.
        const int x = static_cast<int>(c.x / -c.z * 256.0f / kFovX + 256.0f);
        const int y = static_cast<int>(192.0f - c.y / -c.z * 192.0f / kFovY);
        float pixel[4];
        // glReadPixels counts rows from the bottom, so the row is flipped back with kHeight - 1 -
        // y.
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_FLOAT, pixel);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    void expectColor(const Color& got, const Color& want, const char* look)
    {
        // Alpha is not compared; only the three colour channels are checked, within 0.01.
        EXPECT_NEAR(got.r, want.r, 0.01f) << look;
        EXPECT_NEAR(got.g, want.g, 0.01f) << look;
        EXPECT_NEAR(got.b, want.b, 0.01f) << look;
    }

private:
    Octahedron octahedron_;
    Color corners_[6][24]{};
};

TEST_F(PlayerDrawingGl, EveryLookOfTheShipsDrawsWhereItsRecordSays)
{
    struct Case {
        const char* look;
        int type;
        int damage;
        int flash;
        int charge;
        int entry;  // 0 the ship, 1 the first option, then the escort
        Color color;
    };
    // The hit ship reads orange and the flashing ship white, not the green shading, so these
    // colour modes ignore the object's shading colour.
    const Case cases[] = {
        {"shaded ship, placing Z then Y", 0, -1, 0, 0, 0, {0.0f, 0.5f, 0.0f, 1.0f}},
        {"hit ship, placing Y Z X", 1, 0, 0, 0, 0, {1.0f, 0.5f, 0.0f, 1.0f}},
        {"white ship", 2, -1, 1, 0, 0, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"option", 2, -1, 0, 0, 1, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"charged option", 2, -1, 0, 1, 1, {1.0f, 1.0f, 0.0f, 1.0f}},
        {"escort", 2, -1, 0, 0, 2, {1.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh world, which also re-shapes and re-shades all six objects.
        SetUp();
        actors::Actor& ship = flying(0, c.type, 1);
        // Twelve ticks of left stick move the ship before it is released and ticked once more, so
        // the record comes from a ship that has moved.
        press(0, actortest::kLeft);
        ticks(12);
        press(0, 0);
        tick();
        // The fixed roll and pitch turn the model; the octahedron covers its centre pixel at any
        // attitude.
        ship.roll = 250;
        ship.pitch = -300;
        ship.partDamage[0] = c.damage;
        ship.ship.flashFlag = c.flash;
        ship.ship.chargeFlag = c.charge;
        // The count is reset so that c.entry indexes this call's records.
        stage->drawEntryCount = 0;
        stage->drawPlayers();
        ASSERT_GT(stage->drawEntryCount, c.entry) << c.look;
        expectColor(drawAlone(c.entry), c.color, c.look);
    }
}

}  // namespace
