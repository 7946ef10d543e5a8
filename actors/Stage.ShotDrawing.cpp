// The shots' submissions to the render lists, by type: placed models for bullets, missiles and beam segments, glow
// and flash billboards from the play picture set, barrier bubbles, and an untextured ribbon of strips behind the
// lobbed missiles. A shot is drawn from its first update on, with i = age - 1 its displayed tick; every record tests
// its own list, so a full list drops only its own records.

#include <array>
#include <cstdint>

#include "actors/ActorMath.h"
#include "engine/Texture.h"
#include "stage/Stage.h"

namespace stage {

namespace {

using actors::kCellSlot;
using actors::kFlashSlot;

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The small flashes' opacity over their life in 120ths: whole for 80, then fading out by 0.025 a step.
constexpr int kFadeSteps = 120;
constexpr std::array<float, kFadeSteps + 1> makeFlashFade()
{
    std::array<float, kFadeSteps + 1> fade{};
    for (int n = 0; n <= kFadeSteps; ++n)
        fade[n] = n < 80 ? 1.0f : n < 119 ? 1.0f - static_cast<float>(n - 79) * 0.025f : 0.0f;
    return fade;
}
constexpr std::array<float, kFadeSteps + 1> kFlashFade = makeFlashFade();

// The models of the plain looks, by shot type; -1 where the type has another look or none.
constexpr int kNone = -1;
constexpr std::array<int, 5> kFirstModels = {kNone, 476, 501, 502, 503};
constexpr int kSubWeaponModel = 471;
constexpr int kSeekerModel = 472;
constexpr int kBombModel = 419;
constexpr int kBombBlastModel = 420;
constexpr int kBombWaveModel = 504;
constexpr int kChargeModel = 467;
constexpr int kBeamModels = 451;
constexpr int kWideBeamModels = 455;
constexpr int kLobbedModel = 459;
constexpr int kBurstModel = 461;
constexpr int kWideBurstModel = 462;
constexpr int kWideBeamShotModel = 466;
constexpr int kHomingModel = 505;
constexpr int kRapidChargedModel = 500;
constexpr int kMainGunModels = 507;
constexpr int kStreamModels = 491;
constexpr int kBombFallTicks = 15;
constexpr int kChargeFadeTicks = 24;
constexpr int kLobbedTicks = 40;
constexpr int kHomingTicks = 25;
constexpr int kMissileGrowTicks = 16;
constexpr float kMissileStartScale = 4.0f;
constexpr float kLobbedRise = 0.15f;
constexpr int kHomingSpin = 120;
constexpr int kBombWaveSpin = 150;
constexpr int kSixth = 600;  // a sixth of a turn
constexpr int kTurn = 3600;
constexpr int kBarrierGrowTicks = 10;
constexpr int kBarrierFullTicks = 20;
constexpr float kBarrierFullSize = 15.0f;
constexpr int kBarrierFadeStart = 50;
constexpr int kBarrierFadeLead = 50;  // the fade shows from this many ticks before the end
constexpr float kRibbonHalfWidth = 2.0f;

enum class Ribbon { Red, Blue };

// The fraction of the life behind the shot: 0 on its first frame, 0 throughout for a life of one tick or less.
float lifeFraction(int i, std::int32_t life)
{
    return life > 1 ? static_cast<float>(i) / static_cast<float>(life - 1) : 0.0f;
}

// One shot being drawn: its slot k and displayed tick i.
struct DrawnShot {
    Stage& s;
    const actors::Shot& shot;
    int k;
    int i;

    ObjectDrawEntry* model(int object) const { return s.addObjectEntry(object, shot.position, shot.yaw); }

    // A model turned about X by the shot's pitch.
    void pitched(int object, float alpha = 1.0f) const
    {
        if (ObjectDrawEntry* entry = model(object)) {
            entry->alpha = alpha;
            entry->placingType = engine::kPlaceXY;
            entry->angles[0] = shot.pitch;
        }
    }

    void sprite(int slot, const engine::Color& color, float u0, float v0, float u1, float v1, float half,
                const engine::Vector3& at) const
    {
        s.addSprite(slot, color, u0, v0, u1, v1, {-half, -half}, {half, half}, at);
    }

    void glow(const engine::Color& color, float half, const engine::Vector3& at) const
    {
        sprite(kFlashSlot, color, 148.0f, 0.0f, 195.0f, 47.0f, half, at);
    }

