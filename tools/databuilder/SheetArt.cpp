// The shared sheets: aircraft liveries and hulls, glass, the effect and explosion sheets, shadows and reticles.

#include <cmath>
#include <numbers>

#include "tools/databuilder/Art.h"

namespace tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Fire from white-hot to smoke; heat 1 is the hottest.
Rgba heatColour(float heat)
{
    static const Rgba kRamp[] = {{0.22f, 0.2f, 0.19f, 1}, {0.55f, 0.14f, 0.05f, 1}, {1.f, 0.45f, 0.08f, 1},
                                 {1.f, 0.82f, 0.3f, 1},   {1.f, 1.f, 0.88f, 1}};
    const float h = clamp01(heat) * 4.f;
    const int i = std::min(3, static_cast<int>(h));
    return mix(kRamp[i], kRamp[i + 1], h - i);
}

// One frame of a fireball in the square cell at (x0, y0) of side `size`; t runs 0..1 over the animation.
void fireball(Image& image, int x0, int y0, int size, float t, std::uint32_t seed, float rise = 0)
{
    const float radius = size * (0.18f + 0.3f * std::sqrt(t));
    const float cx = x0 + size * 0.5f, cy = y0 + size * (0.5f - rise * t);
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float angle = std::atan2(dy, dx);
            const float n = tileFbm((angle / kPi + 1) * 4.f, t * 3.f + std::hypot(dx, dy) / size * 4.f, 8, 4, seed);
            const float d = std::hypot(dx, dy) / (radius * (0.75f + 0.5f * n));
            if (d >= 1)
                continue;
            const float body = smoothstep(1.f, 0.55f, d);
            const float heat = (1 - d) * (1.15f - t * 1.1f) + 0.25f * (n - 0.5f);
            Rgba c = heatColour(heat);
            // Margins of two texels keep each cell's edge transparent under linear filtering.
            const bool margin = x < x0 + 2 || y < y0 + 2 || x >= x0 + size - 2 || y >= y0 + size - 2;
            c.a = margin ? 0 : body * clamp01(1.3f - t * 1.1f) * (heat > 0.2f ? 1.f : 0.75f);
            image.blend(x, y, c, 1);
        }
}

void panelLines(Image& image, const Rgba& base, const Rgba& line, const Rgba& trim, std::uint32_t seed)
{
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            const float n = tileFbm(x / 32.f, y / 32.f, 8, 4, seed);
            Rgba c = scaled(base, 0.9f + 0.15f * n);
            const int px = x % 64, py = y % 32;
            if (px == 0 || py == 0)
                c = line;
            if ((px == 3 || px == 60) && py % 8 == 4)
                c = scaled(line, 1.3f);
            image.at(x, y) = c;
        }
    // Stripes and insignia areas in the lower half are what the models map onto fins and wing tips.
    image.fillRect(0, 192, 256, 208, trim);
    image.fillRect(0, 216, 256, 222, trim);
    image.softDisc(224, 160, 20, trim, 0.05f);
    image.softDisc(224, 160, 11, base, 0.05f);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x)
            image.at(x, y).a = 1;
}

}  // namespace

Image drawSkin(int index)
{
    struct Livery {
        Rgba base, line, trim;
    };
    static const Livery kLiveries[] = {
        {{0.78f, 0.82f, 0.88f, 1}, {0.35f, 0.4f, 0.5f, 1}, {0.12f, 0.32f, 0.85f, 1}},  // aircraft 0: white and blue
        {{0.62f, 0.14f, 0.12f, 1}, {0.3f, 0.06f, 0.05f, 1}, {0.95f, 0.85f, 0.8f, 1}},   // aircraft 1: red and white
        {{0.3f, 0.4f, 0.22f, 1}, {0.14f, 0.2f, 0.1f, 1}, {0.98f, 0.78f, 0.12f, 1}},     // aircraft 2: olive and yellow
        {{0.5f, 0.52f, 0.55f, 1}, {0.22f, 0.23f, 0.26f, 1}, {0.85f, 0.2f, 0.15f, 1}},   // enemy hull: grey
        {{0.42f, 0.38f, 0.26f, 1}, {0.2f, 0.18f, 0.12f, 1}, {0.9f, 0.5f, 0.1f, 1}},     // enemy hull: sand camouflage
        {{0.24f, 0.22f, 0.3f, 1}, {0.08f, 0.08f, 0.12f, 1}, {0.95f, 0.25f, 0.6f, 1}},   // boss armour: violet
    };
    const Livery& l = kLiveries[index];
    Image image;
    panelLines(image, l.base, l.line, l.trim, 900u + static_cast<std::uint32_t>(index));
    if (index == 4)
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < kImageSize; ++x)
                if (tileFbm(x / 40.f, y / 40.f, 6, 3, 77) > 0.55f)
                    image.at(x, y) = scaled(l.base, 0.65f);
    if (index == 5)
        for (int v = 0; v < 4; ++v)  // glowing vents
            image.fillRect(16 + v * 60, 96, 40 + v * 60, 104, Rgba {1.f, 0.4f, 0.8f, 1});
    return image;
}

