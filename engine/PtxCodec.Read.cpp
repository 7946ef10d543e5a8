// The PTX reader. Integer-only and bit-exact: the stored images are defined by what this decoder makes of them.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/PtxCodec.h"
#include "engine/PtxCodecState.h"
#include "engine/PtxTables.h"
#include "host/DataPath.h"
#include "host/Exit.h"

namespace engine {

namespace {

using ptx::CodecState;
using ptx::HuffmanTable;

// The transform is specified in 32-bit arithmetic; hostile files can overflow it, so it wraps explicitly instead of
// relying on undefined signed overflow. In range the results are the plain ones.
inline std::int32_t add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t sub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

struct Header {
    int widthBlocks;
    int heightBlocks;
    int planes;
    int quality;
};

int readInt16(const std::uint8_t* bytes)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

PtxStatus parseHeader(const std::uint8_t* bytes, Header& header)
{
    if (bytes[0] != 'P' || bytes[1] != 'T' || bytes[2] != 'X' || bytes[3] != 0 || readInt16(bytes + 4) != kPtxVersion)
        return PtxStatus::notPtx;
    const int type = readInt16(bytes + 10);
    if (type != kPtxTypeRgb && type != kPtxTypeRgba)
        return PtxStatus::notImplemented;
    header.widthBlocks = readInt16(bytes + 6);
    header.heightBlocks = readInt16(bytes + 8);
    header.planes = type == kPtxTypeRgb ? 3 : 4;
    header.quality = readInt16(bytes + 12);
    // Both counts are signed in the file: -32 x -32 would pass a plain product check, and 32767 x 32767 overflows it.
    if (header.widthBlocks < 1 || header.heightBlocks < 1 ||
        std::int64_t{header.widthBlocks} * header.heightBlocks * 64 > kPtxMaxSamples)
        return PtxStatus::badSize;
    if (header.quality <= 0)
        return PtxStatus::badQuality;
    return PtxStatus::ok;
}

// Most significant bit first. The caller checks the position against the data after every code and every value, so
// no read starts beyond the data and the three-byte window ends inside the padding.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::uint32_t limitBits) : data_(data), limit_(limitBits) {}

    std::uint32_t position() const { return position_; }
    void alignToByte() { position_ = (position_ + 7) & ~7u; }
    bool overrun() const { return position_ > limit_; }

    std::uint32_t peek16() const { return (window() >> (8 - (position_ & 7))) & 0xFFFF; }

    std::uint32_t take(int count)
    {
        const std::uint32_t value = (window() >> (24 - (position_ & 7) - count)) & ((1u << count) - 1);
        position_ += static_cast<std::uint32_t>(count);
        return value;
    }

    void skip(int count) { position_ += static_cast<std::uint32_t>(count); }

private:
    std::uint32_t window() const
    {
        const std::uint8_t* at = data_ + (position_ >> 3);
        return (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
    }

    const std::uint8_t* data_;
    std::uint32_t limit_;
    std::uint32_t position_ = 0;
};

// -1 when the look-ahead matches no code (the 16-bit all-ones pattern, for one).
int decodeSymbol(BitReader& reader, const HuffmanTable& table)
{
    const std::uint32_t lookAhead = reader.peek16();
    const std::uint16_t fast = table.fast[lookAhead >> (16 - ptx::kHuffmanFastBits)];
    if (fast != 0) {
        reader.skip(fast >> 8);
        return fast & 0xFF;
    }
    for (int length = ptx::kHuffmanFastBits + 1; length <= ptx::kMaxCodeLength; ++length) {
        const auto code = static_cast<std::int32_t>(lookAhead >> (16 - length));
        if (code <= table.maxCode[length]) {
            reader.skip(length);
            return table.symbols[code + table.valueOffset[length]];
        }
    }
    return -1;
}

// The extra bits of a difference: a leading 1 means the value itself, a leading 0 a negative value.
std::int32_t extend(std::uint32_t bits, int size)
{
    if (size == 0)
        return 0;
    if (bits & (1u << (size - 1)))
        return static_cast<std::int32_t>(bits);
    return static_cast<std::int32_t>(bits) - ((1 << size) - 1);
}

// One block's coefficients in natural order. Only the positions a block wrote are cleared for the next one.
struct Coefficients {
    std::int32_t c[64] = {};
    std::uint8_t written[64] = {};
    int writtenCount = 0;
    bool hasAc = false;

