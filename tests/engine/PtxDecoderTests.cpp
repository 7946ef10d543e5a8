// The PTX reader against hand-built bit streams. The expected pixels were worked out apart from this decoder: by hand
// from the transform and colour formulas, and with a separate model that searches the Huffman tables in symbol order.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "engine/PtxCodec.h"
#include "engine/PtxCodecState.h"
#include "tests/engine/PtxTestImages.h"

namespace {

using engine::PtxStatus;
using ptxtest::BitString;
using ptxtest::decode;
using ptxtest::hexBytes;

using Rgba = std::array<int, 4>;

Rgba pixelAt(const ptxtest::Decoded& decoded, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * decoded.info.width + x) * 4;
    return {decoded.pixels[at], decoded.pixels[at + 1], decoded.pixels[at + 2], decoded.pixels[at + 3]};
}

void expectEveryPixel(const ptxtest::Decoded& decoded, Rgba expected)
{
    for (int y = 0; y < decoded.info.height; ++y)
        for (int x = 0; x < decoded.info.width; ++x)
            ASSERT_EQ(pixelAt(decoded, x, y), expected) << "at " << x << "," << y;
}

class PtxDecoder : public ::testing::Test {
protected:
    void SetUp() override { engine::ptxResetForTests(); }
};

struct FlatCase {
    const char* name;
    const char* file;
    Rgba pixel;
};

// One block per plane, DC only: every pixel of the block equal.
const FlatCase kFlatCases[] = {
    // Y DC 10, Cb -10, Cr 20, A 63: checks the colour constants, plane order, table sets and alpha pass-through.
    {"colour", "50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 B5 40 E5 00 F5 00 EF E8", {204, 126, 113, 254}},
    // Every DC 0: every sample 128.
    {"grey", "50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 28 00 00 28", {128, 128, 128, 128}},
    // Y 20, Cb -60, Cr 60, A 63: red and blue clamp at both ends.
    {"saturated", "50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 D4 A0 F8 30 FB C0 EF E8", {255, 124, 0, 254}},
    // Cb DC 10 alone: dequantised with the luminance multiplier 64 (sample 148), not the chrominance 68 (149).
    {"chroma with luminance table", "50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 28 EA 00 00 28",
     {128, 121, 163, 128}},
    // Quality 50 doubles the multipliers: Y DC 10 gives 10 * 128 >> 5 = 40, sample 168.
    {"quality 50", "50 54 58 00 00 01 01 00 01 00 82 00 32 00 00 00 B5 40 00 00 28", {168, 168, 168, 128}},
};

TEST_F(PtxDecoder, DcOnlyBlocksDecodeFlat)
{
    for (const FlatCase& c : kFlatCases) {
        SCOPED_TRACE(c.name);
        const ptxtest::Decoded decoded = decode(hexBytes(c.file));
        ASSERT_EQ(decoded.status, PtxStatus::ok);
        EXPECT_EQ(decoded.info.format, engine::kPtxFormatRgba);
        EXPECT_EQ(decoded.info.width, 8);
        EXPECT_EQ(decoded.info.height, 8);
        expectEveryPixel(decoded, c.pixel);
    }
}

TEST_F(PtxDecoder, OneHorizontalCoefficientGivesTheSameRampInEveryRow)
{
    // Y: DC 0, zigzag 1 = 8, end of block; the other planes DC 0.
    const std::vector<std::uint8_t> strong = hexBytes("50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 2E 28 00 00 28");
    const std::array<int, 8> strongRow = {143, 140, 136, 131, 125, 119, 115, 112};
    // The same with the coefficient 1 (DC category 0, symbol 0x01 with one value bit, end of block): only the shifts
    // of the odd part make it uneven.
    std::vector<std::uint8_t> weak = ptxtest::header(1, 1);
    for (const std::uint8_t byte : BitString().add("00").add("00 1").add("1010").bytes())
        weak.push_back(byte);
    for (const std::uint8_t byte : hexBytes("00 00 28"))
        weak.push_back(byte);
    const std::array<int, 8> weakRow = {129, 129, 129, 128, 127, 126, 126, 126};

    for (const auto& [file, row] : {std::tuple{strong, strongRow}, std::tuple{weak, weakRow}}) {
        const ptxtest::Decoded decoded = decode(file);
        ASSERT_EQ(decoded.status, PtxStatus::ok);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(pixelAt(decoded, x, y), (Rgba{row[x], row[x], row[x], 128})) << x << "," << y;
    }
}

