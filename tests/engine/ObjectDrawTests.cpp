// Object drawing against a recorder of its OpenGL calls, and in a real headless context; picking by table.

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ObjectDrawGl.h"
#include "engine/PrimitiveBatch.h"
#include "engine/Strip.h"
#include "engine/Texture.h"
#include "tests/support/GlTestContext.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Every pool in DrawScene is sized from this, so a scene built from more than eight ids would
// overrun them.
constexpr int kMaxPlanes = 8;

// One level of up to eight triangles over pools of its own, with the Stage's 25 texture slots, placed without rotation.
struct DrawScene {
    // Plane p owns entries 3p to 3p + 2 of the per-corner pools; textureId has one entry per
    // plane.
    Vector3 vertices[3 * kMaxPlanes]{};
    // There is one normal for all corners: normalIndex stays all zero, so every corner refers to
    // it.
    Vector3 normals[1]{{0, 1, 0}};
    std::int32_t vertexIndex[3 * kMaxPlanes]{};
    std::int32_t normalIndex[3 * kMaxPlanes]{};
    std::int32_t textureId[kMaxPlanes]{};
    Vector2 uv[3 * kMaxPlanes]{};
    Color colors[3 * kMaxPlanes]{};
    // Indexed by slot number; tests set fields such as planarScale or translucent on an entry
    // before drawing.
    std::unique_ptr<engine::Texture[]> slots;
    engine::Shape shapes[1]{};
    engine::Object object{};

    // Plane p has its own three vertices (p, 0, 0), (p, 1, 0), (p, 0, 1) unless set later.
    DrawScene(const std::vector<std::int32_t>& ids, Vector3 position = {0, 0, 0})
    {
        // Clearing texture state here and again in the destructor keeps one scene's textures from
        // reaching the next.
        engine::resetTexturesForTests();
        slots = std::make_unique<engine::Texture[]>(engine::kTextureSlots);
        const int planes = static_cast<int>(ids.size());
        for (int p = 0; p < planes; ++p) {
            textureId[p] = ids[p];
            const float x = static_cast<float>(p);
            vertices[3 * p] = {x, 0, 0};
            vertices[3 * p + 1] = {x, 1, 0};
            vertices[3 * p + 2] = {x, 0, 1};
            for (int k = 0; k < 3; ++k) {
                vertexIndex[3 * p + k] = 3 * p + k;
                // uv encodes both corner and plane, so plane 1's first corner gets (0, 1.5), which
                // the first test expects as the first coordinate sent.
                uv[3 * p + k] = {0.25f * static_cast<float>(k), 0.5f + static_cast<float>(p)};
            }
        }
        // Level 0 gets all 3 * planes corners; an empty ids list gives a level with none, which
        // EmptyLevelMakesNoCall expects to draw nothing.
        engine::ShapeImage& level = shapes[0].mutableLevels()[0];
        level = {1, 3 * planes, vertices, 1, normals, 3 * planes, vertexIndex, normalIndex, textureId, uv};
        shapes[0].mutableLevels()[1].clear();
        shapes[0].mutableLevels()[2].clear();
        // shareLevels and computeBounds run only once every level is set, and before initBy takes
        // the shape.
        shapes[0].shareLevels();
        shapes[0].computeBounds();
        // kPlaceFixed with zero angles means corners move only by position, which the planar
        // coordinates in the first test depend on.
        object.initBy(slots.get(), shapes, 0, colors, 0, engine::kPlaceFixed, position, {0, 0, 1}, {0, 1, 0}, 0, 0,
                      0);
        // Filled after initBy, yet ColourModesThenAlphaFactor sees these values, so draw reads
        // this buffer when it runs; alpha 0.8 times a factor of 0.5 gives the 0.4 that test
        // expects.
        for (int c = 0; c < 3 * planes; ++c)
            colors[c] = {0.2f, 0.4f, 0.6f, 0.8f};
    }

    ~DrawScene() { engine::resetTexturesForTests(); }
};

