/*
 * Builds inputs for the PTX tests. hexBytes and BitString turn hand-written hex and bit text into
 * bytes, header lays out a 16-byte file header, and the image functions make RGBA rasters that
 * repeat exactly from call to call because their pseudo-random draws come from nextRandom with
 * fixed seeds. decode wraps engine::ptxDecode with a zeroed output buffer of the codec's largest
 * size, and the digest and difference functions compare what comes back. The only state kept
 * between calls is a BitString's pending bits, held until bytes() takes them.
 */
#include "tests/engine/PtxTestImages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ptxtest {

std::vector<std::uint8_t> hexBytes(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    std::string digits;
    // Blanks are dropped before pairing, so "5 0" and "50" give the same byte; a lone last digit
    // is dropped.
    for (const char c : hex) {
        if (c == ' ')
            continue;
        digits += c;
        if (digits.size() == 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::strtoul(digits.c_str(), nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

BitString& BitString::add(const std::string& bits)
{
    // Any character other than 0 or 1 is skipped, not only blanks.
    for (const char c : bits)
        if (c == '0' || c == '1')
            pending_ += c;
    return *this;
}

BitString& BitString::repeat(const std::string& bits, int times)
{
    // A count of zero or less adds nothing.
    for (int i = 0; i < times; ++i)
        add(bits);
    return *this;
}

std::vector<std::uint8_t> BitString::bytes()
{
    // Zeros are added at the end up to a whole byte, and each group is read base 2, so "101"
    // becomes "10100000", 0xA0: the first bit is the most significant.
    while (pending_.size() % 8 != 0)
        pending_ += '0';
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < pending_.size(); i += 8)
        out.push_back(static_cast<std::uint8_t>(std::stoul(pending_.substr(i, 8), nullptr, 2)));
    // Clearing makes the next call start a fresh byte-aligned run, which is how oversizedStream
    // gives each plane its own bytes.
    pending_.clear();
    return out;
}

std::vector<std::uint8_t> header(int widthBlocks, int heightBlocks, int type, int quality, int version)
{
    // Low byte first; a value outside 0..65535 keeps its low 16 bits, so 300 gives 2C 01 and -5
    // gives FB FF.
    auto put16 = [](std::vector<std::uint8_t>& out, int value) {
        out.push_back(static_cast<std::uint8_t>(value & 0xFF));
        out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    };
    // Four magic bytes, then version at offset 4, width 6, height 8, type 10, quality 12 and a
    // zero at 14: 16 bytes in all.
    std::vector<std::uint8_t> out = {'P', 'T', 'X', 0};
    put16(out, version);
    put16(out, widthBlocks);
    put16(out, heightBlocks);
    put16(out, type);
    put16(out, quality);
    put16(out, 0);
    return out;
}

std::vector<std::uint8_t> flatImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                    std::uint8_t a)
{
    std::vector<std::uint8_t> out;
    // If width times height is zero or less, the image is empty.
    for (int i = 0; i < width * height; ++i)
        out.insert(out.end(), {r, g, b, a});
    return out;
}

namespace {

std::uint8_t toByte(double value)
{
    // lround rounds halves away from zero before the clamp, so 254.5 gives 255, 300 gives 255 and
    // -0.4 gives 0.
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(value)), 0, 255));
}

std::uint32_t nextRandom(std::uint32_t& state)
{
    // Unsigned arithmetic wraps modulo 2^32. Dropping the low 8 bits keeps each result below 2^24.
    // The same starting state gives the same sequence.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

}  // namespace

std::vector<std::uint8_t> smoothImage(int width, int height)
{
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // fx and fy run from 0 to just under 1. At x = y = 0, blob = exp(-6.24), about 0.002,
            // so the pixel is R 40, G 90, B 200, A 0; alpha then grows row by row.
            const double fx = static_cast<double>(x) / width;
            const double fy = static_cast<double>(y) / height;
            const double blob = std::exp(-((fx - 0.4) * (fx - 0.4) + (fy - 0.6) * (fy - 0.6)) * 12.0);
            out.push_back(toByte(40 + 180 * fx + 30 * blob));
            out.push_back(toByte(90 + 100 * std::sin(fy * 3.1) + 40 * blob));
            out.push_back(toByte(200 - 150 * fx * fy));
            out.push_back(toByte(255 * fy));
        }
    }
    return out;
}

