// One frame of the stage renderer, recorded call by call where the order matters and checked through the renderer's
// key lists where the depth window does: the merge order and its primitive and texture switching, the depth window
// of every kind of record, the cloud fade, the shadows, the objects' culling, levels and fades, the fog, what the
// frame leaves behind, and the same picture from a second frame of the same lists.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "stage/StageRenderer.h"
#include "tests/stage/StageRenderFixture.h"
#include "tests/stage/StageTestShapes.h"

namespace {

using engine::Color;
using engine::Vector3;
using stagetests::StageRender;
using testsupport::RecordedPrimitive;
using testsupport::RecordingDrawGl;

// Half alpha, with a different channel each, so every recorded vertex shows which record it came
// from.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 0.5f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 0.5f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 0.5f};

// The text the recorder logs for binding a texture's GL name.
std::string bind(const engine::Texture& texture) { return "bind " + std::to_string(texture.glName); }

// The primitives drawn after the sky: the fan and the strip come first.
std::vector<RecordedPrimitive> framePrimitives()
{
    // Expects every recorded frame to start with those two sky primitives.
    const std::vector<RecordedPrimitive>& all = RecordingDrawGl::primitives();
    return std::vector<RecordedPrimitive>(all.begin() + 2, all.end());
}

TEST_F(StageRender, EqualKeysDrawTheSpriteThenThePlateThenTheStrip)
{
    // All three at depth -100 and untextured, so no enable or bind appears, and the frame ends by
    // disabling texturing and fog.
    addStrip({0, 0, -100}, kBlue, 5);
    addPlate({0, 0, -100}, kGreen, 5);
    addSprite({0, 0, -100}, kRed, 5);
    drawRecorded();
    EXPECT_EQ(callsAfterMatrixRead({"begin", "end", "enable", "disable", "bind"}),
              (std::vector<std::string>{"begin QUADS", "end", "begin TRIANGLES", "end", "disable TEXTURE_2D",
                                        "disable FOG"}));
    const std::vector<RecordedPrimitive> drawn = framePrimitives();
    ASSERT_EQ(drawn.size(), 2u);
    // The sprite and the plate share one QUADS begin (4 + 4 vertices); the strip is a separate
    // TRIANGLES of 3.
    ASSERT_EQ(drawn[0].vertices.size(), 8u);
    EXPECT_EQ(drawn[0].vertices[0].r, 1.0f) << "the sprite first";
    EXPECT_EQ(drawn[0].vertices[4].g, 1.0f) << "the plate next, in the same quads";
    ASSERT_EQ(drawn[1].vertices.size(), 3u);
    EXPECT_EQ(drawn[1].vertices[0].b, 1.0f);
}

TEST_F(StageRender, TheMergeSwitchesPrimitiveAndTextureOnlyWhenTheyChange)
{
    engine::Texture& a = s().textures[5];
    engine::Texture& b = s().textures[6];
    // From far to near: sprite, plate and strip on texture a, then a sprite on b. Sprite and plate
    // share quads, the strip changes the primitive but not the texture, and only b re-enables and
    // binds.
    addSprite({0, 0, -300}, kRed, 5, &a);
    addPlate({0, 0, -200}, kRed, 5, &a);
    addStrip({0, 0, -150}, kRed, 5, &a);
    addSprite({0, 0, -100}, kRed, 5, &b);
    drawRecorded();
    EXPECT_EQ(callsAfterMatrixRead({"begin", "end", "enable", "disable", "bind"}),
              (std::vector<std::string>{"enable TEXTURE_2D", bind(a), "begin QUADS", "end", "begin TRIANGLES", "end",
                                        "enable TEXTURE_2D", bind(b), "begin QUADS", "end", "disable TEXTURE_2D",
                                        "disable FOG"}));
    // Sprite corners with their coordinates: uv0 goes with (offset0.x, offset1.y).
    const std::vector<RecordedPrimitive> drawn = framePrimitives();
    ASSERT_EQ(drawn.size(), 3u);
    const testsupport::RecordedVertex& first = drawn[0].vertices[0];
    EXPECT_EQ(first.x, -5.0f);
    EXPECT_EQ(first.y, 5.0f);
    EXPECT_EQ(first.z, -300.0f);
    EXPECT_EQ(first.s, 0.0f);
    EXPECT_EQ(first.t, 0.0f);
    EXPECT_EQ(drawn[0].vertices[2].s, 1.0f);
    EXPECT_EQ(drawn[0].vertices[2].t, 1.0f);
}

TEST_F(StageRender, ASpriteWhollyOutsideTheViewIsKeyedButNotDrawn)
{
    addSprite({100, 0, -100}, kRed, 5);  // its left edge at 0.95 of the depth, right of the view
    // 100 below at depth 100 is far under the view's lower edge at about 0.414 of depth.
    addSprite({0, -100, -100}, kRed, 5);
    addSprite({0, 0, -100}, kGreen, 5);
    drawRecorded();
    // All three are keyed; the culling happens only when the sprite is drawn.
    EXPECT_EQ(stage::rendererStorage().spriteKeyCount, 3);
    const std::vector<RecordedPrimitive> drawn = framePrimitives();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].vertices.size(), 4u);
    EXPECT_EQ(drawn[0].vertices[0].g, 1.0f);
}

