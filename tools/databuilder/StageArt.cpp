// The stages' own textures: ground, clouds, horizon band, wall and scenery skin, drawn in each stage's style.

#include <cmath>
#include <numbers>

#include "tools/databuilder/Art.h"

namespace tools {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Gives each stage and texture kind its own noise seed. For example, stage 0, kind 1 gives 0 +
// 104729 + 17 = 104746.
std::uint32_t seedOf(int stage, int kind)
{
    return static_cast<std::uint32_t>(stage * 7919 + kind * 104729 + 17);
}

// Ridge-like value: 1 on the lines where the noise crosses 0.5.
float ridge(float n)
{
    // 1 where n is 0.5, falling to 0 at n = 0 and at n = 1. Cracks and veins below are drawn where
    // the result is near 1.
    return 1.f - std::fabs(n * 2.f - 1.f);
}

// The shared ground: coarse noise picks the blend between groundA and groundB through a
// smoothstep. Fine noise then scales the colour from 0.9 at fine 0 to 1.1 at fine 1.
Rgba groundBase(const StagePalette& p, float x, float y, std::uint32_t seed)
{
    const float n = tileFbm(x / 32.f, y / 32.f, 8, 5, seed);
    const float fine = tileFbm(x / 8.f, y / 8.f, 32, 2, seed + 7);
    return scaled(mix(p.groundA, p.groundB, smoothstep(0.3f, 0.7f, n)), 0.9f + 0.2f * fine);
}

}  // namespace

