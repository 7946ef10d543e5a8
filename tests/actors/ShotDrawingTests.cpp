// What the shots submit to the render lists, by type and displayed tick: models, glows, flashes, flames, barrier
// bubbles and the lobbed missiles' ribbons.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/Texture.h"
#include "tests/actors/ActorWorld.h"
#include "tests/actors/RenderListChecks.h"

namespace {

using actortest::ActorWorld;

class ShotDrawing : public ActorWorld {
protected:
    // A shot of `type` in slot k showing its tick i: at (1, 2, 3) turned by 45 and pitched by 67, aimed at
    // (10, 20, 30), trail point j at (100 + j, 0, 500 + 10 j).
    actors::Shot& shotAt(int k, int type, int i, int life = 30)
    {
        // The shot goes in with i + 1, which makes it show tick i; tests that need a shot that has
        // not moved yet overwrite age afterwards.
        actors::Shot& s = putShot(k, type, i + 1, life, {1.0f, 2.0f, 3.0f});
        s.yaw = 45;
        s.pitch = 67;
        s.aimPoint = {10.0f, 20.0f, 30.0f};
        // Each trail point is distinct in x and z, so a test can tell which index a glow or ribbon
        // vertex came from: point 3 is (103, 0, 530).
        for (int j = 0; j < actors::kShotTrailLength; ++j)
            s.trail[j] = {100.0f + static_cast<float>(j), 0.0f, 500.0f + 10.0f * static_cast<float>(j)};
        return s;
    }

    void draw()
    {
        // The lists are cleared first, so the counts read afterwards hold only what drawShots
        // submitted, and every record is checked for soundness after each draw.
        stage->clearRenderLists();
        stage->drawShots();
        EXPECT_TRUE(actortest::everyRecordIsSound(*stage));
    }

    // The total over all three render lists; 0 means the shots submitted nothing anywhere.
    int records() const { return stage->drawEntryCount + stage->spriteCount + stage->stripCount; }
    const stage::ObjectDrawEntry& entry(int n = 0) const { return stage->drawEntries[n]; }
    const engine::Sprite& sprite(int n = 0) const { return stage->sprites[n]; }

    // The sprite's texture slot, texel corners, half-size, colour and centre.
    void expectSprite(const engine::Sprite& p, int slot, float u0, float v0, float u1, float v1, float half,
                      const engine::Color& color, const engine::Vector3& at) const
    {
        // The texture is compared by address against the stage's slot. Texel coordinates are
        // stored divided by 256 and multiplied back here, so 148 stands for 148 / 256. The offsets
        // are symmetric at ±half, colours are compared within 1e-6, and the centre must match
        // exactly.
        EXPECT_EQ(p.texture, &stage->textures[slot]);
        EXPECT_FLOAT_EQ(p.uv0.x * 256.0f, u0);
        EXPECT_FLOAT_EQ(p.uv0.y * 256.0f, v0);
        EXPECT_FLOAT_EQ(p.uv1.x * 256.0f, u1);
        EXPECT_FLOAT_EQ(p.uv1.y * 256.0f, v1);
        EXPECT_FLOAT_EQ(p.offset0.x, -half);
        EXPECT_FLOAT_EQ(p.offset0.y, -half);
        EXPECT_FLOAT_EQ(p.offset1.x, half);
        EXPECT_FLOAT_EQ(p.offset1.y, half);
        EXPECT_NEAR(p.color.r, color.r, 1e-6f);
        EXPECT_NEAR(p.color.g, color.g, 1e-6f);
        EXPECT_NEAR(p.color.b, color.b, 1e-6f);
        EXPECT_NEAR(p.color.a, color.a, 1e-6f);
        EXPECT_EQ(p.position.x, at.x);
        EXPECT_EQ(p.position.y, at.y);
        EXPECT_EQ(p.position.z, at.z);
    }