    // The flashes of the enemies' volleys: fading out over the life in the picture set's cells of `size` texels.
    void flash(float u0, float size, float half) const
    {
        int step = 0;
        if (shot.life > 1) {
            const std::int64_t n = static_cast<std::int64_t>(kFadeSteps) * i / (shot.life - 1);
            step = n > kFadeSteps ? kFadeSteps : static_cast<int>(n);
        }
        const float m = static_cast<float>(i % 6);
        sprite(kFlashSlot, {1.0f, 1.0f, 1.0f, kFlashFade[static_cast<std::size_t>(step)]}, u0, size * m,
               u0 + size - 1.0f, size * m + size - 1.0f, half, shot.position);
    }

    // A lobbed missile's model at `at`: growing from four times its size into view over its first frames.
    void missile(int object, const engine::Vector3& at, int yaw) const
    {
        ObjectDrawEntry* entry = s.addObjectEntry(object, at, yaw);
        if (entry == nullptr || i >= kMissileGrowTicks)
            return;
        const float a = static_cast<float>(i) / static_cast<float>(kMissileGrowTicks);
        entry->alpha = a;
        entry->scaled = 1;
        entry->scale = kMissileStartScale - kMissileStartScale * a * a;
    }

    // A flat band through the newest trail points, facing along the spin, red or blue at the head and fading out
    // to the tail.
    void ribbon(Ribbon look) const
    {
        const int n = i < actors::kShotTrailLength ? i : actors::kShotTrailLength;
        if (n < 2)
            return;
        std::array<engine::Vector3, actors::kShotTrailLength> a{};
        std::array<engine::Vector3, actors::kShotTrailLength> b{};
        std::array<engine::Color, actors::kShotTrailLength> color{};
        const int heading = actors::truncToInt(s.heading);
        for (int j = 0; j < n; ++j) {
            const int at = (i - j) % actors::kShotTrailLength;
            const engine::Vector3& q = shot.trail[at];
            const engine::Vector3 v = actors::turned(
                actors::turned({0.0f, kRibbonHalfWidth, 0.0f}, shot.trailYaw[at], engine::kAxisXY), heading);
            a[j] = actors::plus(q, v);
            b[j] = {q.x - v.x, q.y - v.y, q.z - v.z};
            const float c = 1.0f - static_cast<float>(j) / static_cast<float>(n - 1);
            color[j] = look == Ribbon::Red ? engine::Color{1.0f, c, c, c} : engine::Color{c, c, 1.0f, c};
        }
        for (int j = 1; j < n; ++j) {
            strip({a[j - 1], a[j], b[j]}, {color[j - 1], color[j], color[j]});
            strip({a[j - 1], b[j], b[j - 1]}, {color[j - 1], color[j], color[j - 1]});
        }
    }

    void strip(const std::array<engine::Vector3, 3>& vertex, const std::array<engine::Color, 3>& colors) const
    {
        engine::Strip* strip = s.newStrip();
        if (strip == nullptr)
            return;
        for (int c = 0; c < 3; ++c) {
            strip->vertex[c] = vertex[c];
            strip->uv[c] = {0.0f, 0.0f};
            strip->color[c] = colors[c];
        }
        strip->texture = &engine::noTexture();
        strip->center = {(vertex[0].x + vertex[1].x + vertex[2].x) / 3.0f,
                         (vertex[0].y + vertex[1].y + vertex[2].y) / 3.0f,
                         (vertex[0].z + vertex[1].z + vertex[2].z) / 3.0f};
    }

    // The lobbed missiles: the model while in flight, turning by `spin` a tick, the ribbon behind it and a glow on
    // its newest trail point.
    void lobbed(int object, int flight, const engine::Vector3& at, int spin, Ribbon look,
                const engine::Color& glowColor) const
    {
        if (i < flight)
            missile(object, at, actors::truncToInt(s.heading) + i * spin);
        ribbon(look);
        glow(glowColor, 10.0f, shot.trail[i % actors::kShotTrailLength]);
    }

    // The animated cells of the flame shots, in a row of the cell picture by the slot.
    void flame(float half) const
    {
        const int f = i / 2 + 4;
        const float u = 32.0f * static_cast<float>(f % 8);
        const float v = 32.0f * static_cast<float>(2 * (k % 4) + f / 8);
        sprite(kCellSlot, kWhite, u, v, u + 32.0f, v + 32.0f, half, shot.position);
    }