// Starts each texel from groundBase, then works the stage's style over it. A style that matches no
// branch keeps the plain base. compileStagePalettes accepts only these eight styles.
Image drawGround(int stage, const StagePalette& p)
{
    Image image;
    const std::uint32_t seed = seedOf(stage, 1);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            Rgba c = groundBase(p, float(x), float(y), seed);
            const float n = tileFbm(x / 64.f, y / 64.f, 4, 4, seed + 3);
            if (p.style == "valley") {
                // Fields in a patchwork, furrowed along alternating directions, with tracks between them.
                const int fx = x / 64, fy = y / 64;
                // Each 64-texel field gets one hash. Above 0.5 the furrows follow x, otherwise y,
                // with a period of 8 texels.
                const float kind = hash01(fx, fy, seed);
                const float furrow = 0.5f + 0.5f * std::sin((kind > 0.5f ? x : y) * kTau / 8.f);
                // Only fields with a hash below 0.7 are tinted. The groundA-to-groundB factor kind
                // * 1.4 then stays below 0.98, and the other fields keep the base.
                if (kind < 0.7f)
                    c = mix(c, scaled(mix(p.groundA, p.groundB, kind * 1.4f), 0.85f + 0.15f * furrow), 0.55f);
                const int ex = x % 64, ey = y % 64;
                // Tracks are the first two columns and rows of each field. For example, x = 129
                // gives ex = 1, a track, while x = 130 gives ex = 2, field.
                if (ex < 2 || ey < 2)
                    c = mix(c, p.detail, 0.7f);
            } else if (p.style == "city") {
                // City blocks: roads every 64 texels with lane marks, buildings' roofs in between.
                const int bx = x % 64, by = y % 64;
                // Roofs are hashed per 32-texel cell and replace the base colour outright.
                const float roof = hash01(x / 32, y / 32, seed);
                c = mix(p.groundA, p.groundB, roof);
                if ((bx % 32) < 2 || (by % 32) < 2)
                    c = scaled(p.groundA, 0.6f);
                // Roads take the first 10 texels of each 64 block and paint over the roof seams
                // drawn just before.
                if (bx < 10 || by < 10) {
                    c = Rgba {0.22f, 0.22f, 0.24f, 1};
                    // Lane marks run along the road's sixth texel, lit on alternate 6-texel runs.
                    if ((bx == 5 && (y / 6) % 2) || (by == 5 && (x / 6) % 2))
                        c = p.detail;
                }
                // Grain scales the colour between 0.92 and 1.08 if tileNoise lies in 0..1.
                c = scaled(c, 0.92f + 0.16f * tileNoise(x / 4.f, y / 4.f, 64, seed));
            } else if (p.style == "canyon") {
                // Layered rock: strata bands bent by noise.
                const float strata = std::sin((y + n * 60.f) * kTau / 32.f);
                // Strata repeat every 32 rows, bent by up to 60 rows of noise, and blend toward
                // detail by 0 to 0.5.
                c = mix(c, p.detail, 0.25f + 0.25f * strata);
                c = mix(c, p.groundB, smoothstep(0.55f, 0.8f, tileFbm(x / 16.f, y / 16.f, 16, 3, seed + 9)) * 0.5f);
            } else if (p.style == "sea") {
                // Water: long swells with foam on their crests.
                const float swell = std::sin((x + 40.f * n) * kTau / 64.f + y * kTau / 128.f);
                const float chop = tileFbm(x / 16.f, y / 16.f, 16, 3, seed + 5);
                // The swell runs diagonally, 64 texels across and 128 down, with chop added.
                c = mix(p.groundA, p.groundB, 0.5f + 0.3f * swell + 0.3f * (chop - 0.5f));
                // Foam needs high chop on a high swell: the product must pass 0.72 to show.
                c = mix(c, p.detail, smoothstep(0.72f, 0.9f, chop * (0.6f + 0.4f * swell)) * 0.8f);
            } else if (p.style == "desert") {
                // Dunes: wind ripples across slow waves of sand.
                const float dune = std::sin((y + 50.f * n) * kTau / 128.f + x * kTau / 256.f);
                // Ripples repeat every 8 rows, slanted by x / 4. They only scale the colour, by
                // 0.94 to 1.0.
                const float ripple = std::sin((y + 8.f * n + x * 0.25f) * kTau / 8.f);
                c = mix(p.groundA, p.groundB, 0.5f + 0.35f * dune);
                c = scaled(c, 0.94f + 0.06f * ripple);
            } else if (p.style == "tech") {
                // Deck plates with seams, rivets and guide lights.
                const int px = x % 64, py = y % 64;
                // Each 64-texel plate has its own hashed tone.
                c = mix(p.groundA, p.groundB, 0.3f + 0.4f * hash01(x / 64, y / 64, seed) + 0.1f * n);
                if (px < 2 || py < 2)
                    c = scaled(p.groundA, 0.5f);
                // Four rivets per plate, 6 texels in from each corner.
                if ((px == 6 || px == 58) && (py == 6 || py == 58))
                    c = scaled(p.groundB, 1.3f);
                // Guide lights sit on rows 30 to 33 of each plate, in the first 8 columns of every
                // 32.
                if (py >= 30 && py < 34 && (x / 8) % 4 == 0)
                    c = p.detail;
            } else if (p.style == "ice") {
                // Snow with blue cracks in the ice.
                const float crack = ridge(tileFbm(x / 48.f, y / 48.f, 5, 4, seed + 11));
                // Only ridge values from 0.94 up show as cracks, capped at 70% detail.
                c = mix(c, p.detail, smoothstep(0.94f, 0.99f, crack) * 0.7f);
            } else if (p.style == "volcano") {
                // Dark basalt split by glowing lava veins.
                const float vein = ridge(tileFbm(x / 48.f, y / 48.f, 5, 4, seed + 13));
                c = mix(c, p.detail, smoothstep(0.9f, 0.98f, vein));
                // Where the vein is at its highest, from 0.975 up, a hot core is blended over the
                // vein.
                c = mix(c, Rgba {1, 0.85f, 0.4f, 1}, smoothstep(0.975f, 1.f, vein) * 0.6f);
            }
            // The ground is opaque whatever branch ran.
            c.a = 1;
            image.at(x, y) = c;
        }
    return image;
}

