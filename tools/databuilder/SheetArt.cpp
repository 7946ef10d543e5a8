// The shared sheets: aircraft liveries and hulls, glass, the effect and explosion sheets, shadows and reticles.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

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
        {{0.46f, 0.42f, 0.56f, 1}, {0.18f, 0.16f, 0.24f, 1}, {0.95f, 0.25f, 0.6f, 1}},  // boss armour: violet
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
    // Eight explosions in 32-texel cells, one a row, frame a at column a: each burns out by frame 5, as the
    // explosions that play them a frame a tick live six ticks, and keeps its embers in the last two (an effect's
    // animation k of four runs on through rows 2k and 2k + 1, so it plays row 2k).
    Image image(Rgba {1, 1, 1, 0});
    for (int row = 0; row < 8; ++row)
        for (int a = 0; a < 8; ++a)
            fireball(image, a * 32, row * 32, 32, std::min(a / 5.f, 1.f), 300u + static_cast<std::uint32_t>(row));
    return image;
}

Image drawBigExplosion()
{
    // Sixteen frames in 64-texel cells, frame f at column f mod 4, row f / 4: the large explosions play a frame every
    // second tick and live twelve ticks, so the fire burns out by frame 5; the later frames hold its last embers.
    Image image(Rgba {1, 1, 1, 0});
    for (int f = 0; f < 16; ++f)
        fireball(image, (f % 4) * 64, (f / 4) * 64, 64, std::min(f / 5.f, 1.f), 555u, 0.15f);
    return image;
}

namespace {

// One glowing bolt running the height of a tall cell: a white core inside a coloured glow, fading out towards both
// ends unless `tiled` (beam cells run edge to edge so that segments laid end to end join up).
void bolt(Image& image, const Cell& cell, const Rgba& glow, bool tiled)
{
    const float cx = (cell.x0 + cell.x1) * 0.5f, half = (cell.x1 - cell.x0) * 0.5f - 2;
    for (int y = cell.y0; y < cell.y1; ++y)
        for (int x = cell.x0 + 2; x < cell.x1 - 2; ++x) {
            const float across = std::fabs(x + 0.5f - cx) / half;
            const float along = (y + 0.5f - cell.y0) / (cell.y1 - cell.y0);  // 0 at the head (top)
            const float ends = tiled ? 1.f : smoothstep(0.f, 0.12f, along) * smoothstep(1.f, 0.45f, along);
            const float core = smoothstep(0.45f, 0.f, across);
            Rgba c = mix(glow, Rgba {1, 1, 1, 1}, core);
            c.a = clamp01((0.55f * smoothstep(1.f, 0.2f, across) + core) * ends);
            image.blend(x, y, c, 1);
        }
}

// A round glow: coloured halo, white centre.
void glowDisc(Image& image, const Cell& cell, const Rgba& colour)
{
    const float cx = (cell.x0 + cell.x1) * 0.5f, cy = (cell.y0 + cell.y1) * 0.5f;
    const float r = (cell.x1 - cell.x0) * 0.5f - 2;
    image.softDisc(cx, cy, r, Rgba {colour.r, colour.g, colour.b, 0.55f}, 0.9f);
    image.softDisc(cx, cy, r * 0.55f, colour, 0.7f);
    image.softDisc(cx, cy, r * 0.25f, Rgba {1, 1, 1, 1}, 0.6f);
}

Point centreOf(const Cell& cell)
{
    return {(cell.x0 + cell.x1) * 0.5f, (cell.y0 + cell.y1) * 0.5f};
}

// A thin diamond from the centre out to `length` in direction `angle` (radians): the rays of flashes and stars.
void ray(Image& image, Point c, float angle, float length, float width, const Rgba& colour)
{
    const float dx = std::cos(angle), dy = std::sin(angle);
    image.polygon({{c.x - dy * width, c.y + dx * width}, {c.x + dx * length, c.y + dy * length},
                   {c.x + dy * width, c.y - dx * width}, {c.x - dx * width * 2, c.y - dy * width * 2}},
                  colour);
}

// A pick-up emblem's round frame; the symbol goes inside.
void emblemFrame(Image& image, const Cell& cell, const Rgba& colour)
{
    const Point c = centreOf(cell);
    image.softDisc(c.x, c.y, 29, Rgba {colour.r, colour.g, colour.b, 0.3f}, 0.5f);
    image.ring(c.x, c.y, 25, 3.5f, colour);
    image.ring(c.x, c.y, 25, 1.2f, Rgba {1, 1, 1, 1});
}

void chevron(Image& image, Point tip, float half, float depth, float width, const Rgba& colour)
{
    image.line({tip.x - half, tip.y + depth}, tip, width, colour);
    image.line(tip, {tip.x + half, tip.y + depth}, width, colour);
}

void reticle(Image& image, const Cell& cell, const Rgba& colour)
{
    const Point c = centreOf(cell);
    image.ring(c.x, c.y, 10, 2, colour);
    for (int s = 0; s < 4; ++s) {
        const float a = s * kPi / 2;
        const float dx = std::cos(a), dy = std::sin(a);
        image.line({c.x + 6 * dx, c.y + 6 * dy}, {c.x + 13.5f * dx, c.y + 13.5f * dy}, 2, colour);
    }
    image.softDisc(c.x, c.y, 2, Rgba {1, 1, 1, 1}, 0.3f);
}

}  // namespace