TEST_F(StageRender, RecordsAreDrawnOnlyBetweenDepth18AndTheViewDistance)
{
    const struct {
        int stageIndex;
        float depth;
        int keys;
    } cases[] = {
        {0, 18.0f, 0}, {0, 18.5f, 1}, {0, 7199.0f, 1}, {0, 7200.0f, 0}, {2, 2879.0f, 1}, {2, 2880.0f, 0},
    };
    for (const auto& c : cases) {
        s().stageIndex = c.stageIndex;
        const Vector3 at{0.0f, 0.0f, -c.depth};
        s().clearRenderLists();
        s().cloudStart = 0;
        s().cloudCount = 1;
        s().clouds[0] = {nullptr, kRed, {0, 0}, {1, 1}, {-1, -1}, {1, 1}, at};
        addSprite(at, kRed, 1);
        addPlate(at, kRed, 1);
        addStrip(at, kRed, 1);
        draw();
        const stage::RendererStorage& storage = stage::rendererStorage();
        // The cloud is keyed in the sprite list too, hence twice the count.
        EXPECT_EQ(storage.spriteKeyCount, 2 * c.keys) << "cloud and sprite at " << c.depth;
        EXPECT_EQ(storage.plateKeyCount, c.keys) << "plate at " << c.depth;
        EXPECT_EQ(storage.stripKeyCount, c.keys) << "strip at " << c.depth;
    }
}

TEST_F(StageRender, CloudsFadeWithDepthAroundTheRing)
{
    s().cloudStart = 483;  // the ring wraps: slots 483 and 0
    s().cloudCount = 2;
    s().clouds[483] = {nullptr, kRed, {0, 0}, {1, 1}, {-1, -1}, {1, 1}, {0, 0, -6000}};
    s().clouds[0] = {nullptr, kRed, {0, 0}, {1, 1}, {-1, -1}, {1, 1}, {0, 0, -1000}};
    // Slot 1 lies past the two used slots and must keep its alpha.
    s().clouds[1] = {nullptr, kRed, {0, 0}, {1, 1}, {-1, -1}, {1, 1}, {0, 0, -1000}};
    draw();
    EXPECT_EQ(stage::rendererStorage().spriteKeyCount, 2);
    EXPECT_FLOAT_EQ(s().clouds[483].color.a, 0.5f) << "index trunc(6000 * 119 / 7200) = 99";
    EXPECT_EQ(s().clouds[0].color.a, 1.0f);
    EXPECT_EQ(s().clouds[1].color.a, 0.5f) << "outside the ring's used part";
}

TEST_F(StageRender, AnEmptyShadowListNeverBindsTheShadowTexture)
{
    // An empty frame: no records and no shadows.
    drawRecorded();
    for (const std::string& line : RecordingDrawGl::calls())
        EXPECT_NE(line, bind(s().textures[stage::kShadowSlot]));
    // Nothing is bound or enabled after the sky.
    EXPECT_TRUE(callsAfterMatrixRead({"bind", "enable"}).empty());
}