// The image starts in the cloud colour at alpha 0. Rows 0 and 63 of each strip are never drawn, so
// they stay transparent.
Image drawClouds(int stage, const StagePalette& p)
{
    // Four horizontal strips of 64 rows, one cloud kind each; the strip's first row is the cloud's top. Alpha fades
    // to nothing at every strip edge so neighbouring strips never bleed into a billboard.
    Image image(Rgba {p.cloud.r, p.cloud.g, p.cloud.b, 0});
    const std::uint32_t seed = seedOf(stage, 2);
    for (int kind = 0; kind < 4; ++kind) {
        const int top = kind * 64;
        for (int y = 1; y < 63; ++y)
            for (int x = 0; x < kImageSize; ++x) {
                // u runs across the width and v down the strip, each from 0 to 1.
                const float u = (x + 0.5f) / kImageSize, v = (y + 0.5f) / 64.f;
                const float n = tileFbm(x / 24.f, (top + y) / 24.f, 11, 5, seed + kind);
                float density = 0;
                // edge is 0 at both sides of the strip and 1 in the middle. It narrows every kind
                // toward the sides.
                float edge = std::sin(u * std::numbers::pi_v<float>);
                if (kind == 0) {  // cumulus: heaped top, flat base
                    // Mid-strip with n = 0.5, height is 0.15 + 0.55 = 0.7. The cloud then starts
                    // at v = 0.3 and is full by v = 0.5.
                    const float height = 0.15f + 0.55f * edge * (0.6f + 0.8f * n);
                    density = smoothstep(1.f - height, 1.f - height + 0.2f, v) * smoothstep(0.98f, 0.8f, v);
                } else if (kind == 1) {  // stratus: a long flat sheet
                    density = smoothstep(0.25f, 0.45f, v + (n - 0.5f) * 0.4f) * smoothstep(0.9f, 0.7f, v) *
                              smoothstep(0.f, 0.25f, edge);
                } else if (kind == 2) {  // wisps
                    const float streak = std::sin((v * 3.f + n * 1.5f) * std::numbers::pi_v<float>);
                    density = smoothstep(0.5f, 0.9f, streak * n * 1.6f) * smoothstep(0.f, 0.4f, edge);
                } else {  // a dark towering cloud
                    // The storm tower is taller and broader than the cumulus, because edge is
                    // raised to 0.7.
                    const float height = 0.3f + 0.6f * std::pow(edge, 0.7f) * (0.7f + 0.6f * n);
                    density = smoothstep(1.f - height, 1.f - height + 0.15f, v) * smoothstep(1.f, 0.85f, v);
                }
                density = clamp01(density * (0.7f + 0.6f * n));
                // Tops get lighter toward p.cloud and bases darker toward cloudShade. The dark
                // cloud keeps shade between 0.35 and 0.75.
                const float shade = kind == 3 ? 0.35f + 0.4f * (1 - v) : 0.15f + 0.85f * (1 - v) * (0.7f + 0.3f * n);
                Rgba c = mix(p.cloudShade, p.cloud, clamp01(shade));
                // Wisps top out at 0.8 alpha, the others at 0.95.
                c.a = density * (kind == 2 ? 0.8f : 0.95f);
                image.at(x, top + y) = c;
            }
    }
    return image;
}

Image drawHorizon(int stage, const StagePalette& p)
{
    // Two bands of 128 rows (the upper for even segments, the lower for odd); each repeats across the full width.
    // Above the ridges the band is sky-coloured and transparent. The canyon's band is rock to its top, in strata: the
    // chasm's walls show it as their cliffs, where a transparent sky would leave holes.
    Image image;
    const std::uint32_t seed = seedOf(stage, 3);
    for (int band = 0; band < 2; ++band) {
        const int top = band * 128;
        for (int x = 0; x < kImageSize; ++x) {
            // Ridge heights are chosen per column. Each band samples the noise at its own y so the
            // two bands differ.
            float farRidge = tileFbm(x / 64.f, band * 3.f, 4, 5, seed);
            float nearRidge = tileFbm(x / 32.f, band * 3.f + 1.5f, 8, 4, seed + 1);
            if (p.style == "city") {
                farRidge = 0.35f + 0.5f * hash01(x / 12, band, seed);
                nearRidge = 0.2f + 0.45f * hash01(x / 7, band, seed + 2);
            } else if (p.style == "sea") {
                farRidge = 0.1f + 0.25f * farRidge;
                // 0.02 leaves nearTop at 126.6, so only the band's last row is near ridge.
                nearRidge = 0.02f;
            } else if (p.style == "canyon") {
                // 1.2 puts farTop at 128 - 132 = -4, so every row of the canyon band lies below it
                // and is rock.
                farRidge = 1.2f;
                nearRidge = 0.45f + 0.5f * nearRidge;
            } else if (p.style == "desert") {
                farRidge = 0.2f + 0.5f * std::pow(farRidge, 2.f);
                nearRidge *= 0.6f;
            }
            // Rows below these tops are ridge. For example, farRidge 0.5 gives farTop 73, so rows
            // 73 to 127 are far ridge.
            const float farTop = 128.f - 110.f * farRidge;
            const float nearTop = 128.f - 70.f * nearRidge;
            for (int y = 0; y < 128; ++y) {
                Rgba c = p.sky;
                c.a = 0;
                const float fy = y + 0.5f;
                if (fy > farTop) {
                    // The far ridge is blended up to 35% toward the sky at its crest, less lower
                    // down.
                    c = mix(p.far, p.sky, 0.35f * (1 - (fy - farTop) / 128.f));
                    // Alpha ramps over the first texel below the crest, softening the edge.
                    c.a = clamp01(fy - farTop);
                    // City windows: rows y % 6 < 2 in hashed 3-column cells.
                    if (p.style == "city" && int(y) % 6 < 2 && hash01(x / 3, y / 6, seed) > 0.6f)
                        c = mix(c, p.detail, 0.6f);
                }
                // The near ridge paints over the far one and is always opaque.
                if (fy > nearTop) {
                    const float shade = tileNoise(x / 6.f, y / 6.f, 43, seed + 4);
                    c = scaled(p.near, 0.85f + 0.3f * shade);
                    c.a = 1;
                    if (p.style == "volcano" && shade > 0.8f)
                        c = mix(c, p.detail, 0.5f);
                }
                if (p.style == "canyon") {
                    // Cliff rock in the wall's own tones, lighter in the far ridges, with thin darker strata.
                    const float strata = std::sin((y + 20.f * farRidge * tileFbm(x / 32.f, y / 32.f, 8, 3, seed + 6)) *
                                                  kTau / 16.f);
                    // The wall blend is 0.3 under the near ridge and 0.8 elsewhere. It replaces
                    // the far, near and sky colours and makes every texel opaque.
                    c = mix(p.wallA, p.wallB, fy > nearTop ? 0.3f : 0.8f);
                    c = mix(c, p.detail, smoothstep(0.7f, 1.0f, strata) * 0.35f);
                    c.a = 1;
                }
                image.at(x, top + y) = c;
            }
        }
    }
    return image;
}