// Records every call as a short text; glGetFloatv answers with the matrix the test sets.
struct Recorder {
    // State lives in function-local statics so the capture-free lambdas below can reach it; it
    // outlives each test, which is why install clears it.
    static std::vector<std::string>& calls()
    {
        static std::vector<std::string> list;
        return list;
    }
    // The 16 column-major floats handed back by glGetFloatv; install does not clear them, so a
    // test that depends on them sets them first.
    static GLfloat* matrix()
    {
        static GLfloat m[16];
        return m;
    }
    static std::vector<std::vector<float>>& texCoords()
    {
        static std::vector<std::vector<float>> list;
        return list;
    }
    static std::vector<Color>& colors()
    {
        static std::vector<Color> list;
        return list;
    }

    // Overwrites the table of GL entry points that object drawing calls through;
    // ObjectDrawCalls::TearDown restores it with resetObjectDrawGl.
    static void install()
    {
        calls().clear();
        texCoords().clear();
        colors().clear();
        engine::ObjectDrawGl& gl = engine::objectDrawGl();
        gl.begin = [](GLenum) { calls().push_back("Begin"); };
        gl.end = [] { calls().push_back("End"); };
        gl.enable = [](GLenum) { calls().push_back("Enable"); };
        gl.disable = [](GLenum) { calls().push_back("Disable"); };
        gl.bindTexture = [](GLenum, GLuint name) { calls().push_back("Bind " + std::to_string(name)); };
        // Colours and texture coordinates are also kept as values, so tests can check numbers as
        // well as call order.
        gl.color4fv = [](const GLfloat* c) {
            calls().push_back("Color");
            colors().push_back({c[0], c[1], c[2], c[3]});
        };
        gl.texCoord2f = [](GLfloat s, GLfloat t) {
            calls().push_back("TexCoord2f");
            texCoords().push_back({s, t});
        };
        gl.texCoord2fv = [](const GLfloat* st) {
            calls().push_back("TexCoord2fv");
            texCoords().push_back({st[0], st[1]});
        };
        gl.vertex3fv = [](const GLfloat*) { calls().push_back("Vertex"); };
        gl.getFloatv = [](GLenum, GLfloat* values) {
            calls().push_back("GetFloatv");
            std::copy(matrix(), matrix() + 16, values);
        };
    }
};

// Repeats one corner's call pattern for a triangle's three corners, for example Color then Vertex
// for an untextured plane.
std::vector<std::string> repeat3(std::vector<std::string> corner)
{
    std::vector<std::string> out;
    for (int i = 0; i < 3; ++i)
        out.insert(out.end(), corner.begin(), corner.end());
    return out;
}

// Concatenates the parts in order into one expected call list.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The call sequence of the immediate submission; the arrays path is held to the same pixels elsewhere.
class ObjectDrawCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        Recorder::install();
        // Immediate submission sends each corner as separate Color, TexCoord and Vertex calls,
        // which is what the recorder lists; TearDown resets the batch so this setting does not
        // carry over.
        engine::PrimitiveBatch::setSubmission(engine::Submission::Immediate);
    }
    void TearDown() override
    {
        engine::resetObjectDrawGl();
        engine::PrimitiveBatch::reset();
    }
};

TEST_F(ObjectDrawCalls, TextureRunsBindOncePerSlotAndDeferTranslucentPlanes)
{
    // An id of 10000 plus a slot, such as 10005, maps planar on that slot and sends TexCoord2f,
    // where per-corner ids send TexCoord2fv.
    DrawScene scene({-1, 5, 10005, 5, 7, -1}, {10, 0, 20});
    scene.slots[5].planarScale = 4.0f;
    scene.slots[7].translucent = 1;
    engine::Strip strips[4];
    int stripCount = 0;
    scene.object.draw(0, 0, 1.0f, strips, &stripCount);

    // Slot 5 serves planes 1 to 3 with a single Bind. Plane 4 on translucent slot 7 becomes a
    // strip, which costs the GetFloatv and leaves an empty Begin/End pair. Plane 5 is untextured,
    // so texturing is disabled again before it.
    const std::vector<std::string> expected = join({
        {"Begin"},
        repeat3({"Color", "Vertex"}),
        {"End", "Enable", "Bind " + std::to_string(scene.slots[5].glName), "Begin"},
        repeat3({"Color", "TexCoord2fv", "Vertex"}),
        repeat3({"Color", "TexCoord2f", "Vertex"}),
        repeat3({"Color", "TexCoord2fv", "Vertex"}),
        {"End", "GetFloatv", "Begin"},
        {"End", "Disable", "Begin"},
        repeat3({"Color", "Vertex"}),
        {"End", "Disable"},
    });
    EXPECT_EQ(Recorder::calls(), expected);
    EXPECT_EQ(stripCount, 1);

    // Plane 2 is planar on slot 5: world x and z over minus the scale; its corners are (2, 0, 0), (2, 1, 0),
    // (2, 0, 1) placed at (10, 0, 20).
    const std::vector<std::vector<float>>& st = Recorder::texCoords();
    // There are nine coordinates, for planes 1, 2 and 3 only. Corner (2, 0, 1) placed at (10, 0,
    // 20) has world x 12 and z 21, so st is (12 / -4, 21 / -4) = (-3, -5.25).
    ASSERT_EQ(st.size(), 9u);
    EXPECT_EQ(st[3], (std::vector<float>{-3.0f, -5.0f}));
    EXPECT_EQ(st[4], (std::vector<float>{-3.0f, -5.0f}));
    EXPECT_EQ(st[5], (std::vector<float>{-3.0f, -5.25f}));
    EXPECT_EQ(st[0], (std::vector<float>{0.0f, 1.5f}));
}

