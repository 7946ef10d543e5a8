// The effects' submissions to the render lists, by visual type: billboards from the play picture set (texture slots
// 12 to 15, translucent) and placed models, changing over the effect's life. A record that finds its list full is
// dropped.

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"

namespace stage {

namespace {

using actors::kBlastSlot;
using actors::kCellSlot;
using actors::kFireSlot;
using actors::kFlashSlot;

// Opaque white tint, so the texture's own colours show unchanged.
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A puff's size and centre offset (in its size), by the slot index modulo 4.
struct PuffShape {
    float size;
    float offsetX;
    float offsetY;
};
// Indexed by the slot index modulo 4: slot 6 gives 6 % 4 = 2, a puff 1.5 times the base size whose
// centre sits at (-0.2, 0.15) of its half-size.
constexpr PuffShape kPuffShapes[4] = {{1.1f, 0.2f, 0.2f}, {0.9f, -0.15f, -0.25f}, {1.5f, -0.2f, 0.15f},
                                      {0.85f, 0.1f, -0.2f}};

// One effect being drawn: its slot, age a (0 on the first drawn frame) and life fraction t.
struct Drawn {
    stage::Stage& s;
    const actors::Effect& e;
    // Slot index in the effect array; it picks the puff shape, the mirroring, the fixed spin and
    // the cell32 row pair, so effects in different slots vary.
    int i;
    // The effect's age less one, so the first drawn frame is 0.
    int a;
    // a / (life - 1): it runs from 0 on the first drawn frame to 1 when a reaches life - 1.
    float t;

    // With mirrored set, only effects in odd slots are flipped; swapping the two corners' x
    // reverses the quad horizontally.
    void sprite(int slot, float u0, float v0, float u1, float v1, const engine::Color& color, engine::Vector2 c0,
                engine::Vector2 c1, const engine::Vector3& at, bool mirrored = false) const
    {
        if (mirrored && i % 2 == 1) {
            const float x = c0.x;
            c0.x = c1.x;
            c1.x = x;
        }
        s.addSprite(slot, color, u0, v0, u1, v1, c0, c1, at);
    }

    // A model at its own size.
    void object(int index, const engine::Vector3& at, float alpha, int placing, int angleY, int angleZ) const
    {
        scaledObject(index, at, alpha, 1.0f, placing, angleY, angleZ, 0);
    }

    // addObjectEntry takes the model, position and yaw; the remaining fields are filled only once
    // an entry exists, with angleZ going into angles[2].
    void scaledObject(int index, const engine::Vector3& at, float alpha, float scale, int placing, int angleY,
                      int angleZ, int scaled = 1) const
    {
        ObjectDrawEntry* entry = s.addObjectEntry(index, at, angleY);
        if (entry == nullptr)
            return;
        entry->alpha = alpha;
        entry->scaled = scaled;
        entry->scale = scale;
        entry->placingType = placing;
        entry->angles[2] = angleZ;
    }

    void flash(float size, const engine::Vector3& at) const
    {
        // A fixed 47-texel cell at (148, 0), half transparent, as a square of half-side size
        // centred on at.
        sprite(kFlashSlot, 148.0f, 0.0f, 195.0f, 47.0f, {1.0f, 1.0f, 1.0f, 0.5f}, {-size, -size}, {size, size}, at);
    }

    // A smoke puff growing over the life from a column of 16-texel cells; standing puffs sit on the position.
    void puff(float u0, float u1, float v0, float v1, const engine::Color& color, bool standing) const
    {
        const PuffShape& shape = kPuffShapes[i % 4];
        // The half-size grows linearly with age and doubles at a = 30: with scale 4, a = 15 and
        // shape size 1.1 it is 0.25 * 4 * 1.5 * 1.1 = 1.65.
        const float half = 0.25f * e.scale * (1.0f + static_cast<float>(a) / 30.0f) * shape.size;
        const engine::Vector2 o{shape.offsetX * half, shape.offsetY * half};
        // A standing puff keeps its bottom edge at the position and rises 2 * half, plus the
        // shape's y offset.
        if (standing)
            sprite(kFlashSlot, u0, v0, u1, v1, color, {o.x - half, 0.0f}, {o.x + half, o.y + 2.0f * half}, e.position);
        else
            sprite(kFlashSlot, u0, v0, u1, v1, color, {o.x - half, o.y - half}, {o.x + half, o.y + half}, e.position);
    }