    void barrier() const
    {
        if (i < kBarrierGrowTicks) {
            sprite(kFlashSlot, kWhite, 0.0f, 68.0f, 28.0f, 96.0f, 5.0f, shot.position);
            return;
        }
        engine::Color color = kWhite;
        if (shot.trailYaw[0] == 0) {
            color = {0.8f, 0.8f, 0.8f, 1.0f};
            if (static_cast<std::int64_t>(i) >= static_cast<std::int64_t>(shot.life) - kBarrierFadeLead)
                color.a = 1.0f - static_cast<float>(i - kBarrierFadeStart) / static_cast<float>(kBarrierFadeLead);
        }
        const float g = 1.0f + static_cast<float>(shot.type % 10) / 6.0f;
        const float half = i < kBarrierFullTicks ? static_cast<float>(i - kBarrierGrowTicks) * g : kBarrierFullSize * g;
        const float m = static_cast<float>(i % 6);
        sprite(kFlashSlot, color, 32.0f * m, 192.0f, 32.0f * m + 32.0f, 224.0f, half, shot.position);
    }
};

}  // namespace

void Stage::drawShots()
{
    for (int k = 0; k < shotHighWater && k < actors::kShotCapacity; ++k) {
        const actors::Shot& shot = shots[k];
        // Shots made since the last shot pass have not moved yet and are not drawn.
        if (shot.alive != 1 || shot.age < 1)
            continue;
        const int i = shot.age - 1;
        const DrawnShot d{*this, shot, k, i};
        const int type = shot.type;
        switch (type) {
        case 1: case 2: case 3: case 4:
            d.model(kFirstModels[static_cast<std::size_t>(type)]);
            break;
        case 6:
            d.model(kSubWeaponModel);
            if (i == 5)
                d.glow({1.0f, 1.0f, 1.0f, 0.7f}, 10.0f, shot.position);
            else if (i > 5)
                d.glow({1.0f, 1.0f, 0.75f, 0.5f}, 5.0f, shot.position);
            break;
        case 7:
            d.model(kSeekerModel);
            d.glow({0.75f, 0.75f, 1.0f, 0.5f}, 5.0f, shot.position);
            break;
        case 8:
            // The falling bomb shows for its first frames only; the blast grows from nothing beside it from the first.
            if (i < kBombFallTicks)
                d.model(kBombModel);
            if (ObjectDrawEntry* entry = d.model(kBombBlastModel)) {
                const float t = lifeFraction(i, shot.life);
                entry->colorMode = 1;
                entry->alpha = 1.0f - t * t;
                entry->scaled = 1;
                entry->scale = 1.0f - (1.0f - t) * (1.0f - t);
                entry->placingType = engine::kPlaceZY;
                entry->angles[2] = (k % 6) * kSixth;
            }
            break;
        case 9:
            if (ObjectDrawEntry* entry = d.model(kBombWaveModel)) {
                entry->placingType = engine::kPlaceZY;
                // Within one turn: the same placement for every age.
                entry->angles[2] = ((k % 6) * kSixth + (i % 24) * kBombWaveSpin) % kTurn;
            }
            d.glow({1.0f, 1.0f, 0.75f, 0.5f}, 15.0f, shot.position);
            break;
        case 11:
            d.flash(212.0f, 16.0f, 5.0f);
            break;
        case 12: case 13:
            d.flash(228.0f, 28.0f, 10.0f);
            break;
        case 14: {
            float alpha = i % 2 == 0 ? 1.0f : 0.0f;
            if (i < kChargeFadeTicks)
                alpha = lifeFraction(i, shot.life);
            d.pitched(kChargeModel, alpha);
            break;
        }
        case 16: case 17: {
            const int phase = static_cast<int>(((static_cast<std::int64_t>(k) + frameCounter) % 4 + 4) % 4);
            d.pitched((type == 16 ? kBeamModels : kWideBeamModels) + phase);
            break;
        }
        case 18: case 19:
            d.lobbed(kLobbedModel, kLobbedTicks,
                     {shot.aimPoint.x, shot.aimPoint.y + static_cast<float>(i) * kLobbedRise, shot.aimPoint.z}, 0,
                     Ribbon::Red, {1.0f, 0.75f, 0.75f, 0.5f});
            break;
        case 21: case 22: {
            const float half = static_cast<float>(i + 8) * 0.5f;
            d.flame(type == 22 ? 2.0f * half : half);
            break;
        }
        case 23:
            d.model(kBurstModel);
            break;
        case 24:
            d.model(kWideBurstModel);
            break;
        case 25:
            d.pitched(kWideBeamShotModel, static_cast<float>(k % 5) * 0.25f + 0.5f);
            break;
        case 26:
            d.lobbed(kHomingModel, kHomingTicks, shot.aimPoint, kHomingSpin, Ribbon::Blue,
                     {0.8f, 0.8f, 1.0f, 0.5f});
            break;
        case 27:
            if (ObjectDrawEntry* entry = d.model(kRapidChargedModel))
                entry->alpha = static_cast<float>(k % 5) * 0.25f + 0.5f;
            break;
        default:
            if (type >= 50 && type <= 59)
                d.model(kMainGunModels + type % 10);
            else if (type >= 60 && type <= 69)
                d.model(kStreamModels + type % 10);
            else if (type >= 70 && type <= 79)
                d.barrier();
            break;
        }
    }
}

}  // namespace stage