TEST_F(PtxDecoder, GradientBlockWithZeroRunDecodesExactly)
{
    // Y: zigzag 1 = -6, 2 = 4, 4 = 3, then 25 zeros (one sixteen-zero symbol) and zigzag 30 = 2.
    const ptxtest::Decoded decoded =
        decode(hexBytes("50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 21 93 7F F9 FF BE A8 00 00 28"));
    ASSERT_EQ(decoded.status, PtxStatus::ok);
    const int expected[8][8] = {
        {148, 108, 139, 157, 115, 132, 164, 124}, {136, 120, 134, 143, 126, 135, 149, 133},
        {120, 137, 126, 122, 143, 138, 127, 145}, {105, 147, 119, 105, 153, 140, 112, 154},
        {98, 140, 113, 101, 150, 138, 111, 154},  {100, 120, 111, 111, 135, 134, 126, 145},
        {108, 94, 112, 126, 115, 129, 147, 133},  {114, 76, 113, 137, 101, 125, 162, 125},
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(pixelAt(decoded, x, y), (Rgba{expected[y][x], expected[y][x], expected[y][x], 128}))
                << x << "," << y;
}

TEST_F(PtxDecoder, AlphaEdgePassesThroughUnchanged)
{
    // A: zigzag 1 = 40, 6 = -10, 14 = 5, 28 = -3 (odd horizontal frequencies: a step between columns 3 and 4).
    const ptxtest::Decoded decoded =
        decode(hexBytes("50 54 58 00 00 01 01 00 01 00 82 00 64 00 00 00 28 00 00 3C 51 FF 2E BF F5 D7 FF 88 A0"));
    ASSERT_EQ(decoded.status, PtxStatus::ok);
    const std::array<int, 8> alpha = {189, 201, 157, 205, 80, 68, 25, 96};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(pixelAt(decoded, x, y), (Rgba{128, 128, 128, alpha[x]})) << x << "," << y;
}

TEST_F(PtxDecoder, PredictorCarriesWithinAPlaneAndRestartsAtTheNext)
{
    // 16 x 8: Y DCs 5, 7; Cb 5, 5; Cr 0, 0; A 0, -64.
    const ptxtest::Decoded decoded =
        decode(hexBytes("50 54 58 00 00 01 02 00 01 00 82 00 64 00 00 00 96 9D 40 D4 00 00 2B CF E8"));
    ASSERT_EQ(decoded.status, PtxStatus::ok);
    ASSERT_EQ(decoded.info.width, 16);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(pixelAt(decoded, x, y), (Rgba{138, 135, 156, 128}));
            ASSERT_EQ(pixelAt(decoded, x + 8, y), (Rgba{142, 139, 160, 0}));
        }
    }
}

TEST_F(PtxDecoder, RangeLimitWrapsInsteadOfClamping)
{
    // Y DCs 150 and 300: 300 and 600 after the transform; 300 clamps to white, 600 wraps to -424 and comes out black.
    const ptxtest::Decoded decoded =
        decode(hexBytes("50 54 58 00 00 01 02 00 01 00 82 00 64 00 00 00 FA 5A BE 96 A0 00 00 28 A0"));
    ASSERT_EQ(decoded.status, PtxStatus::ok);
    EXPECT_EQ(pixelAt(decoded, 0, 0), (Rgba{255, 255, 255, 128}));
    EXPECT_EQ(pixelAt(decoded, 8, 0), (Rgba{0, 0, 0, 128}));
}

TEST_F(PtxDecoder, RgbFileGivesThreeBytesAPixel)
{
    const ptxtest::Decoded decoded =
        decode(hexBytes("50 54 58 00 00 01 01 00 01 00 81 00 64 00 00 00 B5 40 E5 00 F5 00"));
    ASSERT_EQ(decoded.status, PtxStatus::ok);
    EXPECT_EQ(decoded.info.format, engine::kPtxFormatRgb);
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(decoded.pixels[i * 3 + 0], 204);
        ASSERT_EQ(decoded.pixels[i * 3 + 1], 126);
        ASSERT_EQ(decoded.pixels[i * 3 + 2], 113);
    }
    EXPECT_EQ(decoded.pixels[64 * 3], 0) << "nothing written past 64 pixels";
}