    void expectGlow(const engine::Sprite& p, const engine::Color& color, float half, const engine::Vector3& at) const
    {
        // Every glow uses texture slot 12 and the texel square 148..195 by 0..47; only its colour,
        // half-size and centre change.
        expectSprite(p, 12, 148.0f, 0.0f, 195.0f, 47.0f, half, color, at);
    }
};

TEST_F(ShotDrawing, PlainModelsSitOnTheShotTurnedByItsYaw)
{
    struct Case {
        int type;
        int object;
    };
    const Case cases[] = {{1, 476}, {2, 501}, {3, 502}, {4, 503},  {23, 461}, {24, 462}, {50, 507},
                          {56, 513}, {59, 516}, {60, 491}, {66, 497}, {69, 500}, {7, 472}};
    // Each type must give one opaque, unscaled entry of its object, placed at the shot and turned
    // by its yaw in angles[1].
    for (const Case& c : cases) {
        SetUp();
        shotAt(3, c.type, 7);
        draw();
        ASSERT_EQ(stage->drawEntryCount, 1) << c.type;
        const stage::ObjectDrawEntry& e = entry();
        EXPECT_EQ(e.object, &stage->objects[c.object]) << c.type;
        EXPECT_EQ(e.colorMode, 0);
        EXPECT_EQ(e.alpha, 1.0f);
        EXPECT_EQ(e.scaled, 0);
        EXPECT_EQ(e.placingType, 0);
        EXPECT_EQ(e.position.x, 1.0f);
        EXPECT_EQ(e.position.y, 2.0f);
        EXPECT_EQ(e.position.z, 3.0f);
        EXPECT_EQ(e.angles[1], 45);
        EXPECT_EQ(stage->spriteCount, c.type == 7 ? 1 : 0) << c.type;
    }
    // After the loop, sprite() reads the lists left by the last case, type 7, which is the only
    // type here that adds a glow.
    expectGlow(sprite(), {0.75f, 0.75f, 1.0f, 0.5f}, 5.0f, {1.0f, 2.0f, 3.0f});
}

TEST_F(ShotDrawing, TypesWithoutALookAndTypesOutsideTheTablesDrawNothing)
{
    // These cover types with no look and types outside the tables (-1, 100 and 1 << 30), each
    // placed in slots 0, 5 and 30 at several ticks.
    for (const int type : {0, 5, 10, 15, 20, 28, 35, 49, 80, 99, -1, 100, 1 << 30}) {
        SetUp();
        for (const int i : {0, 5, 30})
            shotAt(i, type, i);
        draw();
        EXPECT_EQ(records(), 0) << type;
    }
}

TEST_F(ShotDrawing, ShotsNotYetMovedAreNotDrawn)
{
    for (const int type : {1, 11, 18, 26, 70}) {
        SetUp();
        // Ages of 0 and below are set directly over putShot's value; shots with these ages submit
        // nothing.
        shotAt(0, type, 0).age = 0;
        shotAt(1, type, 0).age = -3;
        draw();
        EXPECT_EQ(records(), 0) << type;
    }
}

TEST_F(ShotDrawing, TheSubWeaponShotGlowsFromItsSixthFrame)
{
    struct Case {
        int i;
        int sprites;
        engine::Color color;
        float half;
    };
    // Type 6 has no glow at tick 4, a larger white glow (half-size 10, alpha 0.7) at tick 5, and
    // from tick 6 on a smaller yellowish one (half-size 5, alpha 0.5).
    for (const Case c : {Case{4, 0, {}, 0.0f}, Case{5, 1, {1.0f, 1.0f, 1.0f, 0.7f}, 10.0f},
                         Case{6, 1, {1.0f, 1.0f, 0.75f, 0.5f}, 5.0f}, Case{20, 1, {1.0f, 1.0f, 0.75f, 0.5f}, 5.0f}}) {
        SetUp();
        shotAt(0, 6, c.i);
        draw();
        ASSERT_EQ(stage->drawEntryCount, 1);
        EXPECT_EQ(entry().object, &stage->objects[471]);
        ASSERT_EQ(stage->spriteCount, c.sprites) << c.i;
        if (c.sprites == 1)
            expectGlow(sprite(), c.color, c.half, {1.0f, 2.0f, 3.0f});
    }
}

TEST_F(ShotDrawing, VolleyFlashesFadeOutOverTheLastFifthOfTheirLife)
{
    struct Case {
        int type;
        int i;
        float alpha;
    };
    // With a life of 121, alpha stays at 1 through tick 79 and then falls by 1/40 a tick: 0.975 at
    // 80, 0.025 at 118 and 0 from 119 on. Type 12 at tick 100 gives 1 - 21/40 = 0.475.
    const Case cases[] = {{11, 0, 1.0f},   {11, 79, 1.0f}, {11, 80, 0.975f}, {11, 81, 0.95f}, {11, 118, 0.025f},
                          {11, 119, 0.0f}, {11, 120, 0.0f}, {12, 100, 0.475f}, {13, 119, 0.0f}};
    for (const Case& c : cases) {
        SetUp();
        shotAt(0, c.type, c.i, 121);
        draw();
        ASSERT_EQ(stage->spriteCount, 1);
        // m = i % 6 picks the animation cell. Type 11 uses 16-texel cells at u 212..227, and the
        // other types use 28-texel cells at u 228..255; tick 80 gives m = 2, so type 11's v runs
        // 32..47.
        const float m = static_cast<float>(c.i % 6);
        if (c.type == 11)
            expectSprite(sprite(), 12, 212.0f, 16.0f * m, 227.0f, 16.0f * m + 15.0f, 5.0f, {1.0f, 1.0f, 1.0f, c.alpha},
                         {1.0f, 2.0f, 3.0f});
        else
            expectSprite(sprite(), 12, 228.0f, 28.0f * m, 255.0f, 28.0f * m + 27.0f, 10.0f,
                         {1.0f, 1.0f, 1.0f, c.alpha}, {1.0f, 2.0f, 3.0f});
    }
    // The steps are whole 120ths of the life: with a life of 61, tick 40 is step 80.
    SetUp();
    // 40 × 120 / 60 = 80, so this flash has the alpha of tick 80 in the 121-tick case.
    shotAt(0, 11, 40, 61);
    draw();
    EXPECT_FLOAT_EQ(sprite().color.a, 0.975f);
}

TEST_F(ShotDrawing, TheBombShowsForFifteenFramesOverABlastGrowingFromNothing)
{
    // Life 31: t = i / 30. The blast (object 420) comes every frame, after the bomb (419) while i < 15.
    struct Case {
        int i;
        bool bomb;
        float alpha;  // 1 - t^2
        float scale;  // 1 - (1 - t)^2
    };
    // At tick 1, t = 1/30, so alpha is 1 - 1/900 and scale is 1 - (29/30)² = 1 - 841/900. At tick
    // 15, t = 0.5 and both are 0.75. At tick 30, alpha is 0 and scale is 1.
    const Case cases[] = {{0, true, 1.0f, 0.0f},
                          {1, true, 1.0f - 1.0f / 900.0f, 1.0f - 841.0f / 900.0f},
                          {14, true, 1.0f - 196.0f / 900.0f, 1.0f - 256.0f / 900.0f},
                          {15, false, 0.75f, 0.75f},
                          {30, false, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SetUp();
        shotAt(8, 8, c.i, 31);
        draw();
        SCOPED_TRACE(testing::Message() << "tick " << c.i);
        // While the bomb shows, its entry comes first, so the blast moves to index 1.
        ASSERT_EQ(stage->drawEntryCount, c.bomb ? 2 : 1);
        EXPECT_EQ(stage->spriteCount + stage->stripCount, 0);
        if (c.bomb) {
            const stage::ObjectDrawEntry& bomb = entry(0);
            EXPECT_EQ(bomb.object, &stage->objects[419]);
            EXPECT_EQ(bomb.colorMode, 0);
            EXPECT_EQ(bomb.alpha, 1.0f);
            EXPECT_EQ(bomb.scaled, 0);
            EXPECT_EQ(bomb.placingType, 0);
            EXPECT_EQ(bomb.position.y, 2.0f);
            EXPECT_EQ(bomb.angles[1], 45);
        }
        const stage::ObjectDrawEntry& blast = entry(c.bomb ? 1 : 0);
        EXPECT_EQ(blast.object, &stage->objects[420]);
        EXPECT_EQ(blast.colorMode, 1);
        EXPECT_FLOAT_EQ(blast.alpha, c.alpha);
        EXPECT_EQ(blast.scaled, 1);
        EXPECT_NEAR(blast.scale, c.scale, 1e-6f);
        EXPECT_EQ(blast.placingType, 1);
        EXPECT_EQ(blast.position.x, 1.0f);
        EXPECT_EQ(blast.position.z, 3.0f);
        EXPECT_EQ(blast.angles[1], 45);
        // The blast's roll depends on the slot: slot 8 gives (8 % 6) × 600 = 1200.
        EXPECT_EQ(blast.angles[2], (8 % 6) * 600);
    }
}

TEST_F(ShotDrawing, TheBombWaveSpinsAndGlows)
{
    shotAt(2, 9, 3);
    draw();
    ASSERT_EQ(stage->drawEntryCount, 1);
    EXPECT_EQ(entry().object, &stage->objects[504]);
    EXPECT_EQ(entry().placingType, 1);
    // The roll is slot × 600 plus tick × 150: slot 2 at tick 3 gives 1200 + 450 = 1650.
    EXPECT_EQ(entry().angles[2], 2 * 600 + 3 * 150);
    ASSERT_EQ(stage->spriteCount, 1);
    expectGlow(sprite(), {1.0f, 1.0f, 0.75f, 0.5f}, 15.0f, {1.0f, 2.0f, 3.0f});
    // The spin is kept within a turn, whatever the age.
    SetUp();
    shotAt(5, 9, 1000000000, 2000000000);
    draw();
    // The expected value is worked in 64-bit, so the drawn roll must be the exact remainder in
    // 0..3599 even where slot × 600 + age × 150 overflows an int.
    EXPECT_EQ(entry().angles[2], (5 * 600 + 1000000000LL * 150) % 3600);
}

TEST_F(ShotDrawing, TheChargeShotFadesInThenBlinks)
{
    struct Case {
        int i;
        float alpha;
    };
    // With a life of 49, alpha rises as i / 48 (tick 12 gives 0.25, tick 23 gives 23/48), holds at
    // 1 from tick 24 through tick 30, and is 0 at tick 31.
    for (const Case c : {Case{0, 0.0f}, Case{12, 0.25f}, Case{23, 23.0f / 48.0f}, Case{24, 1.0f}, Case{30, 1.0f},
                         Case{31, 0.0f}}) {
        SetUp();
        shotAt(0, 14, c.i, 49);
        draw();
        ASSERT_EQ(stage->drawEntryCount, 1);
        EXPECT_EQ(entry().object, &stage->objects[467]);
        EXPECT_FLOAT_EQ(entry().alpha, c.alpha) << c.i;
        EXPECT_EQ(entry().placingType, 2);
        EXPECT_EQ(entry().angles[0], 67);
        EXPECT_EQ(entry().angles[1], 45);
    }
}

TEST_F(ShotDrawing, BeamSegmentsAnimateBySlotAndFrame)
{
    for (const int type : {16, 17}) {
        SetUp();
        // The object is first + (slot + frameCounter) % 4. With frame 9997, slot 0 takes first + 1
        // and slot 1 takes first + 2, so neighbouring segments differ.
        stage->frameCounter = 9997;
        for (int k = 0; k < 4; ++k)
            shotAt(k, type, 2);
        draw();
        ASSERT_EQ(stage->drawEntryCount, 4);
        const int first = type == 16 ? 451 : 455;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(entry(k).object, &stage->objects[first + (k + 9997) % 4]) << type << " " << k;
            EXPECT_EQ(entry(k).placingType, 2);
            EXPECT_EQ(entry(k).angles[0], 67);
        }
        EXPECT_NE(entry(0).object, entry(1).object);
    }
}

TEST_F(ShotDrawing, TheLobbedMissileGrowsIntoViewOverItsRibbonAndGlow)
{
    stage->heading = 123.9f;
    struct Case {
        int i;
        bool model;
        float alpha;
        int scaled;
        float scale;
        int strips;
    };
    // Before tick 16, alpha is i / 16 and scale is 4 - i² / 64: tick 15 gives 4 - 225/64 =
    // 0.484375. After that the model is unscaled and opaque, and from tick 40 it is gone. The
    // strip count is 2 × (min(i, 10) - 1), or 0 below two points: tick 2 gives 2 strips and tick
    // 15 gives 18.
    const Case cases[] = {{0, true, 0.0f, 1, 4.0f, 0},           {1, true, 0.0625f, 1, 3.984375f, 0},
                          {2, true, 0.125f, 1, 3.9375f, 2},       {15, true, 0.9375f, 1, 0.484375f, 18},
                          {16, true, 1.0f, 0, 1.0f, 18},          {39, true, 1.0f, 0, 1.0f, 18},
                          {40, false, 0.0f, 0, 0.0f, 18}};
    for (const Case& c : cases) {
        SetUp();
        stage->heading = 123.9f;
        shotAt(0, 18, c.i, 60);
        draw();
        ASSERT_EQ(stage->drawEntryCount, c.model ? 1 : 0) << c.i;
        if (c.model) {
            const stage::ObjectDrawEntry& e = entry();
            EXPECT_EQ(e.object, &stage->objects[459]);
            EXPECT_EQ(e.position.x, 10.0f);
            // The model sits at the aim point and climbs 0.15 a tick; its yaw is the heading cut
            // to a whole number, so 123.9 gives 123.
            EXPECT_FLOAT_EQ(e.position.y, 20.0f + 0.15f * static_cast<float>(c.i)) << c.i;
            EXPECT_EQ(e.position.z, 30.0f);
            EXPECT_EQ(e.angles[1], 123);
            EXPECT_EQ(e.placingType, 0);
            EXPECT_FLOAT_EQ(e.alpha, c.alpha) << c.i;
            EXPECT_EQ(e.scaled, c.scaled) << c.i;
            if (c.scaled == 1) {
                EXPECT_FLOAT_EQ(e.scale, c.scale) << c.i;
            }
        }
        EXPECT_EQ(stage->stripCount, c.strips) << c.i;
        ASSERT_EQ(stage->spriteCount, 1);
        // The glow sits on trail point i % 10, so tick 15 puts it at trail[5] = (105, 0, 550).
        const float j = static_cast<float>(c.i % 10);
        expectGlow(sprite(), {1.0f, 0.75f, 0.75f, 0.5f}, 10.0f, {100.0f + j, 0.0f, 500.0f + 10.0f * j});
    }
}

TEST_F(ShotDrawing, TheRibbonRunsFromTheNewestTrailPointRedToClear)
{
    actors::Shot& s = shotAt(0, 19, 12);
    draw();
    ASSERT_EQ(stage->stripCount, 18);
    // Point j is trail[(12 - j) mod 10], widened by 2 up and down; its colour fades from (1, 1, 1, 1) at the head
    // to (1, 0, 0, 0) at the tail.
    auto trailOf = [&](int j) { return s.trail[(12 - j) % 10]; };
    for (int j = 1; j < 10; ++j) {
        // Each segment gives two triangles: the first spans q0 top, q1 top and q1 bottom; the
        // second spans q0 top, q1 bottom and q0 bottom.
        const engine::Strip& first = stage->strips[2 * (j - 1)];
        const engine::Strip& second = stage->strips[2 * (j - 1) + 1];
        const engine::Vector3 q0 = trailOf(j - 1);
        const engine::Vector3 q1 = trailOf(j);
        EXPECT_EQ(first.vertex[0].y, q0.y + 2.0f);
        EXPECT_EQ(first.vertex[0].z, q0.z);
        EXPECT_EQ(first.vertex[1].y, q1.y + 2.0f);
        EXPECT_EQ(first.vertex[1].z, q1.z);
        EXPECT_EQ(first.vertex[2].y, q1.y - 2.0f);
        EXPECT_EQ(second.vertex[0].y, q0.y + 2.0f);
        EXPECT_EQ(second.vertex[1].y, q1.y - 2.0f);
        EXPECT_EQ(second.vertex[2].y, q0.y - 2.0f);
        EXPECT_EQ(second.vertex[2].z, q0.z);
        // Green, blue and alpha fade as 1 - j/9 along the ribbon, and red stays at 1.
        const float c0 = 1.0f - static_cast<float>(j - 1) / 9.0f;
        const float c1 = 1.0f - static_cast<float>(j) / 9.0f;
        EXPECT_FLOAT_EQ(first.color[0].g, c0);
        EXPECT_FLOAT_EQ(first.color[1].g, c1);
        EXPECT_FLOAT_EQ(first.color[2].a, c1);
        EXPECT_FLOAT_EQ(second.color[2].b, c0);
        EXPECT_EQ(first.color[0].r, 1.0f);
        EXPECT_EQ(first.texture, &engine::noTexture());
        // The centre is the mean of the three vertices. The first triangle has one vertex at q0's
        // z and two at q1's z, hence (q0 + 2 q1) / 3.
        EXPECT_FLOAT_EQ(first.center.z, (q0.z + 2.0f * q1.z) / 3.0f);
        EXPECT_FLOAT_EQ(second.center.y, (q0.y + 2.0f + q1.y - 2.0f + q0.y - 2.0f) / 3.0f);
    }
    EXPECT_EQ(stage->strips[16].color[1].a, 0.0f);

    // Turned a quarter in the x-y plane by its trail yaw and a quarter about the vertical by the heading, the
    // half-width (0, 2, 0) becomes (0, 0, 2).
    SetUp();
    stage->heading = 900.0f;
    // At tick 2 the ribbon has just two points, trail[2] and trail[1], which makes 2 strips; the
    // yaw of each is set to 900.
    actors::Shot& turned = shotAt(0, 18, 2);
    turned.trailYaw[2] = 900;
    turned.trailYaw[1] = 900;
    draw();
    ASSERT_EQ(stage->stripCount, 2);
    const engine::Strip& strip = stage->strips[0];
    EXPECT_NEAR(strip.vertex[0].x, turned.trail[2].x, 1e-5f);
    EXPECT_NEAR(strip.vertex[0].y, 0.0f, 1e-5f);
    EXPECT_NEAR(strip.vertex[0].z, turned.trail[2].z + 2.0f, 1e-5f);
    EXPECT_NEAR(strip.vertex[2].z, turned.trail[1].z - 2.0f, 1e-5f);
}

TEST_F(ShotDrawing, TheHomingMissileSpinsAndLeavesABlueRibbon)
{
    // Up to tick 24 the model sits at the aim point's height and spins by 120 a tick on top of the
    // heading; at tick 25 it is gone. The glow comes at every tick shown.
    for (const int i : {0, 10, 24, 25}) {
        SetUp();
        stage->heading = 100.0f;
        shotAt(0, 26, i);
        draw();
        ASSERT_EQ(stage->drawEntryCount, i < 25 ? 1 : 0) << i;
        if (i < 25) {
            EXPECT_EQ(entry().object, &stage->objects[505]);
            EXPECT_EQ(entry().position.y, 20.0f);
            EXPECT_EQ(entry().angles[1], 100 + i * 120);
        }
        ASSERT_EQ(stage->spriteCount, 1);
        EXPECT_FLOAT_EQ(sprite().color.r, 0.8f);
        EXPECT_FLOAT_EQ(sprite().color.b, 1.0f);
        if (i >= 10) {
            ASSERT_EQ(stage->stripCount, 18);
            // This ribbon keeps blue at 1 and fades red, the reverse of type 19's red-to-clear
            // ribbon.
            EXPECT_EQ(stage->strips[0].color[0].b, 1.0f);
            EXPECT_EQ(stage->strips[0].color[0].r, 1.0f);
            EXPECT_FLOAT_EQ(stage->strips[0].color[1].r, 1.0f - 1.0f / 9.0f);
            EXPECT_EQ(stage->strips[0].color[1].b, 1.0f);
        }
    }
}

TEST_F(ShotDrawing, FlamesGrowThroughTheirCells)
{
    struct Case {
        int type;
        int k;
        int i;
        float u;
        float v;
        float half;
    };
    // The flames use texture slot 14 with 32-texel cells chosen by slot and tick. Type 21's
    // half-size grows from 4 by 0.5 a tick (tick 3 gives 5.5, tick 8 gives 8); type 22's grows
    // from 8 by 1 a tick (tick 12 gives 20).
    const Case cases[] = {{21, 0, 0, 128.0f, 0.0f, 4.0f},   {21, 1, 3, 160.0f, 64.0f, 5.5f},
                          {21, 3, 8, 0.0f, 224.0f, 8.0f},    {22, 2, 0, 128.0f, 128.0f, 8.0f},
                          {22, 0, 12, 64.0f, 32.0f, 20.0f}};
    for (const Case& c : cases) {
        SetUp();
        shotAt(c.k, c.type, c.i);
        draw();
        ASSERT_EQ(stage->spriteCount, 1);
        expectSprite(sprite(), 14, c.u, c.v, c.u + 32.0f, c.v + 32.0f, c.half, {1.0f, 1.0f, 1.0f, 1.0f},
                     {1.0f, 2.0f, 3.0f});
    }
}

TEST_F(ShotDrawing, WideBeamShotsAndChargedRapidShotsTakeTheirAlphaFromTheSlot)
{
    for (int k = 0; k < 5; ++k) {
        // Types 25 and 27 alternate, so slot n holds type 25 when n is even and type 27 when n is
        // odd.
        shotAt(2 * k, 25, 3);
        shotAt(2 * k + 1, 27, 3);
    }
    draw();
    ASSERT_EQ(stage->drawEntryCount, 10);
    for (int n = 0; n < 10; ++n) {
        const int k = n;
        const stage::ObjectDrawEntry& e = entry(n);
        // Alpha comes from the slot as (n % 5) × 0.25 + 0.5: slot 7 gives 1.0 and slot 4 gives
        // 1.5. Only type 25 is placed with placing type 2 and the shot's pitch.
        EXPECT_FLOAT_EQ(e.alpha, static_cast<float>(k % 5) * 0.25f + 0.5f) << k;
        EXPECT_EQ(e.object, &stage->objects[n % 2 == 0 ? 466 : 500]);
        EXPECT_EQ(e.placingType, n % 2 == 0 ? 2 : 0);
        EXPECT_EQ(e.angles[0], n % 2 == 0 ? 67 : 0);
    }
}

TEST_F(ShotDrawing, BarriersOpenGrowFlashWhenHitAndFadeFromTickFifty)
{
    struct Case {
        int type;
        int i;
        int life;
        int hit;
        float u0, v0, u1, v1;
        float half;
        engine::Color color;
    };
    const float g3 = 1.0f + 3.0f / 6.0f;
    // With a life of 100, an unhit barrier is grey at 0.8 and keeps alpha 1 through tick 50, then
    // fades to 0.5 at tick 75 and 0.02 at tick 99. A hit shows full white and opaque, even at tick
    // 99. Before tick 10 it shows the small 28-texel cell.
    const Case cases[] = {
        {70, 0, 100, 0, 0.0f, 68.0f, 28.0f, 96.0f, 5.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {73, 9, 100, 1, 0.0f, 68.0f, 28.0f, 96.0f, 5.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {70, 10, 100, 0, 128.0f, 192.0f, 160.0f, 224.0f, 0.0f, {0.8f, 0.8f, 0.8f, 1.0f}},
        {73, 15, 100, 0, 96.0f, 192.0f, 128.0f, 224.0f, 5.0f * g3, {0.8f, 0.8f, 0.8f, 1.0f}},
        {73, 20, 100, 1, 64.0f, 192.0f, 96.0f, 224.0f, 15.0f * g3, {1.0f, 1.0f, 1.0f, 1.0f}},
        {70, 49, 100, 0, 32.0f, 192.0f, 64.0f, 224.0f, 15.0f, {0.8f, 0.8f, 0.8f, 1.0f}},
        {70, 50, 100, 0, 64.0f, 192.0f, 96.0f, 224.0f, 15.0f, {0.8f, 0.8f, 0.8f, 1.0f}},
        {70, 75, 100, 0, 96.0f, 192.0f, 128.0f, 224.0f, 15.0f, {0.8f, 0.8f, 0.8f, 0.5f}},
        {70, 99, 100, 0, 96.0f, 192.0f, 128.0f, 224.0f, 15.0f, {0.8f, 0.8f, 0.8f, 0.02f}},
        {70, 99, 100, 1, 96.0f, 192.0f, 128.0f, 224.0f, 15.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {76, 70, 120, 0, 128.0f, 192.0f, 160.0f, 224.0f, 30.0f, {0.8f, 0.8f, 0.8f, 0.6f}},
        {76, 69, 120, 0, 96.0f, 192.0f, 128.0f, 224.0f, 30.0f, {0.8f, 0.8f, 0.8f, 1.0f}},
    };
    for (const Case& c : cases) {
        SetUp();
        // For barriers, trailYaw[0] holds the hit flag read by the drawing.
        shotAt(0, c.type, c.i, c.life).trailYaw[0] = c.hit;
        draw();
        ASSERT_EQ(stage->spriteCount, 1);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " tick " << c.i);
        expectSprite(sprite(), 12, c.u0, c.v0, c.u1, c.v1, c.half, c.color, {1.0f, 2.0f, 3.0f});
        EXPECT_EQ(stage->drawEntryCount, 0);
    }
}

TEST_F(ShotDrawing, EachRecordTestsItsOwnList)
{
    // Type 6 at tick 6 submits one model entry and one glow, so each can be checked against a list
    // filled to a different point.
    shotAt(0, 6, 6);
    stage->clearRenderLists();
    // With one free place left, the entry takes it and the glow still goes into the sprite list.
    stage->drawEntryCount = stage::kRenderListCapacity - 1;
    stage->drawShots();
    EXPECT_EQ(stage->drawEntryCount, stage::kRenderListCapacity);
    EXPECT_EQ(stage->spriteCount, 1);

    stage->clearRenderLists();
    // A full entry list drops only the entry; the glow still comes.
    stage->drawEntryCount = stage::kRenderListCapacity;
    stage->drawShots();
    EXPECT_EQ(stage->drawEntryCount, stage::kRenderListCapacity);
    EXPECT_EQ(stage->spriteCount, 1);

    stage->clearRenderLists();
    // A full sprite list drops only the glow; the entry still comes.
    stage->spriteCount = stage::kRenderListCapacity;
    stage->drawShots();
    EXPECT_EQ(stage->drawEntryCount, 1);
    EXPECT_EQ(stage->spriteCount, stage::kRenderListCapacity);

    // A ribbon stops where the strip list is full and the glow still comes.
    SetUp();
    shotAt(0, 18, 20);
    stage->clearRenderLists();
    // Only three places are left, so just three of the ribbon's 18 strips are added; the model
    // entry and the glow still come.
    stage->stripCount = stage::kRenderListCapacity - 3;
    stage->drawShots();
    EXPECT_EQ(stage->stripCount, stage::kRenderListCapacity);
    EXPECT_EQ(stage->spriteCount, 1);
    EXPECT_EQ(stage->drawEntryCount, 1);
}

TEST_F(ShotDrawing, EveryLookStaysFiniteForAnyLife)
{
    // Lives of one tick or less never divide by zero, and ages past the life index no table beyond its end.
    for (int type = 0; type < 100; ++type) {
        for (const int life : {-5, 0, 1, 2, 30, 121}) {
            // Within this loop the pool is emptied with initShots instead of SetUp, and every type
            // is tried with lives of -5 through 121 at nine ticks up to 100000, filling slots
            // 0..8.
            stage->initShots();
            stage->heading = -45.5f;
            stage->frameCounter = 17;
            int k = 0;
            for (const int i : {0, 1, 5, 10, 15, 24, 40, 130, 100000})
                shotAt(k++, type, i, life);
            draw();
            SCOPED_TRACE(testing::Message() << "type " << type << " life " << life);
            ASSERT_TRUE(actortest::everyRecordIsSound(*stage));
        }
    }
}

}  // namespace