TEST_F(StageRender, ShadowsLieOnTheMatrixFloorEachALittleHigher)
{
    s().light.color = {1.0f, 1.0f, 1.0f, 1.0f};
    s().hitMatrix.floor[1500][20] = 100;  // under course point (0, 30000)
    for (int i = 0; i < 2; ++i) {
        stage::Shadow& shadow = s().shadows[s().shadowCount++];
        // Two identical shadows at course z 30000, over the matrix cell set above.
        shadow.position = {0.0f, 0.0f, 30000.0f};
        shadow.corners[0] = {-10.0f, 0.0f, 29990.0f};
        shadow.corners[1] = {10.0f, 0.0f, 29990.0f};
        shadow.corners[2] = {10.0f, 0.0f, 30010.0f};
        shadow.corners[3] = {-10.0f, 0.0f, 30010.0f};
        for (int k = 0; k < 4; ++k)
            shadow.uv[k] = {0.25f * static_cast<float>(k), 0.5f};
        shadow.alpha = 0.5f;
    }
    drawRecorded();
    // Both shadows go in one QUADS of 8 vertices under the shadow texture.
    EXPECT_EQ(callsAfterMatrixRead({"begin", "end", "enable", "disable", "bind"}),
              (std::vector<std::string>{"enable TEXTURE_2D", bind(s().textures[stage::kShadowSlot]), "begin QUADS",
                                        "end", "disable TEXTURE_2D", "disable TEXTURE_2D", "disable FOG"}));
    const std::vector<RecordedPrimitive> drawn = framePrimitives();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].vertices.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        // The floor at 100 plus 5 gives 105 for the first shadow; the second sits 0.01 higher, at
        // 105.01.
        EXPECT_EQ(drawn[0].vertices[k].y, 105.0f);
        EXPECT_EQ(drawn[0].vertices[4 + k].y, 105.01f);
        EXPECT_EQ(drawn[0].vertices[k].s, 0.25f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(drawn[0].vertices[k].a, 0.3f) << "(1 + 1 + 1) / 5 of the light, times the shadow's alpha";
    }

    // With shadows switched off, nothing is drawn after the sky.
    s().shadowsOn = 0;
    drawRecorded();
    EXPECT_TRUE(framePrimitives().empty());
}

class StageRenderObjects : public StageRender {
protected:
    void SetUp() override
    {
        StageRender::SetUp();
        if (IsSkipped())
            return;
        // Shape 0 has radius 10 and shape 1 radius 400, in separate pool ranges. Object 1 is then
        // rebuilt on shape 1.
        stagetests::buildLevelShape(s(), 0, 10.0f, 0);
        stagetests::buildLevelShape(s(), 1, 400.0f, 100);
        stagetests::buildObjects(s());
        s().objects[1].initBy(s().textures, s().shapes, 1, &s().colorPool[1000], 1, 0, {0, 0, 0}, {0, 0, 0},
                              {0, 0, 0}, 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            // A fixed white shading, so vertex colours and alpha depend only on the entry and the
            // fades.
            s().objects[i].fixedColor = 1;
            s().objects[i].setShadingAll({1.0f, 1.0f, 1.0f, 1.0f});
        }
    }

    stage::ObjectDrawEntry& addEntry(int object, const Vector3& at, float alpha = 1.0f)
    {
        stage::ObjectDrawEntry& entry = s().drawEntries[s().drawEntryCount++];
        entry = {};
        entry.object = &s().objects[object];
        entry.alpha = alpha;
        entry.placingType = engine::kPlaceY;
        entry.position = at;
        return entry;
    }

    static std::vector<std::size_t> vertexCounts()
    {
        std::vector<std::size_t> counts;
        for (const RecordedPrimitive& primitive : framePrimitives())
            counts.push_back(primitive.vertices.size());
        return counts;
    }
};

TEST_F(StageRenderObjects, TheLevelFollowsTheDistanceInRadii)
{
    // 199 / 10 = 19.9 radii is level 0 (3 vertices), 20 radii is level 1 (6), and 60 radii is
    // level 2 (9).
    addEntry(0, {0, 0, -199});
    addEntry(0, {0, 0, -200});  // exactly 20 radii: level 1
    addEntry(0, {0, 0, -600});
    drawRecorded();
    EXPECT_EQ(vertexCounts(), (std::vector<std::size_t>{3, 6, 9}));
}