TEST_F(ObjectDrawCalls, EmptyLevelMakesNoCall)
{
    // With zero planes, draw must not even open a Begin/End pair.
    DrawScene scene({});
    int stripCount = 0;
    scene.object.draw(0, 0, 1.0f, nullptr, &stripCount);
    EXPECT_TRUE(Recorder::calls().empty());
}

TEST_F(ObjectDrawCalls, CapturedStripIsInEyeSpace)
{
    // Both planes use translucent slot 7, the first through its planar id, so both become strips
    // and neither sends a Vertex.
    DrawScene scene({10007, 7});
    scene.slots[7].translucent = 1;
    scene.vertices[0] = {1, 2, 3};
    scene.vertices[1] = {-4, 0, 5};
    scene.vertices[2] = {0, -6, 1};
    // Column-major: a quarter turn about y (x -> -z, z -> x) and a translation (10, 20, -30).
    const GLfloat m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 20, -30, 1};
    std::copy(m, m + 16, Recorder::matrix());
    engine::Strip strips[4];
    // stripCount starts at 1, so draw appends at indices 1 and 2 and leaves strips[0] alone.
    int stripCount = 1;
    scene.object.draw(0, 2, 0.5f, strips, &stripCount);

    ASSERT_EQ(stripCount, 3);
    const engine::Strip& strip = strips[1];
    // For (1, 2, 3): x' = z + 10 = 13, y' = y + 20 = 22, z' = -x - 30 = -31. The centre is the
    // mean of the eye-space corners, for example x = (13 + 15 + 11) / 3 = 13.
    const Vector3 expected[3] = {{13, 22, -31}, {15, 20, -26}, {11, 14, -30}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(strip.vertex[k].x, expected[k].x) << k;
        EXPECT_EQ(strip.vertex[k].y, expected[k].y) << k;
        EXPECT_EQ(strip.vertex[k].z, expected[k].z) << k;
        // The strip keeps the level's per-corner uv even though plane 0 is planar; the colours
        // follow mode 2, white with alpha equal to the factor 0.5.
        EXPECT_EQ(strip.uv[k].x, scene.uv[k].x);
        EXPECT_EQ(strip.uv[k].y, scene.uv[k].y);
        EXPECT_EQ(strip.color[k].r, 1.0f);
        EXPECT_EQ(strip.color[k].g, 1.0f);
        EXPECT_EQ(strip.color[k].a, 0.5f);
    }
    EXPECT_EQ(strip.texture, &scene.slots[7]);
    EXPECT_FLOAT_EQ(strip.center.x, 13.0f);
    EXPECT_FLOAT_EQ(strip.center.y, 56.0f / 3.0f);
    EXPECT_FLOAT_EQ(strip.center.z, -29.0f);
    EXPECT_EQ(strips[2].texture, &scene.slots[7]);
    // A single modelview read serves both strips.
    EXPECT_EQ(std::count(Recorder::calls().begin(), Recorder::calls().end(), "GetFloatv"), 1);
    EXPECT_EQ(std::count(Recorder::calls().begin(), Recorder::calls().end(), "Vertex"), 0);
}

