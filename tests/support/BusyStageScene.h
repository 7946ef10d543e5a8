#pragma once
// A crowded moment of play for the stage renderer, built from the shipped data set: a Console powered on with the
// real OpenGL calls, stage 1 loaded with the play pictures, and the render lists filled: 488 shipped models in front
// of the camera from near to far, a cloud on every point of the scenery's lattice, 1000 shot sprites, 200 plates,
// 2500 world-space translucent triangles and 100 shadows. The grounds draw nothing yet, so the course is a straight
// line through the origin with the camera at step 10000.
//
// Clustered, the shots fly in streams and the triangles in clouds of debris, as they do in play; scattered, every
// record lies on its own, so that the depth order changes texture at almost every record (the worst case).
// The benchmark of a whole frame and the test that holds the two submissions to the same pixels share it.

#include <cstdint>
#include <memory>

#include "console/Console.h"
#include "stage/Stage.h"

namespace testsupport {

struct BusySceneLayout {
    bool scattered = false;
};

inline constexpr int kBusyWidth = 512;
inline constexpr int kBusyHeight = 384;

namespace busyscene {

inline constexpr int kStage = 1;
inline constexpr int kObjects = 488;
inline constexpr int kSprites = 1000;
inline constexpr int kPlates = 200;
inline constexpr int kStrips = 2500;
inline constexpr int kShadows = 100;
inline constexpr int kGroupSize = 25;  // shots in a stream, triangles in a cloud of debris, plates in a row (10)
inline constexpr int kPlatesInRow = 10;
inline constexpr int kPlayPictureSet = 19;
inline constexpr int kShotSlot = 5;
inline constexpr int kTranslucentSlot = 11;
inline constexpr int kPictureSlot = 12;
inline constexpr float kEyeHeight = 500.0f;
inline constexpr float kLookDown = -0.15f;
inline constexpr int kCourseStep = 10000;
inline constexpr float kCourseZ = 2.0f * kCourseStep;
inline constexpr int kCloudRows = 21;
inline constexpr int kCloudColumns = 21;
inline constexpr float kCloudSpacing = 2000.0f;
inline constexpr float kFogDensity = 1.162e-4f;

// A fixed sequence, so that every run draws the same frame.
class Scatter {
public:
    float next(float low, float high)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        const auto unit = static_cast<float>(static_cast<double>(state_ >> 40) / static_cast<double>(1ull << 24));
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_ = 0x5354414745ull;
};

// A world point in view, depth z in front of the eye, scattered across the screen.
inline engine::Vector3 inView(Scatter& scatter, float z)
{
    const float x = scatter.next(-0.5f * z, 0.5f * z);
    const float y = kEyeHeight + kLookDown * z + scatter.next(-0.35f * z, 0.35f * z);
    return {x, y, kCourseZ + z};
}

// Records of one group lie around the group's centre; scattered, every record is a group of its own.
class Grouping {
public:
    Grouping(Scatter& scatter, bool scattered, int size, float nearest, float farthest, float spread)
        : scatter_(scatter), size_(scattered ? 1 : size), nearest_(nearest), farthest_(farthest), spread_(spread)
    {
    }
    engine::Vector3 next()
    {
        if (left_ == 0) {
            centre_ = inView(scatter_, scatter_.next(nearest_, farthest_));
            left_ = size_;
        }
        --left_;
        if (size_ == 1)
            return centre_;
        return {centre_.x + scatter_.next(-spread_, spread_), centre_.y + scatter_.next(-spread_, spread_),
                centre_.z + scatter_.next(-spread_, spread_)};
    }

private:
    Scatter& scatter_;
    int size_;
    float nearest_;
    float farthest_;
    float spread_;
    int left_ = 0;
    engine::Vector3 centre_{};
};

inline void fillObjects(stage::Stage& s, Scatter& scatter)
{
    int shape = 0;
    for (int i = 0; i < kObjects; ++i) {
        while (s.shapes[shape].radius <= 0.0f || s.objects[shape].elementCount == 0)
            shape = (shape + 1) % engine::kShapeCount;
        stage::ObjectDrawEntry& entry = s.drawEntries[s.drawEntryCount++];
        entry = {};
        entry.object = &s.objects[shape];
        entry.alpha = 1.0f;
        entry.placingType = engine::kPlaceY;
        entry.position = inView(scatter, scatter.next(300.0f, 5000.0f));
        entry.angles[1] = static_cast<std::int32_t>(scatter.next(0.0f, 3600.0f));
        shape = (shape + 1) % engine::kShapeCount;
    }
}

inline void fillRecords(stage::Stage& s, Scatter& scatter, bool scattered)
{
    Grouping shots(scatter, scattered, kGroupSize, 100.0f, 3000.0f, 60.0f);
    for (int i = 0; i < kSprites; ++i) {
        const float size = scatter.next(4.0f, 16.0f);
        s.sprites[s.spriteCount++] = {&s.textures[kShotSlot], {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f}, {0.25f, 0.25f},
                                      {-size, -size}, {size, size}, shots.next()};
    }
    Grouping rows(scatter, scattered, kPlatesInRow, 200.0f, 3000.0f, 40.0f);
    for (int i = 0; i < kPlates; ++i) {
        const engine::Vector3 at = rows.next();
        s.plates[s.plateCount++] = {&s.textures[kPictureSlot],
                                    {1.0f, 1.0f, 1.0f, 0.7f},
                                    {0.0f, 0.0f},
                                    {1.0f, 1.0f},
                                    {{at.x - 8, at.y - 8, at.z},
                                     {at.x + 8, at.y - 8, at.z},
                                     {at.x + 8, at.y + 8, at.z},
                                     {at.x - 8, at.y + 8, at.z}},
                                    at};
    }
    Grouping debris(scatter, scattered, kGroupSize, 200.0f, 4000.0f, 50.0f);
    for (int i = 0; i < kStrips; ++i) {
        engine::Strip& strip = s.strips[s.stripCount++];
        const engine::Vector3 at = debris.next();
        strip.vertex[0] = {at.x - 15, at.y - 10, at.z};
        strip.vertex[1] = {at.x + 15, at.y - 10, at.z + 5};
        strip.vertex[2] = {at.x, at.y + 15, at.z - 5};
        strip.texture = &s.textures[kTranslucentSlot];
        for (int k = 0; k < 3; ++k) {
            strip.uv[k] = {0.3f * static_cast<float>(k), 0.5f};
            strip.color[k] = {1.0f, 0.8f, 0.6f, 0.5f};
        }
        strip.center = at;
    }
}

inline void fillShadows(stage::Stage& s, Scatter& scatter)
{
    constexpr float kHalf = 25.0f;
    for (int i = 0; i < kShadows; ++i) {
        stage::Shadow& shadow = s.shadows[s.shadowCount++];
        const float x = scatter.next(-300.0f, 300.0f);
        const float z = kCourseZ + scatter.next(100.0f, 1500.0f);
        shadow.position = {x, 0.0f, z};
        shadow.corners[0] = {x - kHalf, 0.0f, z - kHalf};
        shadow.corners[1] = {x + kHalf, 0.0f, z - kHalf};
        shadow.corners[2] = {x + kHalf, 0.0f, z + kHalf};
        shadow.corners[3] = {x - kHalf, 0.0f, z + kHalf};
        shadow.uv[0] = {0.5625f, 0.8516f};
        shadow.uv[1] = {0.668f, 0.8516f};
        shadow.uv[2] = {0.668f, 0.957f};
        shadow.uv[3] = {0.5625f, 0.957f};
        shadow.alpha = 1.0f;
    }
}

}  // namespace busyscene

// Powers the Console on to the title, loads the stage and fills the lists. The Console draws through the real
// OpenGL calls of the current context.
inline void loadBusyScene(console::Console& game, BusySceneLayout layout)
{
    using namespace busyscene;
    game.initBy(0, kBusyWidth, kBusyHeight);
    const console::PlayerInputWord idle[2] = {0, 0};
    while (game.getGameState() == console::GameState::PowerOn)
        game.processFrame(idle);
    // The title screen leaves the 2-D projection set.
    game.changeProjectionBy(0);

    stage::Stage& s = game.stage;
    s.loadTextureSet(kPlayPictureSet);
    s.loadStage(kStage);
    s.loadStageExtraTexture(kStage);
    for (int i = 0; i < stage::kPathRingSteps; ++i) {
        s.path[i] = {0.0f, 0.0f, 2.0f * static_cast<float>(i)};
        s.pathYaw[i] = 0.0f;
    }
    s.currentStep = kCourseStep;
    s.setFogDensity(kFogDensity);
    // A cloud on every point of the lattice around the camera, at the heights the stage gave them.
    s.cloudStart = 0;
    s.cloudCount = kCloudRows * kCloudColumns;
    for (int i = 0; i < s.cloudCount; ++i) {
        s.clouds[i].position.x = kCloudSpacing * static_cast<float>(i % kCloudColumns - kCloudColumns / 2);
        s.clouds[i].position.z = kCourseZ + kCloudSpacing * static_cast<float>(i / kCloudColumns - kCloudRows / 2);
    }

    Scatter scatter;
    s.clearRenderLists();
    fillObjects(s, scatter);
    fillRecords(s, scatter, layout.scattered);
    fillShadows(s, scatter);
}

// The frame's camera.
inline void drawBusyFrame(stage::Stage& s)
{
    using namespace busyscene;
    s.drawStage({0.0f, kEyeHeight, kCourseZ}, {0.0f, kLookDown, 1.0f}, {0.0f, 1.0f, 0.0f});
}

}  // namespace testsupport
