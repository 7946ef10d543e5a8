/*
 * Builds the codec's lookup tables into one static module state and provides helpers that the
 * reader and writer share. ptxInit fills every table, selects multiplier set 0 for quality 100,
 * and only then marks the state initialised. ensureInitialised calls it only while that flag is
 * clear. ptxResetForTests zeroes the whole state, so the next use builds everything again and the
 * init count restarts at 0. The status texts and the reordering between raster order and 8 x 8
 * block order need no tables.
 */
#include "engine/PtxCodec.h"

#include <cstring>

#include "engine/PtxCodecState.h"
#include "engine/PtxTables.h"

namespace engine {

namespace ptx {

namespace {

// About 0.6 MB: static storage, allocated once with the program.
CodecState codecState;

// Assigns canonical codes from the counts per length: codes of one length are consecutive, and the
// next length starts at (last code + 1) << 1. maxCode[length] holds the last code of that length,
// and a code's index in symbols is code + valueOffset[length]. Example: counts 0, 1, 2 give length
// 1 no code (maxCode -1), the first symbol code 0 of length 2, and the next two codes 2 and 3 of
// length 3, with valueOffset -1, so code 2 finds index 1.
void buildHuffmanTable(const PtxHuffmanSpec& spec, HuffmanTable& table)
{
    // Zeroing leaves length 0 for symbols without a code, and 0 in every fast and fastCoefficient
    // entry that no short code fills.
    std::memset(&table, 0, sizeof table);
    int code = 0;
    int index = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        const int count = spec.counts[length - 1];
        table.maxCode[length] = count > 0 ? code + count - 1 : -1;
        table.valueOffset[length] = index - code;
        for (int i = 0; i < count; ++i, ++index, ++code) {
            const std::uint8_t symbol = spec.symbols[index];
            table.symbols[index] = symbol;
            table.code[symbol] = static_cast<std::uint16_t>(code);
            table.length[symbol] = static_cast<std::uint8_t>(length);
            // A code of at most 10 bits fills every fast entry that begins with it: a 3-bit code
            // fills 2^7 = 128 entries from code << 7 on.
            if (length <= kHuffmanFastBits) {
                const int shift = kHuffmanFastBits - length;
                for (int fill = 0; fill < (1 << shift); ++fill)
                    table.fast[(code << shift) | fill] = static_cast<std::uint16_t>((length << 8) | symbol);
            }
        }
        code <<= 1;
    }
}

// The AC codes up to 10 bits whose value bits follow within the same 10 bits, decoded to run and value; the end of
// block and sixteen zeros have the value 0.
void buildFastCoefficients(HuffmanTable& table)
{
    for (int index = 0; index < (1 << kHuffmanFastBits); ++index) {
        const int fast = table.fast[index];
        const int length = fast >> 8;
        const int size = fast & 15;
        const int run = (fast >> 4) & 15;
        // Skips entries that have no short code, and codes whose value bits run past the 10
        // looked-ahead bits.
        if (fast == 0 || length + size > kHuffmanFastBits)
            continue;
        // The value bits follow the code directly: with code length 4 and size 3 they are index
        // bits 5..3, that is (index >> 3) & 7.
        const int bits = (index >> (kHuffmanFastBits - length - size)) & ((1 << size) - 1);
        const int value = extendValue(static_cast<std::uint32_t>(bits), size);
        // The low part stays below 256, so it never carries into the value, and the sign of a
        // negative value survives in the top half.
        table.fastCoefficient[index] = value * 65536 + (run << 4) + length + size;
    }
}

std::uint8_t clampByte(int value)
{
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace

CodecState& state() { return codecState; }

void ensureInitialised()
{
    // ptxInit sets the flag only at its end, so a partly built state never passes this check.
    if (!codecState.initialised)
        ptxInit();
}

void buildMultipliers(int quality)
{
    for (int set = 0; set < 2; ++set) {
        for (int k = 0; k < 64; ++k) {
            // The product is formed in 64 bits before the division by quality.
            const std::int64_t scaled = std::int64_t{kPtxAanScales[k]} * 100 * kPtxQuantisation[set][k];
            // Divides by quality, then drops 12 fraction bits with rounding. Example: a
            // scale-times-quantisation product of 16384 gives (16384 + 2048) >> 12 = 4 at quality
            // 100, and (8192 + 2048) >> 12 = 2 at quality 200. quality must be above 0.
            codecState.multipliers[set][k] = static_cast<std::int32_t>((scaled / quality + 2048) >> 12);
        }
    }
}

}  // namespace ptx

void ptxInit()
{
    ptx::CodecState& s = ptx::codecState;
    for (int set = 0; set < 2; ++set) {
        ptx::buildHuffmanTable(kPtxDcTables[set], s.dc[set]);
        ptx::buildHuffmanTable(kPtxAcTables[set], s.ac[set]);
        // Runs after the AC table is built, because it reads that table's fast entries.
        ptx::buildFastCoefficients(s.ac[set]);
    }
    // The low 10 bits of the transform output as a signed value, offset by 128 and clamped: out-of-range values wrap
    // before the clamp (600 comes out black). The stored images rely on exactly this.
    for (int index = 0; index < 1024; ++index) {
        // Index 100 gives 228; index 1000 stands for -24 and gives 104; 511 gives 255 and 512
        // gives 0.
        const int wrapped = index < 512 ? index : index - 1024;
        s.rangeLimit[index] = ptx::clampByte(wrapped + 128);
    }
    for (int sample = 0; sample < 256; ++sample) {
        // These are 16-bit fixed-point terms; 32768 is half of 1 << 16. The red and blue terms are
        // rounded here. Only greenFromCr carries the rounding constant, so the green sum is
        // rounded once. Sample 128 gives 0 in every term except greenFromCr, which holds just
        // 32768.
        const int centred = sample - 128;
        s.redFromCr[sample] = (91881 * centred + 32768) >> 16;
        s.blueFromCb[sample] = (116130 * centred + 32768) >> 16;
        s.greenFromCb[sample] = -22554 * centred;
        s.greenFromCr[sample] = -46802 * centred + 32768;
    }
    // Covers values -256..511: index 0 gives 0, 300 gives 44 and 600 gives 255.
    for (int index = 0; index < ptx::kClampTableSize; ++index)
        s.clampToByte[index] = ptx::clampByte(index - ptx::kClampOffset);
    ptx::buildMultipliers(kPtxStandardQuality);
    s.currentSet = 0;
    s.initialised = true;
    // Counts every run, repeated calls included.
    ++s.initCount;
}

int ptxInitCount() { return ptx::codecState.initCount; }

void ptxResetForTests()
{
    // Also zeroes initialised and initCount, so the next read rebuilds the tables and ptxInitCount
    // returns 0.
    std::memset(&ptx::codecState, 0, sizeof ptx::codecState);
}

const char* ptxStatusText(PtxStatus status)
{
    switch (status) {
    case PtxStatus::ok:
        return "no error";
    case PtxStatus::notImplemented:
        return "not implemented";
    case PtxStatus::notUnitOf8:
        return "fix unit in 8 pixels";
    case PtxStatus::tooManyPixels:
        return "image over 65536 pixels";
    case PtxStatus::qualityOutOfRange:
        return "quality out of range";
    case PtxStatus::dcOverflow:
        return "DC";
    case PtxStatus::acOverflow:
        return "AC";
    case PtxStatus::tooLarge:
        return "coded data over 65536 bytes";
    case PtxStatus::notPtx:
    case PtxStatus::badSize:
    case PtxStatus::badQuality:
    case PtxStatus::badCode:
    case PtxStatus::runPastBlock:
    case PtxStatus::shortData:
        break;
    }
    // Every fault of a file being read is reported as the header check reports it.
    return "Not PTX file";
}

void ptxBlocksFromRaster(const std::uint8_t* raster, std::uint8_t* blocks, int width, int height, int bytesPerPixel)
{
    // Width and height are cut to whole blocks, so pixels past the last multiple of 8 are not
    // copied. Each block takes 64 * bytesPerPixel bytes, with its pixels still interleaved.
    const std::size_t rowBytes = static_cast<std::size_t>(8 * bytesPerPixel);
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    for (int blockY = 0; blockY < height / 8; ++blockY) {
        for (int blockX = 0; blockX < width / 8; ++blockX) {
            for (int row = 0; row < 8; ++row) {
                // Example: width 16 at 3 bytes a pixel gives a stride of 48 and block rows of 24
                // bytes, so row 2 of block (1, 0) starts at 2 * 48 + 24 = 120.
                const std::size_t from = static_cast<std::size_t>(blockY * 8 + row) * stride + blockX * rowBytes;
                std::memcpy(blocks, raster + from, rowBytes);
                blocks += rowBytes;
            }
        }
    }
}

// Uses the same offsets as ptxBlocksFromRaster in reverse; raster bytes outside whole blocks keep
// their old contents.
void ptxRasterFromBlocks(const std::uint8_t* blocks, std::uint8_t* raster, int width, int height, int bytesPerPixel)
{
    const std::size_t rowBytes = static_cast<std::size_t>(8 * bytesPerPixel);
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    for (int blockY = 0; blockY < height / 8; ++blockY) {
        for (int blockX = 0; blockX < width / 8; ++blockX) {
            for (int row = 0; row < 8; ++row) {
                const std::size_t to = static_cast<std::size_t>(blockY * 8 + row) * stride + blockX * rowBytes;
                std::memcpy(raster + to, blocks, rowBytes);
                blocks += rowBytes;
            }
        }
    }
}

}  // namespace engine