Image drawWall(int stage, const StagePalette& p)
{
    Image image;
    const std::uint32_t seed = seedOf(stage, 4);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            const float n = tileFbm(x / 32.f, y / 32.f, 8, 5, seed);
            Rgba c = mix(p.wallA, p.wallB, n);
            if (p.style == "tech" || p.style == "city") {
                // Tech and city walls are panels 64 wide and 32 tall with 2-texel dark seams.
                const int px = x % 64, py = y % 32;
                if (px < 2 || py < 2)
                    c = scaled(p.wallA, 0.5f);
                // Tech panels carry a light strip on rows 13 to 17 and columns 9 to 55, pulsing
                // with |sin(0.2x)|.
                if (p.style == "tech" && py > 12 && py < 18 && px > 8 && px < 56)
                    c = mix(c, p.extraB, 0.3f + 0.7f * std::fabs(std::sin(x * 0.2f)));
            } else {
                const float crack = ridge(tileFbm(x / 64.f, y / 32.f, 4, 4, seed + 5));
                // Cracks darken the colour by up to 40% where the ridge passes 0.92.
                c = scaled(c, 1.f - 0.4f * smoothstep(0.92f, 0.99f, crack));
                // Horizontal bands with a period of 64 rows scale the colour between 0.7 and 1.0.
                c = scaled(c, 0.85f + 0.3f * std::sin((y + 20 * n) * kTau / 64.f) * 0.5f);
            }
            c.a = 1;
            image.at(x, y) = c;
        }
    return image;
}

Image drawSceneryskin(int stage, const StagePalette& p)
{
    // Four quadrants for the scenery models: a facade with windows, a roof or deck, foliage or rock, and markings.
    Image image;
    const std::uint32_t seed = seedOf(stage, 5);
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            const float n = tileFbm(x / 16.f, y / 16.f, 16, 4, seed);
            Rgba c;
            // Quadrants are 128 texels square. This is the top-left facade: an 8-by-8 window in
            // each 16-texel cell, lit when its hash passes 0.55, otherwise dark.
            if (x < 128 && y < 128) {
                c = scaled(p.extraA, 0.85f + 0.2f * n);
                const int wx = x % 16, wy = y % 16;
                if (wx >= 4 && wx < 12 && wy >= 4 && wy < 12)
                    c = hash01(x / 16, y / 16, seed) > 0.55f ? p.extraB : scaled(p.extraA, 0.35f);
            } else if (y < 128) {
                // Top right: 32-texel tiles in a checker of 0.9 and 1.0 brightness, with 1-texel
                // grid lines.
                c = scaled(mix(p.wallA, p.wallB, n), ((x / 32 + y / 32) % 2) ? 0.9f : 1.0f);
                if (x % 32 < 1 || y % 32 < 1)
                    c = scaled(p.wallA, 0.6f);
            } else if (x < 128) {
                // Bottom left: foliage noise drives both the hue and the brightness, 0.7 to 1.2 if
                // the noise lies in 0..1.
                const float leaf = tileFbm(x / 6.f, y / 6.f, 43, 3, seed + 3);
                c = scaled(mix(p.extraA, p.groundB, leaf), 0.7f + 0.5f * leaf);
            } else {
                c = scaled(p.wallB, 0.9f + 0.1f * n);
                // Bottom right: diagonal stripes 12 texels wide fill rows 225 to 255, and a darker
                // panel sits in the quadrant's middle.
                if (((x + y) / 12) % 2 == 0 && y > 224)
                    c = p.extraB;
                if (y > 150 && y < 200 && x > 150 && x < 234)
                    c = mix(c, scaled(p.wallA, 0.5f), 0.5f);
            }
            c.a = 1;
            image.at(x, y) = c;
        }
    return image;
}