std::vector<std::uint8_t> busyImage(int width, int height)
{
    std::vector<std::uint8_t> out = smoothImage(width, height);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = out.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            // Dark pixels lie in 32-pixel checker squares whose column and row indexes sum to an
            // even number, and only in the lower half of the rows.
            const bool dark = ((x / 32) + (y / 32)) % 2 == 0 && y >= height / 2;
            for (int c = 0; c < 3; ++c) {
                // % 25 gives 0..24, so noise runs from -12 to 12. Only R, G and B get it, three
                // draws per pixel in raster order; alpha keeps its smooth value.
                const int noise = static_cast<int>(nextRandom(state) % 25) - 12;
                // Integer division: a dark 100 becomes 33 before the noise is added.
                pixel[c] = toByte((dark ? pixel[c] / 3 : pixel[c]) + noise);
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> noiseImage(int width, int height, std::uint32_t seed)
{
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (std::uint8_t& byte : out)
        byte = static_cast<std::uint8_t>(nextRandom(seed));
    return out;
}

std::vector<std::uint8_t> limitImage()
{
    std::vector<std::uint8_t> out = smoothImage(256, 256);
    std::uint32_t state = 777;
    for (std::uint8_t& byte : out) {
        // % 139 gives 0..138, so noise runs from -69 to 69, applied to all four channels, alpha
        // included.
        const int noise = static_cast<int>(nextRandom(state) % 139) - 69;
        byte = static_cast<std::uint8_t>(std::clamp(byte + noise, 0, 255));
    }
    return out;
}

Decoded decode(std::span<const std::uint8_t> file)
{
    Decoded decoded;
    // Zero-filled at the codec's largest size, so bytes past the decoded image read as 0.
    decoded.pixels.assign(engine::kPtxMaxPixelBytes, 0);
    decoded.status = engine::ptxDecode(
        file, std::span<std::uint8_t, engine::kPtxMaxPixelBytes>(decoded.pixels.data(), engine::kPtxMaxPixelBytes),
        decoded.info);
    return decoded;
}

std::uint64_t digest(std::span<const std::uint8_t> bytes, std::uint64_t seed)
{
    for (const std::uint8_t byte : bytes)
        seed = (seed ^ byte) * 0x100000001B3u;
    return seed;
}

std::uint64_t decodedDigest(std::span<const std::uint8_t> pixels, const engine::PtxImageInfo& info)
{
    // The shape is hashed as raw int bytes, so the digest depends on the platform's int width and
    // byte order.
    const int shape[3] = {info.format, info.width, info.height};
    // Any format other than kPtxFormatRgba is counted as 3 bytes per pixel.
    const std::size_t bytesPerPixel = info.format == engine::kPtxFormatRgba ? 4 : 3;
    const std::size_t size = static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * bytesPerPixel;
    // The shape digest seeds the pixel digest, so equal pixels under a different format or size
    // give a different result. The length is capped at pixels.size().
    return digest(pixels.first(std::min(size, pixels.size())),
                               digest({reinterpret_cast<const std::uint8_t*>(shape), sizeof shape}));
}

int maxDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    int worst = 0;
    // uint8_t operands are promoted to int, so a[i] - b[i] can go negative and std::abs applies.
    // Only the shorter length is compared.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

double meanDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    const std::size_t count = std::min(a.size(), b.size());
    double total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += std::abs(a[i] - b[i]);
    // An empty span gives 0.0 rather than a division by zero.
    return count ? total / static_cast<double>(count) : 0.0;
}

}  // namespace ptxtest