Image drawGlass()
{
    // Translucent parts: a canopy gradient (upper half) and an engine glow (lower half).
    Image image;
    image.verticalGradient(0, 0, 256, 128, Rgba {0.7f, 0.9f, 1.f, 0.85f}, Rgba {0.1f, 0.25f, 0.45f, 0.6f});
    image.line({20, 20}, {120, 60}, 6, Rgba {1, 1, 1, 0.5f});
    for (int y = 128; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float d = std::hypot(x - 128.f, y - 192.f) / 64.f;
            Rgba c = mix(Rgba {1.f, 0.95f, 0.8f, 1}, Rgba {1.f, 0.4f, 0.1f, 0}, clamp01(d));
            image.at(x, y) = c;
        }
    return image;
}

Image drawEffectSheet()
{
    Image image(Rgba {1, 1, 1, 0});
    // Glow G and flash F: (148, 0)-(196, 48).
    image.softDisc(172, 24, 23, Rgba {1, 1, 1, 0.35f}, 1.f);
    image.softDisc(172, 24, 12, Rgba {1, 1, 0.9f, 0.8f}, 0.8f);
    image.softDisc(172, 24, 5, Rgba {1, 1, 1, 1}, 0.5f);
    // Puff columns: 180..195 rows 48..127 (five cells) and 196..211 rows 0..127 (eight cells).
    for (int k = 0; k < 5; ++k) {
        const float t = k / 4.f;
        image.softDisc(188, 56 + 16 * k, 5.f + 2.f * t, Rgba {0.85f - 0.3f * t, 0.85f - 0.3f * t, 0.85f - 0.3f * t,
                                                              0.9f - 0.4f * t}, 0.8f);
    }
    for (int k = 0; k < 8; ++k) {
        const float t = k / 7.f;
        const Rgba c = t < 0.3f ? heatColour(1 - t * 2) : Rgba {0.4f, 0.38f, 0.36f, 0.85f - 0.5f * t};
        image.softDisc(204, 8 + 16 * k, 4.f + 3.f * t, c, 0.7f);
        image.softDisc(202, 6 + 16 * k, 2.f + 2.f * t, Rgba {0.6f, 0.58f, 0.55f, 0.5f * (1 - t)}, 0.9f);
    }
    // Small enemy bullets: 212..227, rows 16m, six spinning frames.
    for (int m = 0; m < 6; ++m) {
        const float cx = 220, cy = 8 + 16 * m;
        image.softDisc(cx, cy, 7.5f, Rgba {1.f, 0.35f, 0.6f, 0.7f}, 0.8f);
        image.softDisc(cx, cy, 3.5f, Rgba {1, 1, 1, 1}, 0.4f);
        const float a = m * kPi / 6;
        image.line({cx - 5 * std::cos(a), cy - 5 * std::sin(a)}, {cx + 5 * std::cos(a), cy + 5 * std::sin(a)}, 1.5f,
                   Rgba {1, 0.9f, 1, 0.9f});
    }
    // Large enemy bullets: 228..255, rows 28m.
    for (int m = 0; m < 6; ++m) {
        const float cx = 242, cy = 14 + 28 * m;
        image.softDisc(cx, cy, 13, Rgba {1.f, 0.55f, 0.1f, 0.6f}, 0.8f);
        image.softDisc(cx, cy, 7, Rgba {1.f, 0.9f, 0.4f, 1}, 0.5f);
        image.softDisc(cx + 2 * std::cos(m * kPi / 3), cy + 2 * std::sin(m * kPi / 3), 3, Rgba {1, 1, 1, 1}, 0.3f);
    }
    // Spark (84, 100)-(104, 120).
    image.softDisc(94, 110, 9, Rgba {1, 0.85f, 0.4f, 0.6f}, 0.9f);
    image.line({86, 110}, {102, 110}, 1.5f, Rgba {1, 1, 0.9f, 1});
    image.line({94, 102}, {94, 118}, 1.5f, Rgba {1, 1, 0.9f, 1});
    // Barrier seed (0, 68)-(28, 96) and rings (32m, 192)-(32m + 32, 224).
    image.softDisc(14, 82, 12, Rgba {0.5f, 0.8f, 1.f, 0.5f}, 0.6f);
    image.ring(14, 82, 9, 2, Rgba {0.8f, 0.95f, 1, 1});
    for (int m = 0; m < 6; ++m) {
        const float cx = 32.f * m + 16, cy = 208;
        image.softDisc(cx, cy, 14, Rgba {0.3f, 0.6f, 1.f, 0.25f}, 0.4f);
        image.ring(cx, cy, 12.5f, 2.5f, Rgba {0.7f, 0.9f, 1, 0.9f});
        for (int s = 0; s < 3; ++s) {
            const float a = (m * 20 + s * 120) * kPi / 180;
            image.softDisc(cx + 11 * std::cos(a), cy + 11 * std::sin(a), 2.5f, Rgba {1, 1, 1, 1}, 0.5f);
        }
    }
    // Streak rows at the texture's top and bottom edge, where the trail effect samples between them.
    for (int x = 0; x < 148; ++x) {
        const float k = 0.6f + 0.4f * std::sin(x * 0.3f);
        for (int y : {0, 1, 254, 255})
            image.at(x, y) = Rgba {1, 0.9f, 0.7f, k};
    }
    return image;
}

