#pragma once
// The PTX codec's module state: tables built by ptxInit and the reader's working buffers, sized for one 256 x 256
// image. Private to the codec's own files.

#include <cstdint>

#include "engine/PtxCodec.h"

namespace engine::ptx {

inline constexpr int kHuffmanFastBits = 10;
inline constexpr int kMaxCodeLength = 16;
// Y plus a colour term lies in -179..433.
inline constexpr int kClampOffset = 256;
inline constexpr int kClampTableSize = 768;

// Canonical codes of one table: for coding (code and length by symbol, length 0 = no code) and for decoding (a
// lookup by the next 10 bits, then the largest code of each longer length). The codes are prefix-free, so the match
// found equals the first match of a search in symbol order.
struct HuffmanTable {
    std::uint16_t code[256];
    std::uint8_t length[256];
    std::uint16_t fast[1 << kHuffmanFastBits];  // (length << 8) | symbol; 0 when the code is longer
    // An AC code whose code and value bits both lie in the next 10 bits, decoded at once: (value << 16) | (run << 4)
    // | bits used; 0 for longer codes and for every DC table.
    std::int32_t fastCoefficient[1 << kHuffmanFastBits];
    std::int32_t maxCode[kMaxCodeLength + 1];  // -1 when no code has this length
    std::int32_t valueOffset[kMaxCodeLength + 1];
    std::uint8_t symbols[256];
};

struct CodecState {
    bool initialised;
    int initCount;
    int currentSet;
    HuffmanTable dc[2];
    HuffmanTable ac[2];
    std::uint8_t rangeLimit[1024];
    // Colour conversion: R and B add one rounded term each; G adds the sum of two terms, rounded and shifted once.
    std::int32_t redFromCr[256];
    std::int32_t blueFromCb[256];
    std::int32_t greenFromCb[256];
    std::int32_t greenFromCr[256];
    std::uint8_t clampToByte[kClampTableSize];  // index value + kClampOffset
    std::int32_t multipliers[2][64];
    std::uint8_t coded[kPtxMaxCodedBytes + kPtxCodedPadding];
    std::uint8_t planes[4][kPtxMaxSamples];
    std::uint32_t readerBit;  // where the last read ended
};

CodecState& state();
// The extra bits of a value: a leading 1 means the bits themselves, a leading 0 a negative value.
inline std::int32_t extendValue(std::uint32_t bits, int size)
{
    if (size == 0)
        return 0;
    if (bits & (1u << (size - 1)))
        return static_cast<std::int32_t>(bits);
    return static_cast<std::int32_t>(bits) - ((1 << size) - 1);
}
// Runs ptxInit when it never ran.
void ensureInitialised();
// The integer dequantisation multipliers of both sets for a quality (> 0).
void buildMultipliers(int quality);
// Decodes the blocks of every plane from the coded data, which the caller has followed with kPtxCodedPadding zero
// bytes, into `planes`, and leaves where the last plane ended in `readerBit`.
PtxStatus decodeBlocks(std::uint32_t codedBytes, int planeCount, int blockCount);
// Turns the planes of a width x height image (in block order) into interleaved pixels in raster order.
void convertPlanes(int width, int height, int planeCount, std::uint8_t* raster);

}  // namespace engine::ptx
