// What the effects submit to the render lists, by type and age.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/actors/EffectDrawingWorld.h"

namespace {

using actortest::EffectDrawing;

// Each case builds its own world through SetUp, so no earlier effect or count carries over. Frames
// 0 to 3 submit the flash before the animation cell, and frame 4 submits the cell alone, so the
// cell is always the last sprite. Its texel row is 32 × 2 × (slot mod 4), so slot 1 gives 64/256
// and slot 2 gives 128/256.
TEST_F(EffectDrawing, TheBlastFlashesForFourFramesAndMirrorsOnOddSlots)
{
    struct Case {
        int slot;
        int a;
        int sprites;
        bool mirrored;
    };
    for (const Case c : {Case{1, 0, 2, true}, Case{1, 3, 2, true}, Case{1, 4, 1, true}, Case{2, 0, 2, false}}) {
        SetUp();
        at(c.slot, 16, c.a);
        draw();
        ASSERT_EQ(stage->spriteCount, c.sprites) << c.slot << " " << c.a;
        // With two sprites the cell sits at index 1, and with one it sits at index 0.
        const engine::Sprite& cell = stage->sprites[c.sprites - 1];
        EXPECT_EQ(cell.texture, &stage->textures[14]);
        EXPECT_EQ(cell.offset0.x, c.mirrored ? 4.0f : -4.0f);
        EXPECT_EQ(cell.offset1.x, c.mirrored ? -4.0f : 4.0f);
        EXPECT_EQ(cell.offset0.y, -4.0f);
        EXPECT_FLOAT_EQ(cell.uv0.x, static_cast<float>(32 * (c.a % 8)) / 256.0f);
        EXPECT_FLOAT_EQ(cell.uv0.y, static_cast<float>(32 * (2 * (c.slot % 4))) / 256.0f);
        if (c.sprites == 2) {
            const engine::Sprite& flash = stage->sprites[0];
            EXPECT_EQ(flash.texture, &stage->textures[12]);
            // The flash's right edge is 2 × scale × (5 − a) / 5, so frame 0 gives 8 and frame 3
            // gives 3.2.
            EXPECT_FLOAT_EQ(flash.offset1.x, 2.0f * 4.0f * static_cast<float>(5 - c.a) / 5.0f);
            EXPECT_EQ(flash.color.a, 0.5f);
        }
    }
}

// The rows for frames 0, 2, 5 and 13 are 0, 2, 4 and 3, and they are taken from these cases as
// they stand. With a life of 21 the alpha falls by a/20, so frame 13 gives 0.35.
TEST_F(EffectDrawing, SmokeRisesThroughItsRowsAndFades)
{
    struct Case {
        int a;
        int row;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{5, 4}, Case{13, 3}}) {
        SetUp();
        // Slot 0, type 13, life 21, with no followed point.
        at(0, 13, c.a, 21);
        draw();
        ASSERT_EQ(stage->spriteCount, 1);
        const engine::Sprite& puff = stage->sprites[0];
        EXPECT_FLOAT_EQ(puff.uv0.y, 16.0f * static_cast<float>(c.row) / 256.0f) << c.a;
        EXPECT_FLOAT_EQ(puff.uv0.x, 196.0f / 256.0f);
        EXPECT_FLOAT_EQ(puff.color.a, 1.0f - static_cast<float>(c.a) / 20.0f) << c.a;
        // Slot 0: 1.1 times the half-size, offset 0.2 of it.
        const float half = 0.25f * 4.0f * (1.0f + static_cast<float>(c.a) / 30.0f) * 1.1f;
        EXPECT_FLOAT_EQ(puff.offset1.x, 0.2f * half + half);
    }
}

// A followed effect is placed at the followed point (x 50), not at its own base point (x 1). It
// takes its y angle from the camera yaw. Its z angle is 2 × (2a + 25), which is 58 at frame 2.
TEST_F(EffectDrawing, FollowingEffectsAreDrawnAtTheirPoint)
{
    const engine::Vector3 part{50.0f, 60.0f, 70.0f};
    stage->cameraYaw = 123.0f;
    at(0, 31, 2, 10, &part);
    draw();
    ASSERT_EQ(stage->drawEntryCount, 1);
    const stage::ObjectDrawEntry& entry = stage->drawEntries[0];
    EXPECT_EQ(entry.object, &stage->objects[425]);
    EXPECT_EQ(entry.position.x, 50.0f);
    EXPECT_EQ(entry.angles[1], 123);
    EXPECT_EQ(entry.angles[2], 2 * (2 * 2 + 25));
    EXPECT_EQ(entry.scaled, 1);
    EXPECT_EQ(entry.placingType, 1);
}

// A one-tick effect is not drawn on the tick it is created. The first update brings its age to 1,
// and it is then drawn at full alpha. The second update frees it.
TEST_F(EffectDrawing, NewEffectsAreNotDrawnAndAOneFrameEffectIsDrawnWhole)
{
    // No flash, a life of 1 and sound 0.
    stage->effectTypes[6] = {0, 1, 0};
    stage->createEffect(6, {0.0f, 0.0f, 0.0f}, 0, 1.0f, 0, nullptr);
    draw();
    EXPECT_EQ(stage->spriteCount, 0);
    stage->updateEffects();
    draw();
    ASSERT_EQ(stage->spriteCount, 1);
    EXPECT_EQ(stage->sprites[0].color.a, 1.0f);
    stage->updateEffects();
    draw();
    EXPECT_EQ(stage->spriteCount, 0);
}

// initEffects empties the pool between types, so each pass draws exactly one effect at frame 1 and
// checks that its corners and alpha are finite. Type 36 draws nothing.
TEST_F(EffectDrawing, EveryTypeDrawsSomethingAndFullListsDropTheRest)
{
    for (int type = 1; type <= actors::kLastEffectType; ++type) {
        stage->initEffects();
        at(0, type, 1);
        draw();
        EXPECT_GT(stage->spriteCount + stage->drawEntryCount, 0) << type;
        for (int k = 0; k < stage->spriteCount; ++k) {
            const engine::Sprite& sprite = stage->sprites[k];
            EXPECT_TRUE(std::isfinite(sprite.offset0.x) && std::isfinite(sprite.color.a)) << type;
        }
    }
    SetUp();
    at(0, 36, 1);
    draw();
    EXPECT_EQ(stage->spriteCount + stage->drawEntryCount, 0);
    SetUp();
    at(0, 16, 0);
    // Type 16 at frame 0 submits two sprites, but only one slot is left, so the count stops at
    // capacity and the second sprite is dropped.
    stage->spriteCount = stage::kRenderListCapacity - 1;
    stage->drawEffects();
    EXPECT_EQ(stage->spriteCount, stage::kRenderListCapacity);
}

}  // namespace