TEST_F(ObjectDrawCalls, WithoutAStripListTranslucentPlanesDrawAtOnce)
{
    DrawScene scene({7, 7});
    scene.slots[7].translucent = 1;
    int stripCount = 0;
    // With a null strip list there is nowhere to defer to, so the translucent planes draw at once:
    // two triangles, six Vertex calls and no matrix read.
    scene.object.draw(0, 0, 1.0f, nullptr, &stripCount);
    EXPECT_EQ(stripCount, 0);
    EXPECT_EQ(std::count(Recorder::calls().begin(), Recorder::calls().end(), "Vertex"), 6);
    EXPECT_EQ(std::count(Recorder::calls().begin(), Recorder::calls().end(), "GetFloatv"), 0);
}

TEST_F(ObjectDrawCalls, ColourModesThenAlphaFactor)
{
    // Mode 0 keeps the corner colour, 1 sets red to one, 2 gives white with alpha equal to the
    // factor, and 9 acts like 0; otherwise alpha is corner alpha times factor, 0.8 * 0.5 = 0.4.
    const struct {
        unsigned mode;
        Color expected;
    } cases[] = {
        {0, {0.2f, 0.4f, 0.6f, 0.4f}},
        {1, {1.0f, 0.4f, 0.6f, 0.4f}},
        {2, {1.0f, 1.0f, 1.0f, 0.5f}},
        {9, {0.2f, 0.4f, 0.6f, 0.4f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // install clears the colour list, so each case counts only its own three corners.
        Recorder::install();
        DrawScene scene({-1});
        int stripCount = 0;
        scene.object.draw(0, c.mode, 0.5f, nullptr, &stripCount);
        ASSERT_EQ(Recorder::colors().size(), 3u);
        for (const Color& color : Recorder::colors()) {
            EXPECT_EQ(color.r, c.expected.r);
            EXPECT_EQ(color.g, c.expected.g);
            EXPECT_EQ(color.b, c.expected.b);
            EXPECT_EQ(color.a, c.expected.a);
        }
    }
}

TEST_F(ObjectDrawCalls, ZeroPlanarScaleMapsAsScaleOne)
{
    // Slot 3's planarScale is left unset; the expected values match dividing by minus one, so
    // corner (0, 0, 1) maps to (-0, -1).
    DrawScene scene({10003});
    int stripCount = 0;
    scene.object.draw(0, 0, 1.0f, nullptr, &stripCount);
    ASSERT_EQ(Recorder::texCoords().size(), 3u);
    EXPECT_EQ(Recorder::texCoords()[1], (std::vector<float>{-0.0f, -0.0f}));
    EXPECT_EQ(Recorder::texCoords()[2], (std::vector<float>{-0.0f, -1.0f}));
}

class ObjectDrawPixels : public testsupport::GlTest {
protected:
    // Texture state created through makeBy is reset after each test.
    void TearDown() override { engine::resetTexturesForTests(); }
};

TEST_F(ObjectDrawPixels, OpaqueDrawsAtOnceAndTheDeferredStripBlendsOverIt)
{
    // Plane 0 untextured red, plane 1 on a white translucent slot, both covering the middle of the view.
    DrawScene scene({-1, 4});
    // The long edge of this triangle lies on x + y = 2, so it covers the whole [-1, 1] view; plane
    // 1 is the same shape nearer, at z -0.25.
    const Vector3 big[3] = {{-1, -1, -0.5f}, {3, -1, -0.5f}, {-1, 3, -0.5f}};
    for (int k = 0; k < 3; ++k) {
        scene.vertices[k] = big[k];
        scene.vertices[3 + k] = {big[k].x, big[k].y, -0.25f};
        scene.colors[k] = {1, 0, 0, 1};
        scene.colors[3 + k] = {0, 1, 0, 1};
    }
    const auto image = std::make_unique<engine::TextureImage>();
    std::fill(std::begin(image->pixels), std::end(image->pixels), 255);
    image->translucent = 1;
    scene.slots[4].makeBy(*image, 0, 0);
    ASSERT_EQ(scene.slots[4].translucent, 1);

    glViewport(0, 0, 32, 32);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // With depth testing off, the result depends only on what is drawn, not on which plane is
    // nearer.
    glDisable(GL_DEPTH_TEST);
    engine::Strip strips[2];
    int stripCount = 0;
    scene.object.draw(0, 0, 0.5f, strips, &stripCount);
    ASSERT_EQ(stripCount, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::uint8_t pixel[4] = {};
    glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255) << "only the opaque plane is drawn";
    EXPECT_EQ(pixel[1], 0);

    // What the renderer does with the strip afterwards: eye-space vertices, blending, its texture.
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(strips[0].texture->glName));
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < 3; ++k) {
        glColor4fv(&strips[0].color[k].r);
        glTexCoord2fv(&strips[0].uv[k].x);
        glVertex3fv(&strips[0].vertex[k].x);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // A white texture times green with alpha 1 * 0.5 gives (0, 1, 0, 0.5); blended over red, that
    // is half of each, about (128, 128, 0).
    EXPECT_NEAR(pixel[0], 128, 2);
    EXPECT_NEAR(pixel[1], 128, 2);
    EXPECT_NEAR(pixel[2], 0, 2);
}

TEST_F(ObjectDrawPixels, TexturedPlanesShowTheirSlotsImages)
{
    // Left half: slot 5 with per-corner coordinates; right half: slot 6 laid planar. Each slot holds one flat colour.
    DrawScene scene({5, 10006});
    // Pixel (29, 4) centres at (29.5 / 16 - 1, 4.5 / 16 - 1) = (0.84, -0.72), right of plane 1's
    // slanted edge, which is at x 0.18 there; the sampled points stay clear of the gap near x 0.
    const Vector3 corners[2][3] = {{{-1, -1, -0.5f}, {0, -1, -0.5f}, {-1, 1, -0.5f}},
                                   {{0.05f, -1, -0.5f}, {1, -1, -0.5f}, {1, 1, -0.5f}}};
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < 3; ++k) {
            scene.vertices[3 * p + k] = corners[p][k];
            // White vertex colours leave the texture colour unchanged when modulated.
            scene.colors[3 * p + k] = {1, 1, 1, 1};
        }
    }
    const auto image = std::make_unique<engine::TextureImage>();
    const std::uint8_t colours[2][4] = {{200, 100, 50, 255}, {30, 60, 220, 255}};
    for (int slot = 0; slot < 2; ++slot) {
        // Every texel gets the same RGBA, so the result does not depend on which texture
        // coordinates are used, per-corner or planar.
        for (int i = 0; i < engine::kTexturePixelBytes; ++i)
            image->pixels[i] = colours[slot][i % 4];
        image->planarScale = 8.0f;
        scene.slots[5 + slot].makeBy(*image, 1, 1);
    }
    glViewport(0, 0, 32, 32);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    int stripCount = 0;
    scene.object.draw(0, 0, 1.0f, nullptr, &stripCount);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "texturing is left disabled";
    const struct {
        int x;
        int y;
        const std::uint8_t* colour;
    } points[] = {{2, 2, colours[0]}, {6, 12, colours[0]}, {30, 28, colours[1]}, {29, 4, colours[1]}};
    for (const auto& point : points) {
        std::uint8_t pixel[4] = {};
        glReadPixels(point.x, point.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], point.colour[c], 2) << point.x << "," << point.y << " channel " << c;
    }
}