Image drawFireColumn()
{
    // Sixteen frames in 64-texel cells, column f mod 4, row f / 4: a fire standing on its base (the sprite stands on
    // the effect's position, so the base is the cell's bottom).
    Image image(Rgba {1, 1, 1, 0});
    for (int f = 0; f < 16; ++f) {
        const int x0 = (f % 4) * 64, y0 = (f / 4) * 64;
        const float t = f / 15.f;
        for (int y = y0 + 2; y < y0 + 62; ++y)
            for (int x = x0 + 2; x < x0 + 62; ++x) {
                const float u = (x - x0 - 32.f) / 32.f, v = (y0 + 62.f - y) / 60.f;  // v 0 base .. 1 top
                const float n = tileFbm(u * 3 + 8, v * 3 - t * 4 + 8, 16, 4, 4242);
                const float width = (0.55f - 0.4f * v) * (1.2f - 0.5f * t) + 0.25f * (n - 0.5f);
                if (std::fabs(u) > width || v > 0.95f - 0.3f * t + 0.2f * n)
                    continue;
                const float heat = (1 - std::fabs(u) / std::max(width, 0.01f)) * (1.1f - v) * (1.2f - t);
                Rgba c = heatColour(heat);
                c.a = clamp01(1.2f - t) * smoothstep(0.f, 0.25f, width - std::fabs(u));
                image.blend(x, y, c, 1);
            }
    }
    return image;
}

Image drawExplosionCells()
{
    // Four 16-frame animations in 32-texel cells: animation k fills rows 2k and 2k + 1, frame a at column a mod 8.
    Image image(Rgba {1, 1, 1, 0});
    for (int k = 0; k < 4; ++k)
        for (int a = 0; a < 16; ++a)
            fireball(image, (a % 8) * 32, (2 * k + a / 8) * 32, 32, a / 15.f, 300u + static_cast<std::uint32_t>(k));
    return image;
}

Image drawBigExplosion()
{
    Image image(Rgba {1, 1, 1, 0});
    for (int f = 0; f < 16; ++f)
        fireball(image, (f % 4) * 64, (f / 4) * 64, 64, f / 15.f, 555u, 0.15f);
    return image;
}

Image drawSparkSheet()
{
    Image image(Rgba {1, 1, 1, 0});
    for (int i = 0; i < 16; ++i) {
        const float cx = (i % 4) * 64 + 32.f, cy = (i / 4) * 64 + 32.f;
        image.softDisc(cx, cy, 28, Rgba {0.6f, 0.8f, 1.f, 0.3f}, 0.9f);
        for (int s = 0; s < 8; ++s) {
            const float a = (s * 45 + i * 11) * kPi / 180;
            const float r = 10.f + 16.f * hash01(i, s, 5);
            image.line({cx, cy}, {cx + r * std::cos(a), cy + r * std::sin(a)}, 1.5f, Rgba {1, 1, 0.9f, 0.9f});
        }
        image.softDisc(cx, cy, 6, Rgba {1, 1, 1, 1}, 0.5f);
    }
    return image;
}

Image drawShadows()
{
    // Quadrants: a round blob (0..128, 0..128), an aircraft (128..256, 0..128), a long hull (0..128, 128..256) and a
    // small round blob (128..256, 128..256). Shadow colour is black; alpha carries the shape.
    Image image(Rgba {0, 0, 0, 0});
    image.softDisc(64, 64, 56, Rgba {0, 0, 0, 0.75f}, 0.45f);
    image.polygon({{192, 8}, {204, 52}, {250, 84}, {250, 96}, {204, 90}, {200, 112}, {214, 122}, {170, 122},
                   {184, 112}, {180, 90}, {134, 96}, {134, 84}, {180, 52}},
                  Rgba {0, 0, 0, 0.7f});
    image.softDisc(64, 192, 28, Rgba {0, 0, 0, 0.7f}, 0.5f);
    image.polygon({{44, 140}, {84, 140}, {90, 244}, {38, 244}}, Rgba {0, 0, 0, 0.45f});
    image.softDisc(192, 192, 30, Rgba {0, 0, 0, 0.8f}, 0.5f);
    return image;
}

Image drawReticles()
{
    Image image(Rgba {1, 1, 1, 0});
    for (int i = 0; i < 4; ++i) {
        const float cx = (i % 2) * 128 + 64.f, cy = (i / 2) * 128 + 64.f;
        const Rgba c = i % 2 ? Rgba {1, 0.3f, 0.2f, 1} : Rgba {0.3f, 1, 0.4f, 1};
        image.ring(cx, cy, 40, 4, c);
        for (int s = 0; s < 4; ++s) {
            const float a = (s * 90 + i * 22.5f) * kPi / 180;
            image.line({cx + 30 * std::cos(a), cy + 30 * std::sin(a)}, {cx + 58 * std::cos(a), cy + 58 * std::sin(a)},
                       4, c);
        }
    }
    return image;
}

}  // namespace tools
