// The PTX reader's colour conversion: Y, Cb and Cr planes in block order to interleaved pixels in raster order.

#include <cstddef>
#include <cstdint>

#include "engine/PtxCodec.h"
#include "engine/PtxCodecState.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::ptx {

namespace {

#if defined(__SSE2__)
// The colour terms of eight pixels in 16-bit lanes. Each product of the formulas that does not fit a 16-bit factor is
// split into a whole multiple of 65536, which passes the shift unchanged, and a rest:
//   (91881 c + 32768) >> 16 = c + ((26345 c + 2 * 16384) >> 16)
//   (-22554 b - 46802 c + 32768) >> 16 = -c + ((-22554 b + 18734 c + 32768) >> 16)
//   (116130 b + 32768) >> 16 = 2 b + ((-14942 b + 2 * 16384) >> 16)
// with b = Cb - 128 and c = Cr - 128; the rests are products of 16-bit pairs, summed in 32 bits.
inline __m128i pairProducts(__m128i first, __m128i second, std::int16_t firstFactor, std::int16_t secondFactor,
                            std::int32_t add)
{
    const __m128i factors = _mm_set1_epi32(static_cast<std::int32_t>((static_cast<std::uint32_t>(secondFactor) << 16) |
                                                                     static_cast<std::uint16_t>(firstFactor)));
    const __m128i sum = _mm_set1_epi32(add);
    const __m128i low = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(first, second), factors), sum);
    const __m128i high = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(first, second), factors), sum);
    return _mm_packs_epi32(_mm_srai_epi32(low, 16), _mm_srai_epi32(high, 16));
}

// Eight pixels of a block row: R, G and B as the low eight bytes of three registers.
inline void convertEight(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, __m128i& red,
                         __m128i& green, __m128i& blue)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(128);
    const __m128i two = _mm_set1_epi16(2);
    const __m128i luma = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)), zero);
    const __m128i b =
        _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb)), zero), bias);
    const __m128i c =
        _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr)), zero), bias);
    const __m128i redTerm = _mm_add_epi16(c, pairProducts(c, two, 26345, 16384, 0));
    const __m128i greenTerm = _mm_sub_epi16(pairProducts(b, c, -22554, 18734, 32768), c);
    const __m128i blueTerm = _mm_add_epi16(_mm_add_epi16(b, b), pairProducts(b, two, -14942, 16384, 0));
    // The byte packs saturate to 0..255: the clamp.
    const __m128i r = _mm_add_epi16(luma, redTerm);
    const __m128i g = _mm_add_epi16(luma, greenTerm);
    const __m128i bl = _mm_add_epi16(luma, blueTerm);
    red = _mm_packus_epi16(r, r);
    green = _mm_packus_epi16(g, g);
    blue = _mm_packus_epi16(bl, bl);
}
#endif

// Planes in block order to interleaved pixels in raster order. Converting straight into the raster gives the bytes
// that converting in block order and reordering with ptxRasterFromBlocks gives, without the staging copy.
template <int kBytesPerPixel>
void convertToPixels(int width, int height, std::uint8_t* raster)
{
    const CodecState& s = state();
    const std::size_t stride = static_cast<std::size_t>(width) * kBytesPerPixel;
    int i = 0;
    for (int blockY = 0; blockY < height / 8; ++blockY) {
        for (int blockX = 0; blockX < width / 8; ++blockX) {
            for (int row = 0; row < 8; ++row, i += 8) {
                std::uint8_t* out = raster + static_cast<std::size_t>(blockY * 8 + row) * stride +
                                    static_cast<std::size_t>(blockX) * 8 * kBytesPerPixel;
#if defined(__SSE2__)
                __m128i red, green, blue;
                convertEight(s.planes[0] + i, s.planes[1] + i, s.planes[2] + i, red, green, blue);
                if constexpr (kBytesPerPixel == 4) {
                    const __m128i alpha = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.planes[3] + i));
                    const __m128i redGreen = _mm_unpacklo_epi8(red, green);
                    const __m128i blueAlpha = _mm_unpacklo_epi8(blue, alpha);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(redGreen, blueAlpha));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(redGreen, blueAlpha));
                } else {
                    std::uint8_t channels[3][16];
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(channels[0]), red);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(channels[1]), green);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(channels[2]), blue);
                    for (int column = 0; column < 8; ++column)
                        for (int channel = 0; channel < 3; ++channel)
                            out[column * 3 + channel] = channels[channel][column];
                }
#else
                const std::uint8_t* clamp = s.clampToByte + kClampOffset;
                for (int column = 0; column < 8; ++column, out += kBytesPerPixel) {
                    const int y = s.planes[0][i + column];
                    const std::uint8_t cb = s.planes[1][i + column];
                    const std::uint8_t cr = s.planes[2][i + column];
                    out[0] = clamp[y + s.redFromCr[cr]];
                    out[1] = clamp[y + ((s.greenFromCb[cb] + s.greenFromCr[cr]) >> 16)];
                    out[2] = clamp[y + s.blueFromCb[cb]];
                    if constexpr (kBytesPerPixel == 4)
                        out[3] = s.planes[3][i + column];
                }
#endif
            }
        }
    }
}

}  // namespace

void convertPlanes(int width, int height, int planeCount, std::uint8_t* raster)
{
    if (planeCount == 4)
        convertToPixels<4>(width, height, raster);
    else
        convertToPixels<3>(width, height, raster);
}

}  // namespace engine::ptx
