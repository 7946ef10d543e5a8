// Every visual type of the effects by value: the object entries (object, alpha, scale, placing, angles, place) and
// the sprites (texture slot, texels, colour, corners, place) that one frame of it submits, in order. The effect sits
// in slot 7 (odd: mirrored; 7 mod 4 = 3, mod 5 = 2, mod 6 = 1, mod 12 = 7) at (1, 2, 3), turned by 900, with scale
// 4, following (50, 60, 70); the heading is 123.9 and the camera's yaw 456.7. Ahead by d is (1 + d, 2, 3).

#include <gtest/gtest.h>

#include <vector>

#include "tests/actors/EffectDrawingWorld.h"
#include "tests/actors/RenderListChecks.h"

namespace {

using actortest::EffectDrawing;

constexpr int kSlot = 7;
constexpr int kAngle = 900;
constexpr int kSpin12 = 7 * 300;  // (i mod 12) x 300
constexpr int kSpin6 = 1 * 600;   // (i mod 6) x 600
const engine::Vector3 kAt{1.0f, 2.0f, 3.0f};
const engine::Vector3 kFollow{50.0f, 60.0f, 70.0f};
// kCellWhite is the tint of the animation cells of types 12 and 16 to 18, and kWhite is the tint
// of the fire's flames.
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kCellWhite{1.0f, 1.0f, 1.0f, 0.9f};

// Marks an entry expected to have scaled 0. The scale comparison is then skipped, and no real
// expected scale in the table is −1.
constexpr float kUnscaled = -1.0f;

// One expected object entry. angleY and angleZ are compared with angles[1] and angles[2], and
// angles[0] must always be 0.
struct Model {
    int object;
    float alpha;
    float scale;  // kUnscaled: the model's own size
    int placing;
    int angleY;
    int angleZ;
    engine::Vector3 at;
};

// The corners are compared with offset0 and offset1. The texels are compared with uv × 256, so u0
// = 148 stands for uv0.x = 148/256.
struct Billboard {
    int slot;
    float u0, v0, u1, v1;  // texels
    engine::Color color;
    engine::Vector2 corner0;
    engine::Vector2 corner1;
    engine::Vector3 at;
};

// One type at one frame a with its life. The models and sprites are listed in the order the frame
// submits them, and a type can appear once for each frame of interest.
struct Look {
    int type;
    int a;
    int life;
    std::vector<Model> models;
    std::vector<Billboard> sprites;
};

// The flash F(s) at a point.
Billboard flash(float s, const engine::Vector3& at = kAt)
{
    // A square of half-size s in texture slot 12, cut from texels 148..195 by 0..47, white at half
    // alpha.
    return {12, 148.0f, 0.0f, 195.0f, 47.0f, {1.0f, 1.0f, 1.0f, 0.5f}, {-s, -s}, {s, s}, at};
}

// A 32-texel cell of the 16-frame animation in the rows of slot 7 (2 x (7 mod 4) = 6), corners +-h mirrored or not.
Billboard cell32(int slot, int a, const engine::Color& color, float h, bool mirrored, const engine::Vector3& at)
{
    // Eight frames to a row, starting at row 6. Frame 5 gives u 160 and v 192, and frame 3 gives u
    // 96.
    const float u = 32.0f * static_cast<float>(a % 8);
    const float v = 32.0f * static_cast<float>(a / 8 + 6);
    // Mirroring swaps only the x corners, so half-size 10 mirrored gives (10, −10) and (−10, 10).
    return {slot, u, v, u + 32.0f, v + 32.0f, color, {mirrored ? h : -h, -h}, {mirrored ? -h : h, h}, at};
}

// A 64-texel cell of frame f with the given corners, mirrored (slot 7 is odd).
Billboard cell64(int slot, int f, const engine::Color& color, engine::Vector2 c0, engine::Vector2 c1)
{
    // Four frames to a row. Frame 5 gives u 64 and v 64, and frame 2 gives u 128 and v 0.
    const float u = 64.0f * static_cast<float>(f % 4);
    const float v = 64.0f * static_cast<float>(f / 4);
    // The x values are swapped because slot 7 is odd, so (−6.4, 0) and (6.4, 12.8) become (6.4, 0)
    // and (−6.4, 12.8).
    return {slot, u, v, u + 64.0f, v + 64.0f, color, {c1.x, c0.y}, {c0.x, c1.y}, kAt};
}

// The fire's flames with s = k x scale: corners (-s, -2s/3) and (s, 4s/3).
Billboard flames(int f, float s)
{
    // Take s = 1.4 × 4 = 5.6. The corners (−5.6, −3.733) and (5.6, 7.467) become (5.6, −3.733) and
    // (−5.6, 7.467) after mirroring.
    return cell64(15, f, kWhite, {-s, -2.0f * s / 3.0f}, {s, 4.0f * s / 3.0f});
}

// Slot 7's puff at a = 5, scale 4: half-size 0.25 x 4 x (1 + 5/30) x 0.85, centre offset (0.1, -0.2) of it.
constexpr float kPuff = 0.25f * 4.0f * (1.0f + 5.0f / 30.0f) * 0.85f;
// kPuff is about 0.9917, so the offset is about (0.0992, −0.1983).
constexpr float kPuffX = 0.1f * kPuff;
constexpr float kPuffY = -0.2f * kPuff;

const std::vector<Look>& looks()
{
    // The fraction t is a / (life − 1). So frame 5 of 21 gives 5/20, and frame 32 of 41 gives 0.8.
    // Frame 18 of 21 gives 0.9, and the debris turns that into (0.9 − 0.2) × 1.25 = 0.875.
    const float t25 = 0.25f;                                  // a = 5 of a life of 21
    // At t = 0.25 these give fade 0.9375, swell 0.4375 and shrink 0.5625.
    const float fade = 1.0f - t25 * t25;                      // 1 - t^2
    const float swell = 1.0f - (t25 - 1.0f) * (t25 - 1.0f);   // 1 - (t - 1)^2
    const float shrink = (t25 - 1.0f) * (t25 - 1.0f);         // (t - 1)^2
    // u25 is 0.0625, so debris25 has alpha about 0.9961 and scale 0.48 × 0.1211, about 0.0581.
    const float u25 = (t25 - 0.2f) * 1.25f;                   // the debris' own fraction
    const Model debris25{417, 1.0f - u25 * u25, 0.12f * 4.0f * (1.0f - (u25 - 1.0f) * (u25 - 1.0f)), 0, kSpin6, 0,
                         kAt};
    const Model smoke25{416, fade, 0.04f * 4.0f * swell, 0, kSpin6, 0, kAt};
    const engine::Vector3 back{kFollow.x - 1.0f, kFollow.y, kFollow.z};  // (0, 0, -0.2 x 5) turned by 900
    // The table is built once, on the first call, and then reused by every later call. It holds
    // every type from 1 to 35, so the seen check at the end can pass. The expected y angles 123
    // and 456 are the heading 123.9 and the camera yaw 456.7 without their fractions. Types 31 to
    // 35 at frame 5 expect a z angle of 5 × 35 = 175, the same rule the following-effect test
    // checks at frame 2.
    static const std::vector<Look> table = {
        {1, 5, 21, {},
         {{12, 180.0f, 80.0f, 195.0f, 95.0f, {1.0f, 1.0f, 1.0f, 0.75f}, {kPuffX - kPuff, kPuffY - kPuff},
           {kPuffX + kPuff, kPuffY + kPuff}, kAt}}},
        {2, 5, 21, {{401, 1.0f, kUnscaled, 1, kAngle, kSpin12, kAt}}, {}},
        {3, 5, 21, {{402, 1.0f, kUnscaled, 1, kAngle, kSpin12, kAt}}, {}},
        {4, 5, 21, {{514, 1.0f, kUnscaled, 1, kAngle, kSpin12, kAt}}, {}},
        {5, 5, 21, {{515, 1.0f, kUnscaled, 1, kAngle, kSpin12, kAt}}, {}},
        {6, 5, 21, {}, {{12, 84.0f, 100.0f, 103.0f, 119.0f, {1.0f, 1.0f, 1.0f, fade}, {-20.0f, -20.0f},
                         {20.0f, 20.0f}, kAt}}},
        {7, 5, 21, {},
         {{12, 64.0f, 256.0f, 96.0f, 256.0f, kWhite, {-4.0f, -4.0f}, {4.0f, 4.0f},
           {1.0f - 20.0f / 3.0f, 2.0f, 3.0f}}}},
        {8, 5, 21, {{406, 1.0f, kUnscaled, 1, kAngle, kSpin12, kAt}}, {}},
        {9, 5, 21, {}, {cell32(14, 5, kWhite, 20.0f, false, {6.0f, 2.0f, 3.0f})}},
        {10, 5, 21, {{407, 0.75f, t25, 1, kAngle, kSpin12, {6.0f, 2.0f, 3.0f}}}, {}},
        {11, 2, 21, {{411, 1.0f, kUnscaled, 0, kSpin12, 0, kAt}}, {flash(6.0f)}},
        {11, 5, 21, {{411, 1.0f, kUnscaled, 0, kSpin12, 0, kAt}}, {}},
        {12, 3, 21, {}, {flash(8.0f), cell32(14, 3, kCellWhite, 10.0f, true, kAt)}},
        {12, 5, 21, {}, {cell32(14, 5, kCellWhite, 10.0f, true, kAt)}},
        {13, 5, 21, {},
         {{12, 196.0f, 64.0f, 211.0f, 79.0f, {1.0f, 1.0f, 1.0f, 0.75f}, {kPuffX - kPuff, kPuffY - kPuff},
           {kPuffX + kPuff, kPuffY + kPuff}, kAt}}},
        {14, 2, 21, {}, {flash(12.0f)}},
        {14, 5, 21, {}, {flash(0.0f)}},
        {15, 5, 21, {{413, 1.0f, kUnscaled, 0, kSpin12, 0, kAt}}, {}},
        {16, 1, 21, {}, {flash(2.0f * 4.0f * 4.0f / 5.0f), cell32(14, 1, kCellWhite, 4.0f, true, kAt)}},
        {16, 5, 21, {}, {cell32(14, 5, kCellWhite, 4.0f, true, kAt)}},
        {17, 0, 21, {}, {flash(8.0f), cell64(13, 0, kCellWhite, {-6.4f, 0.0f}, {6.4f, 12.8f})}},
        {17, 5, 21, {}, {cell64(13, 5, kCellWhite, {-6.4f, 0.0f}, {6.4f, 12.8f})}},
        {18, 2, 21, {}, {flash(2.0f * 4.0f * 3.0f / 5.0f), cell64(13, 2, kCellWhite, {-6.4f, 0.0f}, {6.4f, 12.8f})}},
        {18, 4, 21, {}, {cell64(13, 4, kCellWhite, {-6.4f, 0.0f}, {6.4f, 12.8f})}},  // t = 0.2: no debris yet
        {18, 5, 21, {debris25}, {cell64(13, 5, kCellWhite, {-6.4f, 0.0f}, {6.4f, 12.8f})}},
        {18, 18, 21, {{417, 1.0f - 0.875f * 0.875f, 0.12f * 4.0f * (1.0f - 0.125f * 0.125f), 0, kSpin6, 0, kAt}}, {}},
        {19, 1, 41,
         {{416, 1.0f - 0.025f * 0.025f, 0.04f * 4.0f * (1.0f - 0.975f * 0.975f), 0, kSpin6, 0, kAt}},
         {flash(4.8f * 4.0f * 4.0f / 5.0f), flames(0, 1.4f * 4.0f)}},
        {19, 5, 21, {smoke25}, {flames(2, 1.4f * 4.0f)}},
        {19, 32, 41, {{416, 1.0f - 0.8f * 0.8f, 0.04f * 4.0f * (1.0f - 0.2f * 0.2f), 0, kSpin6, 0, kAt}}, {}},
        {20, 5, 21, {smoke25, debris25}, {flames(2, 1.4f * 4.0f)}},
        {21, 5, 21, {}, {{12, 84.0f, 100.0f, 104.0f, 120.0f, {1.0f, 1.0f, 1.0f, fade}, {-20.0f, -20.0f},
                          {20.0f, 20.0f}, kAt}}},
        {22, 5, 21, {}, {{12, 84.0f, 100.0f, 104.0f, 120.0f, {1.0f, 1.0f, 1.0f, fade}, {-20.0f, -20.0f},
                          {20.0f, 20.0f}, kAt}}},
        {23, 5, 21, {},
         {{12, 180.0f, 80.0f, 195.0f, 95.0f, {200.0f / 255.0f, 160.0f / 255.0f, 100.0f / 255.0f, 0.75f},
           {kPuffX - kPuff, 0.0f}, {kPuffX + kPuff, kPuffY + 2.0f * kPuff}, kAt}}},
        {24, 5, 21, {{431, 1.0f, 0.75f + 7.0f * t25 / 10.0f, 0, 123, 0, kAt}}, {}},
        {25, 5, 21, {{407, 0.75f, t25, 1, kAngle, kSpin12, {6.0f, 2.0f, 3.0f}}}, {}},
        {26, 5, 21, {{421, 1.0f - shrink, shrink, 1, kAngle, kSpin12, back}}, {}},
        {27, 5, 21, {{422, 1.0f - shrink, shrink * 4.0f, 1, kAngle, kSpin12, back}}, {}},
        {28, 5, 21, {{423, 1.0f - shrink, shrink * 4.0f, 1, kAngle, kSpin12, back}}, {}},
        {29, 5, 21, {{517, fade, 3.0f * swell, 1, kAngle, 2 * 720 + 1 * 300, kFollow}}, {}},
        {30, 1, 21,
         {{428, 1.0f - 0.05f * 0.05f, 0.02f * 4.0f * (1.0f - 0.95f * 0.95f), 0, kSpin6, 0, kAt}},
         {flash(4.8f * 4.0f * 4.0f / 5.0f, kFollow), flames(0, 0.7f * 4.0f)}},
        {30, 5, 21, {{428, fade, 0.02f * 4.0f * swell, 0, kSpin6, 0, kAt}}, {flames(2, 0.7f * 4.0f)}},
        {31, 5, 21, {{425, fade, 1.5f * swell, 1, 456, 5 * (2 * 5 + 25), kFollow}}, {}},
        {32, 5, 21, {{426, fade, 1.5f * swell, 1, 456, 5 * (2 * 5 + 25), kFollow}}, {}},
        {33, 5, 21, {{427, fade, 1.5f * swell, 1, 456, 5 * (2 * 5 + 25), kFollow}}, {}},
        {34, 5, 21, {{429, fade, 1.5f * swell, 1, 456, 5 * (2 * 5 + 25), kFollow}}, {}},
        {35, 5, 21, {{430, fade, 1.5f * swell, 1, 456, 5 * (2 * 5 + 25), kFollow}}, {}},
    };
    return table;
}

// Positions are compared within 1e-4 on each axis.
void expectNear(const engine::Vector3& got, const engine::Vector3& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// For each look, a fresh world is given the heading, the camera yaw and one effect in slot 7. The
// test draws it and compares every submitted record field by field with the table.
TEST_F(EffectDrawing, EveryTypeSubmitsItsLookByValue)
{
    // Records which types the table covered. The loop at the end requires every type from 1 to
    // kLastEffectType.
    bool seen[actors::kLastEffectType + 1] = {};
    for (const Look& look : looks()) {
        // Resets the stage so the counts and pool of the previous look do not leak into this one.
        SetUp();
        stage->heading = 123.9f;
        stage->cameraYaw = 456.7f;
        at(kSlot, look.type, look.a, look.life, &kFollow, kAngle);
        draw();
        seen[look.type] = true;
        SCOPED_TRACE(testing::Message() << "type " << look.type << " frame " << look.a);
        // The shared check from RenderListChecks must hold for whatever this frame submitted.
        EXPECT_TRUE(actortest::everyRecordIsSound(*stage));
        // These are assertions, so a count mismatch stops the look before the loops below index
        // past the submitted records.
        ASSERT_EQ(stage->drawEntryCount, static_cast<int>(look.models.size()));
        ASSERT_EQ(stage->spriteCount, static_cast<int>(look.sprites.size()));
        for (std::size_t n = 0; n < look.models.size(); ++n) {
            const Model& want = look.models[n];
            const stage::ObjectDrawEntry& got = stage->drawEntries[n];
            SCOPED_TRACE(testing::Message() << "object entry " << n);
            EXPECT_EQ(got.object, &stage->objects[want.object]);
            EXPECT_EQ(got.colorMode, 0);
            EXPECT_FLOAT_EQ(got.alpha, want.alpha);
            // The sentinel decides the expected flag. The scale itself is compared only when one
            // is expected.
            EXPECT_EQ(got.scaled, want.scale == kUnscaled ? 0 : 1);
            if (want.scale != kUnscaled) {
                EXPECT_NEAR(got.scale, want.scale, 1e-6f);
            }
            EXPECT_EQ(got.placingType, want.placing);
            EXPECT_EQ(got.angles[0], 0);
            EXPECT_EQ(got.angles[1], want.angleY);
            EXPECT_EQ(got.angles[2], want.angleZ);
            expectNear(got.position, want.at);
        }
        for (std::size_t n = 0; n < look.sprites.size(); ++n) {
            const Billboard& want = look.sprites[n];
            const engine::Sprite& got = stage->sprites[n];
            SCOPED_TRACE(testing::Message() << "sprite " << n);
            EXPECT_EQ(got.texture, &stage->textures[want.slot]);
            // The uv values are fractions of 256, so they are scaled back to texels before the
            // comparison.
            EXPECT_FLOAT_EQ(got.uv0.x * 256.0f, want.u0);
            EXPECT_FLOAT_EQ(got.uv0.y * 256.0f, want.v0);
            EXPECT_FLOAT_EQ(got.uv1.x * 256.0f, want.u1);
            EXPECT_FLOAT_EQ(got.uv1.y * 256.0f, want.v1);
            EXPECT_NEAR(got.color.r, want.color.r, 1e-6f);
            EXPECT_NEAR(got.color.g, want.color.g, 1e-6f);
            EXPECT_NEAR(got.color.b, want.color.b, 1e-6f);
            EXPECT_NEAR(got.color.a, want.color.a, 1e-6f);
            EXPECT_NEAR(got.offset0.x, want.corner0.x, 1e-5f);
            EXPECT_NEAR(got.offset0.y, want.corner0.y, 1e-5f);
            EXPECT_NEAR(got.offset1.x, want.corner1.x, 1e-5f);
            EXPECT_NEAR(got.offset1.y, want.corner1.y, 1e-5f);
            expectNear(got.position, want.at);
        }
    }
    // A type missing from the table fails here, even though no look covered it.
    for (int type = 1; type <= actors::kLastEffectType; ++type)
        EXPECT_TRUE(seen[type]) << type;
}

}  // namespace