const std::vector<Cell>& shotSheetCells()
{
    // Bolts, beams and the flame are 16 x 64 with the head at the top; the discs, the missile skin, the reticles and
    // the charge ring 32 x 32; the debris 48 x 64; the rest 64 x 64.
    static const std::vector<Cell> kCells = {
        {"bolt blue", 0, 0, 16, 64}, {"bolt red", 16, 0, 32, 64}, {"bolt green", 32, 0, 48, 64},
        {"bolt gold", 48, 0, 64, 64}, {"bolt violet", 64, 0, 80, 64}, {"beam cyan", 80, 0, 96, 64},
        {"beam magenta", 96, 0, 112, 64}, {"flame", 112, 0, 128, 64}, {"disc blue", 128, 0, 160, 32},
        {"disc red", 160, 0, 192, 32}, {"disc green", 192, 0, 224, 32}, {"disc gold", 224, 0, 256, 32},
        {"disc white", 128, 32, 160, 64}, {"disc violet", 160, 32, 192, 64}, {"disc orange", 192, 32, 224, 64},
        {"disc cyan", 224, 32, 256, 64}, {"star", 0, 64, 64, 128}, {"shock ring", 64, 64, 128, 128},
        {"fire ring", 128, 64, 192, 128}, {"spray", 192, 64, 256, 128}, {"emblem a", 0, 128, 64, 192},
        {"emblem b", 64, 128, 128, 192}, {"emblem bomb", 128, 128, 192, 192}, {"emblem points", 192, 128, 256, 192},
        {"emblem power", 0, 192, 64, 256}, {"smoke", 64, 192, 128, 256}, {"debris", 128, 192, 176, 256},
        {"beam gold", 176, 192, 192, 256}, {"missile", 192, 192, 224, 224}, {"reticle red", 224, 192, 256, 224},
        {"reticle blue", 192, 224, 224, 256}, {"charge ring", 224, 224, 256, 256},
    };
    return kCells;
}

const Cell& shotSheetCell(const std::string& name)
{
    for (const Cell& cell : shotSheetCells())
        if (name == cell.name)
            return cell;
    throw std::runtime_error("the shot sheet has no cell '" + name + "'");
}