    void cell32(int slot, const engine::Color& color, float size, const engine::Vector3& at, bool mirrored) const
    {
        // Eight 32-texel frames to a row, advancing one frame per age; each i % 4 starts its own
        // pair of rows. For a = 10 and i = 5: u = 64, v = 32 * (1 + 2) = 96.
        const float u = 32.0f * static_cast<float>(a % 8);
        const float v = 32.0f * static_cast<float>(a / 8 + 2 * (i % 4));
        sprite(slot, u, v, u + 32.0f, v + 32.0f, color, {-size, -size}, {size, size}, at, mirrored);
    }

    void cell64(int slot, int frame, const engine::Color& color, engine::Vector2 c0, engine::Vector2 c1,
                const engine::Vector3& at) const
    {
        // Four 64-texel frames to a row: frame 5 is at u = 64, v = 64.
        const float u = 64.0f * static_cast<float>(frame % 4);
        const float v = 64.0f * static_cast<float>(frame / 4);
        sprite(slot, u, v, u + 64.0f, v + 64.0f, color, c0, c1, at, true);
    }

    // A point d units along the effect's yaw in the ZX plane from its position; a negative d lies
    // behind it.
    engine::Vector3 ahead(float d) const
    {
        engine::Vector3 v{0.0f, 0.0f, d};
        engine::rotateByAxis(v, engine::kAxisZX, e.angle);
        return {e.position.x + v.x, e.position.y + v.y, e.position.z + v.z};
    }

    // Fixed roll angles per slot, so effects sharing a model face different ways: slot 7 gives 7 *
    // 300 = 2100 and (7 % 6) * 600 = 600.
    int spin12() const { return (i % 12) * 300; }
    int spin6() const { return (i % 6) * 600; }

    // The fire of types 19, 20 and 30: a flash while young, the flames while a < 32, then the smoke model.
    void fire(float flashSize, const engine::Vector3& flashAt, float flames, int smoke, float smokeScale) const
    {
        // For a from 0 to 3, the flash shrinks from 5/5 to 2/5 of flashSize.
        if (a < 4)
            flash(flashSize * static_cast<float>(5 - a) / 5.0f, flashAt);
        // Frame a / 2 gives 16 frames over the 4-by-4 grid; the quad reaches 2/3 of flames below
        // the position and 4/3 above.
        if (a < 32)
            cell64(kFireSlot, a / 2, kWhite, {-flames, -2.0f * flames / 3.0f}, {flames, 4.0f * flames / 3.0f},
                   e.position);
        // Smoke fades as 1 - t² while its scale rises as 1 - (t - 1)²: both are 0.75 at t = 0.5,
        // and the scale starts at 0.
        scaledObject(smoke, e.position, 1.0f - t * t, smokeScale * e.scale * (1.0f - (t - 1.0f) * (t - 1.0f)), 0,
                     spin6(), 0);
    }