TEST_F(StageRenderObjects, TheEntrysAlphaTakesTheSmallerOfTheTwoFades)
{
    addEntry(0, {0, 0, -1790}, 0.5f);  // last level, its fade index 237
    addEntry(1, {0, 0, -7000});        // the view distance's fade index 232
    drawRecorded();
    const std::vector<RecordedPrimitive> drawn = framePrimitives();
    ASSERT_EQ(drawn.size(), 2u);
    // The near entry's level fade of 0.075 times its own alpha of 0.5; the far object takes the
    // view-distance fade of 0.2.
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].a, 0.5f * 0.075f);
    EXPECT_FLOAT_EQ(drawn[1].vertices[0].a, 0.2f);
}

TEST_F(StageRenderObjects, EntriesOutsideTheViewAreNotDrawn)
{
    addEntry(0, {0, 0, -7300});  // beyond the view distance along z
    addEntry(0, {7300, 0, -100});  // beyond it along x
    addEntry(0, {0, 0, 50});       // behind the eye
    addEntry(0, {500, 0, -100});   // right of the view
    // An entry with a null object is skipped.
    s().drawEntries[s().drawEntryCount++] = {};  // no object
    addEntry(0, {0, 0, -100});
    drawRecorded();
    // Only the last entry, at depth 100 straight ahead, is drawn.
    EXPECT_EQ(vertexCounts(), (std::vector<std::size_t>{3}));
}

TEST_F(StageRenderObjects, AnObjectThatCouldOverflowTheCaptureListEndsTheFramesObjects)
{
    addEntry(0, {0, 0, -100});
    addEntry(2, {0, 0, -100});
    addEntry(0, {0, 0, -100});
    // At full capacity, object 2 stops the frame's objects there, so the third entry is dropped
    // too and only the first is drawn.
    s().objects[2].elementCount = stage::kCaptureCapacity;
    drawRecorded();
    EXPECT_EQ(vertexCounts(), (std::vector<std::size_t>{3}));

    // One element fewer fits, and all three entries are drawn.
    s().objects[2].elementCount = stage::kCaptureCapacity - 1;
    drawRecorded();
    EXPECT_EQ(vertexCounts(), (std::vector<std::size_t>{3, 3, 3}));
}

TEST_F(StageRenderObjects, TheEntryPlacesItsObjectAndMayScaleIt)
{
    stage::ObjectDrawEntry& entry = addEntry(0, {1, 2, -100});
    entry.placingType = engine::kPlaceYX;
    entry.angles[0] = 10;
    entry.angles[1] = 20;
    entry.angles[2] = 30;
    entry.scaled = 1;
    entry.scale = 2.0f;
    drawRecorded();
    const engine::Object& object = s().objects[0];
    EXPECT_EQ(object.placingType, engine::kPlaceYX);
    EXPECT_EQ(object.position.y, 2.0f);
    EXPECT_EQ(object.angleX, 10);
    EXPECT_EQ(object.angleY, 20);
    EXPECT_EQ(object.angleZ, 30);
    const std::vector<RecordedPrimitive> drawn = framePrimitives();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].vertices[1].x, 2.0f) << "the model's (1, 0, 0) drawn twice as far";
}

TEST_F(StageRender, FogIsOnlyForDenseEnoughFogAndOffAfterTheFrame)
{
    const struct {
        int on;
        float density;
        bool enabled;
    } cases[] = {{1, 3.142e-6f, false}, {1, 3.2e-6f, true}, {0, 1.0e-4f, false}};
    for (const auto& c : cases) {
        s().fogOn = c.on;
        s().fogDensity = c.density;
        drawRecorded();
        const std::vector<std::string> expected =
            c.enabled ? std::vector<std::string>{"enable FOG", "disable FOG"} : std::vector<std::string>{"disable FOG"};
        std::vector<std::string> fog;
        for (const std::string& line : RecordingDrawGl::calls()) {
            if (line == "enable FOG" || line == "disable FOG")
                fog.push_back(line);
        }
        EXPECT_EQ(fog, expected) << c.on << " " << c.density;
        // When fog is enabled it comes first; otherwise the frame opens by disabling the depth
        // test.
        EXPECT_EQ(RecordingDrawGl::calls().front(), c.enabled ? "enable FOG" : "disable DEPTH_TEST");
    }
}