Image drawShotSheet()
{
    // The shot sheet: the cells the shot and effect models map their cards onto. Every cell keeps a transparent rim
    // (beams excepted along their length) so that mipmapped sampling does not pick up a neighbour.
    checkNoOverlap(shotSheetCells());
    Image image(Rgba {1, 1, 1, 0});
    const auto cell = [](const char* name) -> const Cell& { return shotSheetCell(name); };
    bolt(image, cell("bolt blue"), Rgba {0.3f, 0.55f, 1.f, 1}, false);
    bolt(image, cell("bolt red"), Rgba {1.f, 0.2f, 0.15f, 1}, false);
    bolt(image, cell("bolt green"), Rgba {0.35f, 1.f, 0.3f, 1}, false);
    bolt(image, cell("bolt gold"), Rgba {1.f, 0.8f, 0.2f, 1}, false);
    bolt(image, cell("bolt violet"), Rgba {0.75f, 0.3f, 1.f, 1}, false);
    bolt(image, cell("beam cyan"), Rgba {0.3f, 0.9f, 1.f, 1}, true);
    bolt(image, cell("beam magenta"), Rgba {1.f, 0.25f, 0.75f, 1}, true);
    bolt(image, cell("beam gold"), Rgba {1.f, 0.6f, 0.15f, 1}, true);
    // Exhaust flame: white at the nozzle (top), orange, then gone.
    {
        const Cell& c = cell("flame");
        const float cx = (c.x0 + c.x1) * 0.5f;
        for (int y = c.y0 + 2; y < c.y1 - 2; ++y)
            for (int x = c.x0 + 2; x < c.x1 - 2; ++x) {
                const float along = (y - c.y0) / 60.f;
                const float across = std::fabs(x + 0.5f - cx) / (6.f * (1 - 0.7f * along));
                if (across >= 1)
                    continue;
                Rgba col = heatColour(1.1f - along);
                col.a = smoothstep(1.f, 0.3f, across) * smoothstep(1.f, 0.5f, along);
                image.blend(x, y, col, 1);
            }
    }
    glowDisc(image, cell("disc blue"), Rgba {0.3f, 0.55f, 1.f, 1});
    glowDisc(image, cell("disc red"), Rgba {1.f, 0.2f, 0.15f, 1});
    glowDisc(image, cell("disc green"), Rgba {0.35f, 1.f, 0.3f, 1});
    glowDisc(image, cell("disc gold"), Rgba {1.f, 0.8f, 0.2f, 1});
    glowDisc(image, cell("disc white"), Rgba {0.9f, 0.95f, 1.f, 1});
    glowDisc(image, cell("disc violet"), Rgba {0.75f, 0.3f, 1.f, 1});
    glowDisc(image, cell("disc orange"), Rgba {1.f, 0.5f, 0.1f, 1});
    glowDisc(image, cell("disc cyan"), Rgba {0.3f, 0.9f, 1.f, 1});
    // Muzzle star: four long rays, four short ones, a hot core.
    {
        const Point c = centreOf(cell("star"));
        image.softDisc(c.x, c.y, 20, Rgba {1.f, 0.85f, 0.4f, 0.45f}, 0.9f);
        for (int s = 0; s < 8; ++s)
            ray(image, c, s * kPi / 4, s % 2 ? 16.f : 29.f, s % 2 ? 2.f : 3.f, Rgba {1.f, 0.95f, 0.7f, 0.9f});
        image.softDisc(c.x, c.y, 7, Rgba {1, 1, 1, 1}, 0.5f);
    }
    {
        const Point c = centreOf(cell("shock ring"));
        image.ring(c.x, c.y, 24, 9, Rgba {0.5f, 0.75f, 1.f, 0.3f});
        image.ring(c.x, c.y, 25, 3, Rgba {0.85f, 0.95f, 1.f, 1});
    }
    {
        const Cell& c = cell("fire ring");
        const Point p = centreOf(c);
        for (int y = c.y0 + 2; y < c.y1 - 2; ++y)
            for (int x = c.x0 + 2; x < c.x1 - 2; ++x) {
                const float dx = x + 0.5f - p.x, dy = y + 0.5f - p.y;
                const float n = tileFbm((std::atan2(dy, dx) / kPi + 1) * 4, std::hypot(dx, dy) / 8, 8, 3, 61);
                const float band = 1 - std::fabs(std::hypot(dx, dy) - 20 - 4 * n) / 9;
                if (band <= 0)
                    continue;
                Rgba col = heatColour(0.35f + 0.6f * band);
                col.a = smoothstep(0.f, 0.6f, band);
                image.blend(x, y, col, 1);
            }
    }
    // Spray: a crown of droplets thrown up and out from a base of mist (the base is the cell's bottom).
    {
        const Cell& c = cell("spray");
        image.softDisc(224, c.y1 - 8, 24, Rgba {0.85f, 0.95f, 1.f, 0.35f}, 0.9f);
        for (int d = 0; d < 40; ++d) {
            const float a = kPi * (0.1f + 0.8f * hash01(d, 1, 83)), r = 8 + 48 * hash01(d, 2, 83);
            const float x = 224 + std::cos(a) * r * 0.5f, y = c.y1 - 6 - std::sin(a) * r;
            if (y > c.y0 + 4)
                image.softDisc(x, y, 1.5f + 2 * hash01(d, 3, 83), Rgba {0.9f, 0.97f, 1.f, 0.85f}, 0.6f);
        }
    }
    {
        const Cell& c = cell("emblem a");
        emblemFrame(image, c, Rgba {0.35f, 1.f, 0.4f, 1});
        const Point p = centreOf(c);
        for (int k = -1; k <= 1; ++k)
            image.polygon({{p.x + 12 * k, p.y - 9}, {p.x + 12 * k + 5, p.y}, {p.x + 12 * k, p.y + 9},
                           {p.x + 12 * k - 5, p.y}},
                          Rgba {0.8f, 1.f, 0.8f, 1});
    }
    {
        const Cell& c = cell("emblem b");
        emblemFrame(image, c, Rgba {0.8f, 0.4f, 1.f, 1});
        const Point p = centreOf(c);
        for (int k = -1; k <= 1; ++k)
            image.line({p.x, p.y + 12}, {p.x + 12 * k, p.y - 12}, 3, Rgba {0.95f, 0.85f, 1.f, 1});
        chevron(image, {p.x, p.y - 15}, 6, 6, 2.5f, Rgba {1, 1, 1, 1});
    }
    {
        const Cell& c = cell("emblem bomb");
        emblemFrame(image, c, Rgba {1.f, 0.55f, 0.15f, 1});
        const Point p = centreOf(c);
        image.softDisc(p.x - 2, p.y + 3, 12, Rgba {0.25f, 0.22f, 0.2f, 1}, 0.1f);
        image.softDisc(p.x - 6, p.y - 1, 4, Rgba {0.7f, 0.7f, 0.7f, 1}, 0.6f);
        image.line({p.x + 6, p.y - 6}, {p.x + 12, p.y - 14}, 2.5f, Rgba {0.9f, 0.8f, 0.6f, 1});
        image.softDisc(p.x + 13, p.y - 15, 4, Rgba {1.f, 0.9f, 0.3f, 1}, 0.6f);
    }
    {
        const Cell& c = cell("emblem points");
        emblemFrame(image, c, Rgba {1.f, 0.85f, 0.2f, 1});
        const Point p = centreOf(c);
        std::vector<Point> star;
        for (int k = 0; k < 10; ++k) {
            const float a = -kPi / 2 + k * kPi / 5, r = k % 2 ? 7.5f : 18.f;
            star.push_back({p.x + r * std::cos(a), p.y + r * std::sin(a)});
        }
        image.polygon(star, Rgba {1.f, 0.95f, 0.55f, 1});
    }
    {
        const Cell& c = cell("emblem power");
        emblemFrame(image, c, Rgba {0.3f, 0.9f, 1.f, 1});
        const Point p = centreOf(c);
        chevron(image, {p.x, p.y - 14}, 13, 11, 4.5f, Rgba {1, 1, 1, 1});
        chevron(image, {p.x, p.y - 1}, 13, 11, 4.5f, Rgba {0.7f, 0.95f, 1.f, 1});
    }
    {
        const Cell& c = cell("smoke");
        const Point p = centreOf(c);
        for (int y = c.y0 + 2; y < c.y1 - 2; ++y)
            for (int x = c.x0 + 2; x < c.x1 - 2; ++x) {
                const float n = tileFbm(x / 12.f, y / 12.f, 16, 4, 97);
                const float d = std::hypot(x + 0.5f - p.x, y + 0.5f - p.y) / (22 + 8 * n);
                if (d >= 1)
                    continue;
                const float g = 0.35f + 0.35f * n;
                image.blend(x, y, Rgba {g, g, g * 0.95f, 0.8f * smoothstep(1.f, 0.3f, d)}, 1);
            }
    }
    {
        // Scorched plating: grey metal with panel seams, glowing orange towards the torn edges of the cell.
        const Cell& c = cell("debris");
        for (int y = c.y0 + 2; y < c.y1 - 2; ++y)
            for (int x = c.x0 + 2; x < c.x1 - 2; ++x) {
                const float n = tileFbm(x / 8.f, y / 8.f, 32, 3, 131);
                const float edge = std::min({x - c.x0 - 2.f, c.x1 - 3.f - x, y - c.y0 - 2.f, c.y1 - 3.f - y}) / 6.f;
                Rgba metal {0.35f + 0.2f * n, 0.34f + 0.2f * n, 0.33f + 0.2f * n, 1};
                if ((y - c.y0) % 12 == 0 || (x - c.x0) % 16 == 0)
                    metal = scaled(metal, 0.6f);
                image.blend(x, y, mix(Rgba {1.f, 0.5f, 0.1f, 1}, metal, clamp01(edge + 0.3f * (n - 0.5f))), 1);
            }
    }
    // Missile body: metal across the circumference (u), nose at the top, a red band and a dark tail.
    {
        const Cell& c = cell("missile");
        for (int y = c.y0; y < c.y1; ++y)
            for (int x = c.x0; x < c.x1; ++x) {
                const float shade = 0.55f + 0.35f * std::sin((x - c.x0) / 32.f * kPi);
                Rgba col {shade, shade, shade * 1.05f, 1};
                if (y - c.y0 >= 8 && y - c.y0 < 12)
                    col = Rgba {0.9f, 0.15f, 0.1f, 1};
                if (y - c.y0 >= 26)
                    col = scaled(col, 0.45f);
                image.at(x, y) = col;
            }
    }
    reticle(image, cell("reticle red"), Rgba {1.f, 0.25f, 0.2f, 1});
    reticle(image, cell("reticle blue"), Rgba {0.3f, 0.7f, 1.f, 1});
    {
        const Point p = centreOf(cell("charge ring"));
        image.softDisc(p.x, p.y, 14, Rgba {0.7f, 0.4f, 1.f, 0.3f}, 0.8f);
        for (int s = 0; s < 12; ++s) {
            const float a0 = s * kPi / 6, a1 = a0 + kPi / 6;
            const float r0 = 10 + 2 * hash01(s, 1, 7), r1 = 10 + 2 * hash01((s + 1) % 12, 1, 7);
            image.line({p.x + r0 * std::cos(a0), p.y + r0 * std::sin(a0)},
                       {p.x + r1 * std::cos(a1), p.y + r1 * std::sin(a1)}, 1.5f, Rgba {0.95f, 0.85f, 1.f, 1});
        }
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
