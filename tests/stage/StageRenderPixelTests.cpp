// The stage renderer's frame in pixels: the farthest record blends first whatever order the lists hold, the nearest
// depth drawn, a sprite under a strip of the same depth, the sky above the horizon, and a busy synthetic frame drawn
// call by call and through the arrays, pixel for pixel the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "tests/stage/StageRenderFixture.h"
#include "tests/stage/StageTestShapes.h"

namespace {

using engine::Color;
using engine::Vector3;
using stagetests::StageRender;

// Half alpha so that each layer blends visibly over black: blue gives (0, 0, 128), and red over
// that gives (128, 0, 64).
constexpr Color kHalfRed{1.0f, 0.0f, 0.0f, 0.5f};
constexpr Color kHalfBlue{0.0f, 0.0f, 1.0f, 0.5f};
constexpr int kCentreX = stagetests::kViewWidth / 2;
constexpr int kCentreY = stagetests::kViewHeight / 2;

// A tolerance of 2 allows for blending rounding in the 8-bit framebuffer.
void expectNear(const std::array<int, 3>& pixel, int r, int g, int b)
{
    EXPECT_NEAR(pixel[0], r, 2);
    EXPECT_NEAR(pixel[1], g, 2);
    EXPECT_NEAR(pixel[2], b, 2);
}

TEST_F(StageRender, TheFarthestRecordBlendsFirstWhateverTheListOrder)
{
    // Both list orders must give the same pixel, which shows the renderer sorts by depth rather
    // than drawing in list order.
    for (const bool nearFirst : {true, false}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        s().clearRenderLists();
        if (nearFirst)
            addSprite({0, 0, -100}, kHalfRed, 20);
        addSprite({0, 0, -200}, kHalfBlue, 40);
        if (!nearFirst)
            addSprite({0, 0, -100}, kHalfRed, 20);
        draw();
        // Blue over black first, then red over that: a wrong order would leave more blue than red.
        expectNear(pixel(kCentreX, kCentreY), 128, 0, 64);
    }
}

TEST_F(StageRender, ARecordAtDepth18IsNotDrawnAndOneJustBeyondIs)
{
    // A plate is ordered by its position, wherever its corners lie, so the depth window shows in the picture.
    for (const float depth : {18.0f, 18.5f}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        s().clearRenderLists();
        engine::Plate& plate = addPlate({0, 0, -100}, {1.0f, 1.0f, 1.0f, 1.0f}, 30);
        // Only the key position moves to the window edge; the corners stay at -100, well inside
        // the clip range, so the result shows the renderer's own depth window.
        plate.position = {0.0f, 0.0f, -depth};
        draw();
        const int red = pixel(kCentreX, kCentreY)[0];
        EXPECT_EQ(red, depth == 18.0f ? 0 : 255) << depth;
    }
}

// At equal depth the sprite goes first. Red over black gives (128, 0, 0), and blue at half over
// that gives (64, 0, 128).
TEST_F(StageRender, ASpriteGoesUnderAStripOfTheSameDepth)
{
    addStrip({0, 0, -100}, kHalfBlue, 30);
    addSprite({0, 0, -100}, kHalfRed, 30);
    draw();
    expectNear(pixel(kCentreX, kCentreY), 64, 0, 128);
}

TEST_F(StageRender, TheSkyFillsTheViewAboveTheHorizon)
{
    s().skyTopColor = {1.0f, 0.0f, 0.0f, 1.0f};
    s().skyMiddleColor = {0.0f, 1.0f, 0.0f, 1.0f};
    s().skyHorizonColor = {0.0f, 0.0f, 1.0f, 1.0f};
    // The eye is 100 up, looking level along +z, so the upper half of the view is sky and the
    // lower half is below the horizon.
    s().drawStage({0.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    const std::array<int, 3> top = pixel(kCentreX, stagetests::kViewHeight - 1);
    EXPECT_GT(top[0] + top[1], 200) << "between the zenith and the middle ring";
    EXPECT_LT(top[2], 60);
    // Three rows above the centre, just over the horizon.
    const std::array<int, 3> horizon = pixel(kCentreX, kCentreY + 3);
    EXPECT_GT(horizon[2], 100) << "toward the horizon ring";
    expectNear(pixel(kCentreX, 3), 0, 0, 0);  // below the horizon nothing is drawn
}

// A level of four planes: untextured, slot 5 by corner, slot 5 laid planar, and translucent slot 9.
void buildTexturedShape(stage::Stage& s, int index, int first)
{
    // One texture id per plane, in plane order; -1 leaves the plane untextured.
    constexpr std::int32_t kIds[4] = {-1, 5, 10005, 9};
    for (int p = 0; p < 4; ++p) {
        // Planes step 12 apart, from x = -24 to x = 12, so all four fit inside the shape's radius
        // of 30.
        const float x = 12.0f * static_cast<float>(p) - 24.0f;
        const Vector3 corners[3] = {{x, -10.0f, 0.0f}, {x + 14.0f, -8.0f, 3.0f}, {x + 2.0f, 12.0f, -2.0f}};
        for (int k = 0; k < 3; ++k) {
            s.vertexPool[first + 3 * p + k] = corners[k];
            // Indices count from the level's own start; only the pool slots are offset by `first`.
            s.vertexIndexPool[first + 3 * p + k] = 3 * p + k;
            s.normalIndexPool[first + 3 * p + k] = 0;
            s.uvPool[first + 3 * p + k] = {0.5f * static_cast<float>(k), 0.25f * static_cast<float>(p)};
        }
        s.textureIdPool[first + p] = kIds[p];
    }
    // One normal, shared by every corner through normal index 0.
    s.normalPool[first] = {0.0f, 0.0f, 1.0f};
    engine::Shape& shape = s.shapes[index];
    engine::ShapeImage& level = shape.level[0];
    level = {1,         12, &s.vertexPool[first], 1, &s.normalPool[first], 12, &s.vertexIndexPool[first],
             &s.normalIndexPool[first], &s.textureIdPool[first], &s.uvPool[first]};
    // Levels 1 and 2 take level 0's data, so every distance draws the same four planes.
    shape.level[1].aliasBy(level);
    shape.level[2].aliasBy(level);
    shape.totalVertices = 12;
    shape.totalNormals = 1;
    shape.totalIndices = 12;
    shape.radius = 30.0f;
}

// A picture with every channel varying, so that a texel off shows.
void uploadPattern(engine::Texture& texture, int seed, bool translucent)
{
    const auto image = std::make_unique<engine::TextureImage>();
    for (int y = 0; y < engine::kTextureSide; ++y) {
        for (int x = 0; x < engine::kTextureSide; ++x) {
            std::uint8_t* p = &image->pixels[(y * engine::kTextureSide + x) * 4];
            // The casts wrap each channel to 8 bits, and seed shifts each texture's pattern so
            // that no two slots look alike.
            p[0] = static_cast<std::uint8_t>(x * 3 + seed * 40);
            p[1] = static_cast<std::uint8_t>(y * 5 + seed * 17);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed);
            // Translucent alpha runs from 96 to 223; opaque texels are 255.
            p[3] = translucent ? static_cast<std::uint8_t>(96 + (x + y) % 128) : 255;
        }
    }
    image->translucent = translucent ? 1 : 0;
    image->planarScale = 50.0f;
    texture.makeBy(*image, 1, 1);
}

// A fixed-seed linear congruential generator, so every run builds the same busy frame.
class Scatter {
public:
    float next(float low, float high)
    {
        state_ = state_ * 1103515245u + 12345u;
        // Bits 8 to 23 of the state, 0 to 65535, are scaled into [low, high].
        return low + (high - low) * static_cast<float>((state_ >> 8) & 0xFFFF) / 65535.0f;
    }

private:
    std::uint32_t state_ = 2024;
};

class StageRenderBusyFrame : public StageRender {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;

    void SetUp() override
    {
        StageRender::SetUp();
        if (IsSkipped())
            return;
        // 256 x 192 keeps the 4:3 aspect of the fixture's 64 x 48, so its projection and fovTan
        // values still fit.
        glViewport(0, 0, kWidth, kHeight);
        // Exponential fog at density 2e-4 covers the far records.
        glFogi(GL_FOG_MODE, GL_EXP);
        s().setFogColor({0.5f, 0.6f, 0.7f, 1.0f});
        s().setFogDensity(2.0e-4f);
        s().light = {{0.9f, 0.8f, 0.7f, 1.0f}, {0.3f, -0.8f, 0.4f}};
        s().skyTopColor = {0.2f, 0.3f, 0.8f, 1.0f};
        s().skyMiddleColor = {0.5f, 0.6f, 0.9f, 1.0f};
        s().skyHorizonColor = {0.8f, 0.8f, 0.9f, 1.0f};
        s().horizonBand = 1;
        // Slot 0 is the texture the clouds use, and it is the only translucent slot in this first
        // group.
        for (const int slot : {0, 3, 5, 6})
            uploadPattern(s().textures[slot], slot, slot == 0);
        for (const int slot : {9, 17})
            uploadPattern(s().textures[slot], slot, true);
        buildTexturedShape(s(), 0, 0);
        stagetests::buildObjects(s());
        fill();
    }

    void TearDown() override
    {
        glDisable(GL_FOG);
        StageRender::TearDown();
    }

    // Objects from near the eye (reaching past the edges) to far, some scaled, flashing or faded; clouds, sprites
    // with and without a texture, plates, world-space strips and shadows, all interleaved in depth.
    void fill()
    {
        Scatter scatter;
        for (int i = 0; i < 40; ++i) {
            stage::ObjectDrawEntry& entry = s().drawEntries[s().drawEntryCount++];
            entry = {};
            entry.object = &s().objects[i % 3];
            // Every seventh entry gets colour mode 1, and other eleventh entries get mode 2 (entry
            // 0 is mode 1).
            entry.colorMode = i % 7 == 0 ? 1 : (i % 11 == 0 ? 2 : 0);
            entry.alpha = i % 5 == 0 ? 0.6f : 1.0f;
            entry.scaled = i % 4 == 0 ? 1 : 0;
            entry.scale = 1.5f;
            entry.placingType = engine::kPlaceYX;
            const float depth = scatter.next(25.0f, 2500.0f);
            // The horizontal half-view is about 0.552 of depth (tan 22.5 degrees times 4/3), so x
            // factors up to 0.7 put some objects past the edges.
            entry.position = {scatter.next(-0.7f, 0.7f) * depth, scatter.next(-0.5f, 0.5f) * depth, -depth};
            entry.angles[0] = static_cast<std::int32_t>(scatter.next(0.0f, 3600.0f));
            entry.angles[1] = static_cast<std::int32_t>(scatter.next(0.0f, 3600.0f));
        }
        s().cloudStart = 480;
        s().cloudCount = 12;
        for (int n = 0; n < 12; ++n) {
            const float depth = scatter.next(300.0f, 6000.0f);
            // The ring starts at 480 and holds 12 clouds, so it wraps: (480 + 11) % 484 = 7.
            s().clouds[(480 + n) % stage::kCloudCount] = {&s().textures[0], {1, 1, 1, 1}, {0, 0}, {1, 0.25f},
                                                          {-200, -80}, {200, 80},
                                                          {scatter.next(-0.6f, 0.6f) * depth, 300, -depth}};
        }
        for (int i = 0; i < 30; ++i) {
            const float depth = scatter.next(30.0f, 1500.0f);
            addSprite({scatter.next(-0.6f, 0.6f) * depth, scatter.next(-0.4f, 0.4f) * depth, -depth},
                      {1.0f, scatter.next(0.3f, 1.0f), 0.5f, scatter.next(0.3f, 1.0f)}, scatter.next(3.0f, 30.0f),
                      i % 3 == 0 ? nullptr : &s().textures[5 + i % 2]);
        }
        for (int i = 0; i < 10; ++i) {
            const float depth = scatter.next(40.0f, 1200.0f);
            addPlate({scatter.next(-0.5f, 0.5f) * depth, scatter.next(-0.3f, 0.3f) * depth, -depth},
                     {0.8f, 0.9f, 1.0f, 0.7f}, scatter.next(5.0f, 40.0f), &s().textures[6]);
        }
        for (int i = 0; i < 20; ++i) {
            const float depth = scatter.next(30.0f, 2000.0f);
            addStrip({scatter.next(-0.6f, 0.6f) * depth, scatter.next(-0.4f, 0.4f) * depth, -depth},
                     {1.0f, 0.7f, 0.4f, 0.6f}, scatter.next(5.0f, 60.0f), &s().textures[9]);
        }
        // Full light alpha. As the shadow test works out, each shadow's alpha is then (0.9 + 0.8 +
        // 0.7) / 5 * 0.8 = 0.384.
        s().light.color.a = 1.0f;
        for (int i = 0; i < 5; ++i) {
            stage::Shadow& shadow = s().shadows[s().shadowCount++];
            const float x = scatter.next(-100.0f, 100.0f);
            const float z = scatter.next(100.0f, 600.0f);
            // Positive course z; by the mapping stated below it lies in front of the eye along -z.
            shadow.position = {x, 0.0f, z};
            shadow.corners[0] = {x - 20, 0, z - 20};
            shadow.corners[1] = {x + 20, 0, z - 20};
            shadow.corners[2] = {x + 20, 0, z + 20};
            shadow.corners[3] = {x - 20, 0, z + 20};
            for (int k = 0; k < 4; ++k)
                shadow.uv[k] = {0.25f * static_cast<float>(k % 2 + 1), 0.25f * static_cast<float>(k / 2 + 1)};
            shadow.alpha = 0.8f;
        }
        // The course runs from the origin along -z: course point (x, y, z) lies at (-x, y, -z) in the world.
        for (int i = 0; i < stage::kPathRingSteps; ++i) {
            s().path[i] = {0.0f, 0.0f, -2.0f * static_cast<float>(i)};
            // Half of the 3600 used for the entry angles, turning the course to run along -z.
            s().pathYaw[i] = 1800.0f;
        }
    }

    std::vector<std::uint8_t> frame(engine::Submission submission)
    {
        // Chooses how PrimitiveBatch sends its vertices; this is the only difference between the
        // two frames.
        engine::PrimitiveBatch::setSubmission(submission);
        // Both frames start from the same cleared colour and depth.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        s().drawStage({5.0f, 40.0f, 10.0f}, {0.1f, -0.15f, -1.0f}, {0.0f, 1.0f, 0.0f});
        // Any GL error in either submission mode fails the test.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
};

TEST_F(StageRenderBusyFrame, CallByCallAndThroughTheArraysDrawTheSamePixels)
{
    // Both frames are drawn from the same lists filled once in SetUp.
    const std::vector<std::uint8_t> plain = frame(engine::Submission::Immediate);
    const std::vector<std::uint8_t> arrays = frame(engine::Submission::Arrays);
    EXPECT_TRUE(plain == arrays);
    int differing = 0;
    // Counts the differing bytes, so a failure shows how far apart the two frames are.
    for (std::size_t i = 0; i < plain.size(); ++i)
        differing += plain[i] != arrays[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);

    // The frame is busy: objects, their deferred planes, sprites and shadows were all drawn.
    const stage::RendererStorage& storage = stage::rendererStorage();
    // Counters left by the last frame drawn (the arrays one).
    EXPECT_GT(storage.capturedCount, 10);
    EXPECT_GT(storage.spriteKeyCount, 20);
    EXPECT_GT(storage.stripKeyCount, 20);
    int drawn = 0;
    for (std::size_t i = 0; i < plain.size(); i += 4)
        drawn += plain[i] + plain[i + 1] + plain[i + 2] > 0 ? 1 : 0;
    // More than three quarters of the 256 * 192 pixels, 36864 of them, must be non-black.
    EXPECT_GT(drawn, kWidth * kHeight * 3 / 4);
}

}  // namespace