TEST_F(PtxDecoder, FullSizeImageFillsTheWholeBuffer)
{
    // 256 x 256, every block DC 0 with end of block: one all-zero-difference code per block and plane.
    std::vector<std::uint8_t> file = ptxtest::header(32, 32);
    BitString bits;
    for (int plane = 0; plane < 4; ++plane) {
        bits.repeat(plane == 1 || plane == 2 ? "00 00" : "00 1010", 1024);
        for (const std::uint8_t byte : bits.bytes())
            file.push_back(byte);
    }
    ptxtest::Decoded decoded = decode(file);
    ASSERT_EQ(decoded.status, PtxStatus::ok);
    EXPECT_EQ(decoded.info.width, 256);
    EXPECT_EQ(decoded.info.height, 256);
    for (int i = 0; i < engine::kPtxMaxPixelBytes; ++i)
        ASSERT_EQ(decoded.pixels[i], 128) << i;
}

TEST_F(PtxDecoder, MultipliersAtQuality100)
{
    engine::ptxInit();
    const std::int32_t expected[64] = {
        64, 61,  52,  75,  96,  126, 110, 67, 67,  92,  101, 124, 144, 253, 180, 84,
        73, 94,  109, 147, 209, 234, 195, 81, 66,  111, 135, 160, 240, 322, 204, 80,
        72, 122, 193, 263, 272, 343, 223, 85, 75,  153, 226, 237, 255, 257, 192, 80,
        106, 192, 221, 221, 223, 206, 141, 60, 79, 141, 137, 127, 124, 87,  62,  30,
    };
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(engine::ptx::state().multipliers[0][k], expected[k]) << k;
    EXPECT_EQ(engine::ptx::state().multipliers[1][0], 68);
}

struct CodeCase {
    const char* name;
    bool dc;
    int set;
    int symbol;
    const char* bits;
};

const CodeCase kCodeCases[] = {
    {"set 0 DC 0", true, 0, 0, "00"},
    {"set 0 DC 4", true, 0, 4, "101"},
    {"set 0 DC 6", true, 0, 6, "1110"},
    {"set 1 DC 4", true, 1, 4, "1110"},
    {"set 1 DC 5", true, 1, 5, "11110"},
    {"set 0 end of block", false, 0, 0x00, "1010"},
    {"set 0 sixteen zeros", false, 0, 0xF0, "11111111001"},
    {"set 1 end of block", false, 1, 0x00, "00"},
    {"set 1 sixteen zeros", false, 1, 0xF0, "1111111010"},
};

TEST_F(PtxDecoder, HuffmanCodesOfTheStandardTables)
{
    engine::ptxInit();
    for (const CodeCase& c : kCodeCases) {
        SCOPED_TRACE(c.name);
        const engine::ptx::HuffmanTable& table = c.dc ? engine::ptx::state().dc[c.set] : engine::ptx::state().ac[c.set];
        std::string bits;
        for (int i = table.length[c.symbol] - 1; i >= 0; --i)
            bits += (table.code[c.symbol] >> i) & 1 ? '1' : '0';
        EXPECT_EQ(bits, c.bits);
    }
    for (int set = 0; set < 2; ++set) {
        int codes = 0;
        for (int symbol = 0; symbol < 256; ++symbol)
            if (engine::ptx::state().ac[set].length[symbol] != 0)
                ++codes;
        EXPECT_EQ(codes, 162);
        // No code of any length is all ones, so the all-ones look-ahead matches nothing.
        for (int symbol = 0; symbol < 256; ++symbol) {
            const int length = engine::ptx::state().ac[set].length[symbol];
            if (length != 0) {
                EXPECT_NE(engine::ptx::state().ac[set].code[symbol], (1 << length) - 1) << symbol;
            }
        }
    }
}