TEST_F(ObjectDrawPixels, DrawScaledScalesTheGeometry)
{
    DrawScene scene({-1});
    const Vector3 small[3] = {{-0.25f, -0.25f, 0}, {0.25f, -0.25f, 0}, {-0.25f, 0.25f, 0}};
    for (int k = 0; k < 3; ++k) {
        scene.vertices[k] = small[k];
        scene.colors[k] = {1, 1, 1, 1};
    }
    glViewport(0, 0, 32, 32);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    int stripCount = 0;
    // Scaled by 3, the corners reach 0.75, and pixel (4, 4) centres at (-0.72, -0.72), inside x >=
    // -0.75, y >= -0.75 and x + y <= 0.
    scene.object.drawScaled(0, 0, 1.0f, nullptr, &stripCount, 3.0f);
    std::uint8_t pixel[4] = {};
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255) << "(-0.72, -0.72) lies inside only when scaled by 3";
}

// Picking runs without any GL context or recorder.
class ObjectPicking : public ::testing::Test {};

TEST_F(ObjectPicking, NearestTriangleAlongTheRay)
{
    // Planes 0 and 1 face the ray from (0.2, 0.2, 5) along -z at z 0 and z 2; plane 2 contains the ray's direction.
    DrawScene scene({-1, -1, -1});
    const Vector3 corners[3][3] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {0, 1, 2}, {1, 0, 2}},
        {{0.2f, 0, -5}, {0.2f, 0, 5}, {0.2f, 1, 0}},
    };
    // Plane 0 turns counter-clockwise seen from +z and plane 1 turns the other way, yet both get
    // hit below, so a plane's facing does not affect picking.
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 3; ++k)
            scene.vertices[3 * p + k] = corners[p][k];

    // 99 and (7, 7, 7) act as sentinels that show what each call overwrites.
    int plane = 99;
    Vector3 point{7, 7, 7};
    // Plane 1 is three units along the ray and plane 0 five, so the nearer plane is reported along
    // with its point.
    scene.object.hitCheckBy(0, {0.2f, 0.2f, 5}, {0, 0, -3}, &plane, &point);
    EXPECT_EQ(plane, 1);
    EXPECT_FLOAT_EQ(point.x, 0.2f);
    EXPECT_FLOAT_EQ(point.y, 0.2f);
    EXPECT_FLOAT_EQ(point.z, 2.0f);

    // From between the planes the one behind is skipped.
    scene.object.hitCheckBy(0, {0.2f, 0.2f, 1}, {0, 0, -1}, &plane, &point);
    EXPECT_EQ(plane, 0);

    // Pointing away from everything: no plane, the point untouched.
    point = {7, 7, 7};
    scene.object.hitCheckBy(0, {0.2f, 0.2f, 5}, {0, 0, 1}, &plane, &point);
    EXPECT_EQ(plane, -1);
    EXPECT_EQ(point.x, 7.0f);
}

