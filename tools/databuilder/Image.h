#pragma once
// The builder's canvas: a 256 x 256 RGBA picture in floats, with the few drawing operations the procedural art needs
// (soft discs, anti-aliased polygons and lines, gradients, tileable noise) and conversion to the 8-bit rows the
// texture codec takes, top row first.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

inline constexpr int kImageSize = 256;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba mix(const Rgba& a, const Rgba& b, float t);
Rgba scaled(const Rgba& c, float k);  // colour times k, alpha kept

struct Point {
    float x = 0, y = 0;
};

class Image {
public:
    Image();
    explicit Image(const Rgba& fill);

    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * kImageSize + x]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kImageSize + x]; }
    // Alpha-composites `colour` with coverage `amount` over pixel (x, y); outside the picture nothing happens.
    void blend(int x, int y, const Rgba& colour, float amount = 1);

    void fill(const Rgba& colour);
    void fillRect(int x0, int y0, int x1, int y1, const Rgba& colour);  // x0..x1-1, y0..y1-1, replaces pixels
    void verticalGradient(int x0, int y0, int x1, int y1, const Rgba& top, const Rgba& bottom);
    // A disc with a soft rim: full inside radius * (1 - softness), fading to nothing at radius.
    void softDisc(float cx, float cy, float radius, const Rgba& colour, float softness = 0.3f);
    // Anti-aliased polygon (4 x 4 samples a pixel), composited over.
    void polygon(const std::vector<Point>& corners, const Rgba& colour);
    void line(Point a, Point b, float width, const Rgba& colour);
    void ring(float cx, float cy, float radius, float width, const Rgba& colour);

    // 8-bit RGBA rows, top first.
    std::vector<std::uint8_t> bytes() const;

private:
    std::vector<Rgba> pixels_;
};

// Value noise in 0..1 that repeats every `period` units on both axes (period a whole number), smooth between lattice
// points, seeded so each texture gets its own field.
float tileNoise(float x, float y, int period, std::uint32_t seed);
// Fractal sum of `octaves` layers of tileNoise, each at twice the frequency and half the weight; 0..1.
float tileFbm(float x, float y, int period, int octaves, std::uint32_t seed);
// A deterministic hash to 0..1 for scattering details.
float hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

float clamp01(float v);
float smoothstep(float edge0, float edge1, float x);

// Writes the picture as an 8-bit RGBA PNG, for looking at the art.
void writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace tools