    // The debris of types 18 and 20, from the fifth of the life on.
    void debris() const
    {
        if (!(t > 0.2f))
            return;
        // Remaps t from 0.2..1 onto 0..1, so t = 0.6 gives u = 0.5; the model then uses the same
        // fade and growth curves as the fire's smoke.
        const float u = (t - 0.2f) * 1.25f;
        scaledObject(417, e.position, 1.0f - u * u, 0.12f * e.scale * (1.0f - (u - 1.0f) * (u - 1.0f)), 0, spin6(), 0);
    }
};

}  // namespace

void Stage::drawEffects()
{
    // Only slots below the high-water mark are scanned, and never past the array's capacity.
    for (int i = 0; i < effectHighWater && i < actors::kEffectCapacity; ++i) {
        const actors::Effect& e = effects[i];
        // Drawn from its first update on; a life of one frame is drawn at its start.
        if (e.alive != 1 || e.age < 1)
            continue;
        const int a = e.age - 1;
        const float t = e.life > 1 ? static_cast<float>(a) / static_cast<float>(e.life - 1) : 0.0f;
        const Drawn d{*this, e, i, a, t};
        const engine::Vector3& at = e.position;
        // Dereferenced for every effect: createEffect points follow at kNoFollowVector when it is
        // given none, so an effect it created never holds null here.
        const engine::Vector3& follow = *e.follow;
        switch (e.type) {
        case 1:
            // Column u 180..195; i % 5 picks one of five 16-texel rows starting at v = 48; alpha
            // falls linearly over the life.
            d.puff(180.0f, 195.0f, 48.0f + 16.0f * static_cast<float>(i % 5), 63.0f + 16.0f * static_cast<float>(i % 5),
                   {1.0f, 1.0f, 1.0f, 1.0f - t}, false);
            break;
        case 2: case 3: case 4: case 5: case 8: {
            const int object = e.type == 2 ? 401 : e.type == 3 ? 402 : e.type == 4 ? 514 : e.type == 5 ? 515 : 406;
            d.object(object, at, 1.0f, 1, e.angle, d.spin12());
            break;
        }
        case 6:
            // The alpha 1 - t² stays near full for most of the life and drops off at the end.
            d.sprite(kFlashSlot, 84.0f, 100.0f, 103.0f, 119.0f, {1.0f, 1.0f, 1.0f, 1.0f - t * t},
                     {-5.0f * e.scale, -5.0f * e.scale}, {5.0f * e.scale, 5.0f * e.scale}, at);
            break;
        case 7: {
            // Both rows at the image's bottom edge: one texel row of the strip, as the image is laid out.
            const float u = 32.0f * static_cast<float>(a / 2);
            // The sprite moves backwards along the effect's yaw by a third of its scale each age.
            d.sprite(kFlashSlot, u, 256.0f, u + 32.0f, 256.0f, kWhite, {-e.scale, -e.scale}, {e.scale, e.scale},
                     d.ahead(-static_cast<float>(a) * e.scale / 3.0f));
            break;
        }
        case 9:
            d.cell32(kCellSlot, kWhite, 5.0f * e.scale, d.ahead(static_cast<float>(a)), false);
            break;
        case 10: case 25:
            // Alpha 1 - (2t - 1)² is 0 at both ends of the life and 1 at t = 0.5 (0.75 at t =
            // 0.25), while the scale grows from 0 to 1.
            d.scaledObject(407, d.ahead(static_cast<float>(a)), 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f), t, 1,
                           e.angle, d.spin12());
            break;
        case 11:
            if (a < 4)
                d.flash(2.0f * static_cast<float>(5 - a), at);
            d.object(411, at, 1.0f, 0, d.spin12(), 0);
            break;
        case 12:
            if (a < 4)
                d.flash(4.0f * static_cast<float>(5 - a), at);
            // The half-size stays at 10 whatever the effect's scale.
            d.cell32(kCellSlot, {1.0f, 1.0f, 1.0f, 0.9f}, 10.0f, at, true);
            break;
        case 13: {
            // The first three frames play once, then rows 3 to 7 loop, one every two ages: a = 9
            // gives 3 + 3 = 6, and a = 13 wraps back to 3.
            const int c = a < 3 ? a : 3 + ((a - 3) / 2) % 5;
            d.puff(196.0f, 211.0f, 16.0f * static_cast<float>(c), 16.0f * static_cast<float>(c) + 15.0f,
                   {1.0f, 1.0f, 1.0f, 1.0f - t}, false);
            break;
        }
        case 14:
            // The flash is drawn on every frame, at size 20 for a = 0, shrinking by 4 each age.
            d.flash(4.0f * static_cast<float>(5 - a), at);
            break;
        case 15:
            d.object(413, at, 1.0f, 0, d.spin12(), 0);
            break;
        case 16:
            if (a < 4)
                d.flash(2.0f * e.scale * static_cast<float>(5 - a) / 5.0f, at);
            d.cell32(kCellSlot, {1.0f, 1.0f, 1.0f, 0.9f}, e.scale, at, true);
            break;
        case 17: case 18: {
            if (a < 4)
                d.flash(2.0f * e.scale * static_cast<float>(5 - a) / 5.0f, at);
            const float s = 1.6f * e.scale;
            // Type 17 plays frame a for its whole life; type 18 stops the blast at a = 16 and adds
            // debris once t passes 0.2.
            if (e.type == 17 || a < 16)
                d.cell64(kBlastSlot, a, {1.0f, 1.0f, 1.0f, 0.9f}, {-s, 0.0f}, {s, 2.0f * s}, at);
            if (e.type == 18)
                d.debris();
            break;
        }
        case 19: case 20:
            d.fire(4.8f * e.scale, at, 1.4f * e.scale, 416, 0.04f);
            if (e.type == 20)
                d.debris();
            break;
        case 21: case 22:
            d.sprite(kFlashSlot, 84.0f, 100.0f, 104.0f, 120.0f, {1.0f, 1.0f, 1.0f, 1.0f - t * t},
                     {-5.0f * e.scale, -5.0f * e.scale}, {5.0f * e.scale, 5.0f * e.scale}, at);
            break;
        case 23:
            // The puff is tinted with the colour (200, 160, 100)/255 and stands on the position.
            d.puff(180.0f, 195.0f, 48.0f + 16.0f * static_cast<float>(i % 5), 63.0f + 16.0f * static_cast<float>(i % 5),
                   {200.0f / 255.0f, 160.0f / 255.0f, 100.0f / 255.0f, 1.0f - t}, true);
            break;
        case 24:
            // The scale grows by (i % 8)/10 over the life: slot 5 ends at 0.75 + 0.5 = 1.25, and
            // the model turns with the course heading.
            d.scaledObject(431, at, 1.0f, 0.75f + static_cast<float>(i % 8) * t / 10.0f, 0, static_cast<int>(heading),
                           0);
            break;
        case 26: case 27: case 28: {
            // The model trails the followed point by 0.2 per age, against the effect's yaw.
            engine::Vector3 back{0.0f, 0.0f, -0.2f * static_cast<float>(a)};
            engine::rotateByAxis(back, engine::kAxisZX, e.angle);
            // Fade goes from 1 to 0 over the life: the model grows more opaque as it shrinks; type
            // 26 ignores the effect's scale.
            const float fade = (t - 1.0f) * (t - 1.0f);
            const int object = e.type == 26 ? 421 : e.type == 27 ? 422 : 423;
            d.scaledObject(object, {follow.x + back.x, follow.y + back.y, follow.z + back.z}, 1.0f - fade,
                           e.type == 26 ? fade : fade * e.scale, 1, e.angle, d.spin12());
            break;
        }
        case 29:
            // The roll varies by slot: i = 7 gives 2 * 720 + 1 * 300 = 1740.
            d.scaledObject(517, follow, 1.0f - t * t, 3.0f * (1.0f - (t - 1.0f) * (t - 1.0f)), 1, e.angle,
                           (i % 5) * 720 + (i / 5) * 300);
            break;
        case 30:
            // Only the flash sits at the followed point; fire() draws the flames and smoke at the
            // effect's own position.
            d.fire(4.8f * e.scale, follow, 0.7f * e.scale, 428, 0.02f);
            break;
        case 31: case 32: case 33: case 34: case 35: {
            static constexpr int kModels[5] = {425, 426, 427, 429, 430};
            // The model faces the camera's yaw, and its roll grows with the square of the age: a =
            // 4 gives 4 * 33 = 132.
            d.scaledObject(kModels[e.type - 31], follow, 1.0f - t * t, 1.5f * (1.0f - (t - 1.0f) * (t - 1.0f)), 1,
                           actors::truncToInt(cameraYaw), a * (2 * a + 25));
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace stage