TEST_F(ObjectPicking, SharedEdgeKeepsTheLowerPlane)
{
    // Two triangles sharing the edge x = 0 of the plane z = 0; the ray runs down that edge. The inside test counts
    // a zero with the non-negative side, so the corners turn the way that makes the inside non-negative.
    DrawScene scene({-1, -1});
    const Vector3 corners[2][3] = {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}}};
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 3; ++k)
            scene.vertices[3 * p + k] = corners[p][k];
    int plane = 99;
    Vector3 point{};
    // Both triangles contain (0, 0.5, 0) at the same distance, and plane 0 is the one reported.
    scene.object.hitCheckBy(0, {0, 0.5f, 3}, {0, 0, -1}, &plane, &point);
    EXPECT_EQ(plane, 0);
    EXPECT_EQ(point.z, 0.0f);
}

TEST_F(ObjectPicking, PlacedTrianglesAndDegenerateOnes)
{
    DrawScene scene({-1, -1}, {100, 0, 0});
    // Plane 0 collapses to a point nearer the ray's origin than plane 1, so it would be chosen if
    // it could be hit.
    const Vector3 corners[2][3] = {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 3; ++k)
            scene.vertices[3 * p + k] = corners[p][k];
    int plane = 99;
    Vector3 point{};
    // Picking uses the placed corners: plane 1 spans x 100 to 101 and is hit at world x 100.1.
    scene.object.hitCheckBy(0, {100.1f, 0.1f, 5}, {0, 0, -1}, &plane, &point);
    EXPECT_EQ(plane, 1) << "the zero-area plane 0 is never hit";
    EXPECT_FLOAT_EQ(point.x, 100.1f);
}

TEST_F(ObjectPicking, SegmentHitsOnlyUpToItsEnd)
{
    DrawScene scene({-1});
    scene.vertices[0] = {0, 0, 0};
    scene.vertices[1] = {1, 0, 0};
    scene.vertices[2] = {0, 1, 0};
    // The cases are: crossing the plane, stopping 0.5 short of it, ending exactly on it (which
    // counts), heading away, and passing beside the triangle.
    const struct {
        Vector3 from;
        Vector3 to;
        int hit;
    } cases[] = {
        {{0.2f, 0.2f, 1}, {0.2f, 0.2f, -1}, 1},
        {{0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.5f}, 0},
        {{0.2f, 0.2f, 1}, {0.2f, 0.2f, 0}, 1},
        {{0.2f, 0.2f, 1}, {0.2f, 0.2f, 2}, 0},
        {{2, 2, 1}, {2, 2, -1}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene.object.hitCheckSegmentBy(0, c.from, c.to), c.hit)
            << c.from.x << "," << c.from.z << " -> " << c.to.x << "," << c.to.z;
}

}  // namespace