StagePalettes compileStagePalettes(const SourceText& source)
{
    StagePalettes palettes;
    // Stores the line that gave each stage's entry. 0 means not yet given, so this relies on line
    // numbers being nonzero.
    std::array<std::array<int, 13>, kStageCount> definedOn {};
    static const char* const kNames[] = {"style",  "ground-a", "ground-b", "detail", "cloud",   "cloud-shade", "far",
                                         "near",   "sky",      "wall-a",   "wall-b", "extra-a", "extra-b"};
    static const char* const kStyles[] = {"valley", "city", "canyon", "sea", "desert", "tech", "ice", "volcano"};
    for (const SourceLine& line : source.lines()) {
        if (line.tokens.empty())
            continue;
        // Every non-blank line must be 'stage k name ...'. For example, 'stage 2 sky 0.5 0.7 0.9'
        // sets palettes[2].sky to {0.5, 0.7, 0.9, 1}.
        if (line.tokens[0] != "stage" || line.tokens.size() < 3)
            source.fail(line, "expected 'stage <k> <name> <values>'");
        const std::int64_t k = source.integer(line, 1);
        if (k < 0 || k >= kStageCount)
            source.fail(line, "the stage must lie in 0..7");
        int which = -1;
        // The index found here selects both the kNames entry and the matching slot in the table
        // below.
        for (int i = 0; i < 13; ++i)
            if (line.tokens[2] == kNames[i])
                which = i;
        if (which < 0)
            source.fail(line, "unknown entry '" + line.tokens[2] + "'");
        // A second line for the same stage and entry fails, naming the line that first gave it.
        if (definedOn[k][which])
            source.fail(line, "stage " + std::to_string(k) + " " + line.tokens[2] + " was already given on line " +
                                  std::to_string(definedOn[k][which]));
        definedOn[k][which] = line.number;
        StagePalette& p = palettes[k];
        // The style takes exactly the four tokens passed to expectTokens. It must be one of the
        // eight styles the draw functions branch on.
        if (which == 0) {
            source.expectTokens(line, 4);
            bool known = false;
            for (const char* style : kStyles)
                known = known || line.tokens[3] == style;
            if (!known)
                source.fail(line, "unknown style '" + line.tokens[3] + "'");
            p.style = line.tokens[3];
            continue;
        }
        // Colour lines take the six tokens passed to expectTokens. Alpha is always 1.
        source.expectTokens(line, 6);
        Rgba c {float(source.number(line, 3)), float(source.number(line, 4)), float(source.number(line, 5)), 1};
        if (c.r < 0 || c.r > 1 || c.g < 0 || c.g > 1 || c.b < 0 || c.b > 1)
            source.fail(line, "colour components lie in 0..1");
        // Slot 0 is never used, since the style line continues above before reaching this table.
        Rgba* const slots[] = {nullptr, &p.groundA, &p.groundB, &p.detail, &p.cloud, &p.cloudShade, &p.far,
                               &p.near,  &p.sky,     &p.wallA,   &p.wallB,  &p.extraA, &p.extraB};
        *slots[which] = c;
    }
    // Every stage needs all 13 entries. The first gap, in stage order and then entry order, fails
    // without a line number.
    for (int k = 0; k < kStageCount; ++k)
        for (int i = 0; i < 13; ++i)
            if (!definedOn[k][i])
                source.fail("stage " + std::to_string(k) + " has no " + kNames[i]);
    return palettes;
}

}  // namespace tools