    void clear()
    {
        for (int i = 0; i < writtenCount; ++i)
            c[written[i]] = 0;
        writtenCount = 0;
        hasAc = false;
    }
};

PtxStatus decodeBlock(BitReader& reader, int set, std::int32_t& predictor, Coefficients& block)
{
    CodecState& s = ptx::state();
    block.clear();
    std::int32_t* coefficients = block.c;

    const int category = decodeSymbol(reader, s.dc[set]);
    if (category < 0)
        return PtxStatus::badCode;
    if (reader.overrun())
        return PtxStatus::shortData;
    const std::int32_t difference = extend(reader.take(category), category);
    if (reader.overrun())
        return PtxStatus::shortData;
    predictor = add(predictor, difference);
    coefficients[0] = predictor;

    for (int k = 1; k < 64;) {
        const int symbol = decodeSymbol(reader, s.ac[set]);
        if (symbol < 0)
            return PtxStatus::badCode;
        if (reader.overrun())
            return PtxStatus::shortData;
        const int run = symbol >> 4;
        const int size = symbol & 15;
        const std::int32_t value = extend(reader.take(size), size);
        if (reader.overrun())
            return PtxStatus::shortData;
        if (run == 0 && value == 0)
            break;
        k += run;
        if (k > 63)
            return PtxStatus::runPastBlock;
        coefficients[kPtxZigzag[k]] = value;
        block.written[block.writtenCount++] = kPtxZigzag[k];
        block.hasAc = block.hasAc || value != 0;
        ++k;
    }
    return PtxStatus::ok;
}

// The AAN inverse transform with 8-bit fixed-point constants: 362 ~ 256 sqrt 2, 473 ~ 256 * 1.847759065,
// 277 ~ 256 * 1.082392200, 669 ~ 256 * 2.613125930. Right shifts of negative values are arithmetic.
template <int kIn, int kOut>
inline void inverseLine(const std::int32_t* d, std::int32_t* out)
{
    const std::int32_t t10 = add(d[0], d[4 * kIn]);
    const std::int32_t t11 = sub(d[0], d[4 * kIn]);
    const std::int32_t t13 = add(d[2 * kIn], d[6 * kIn]);
    const std::int32_t t12 = sub(mul(sub(d[2 * kIn], d[6 * kIn]), 362) >> 8, t13);
    const std::int32_t e0 = add(t10, t13);
    const std::int32_t e3 = sub(t10, t13);
    const std::int32_t e1 = add(t11, t12);
    const std::int32_t e2 = sub(t11, t12);

    const std::int32_t z13 = add(d[5 * kIn], d[3 * kIn]);
    const std::int32_t z10 = sub(d[5 * kIn], d[3 * kIn]);
    const std::int32_t z11 = add(d[1 * kIn], d[7 * kIn]);
    const std::int32_t z12 = sub(d[1 * kIn], d[7 * kIn]);
    const std::int32_t o7 = add(z11, z13);
    const std::int32_t odd11 = mul(sub(z11, z13), 362) >> 8;
    const std::int32_t z5 = mul(add(z10, z12), 473) >> 8;
    const std::int32_t odd10 = sub(mul(z12, 277) >> 8, z5);
    const std::int32_t odd12 = add(mul(z10, -669) >> 8, z5);
    const std::int32_t o6 = sub(odd12, o7);
    const std::int32_t o5 = sub(odd11, o6);
    const std::int32_t o4 = add(odd10, o5);

    out[0 * kOut] = add(e0, o7);
    out[7 * kOut] = sub(e0, o7);
    out[1 * kOut] = add(e1, o6);
    out[6 * kOut] = sub(e1, o6);
    out[2 * kOut] = add(e2, o5);
    out[5 * kOut] = sub(e2, o5);
    out[4 * kOut] = add(e3, o4);
    out[3 * kOut] = sub(e3, o4);
}

// The shortcuts below (a flat block, a column or row without AC energy) give exactly the numbers of the full path.
void inverseTransform(const Coefficients& block, std::uint8_t* samples)
{
    const CodecState& s = ptx::state();
    // Every plane is dequantised with the luminance multipliers, chroma included: the stored images depend on it.
    const std::int32_t* multipliers = s.multipliers[0];
    const std::int32_t* coefficients = block.c;
    if (!block.hasAc) {
        std::memset(samples, s.rangeLimit[(mul(coefficients[0], multipliers[0]) >> 5) & 1023], 64);
        return;
    }
    std::int32_t work[64];
    for (int u = 0; u < 8; ++u) {
        std::int32_t d[8];
        bool acZero = true;
        for (int v = 0; v < 8; ++v) {
            d[v] = mul(coefficients[v * 8 + u], multipliers[v * 8 + u]);
            if (v > 0 && d[v] != 0)
                acZero = false;
        }
        if (acZero) {
            for (int v = 0; v < 8; ++v)
                work[v * 8 + u] = d[0];
            continue;
        }
        inverseLine<1, 8>(d, work + u);
    }
    for (int v = 0; v < 8; ++v) {
        const std::int32_t* row = work + v * 8;
        if ((row[1] | row[2] | row[3] | row[4] | row[5] | row[6] | row[7]) == 0) {
            std::memset(samples + v * 8, s.rangeLimit[(row[0] >> 5) & 1023], 8);
            continue;
        }
        std::int32_t x[8];
        inverseLine<1, 1>(row, x);
        for (int u = 0; u < 8; ++u)
            samples[v * 8 + u] = s.rangeLimit[(x[u] >> 5) & 1023];
    }
}

// Planes in block order to interleaved pixels in raster order. Converting straight into the raster gives the bytes
// that converting in block order and reordering with ptxRasterFromBlocks gives, without the staging copy.
template <int kBytesPerPixel>
void convertToPixels(int width, int height, std::uint8_t* raster)
{
    const CodecState& s = ptx::state();
    const std::uint8_t* clamp = s.clampToByte + ptx::kClampOffset;
    const std::size_t stride = static_cast<std::size_t>(width) * kBytesPerPixel;
    int i = 0;
    for (int blockY = 0; blockY < height / 8; ++blockY) {
        for (int blockX = 0; blockX < width / 8; ++blockX) {
            for (int row = 0; row < 8; ++row) {
                std::uint8_t* out = raster + static_cast<std::size_t>(blockY * 8 + row) * stride +
                                    static_cast<std::size_t>(blockX) * 8 * kBytesPerPixel;
                for (int column = 0; column < 8; ++column, ++i, out += kBytesPerPixel) {
                    const int y = s.planes[0][i];
                    const std::uint8_t cb = s.planes[1][i];
                    const std::uint8_t cr = s.planes[2][i];
                    out[0] = clamp[y + s.redFromCr[cr]];
                    out[1] = clamp[y + ((s.greenFromCb[cb] + s.greenFromCr[cr]) >> 16)];
                    out[2] = clamp[y + s.blueFromCb[cb]];
                    if constexpr (kBytesPerPixel == 4)
                        out[3] = s.planes[3][i];
                }
            }
        }
    }
}

PtxStatus decodePlanes(const Header& header, std::uint32_t codedBytes,
                       std::span<std::uint8_t, kPtxMaxPixelBytes> pixels, PtxImageInfo& info)
{
    CodecState& s = ptx::state();
    // Zeros behind the data: the look-ahead never sees a previous file's bytes.
    std::memset(s.coded + codedBytes, 0, kPtxCodedPadding);
    ptx::buildMultipliers(header.quality);

    const int width = header.widthBlocks * 8;
    const int height = header.heightBlocks * 8;
    const int blocks = width * height / 64;
    BitReader reader(s.coded, codedBytes * 8);
    Coefficients coefficients;
    for (int plane = 0; plane < header.planes; ++plane) {
        const int set = plane == 1 || plane == 2 ? 1 : 0;
        s.currentSet = set;
        std::int32_t predictor = 0;
        for (int block = 0; block < blocks; ++block) {
            const PtxStatus status = decodeBlock(reader, set, predictor, coefficients);
            if (status != PtxStatus::ok)
                return status;
            inverseTransform(coefficients, s.planes[plane] + block * 64);
        }
        reader.alignToByte();
    }
    s.readerBit = reader.position();

    if (header.planes == 4)
        convertToPixels<4>(width, height, pixels.data());
    else
        convertToPixels<3>(width, height, pixels.data());

    info.format = header.planes == 3 ? kPtxFormatRgb : kPtxFormatRgba;
    info.width = width;
    info.height = height;
    return PtxStatus::ok;
}

[[noreturn]] void failRead(PtxStatus status)
{
    std::fprintf(stderr, "\nERROR: %s\n", ptxStatusText(status));
    std::fflush(stderr);
    host::exitProgram(kPtxExitCode);
}

}  // namespace

PtxStatus ptxDecode(std::span<const std::uint8_t> file, std::span<std::uint8_t, kPtxMaxPixelBytes> pixels,
                    PtxImageInfo& info)
{
    ptx::ensureInitialised();
    if (file.size() < static_cast<std::size_t>(kPtxHeaderSize))
        return PtxStatus::notPtx;
    Header header{};
    const PtxStatus status = parseHeader(file.data(), header);
    if (status != PtxStatus::ok)
        return status;
    const std::size_t codedBytes =
        std::min(file.size() - kPtxHeaderSize, static_cast<std::size_t>(kPtxMaxCodedBytes));
    std::memcpy(ptx::state().coded, file.data() + kPtxHeaderSize, codedBytes);
    return decodePlanes(header, static_cast<std::uint32_t>(codedBytes), pixels, info);
}

void ptxRead(const char* name, std::span<std::uint8_t, kPtxMaxPixelBytes> pixels, int* format, int* width,
             int* height)
{
    ptx::ensureInitialised();
    std::FILE* file = host::openDataFile(name, "rb");
    if (!file) {
        std::fprintf(stderr, "\nCRTL ERROR: %s\nCRTL ERROR: %s", std::strerror(errno), name);
        std::fflush(stderr);
        host::exitProgram(kPtxExitCode);
    }
    std::uint8_t headerBytes[kPtxHeaderSize];
    Header header{};
    PtxStatus status = PtxStatus::notPtx;
    if (std::fread(headerBytes, 1, sizeof headerBytes, file) == sizeof headerBytes)
        status = parseHeader(headerBytes, header);
    std::size_t codedBytes = 0;
    if (status == PtxStatus::ok)
        codedBytes = std::fread(ptx::state().coded, 1, kPtxMaxCodedBytes, file);
    std::fclose(file);
    if (status != PtxStatus::ok)
        failRead(status);

    PtxImageInfo info;
    status = decodePlanes(header, static_cast<std::uint32_t>(codedBytes), pixels, info);
    if (status != PtxStatus::ok)
        failRead(status);
    *format = info.format;
    *width = info.width;
    *height = info.height;
}

}  // namespace engine