// The colour conversion against the formulas, for every pair of chroma samples under dark, bright and mixed luma, in
// both pixel formats. Planes are in block order, pixels in raster order.
TEST_F(PtxDecoder, ColourConversionOfEveryChromaPairFollowsTheFormulas)
{
    engine::ptxInit();
    engine::ptx::CodecState& s = engine::ptx::state();
    const auto clamp = [](int value) { return std::clamp(value, 0, 255); };
    std::vector<std::uint8_t> raster(engine::kPtxMaxPixelBytes);
    for (const int planeCount : {4, 3}) {
        for (const int luma : {0, 255, -1}) {
            SCOPED_TRACE(testing::Message() << planeCount << " planes, luma " << luma);
            for (int i = 0; i < engine::kPtxMaxSamples; ++i) {
                s.planes[0][i] = static_cast<std::uint8_t>(luma >= 0 ? luma : i * 37 + (i >> 8));
                s.planes[1][i] = static_cast<std::uint8_t>(i);
                s.planes[2][i] = static_cast<std::uint8_t>(i >> 8);
                s.planes[3][i] = static_cast<std::uint8_t>(i * 7);
            }
            engine::ptx::convertPlanes(256, 256, planeCount, raster.data());
            for (int i = 0; i < engine::kPtxMaxSamples; ++i) {
                const int block = i / 64;
                const int x = block % 32 * 8 + i % 8;
                const int y = block / 32 * 8 + i % 64 / 8;
                const std::uint8_t* pixel = raster.data() + (y * 256 + x) * planeCount;
                const int luminance = s.planes[0][i];
                const int cb = s.planes[1][i] - 128;
                const int cr = s.planes[2][i] - 128;
                const std::array<int, 4> expected = {
                    clamp(luminance + ((91881 * cr + 32768) >> 16)),
                    clamp(luminance + ((-22554 * cb - 46802 * cr + 32768) >> 16)),
                    clamp(luminance + ((116130 * cb + 32768) >> 16)),
                    s.planes[3][i],
                };
                for (int channel = 0; channel < planeCount; ++channel)
                    ASSERT_EQ(pixel[channel], expected[static_cast<std::size_t>(channel)])
                        << "sample " << i << ", channel " << channel;
            }
        }
    }
}

// Pictures through the writer and back, each decoded as the first, straightforward reader decoded it (digests recorded
// with that reader): both formats, several sizes and qualities, and an image at the coded-size limit.
struct RecordedCase {
    const char* name;
    std::vector<std::uint8_t> (*picture)(int width, int height);
    int type;
    int width;
    int height;
    int quality;
    std::uint64_t digest;
};

std::vector<std::uint8_t> limitPicture(int, int) { return ptxtest::limitImage(); }
std::vector<std::uint8_t> noisePicture(int width, int height) { return ptxtest::noiseImage(width, height, 99); }

// RGBA pictures with their alpha dropped.
std::vector<std::uint8_t> rgbOf(const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

const RecordedCase kRecordedCases[] = {
    {"at the coded limit", limitPicture, 3, 256, 256, 100, 0xC0A46D812E49B7A5u},
    {"busy, RGB", ptxtest::busyImage, 2, 256, 256, 100, 0x746DF39535EC6E66u},
    {"smooth, quality 10", ptxtest::smoothImage, 3, 128, 64, 10, 0x68C7A9132B75F306u},
    {"noise, quality 400", noisePicture, 3, 64, 64, 400, 0xDEE7D5EAC9AB864Cu},
    {"busy, quality 1", ptxtest::busyImage, 3, 32, 256, 1, 0x90AC6142DE4A2811u},
    {"noise, RGB, quality 3", noisePicture, 2, 8, 8, 3, 0xE6DFFB73511BE777u},
};

TEST_F(PtxDecoder, PicturesDecodeAsRecorded)
{
    for (const RecordedCase& c : kRecordedCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> rgba = c.picture(c.width, c.height);
        std::vector<std::uint8_t> file;
        ASSERT_EQ(engine::encodePtx(c.type == 2 ? rgbOf(rgba).data() : rgba.data(), c.type, c.width, c.height,
                                    c.quality, file),
                  PtxStatus::ok);
        const ptxtest::Decoded decoded = decode(file);
        ASSERT_EQ(decoded.status, PtxStatus::ok);
        EXPECT_EQ(ptxtest::decodedDigest(decoded.pixels, decoded.info), c.digest);
    }
    const std::vector<std::uint8_t> limit = ptxtest::limitImage();
    std::vector<std::uint8_t> file;
    ASSERT_EQ(engine::writePtx(limit.data(), 256, 256, 100, file), PtxStatus::ok);
    EXPECT_GT(file.size(), static_cast<std::size_t>(engine::kPtxHeaderSize + engine::kPtxMaxCodedBytes - 500));
}

}  // namespace