TEST_F(StageRender, TheFrameLeavesTheMatrixAsFoundAndTexturingAndFogOff)
{
    engine::Texture& texture = s().textures[5];
    for (const engine::Submission submission : {engine::Submission::Immediate, engine::Submission::Arrays}) {
        engine::PrimitiveBatch::setSubmission(submission);
        s().clearRenderLists();
        addSprite({0, 0, -100}, kRed, 5, &texture);
        addStrip({0, 0, -50}, kBlue, 5, &texture);
        s().fogOn = 1;
        s().fogDensity = 1.0e-4f;
        s().horizonBand = 1;
        // An arbitrary model-view matrix, which the frame must restore exactly.
        glLoadIdentity();
        glTranslatef(1.0f, 2.0f, 3.0f);
        glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
        GLfloat before[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        draw();
        GLfloat after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_FOG));
        // The depth test the fixture enabled stays on.
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(StageRender, TheCourseOverlayShowsTheProfileAndTheMatrixWithoutDepthTest)
{
    s().debugOverlay = 1;
    s().currentStep = 15000;  // course z 30000 and 30020: matrix rows 1500 and 1501
    for (int column = 0; column < stage::kMatrixColumns; ++column) {
        s().hitMatrix.floor[1500][column] = 100;
        s().hitMatrix.ceiling[1500][column] = 900;
        s().hitMatrix.floor[1501][column] = 200;
        s().hitMatrix.ceiling[1501][column] = 800;
    }
    drawRecorded();
    std::vector<std::string> overlay = callsAfterMatrixRead({"begin", "end", "enable", "disable"});
    std::vector<std::string> expected = {"disable DEPTH_TEST"};
    // 24 line strips for the profile, then one LINES for the bars, and depth testing back on.
    for (int strip = 0; strip < 24; ++strip) {
        expected.push_back("begin LINE_STRIP");
        expected.push_back("end");
    }
    expected.insert(expected.end(), {"begin LINES", "end", "enable DEPTH_TEST"});
    // Truncates to the expected length, so calls after the overlay are not compared.
    overlay.resize(expected.size());
    EXPECT_EQ(overlay, expected);

    const std::vector<RecordedPrimitive> drawn = framePrimitives();
    ASSERT_EQ(drawn.size(), 25u);
    EXPECT_EQ(drawn[0].vertices.size(), 21u) << "a column of the profile through its 21 rows";
    EXPECT_EQ(drawn[3].vertices.size(), 3u) << "a row through its three columns";
    const RecordedPrimitive& bars = drawn[24];
    // 2 rows * 41 columns * 3 segments * 2 vertices.
    ASSERT_EQ(bars.vertices.size(), 2u * 41u * 3u * 2u);
    // The first bar: yellow from the ceiling 60 down, white half transparent between, red from the floor 60 up.
    const float heights[6] = {900, 840, 840, 160, 160, 100};
    const float red[6] = {1, 1, 1, 1, 1, 1};
    const float green[6] = {1, 1, 1, 1, 0, 0};
    const float alpha[6] = {1, 1, 0.5f, 0.5f, 1, 1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(bars.vertices[k].y, heights[k]) << k;
        EXPECT_EQ(bars.vertices[k].r, red[k]) << k;
        EXPECT_EQ(bars.vertices[k].g, green[k]) << k;
        EXPECT_EQ(bars.vertices[k].a, alpha[k]) << k;
    }
    // Vertex 41 * 6 starts the second row's bars, whose ceiling is 800.
    EXPECT_EQ(bars.vertices[41 * 6].y, 800.0f) << "ten steps ahead, the next row";
}

TEST_F(StageRender, ASecondFrameFromTheSameListsDrawsTheSameGeometry)
{
    addStrip({10, 0, -100}, kBlue, 5);
    addStrip({-10, 5, -200}, kRed, 5);
    addSprite({0, 0, -150}, kGreen, 5);
    // A copy taken before drawing, to check afterwards that the frame did not alter the list.
    const engine::Strip submitted = s().strips[0];
    drawRecorded();
    const std::vector<RecordedPrimitive> first = framePrimitives();
    // An extra frame in between. The clear below drops its calls, so the first recorded frame is
    // compared with the third.
    s().drawStage({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
    RecordingDrawGl::clear();
    draw();
    EXPECT_EQ(framePrimitives(), first);
    EXPECT_EQ(std::memcmp(&s().strips[0], &submitted, sizeof submitted), 0) << "the world-space strip is untouched";
}

}  // namespace
