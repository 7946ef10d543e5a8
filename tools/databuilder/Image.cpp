/*
 * Keeps a 256 x 256 picture of float RGBA pixels in row-major order and draws procedural art into
 * it. Shape drawers (softDisc, polygon, ring) work out how much of each pixel a shape covers and
 * hand that coverage to blend, which composites over what is already there; line builds a quad and
 * passes it to polygon. fill, fillRect and verticalGradient overwrite pixels outright. bytes
 * quantises the floats to 8-bit RGBA rows, which writePng encodes with libpng. The noise helpers
 * hash wrapped lattice coordinates with a seed, so their fields repeat every period units.
 */
#include "tools/databuilder/Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tools {

Rgba mix(const Rgba& a, const Rgba& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba scaled(const Rgba& c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a};
}

float clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float smoothstep(float edge0, float edge1, float x)
{
    // Cubic ease of the clamped fraction: x halfway between the edges gives 0.5, a quarter of the
    // way gives 0.15625.
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Every pixel starts as transparent black; at() reaches pixel (x, y) at index y * 256 + x.
Image::Image() : pixels_(static_cast<std::size_t>(kImageSize) * kImageSize, Rgba {0, 0, 0, 0}) {}

Image::Image(const Rgba& fillColour) : Image()
{
    fill(fillColour);
}

void Image::blend(int x, int y, const Rgba& colour, float amount)
{
    if (x < 0 || y < 0 || x >= kImageSize || y >= kImageSize)
        return;
    // Coverage is scaled by the colour's own alpha, so a half-transparent colour at full coverage
    // adds only 0.5.
    const float a = clamp01(colour.a * amount);
    if (a <= 0)
        return;
    Rgba& d = at(x, y);
    const float outA = a + d.a * (1 - a);
    if (outA <= 0)
        return;
    // Stored colour is not premultiplied: each side is weighted by its alpha and the sum is
    // divided by the new alpha. White at 0.5 over opaque black gives outA 1 and r 0.5; over a
    // transparent pixel (d.a 0) the colour is kept exactly and only alpha becomes 0.5.
    d.r = (colour.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (colour.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (colour.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

void Image::fill(const Rgba& colour)
{
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

void Image::fillRect(int x0, int y0, int x1, int y1, const Rgba& colour)
{
    // Half-open range clipped to the canvas; x1 <= x0 or y1 <= y0 draws nothing.
    for (int y = std::max(0, y0); y < std::min(kImageSize, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(kImageSize, x1); ++x)
            at(x, y) = colour;
}

void Image::verticalGradient(int x0, int y0, int x1, int y1, const Rgba& top, const Rgba& bottom)
{
    for (int y = std::max(0, y0); y < std::min(kImageSize, y1); ++y) {
        // The divisor y1 - y0 - 1 makes row y0 exactly `top` and row y1 - 1 exactly `bottom`
        // (0..256 puts t = 1 at row 255). Clipping only skips rows and does not rescale t. A
        // one-row range uses t = 0.
        const Rgba c = mix(top, bottom, y1 - y0 > 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.f);
        for (int x = std::max(0, x0); x < std::min(kImageSize, x1); ++x)
            at(x, y) = c;
    }
}

void Image::softDisc(float cx, float cy, float radius, const Rgba& colour, float softness)
{
    // Bounding box rounded outwards; blend drops the pixels that fall off the canvas.
    const int x0 = static_cast<int>(std::floor(cx - radius)), x1 = static_cast<int>(std::ceil(cx + radius));
    const int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
    const float inner = radius * (1 - softness);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Distance is measured from the pixel's centre, hence the 0.5 offsets.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float k = d <= inner ? 1.f : 1.f - smoothstep(inner, radius, d);
            // With softness below 0.05 the smoothstep rim is replaced by a linear edge one pixel
            // wide: coverage 1 up to radius - 0.5, 0.5 at the radius, 0 from radius + 0.5.
            if (softness < 0.05f)
                k = clamp01(radius + 0.5f - d);
            blend(x, y, colour, k);
        }
}

void Image::polygon(const std::vector<Point>& corners, const Rgba& colour)
{
    if (corners.size() < 3)
        return;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Even-odd rule: a ray towards +x toggles `in` once for each edge it crosses. The half-open
    // test on y counts a corner shared by two edges only once and skips horizontal edges, so the
    // division never sees b.y == a.y.
    auto inside = [&](float px, float py) {
        bool in = false;
        // j trails i and starts at the last corner, so the last edge closes the outline back to
        // corner 0.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    // Each pixel in the bounding box is tested at a 4 x 4 grid of sample centres (offsets 0.125,
    // 0.375, 0.625, 0.875), and coverage is hits / 16: a pixel half inside scores 8 hits and gets
    // 0.5.
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            if (hits)
                blend(x, y, colour, hits / 16.f);
        }
}

void Image::line(Point a, Point b, float width, const Rgba& colour)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    // A zero-length segment has no direction to take a normal from, so it draws nothing.
    if (length <= 0)
        return;
    // (nx, ny) is the unit normal scaled to half the width. From (0,0) to (10,0) with width 2 the
    // normal is (0,1), giving the quad (0,1), (10,1), (10,-1), (0,-1): the ends are square and do
    // not reach past a or b.
    const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
    polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour);
}

void Image::ring(float cx, float cy, float radius, float width, const Rgba& colour)
{
    const int x0 = static_cast<int>(cx - radius - width), x1 = static_cast<int>(cx + radius + width) + 1;
    const int y0 = static_cast<int>(cy - radius - width), y1 = static_cast<int>(cy + radius + width) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // d is the distance from the circle's line. Coverage is full within width / 2 - 0.5 of
            // it and falls linearly to zero at width / 2 + 0.5; with width 2, d = 0.5 gives 1, d =
            // 1 gives 0.5 and d = 1.5 gives 0.
            const float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius);
            blend(x, y, colour, clamp01(width / 2 + 0.5f - d));
        }
}

std::vector<std::uint8_t> Image::bytes() const
{
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    // Clamped, then rounded to nearest: 0.5 becomes 127.5, which lround takes to 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f)); };
    for (const Rgba& p : pixels_) {
        out.push_back(channel(p.r));
        out.push_back(channel(p.g));
        out.push_back(channel(p.b));
        out.push_back(channel(p.a));
    }
    return out;
}

float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // Three inputs are mixed into one 32-bit word and then scrambled with shift-and-multiply
    // rounds. The top 24 bits divided by 2^24 give a value in [0, 1) that never reaches 1.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.f;
}

float tileNoise(float x, float y, int period, std::uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    // C++ % keeps the sign of the dividend, so negative remainders are lifted by `period`: with
    // period 8, -1 becomes 7, and x = -1 and x = 7 hash alike. v is already floored, so the int
    // cast is exact.
    auto wrap = [period](float v) {
        const int i = static_cast<int>(v) % period;
        return static_cast<std::uint32_t>(i < 0 ? i + period : i);
    };
    const std::uint32_t x0 = wrap(fx), x1 = wrap(fx + 1), y0 = wrap(fy), y1 = wrap(fy + 1);
    // Smoothed fractions, so the blend between lattice values eases in and out; a fraction of 0.5
    // stays 0.5.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = hash01(x0, y0, seed) + (hash01(x1, y0, seed) - hash01(x0, y0, seed)) * sx;
    const float bottom = hash01(x0, y1, seed) + (hash01(x1, y1, seed) - hash01(x0, y1, seed)) * sx;
    return top + (bottom - top) * sy;
}

float tileFbm(float x, float y, int period, int octaves, std::uint32_t seed)
{
    // Octave weights are 0.5, 0.25, … and the sum is divided by their total, which keeps the
    // result in tileNoise's range; two octaves give (0.5 n1 + 0.25 n2) / 0.75.
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own field through a seed offset of 101 per octave.
        sum += tileNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        // The period doubles along with the frequency, so every octave still repeats over the same
        // span of the original coordinates: period 8 at x becomes 16 at 2x.
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

void writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 the first time; libpng jumps back here if a later call fails, so this
    // branch also cleans up failures in the writes below and throws.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("cannot encode " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go out top first, each width * 4 bytes starting at y * width * 4; rgba must hold width
    // * height * 4 bytes.
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

}  // namespace tools
