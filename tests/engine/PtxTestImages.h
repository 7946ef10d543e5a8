#pragma once
// Procedural test images and small helpers for the PTX tests and benchmarks: bit strings written out by hand, and
// RGBA pictures of known character (flat, smooth, busy).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/PtxCodec.h"

namespace ptxtest {

// "50 54 58 00" -> bytes.
std::vector<std::uint8_t> hexBytes(const std::string& hex);

// Bits given as text ("00 1011 1000 1010"; blanks ignored), most significant first, the last byte padded with zeros.
// Each call of `bytes` ends the current plane.
class BitString {
public:
    BitString& add(const std::string& bits);
    BitString& repeat(const std::string& bits, int times);
    std::vector<std::uint8_t> bytes();

private:
    std::string pending_;
};

// A PTX header with the given fields.
std::vector<std::uint8_t> header(int widthBlocks, int heightBlocks, int type = engine::kPtxTypeRgba,
                                 int quality = engine::kPtxStandardQuality, int version = engine::kPtxVersion);

std::vector<std::uint8_t> flatImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                    std::uint8_t a);
// Smooth gradients and soft blobs with an alpha ramp: what the data set's textures look like.
std::vector<std::uint8_t> smoothImage(int width, int height);
// Smooth content plus fine noise and a hard-edged checker: the kind of picture that stresses the coder.
std::vector<std::uint8_t> busyImage(int width, int height);
// Independent pseudo-random noise in every channel (a fixed-seed generator).
std::vector<std::uint8_t> noiseImage(int width, int height, std::uint32_t seed);

// Smooth content under strong noise in every channel: it codes to 65,098 bytes, within 500 of the reader's limit.
std::vector<std::uint8_t> limitImage();

struct Decoded {
    engine::PtxStatus status;
    engine::PtxImageInfo info;
    std::vector<std::uint8_t> pixels;
};
Decoded decode(std::span<const std::uint8_t> file);

// A 64-bit FNV-1a digest, for comparing large outputs with recorded ones; `seed` chains several spans.
std::uint64_t digest(std::span<const std::uint8_t> bytes, std::uint64_t seed = 0xCBF29CE484222325u);
// A digest of a decoded image: its format, size and pixels.
std::uint64_t decodedDigest(std::span<const std::uint8_t> pixels, const engine::PtxImageInfo& info);

// The largest difference between two images of equal size, over every byte.
int maxDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
double meanDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace ptxtest
