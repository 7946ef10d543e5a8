// The PTX writer, used by the data builder. It encodes into memory and checks everything before a file is touched.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/PtxCodec.h"
#include "engine/PtxCodecState.h"
#include "engine/PtxTables.h"
#include "host/DataPath.h"
#include "host/Exit.h"

namespace engine {

namespace {

// Encodes RGB or RGBA pixels into PTX bytes in memory. encodePtx validates its arguments and
// builds float divisors that fold together the quantisation step and the AAN scaling. It reorders
// the raster into blocks, converts each pixel to Y, Cb and Cr samples plus alpha, and writes the
// header. PlaneEncoder then transforms, quantises and Huffman-codes each block of each plane into
// one shared BitWriter, which is flushed to a byte boundary after every plane. out is cleared
// first and holds the file only on success. ptxWrite wraps this, exits on any failure, and opens
// the file only once encoding has succeeded.
constexpr int kMaxDcCategory = 11;  // |difference| below 2048
constexpr int kMaxAcSize = 10;      // |coefficient| below 1024
constexpr int kMaxQuality = 32767;  // the header holds it in a signed 16-bit field
constexpr int kZeroRunLength = 0xF0;

// Packs codes most significant bit first into bytes appended to the vector. Between calls at most
// 7 bits are pending. count must stay below 32, since the mask shifts 1u by count.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void put(std::uint32_t bits, int count)
    {
        // The mask keeps only count bits: put(0b101101, 3) appends 101.
        accumulator_ = (accumulator_ << count) | (bits & ((1u << count) - 1));
        pending_ += count;
        while (pending_ >= 8) {
            pending_ -= 8;
            // Bits already written stay in the accumulator above the pending ones; the byte cast
            // keeps only the 8 bits just above the pending ones, and later left shifts push old
            // bits out of the 64-bit top.
            out_.push_back(static_cast<std::uint8_t>(accumulator_ >> pending_));
        }
    }

    // The unused low bits of a plane's last byte are zero, so equal images give equal files.
    void flush()
    {
        if (pending_ > 0)
            out_.push_back(static_cast<std::uint8_t>(accumulator_ << (8 - pending_)));
        pending_ = 0;
        accumulator_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t accumulator_ = 0;
    int pending_ = 0;
};

void putCode(BitWriter& writer, const ptx::HuffmanTable& table, int symbol)
{
    writer.put(table.code[symbol], table.length[symbol]);
}

// The extra bits of a value: its low bits, or for a negative value the low bits of value - 1.
void putValue(BitWriter& writer, int value, int size)
{
    // Size 0 writes nothing, as for a zero DC difference. For example, value 3 at size 2 writes
    // 11, and value -3 becomes -4, whose low two bits 00 are written.
    if (size > 0)
        writer.put(static_cast<std::uint32_t>(value < 0 ? value - 1 : value), size);
}

int category(int value)
{
    // The bit count of the magnitude: 0 gives 0, 1 gives 1, -3 gives 2, 1023 gives 10 and 1024
    // gives 11.
    return std::bit_width(static_cast<unsigned>(std::abs(value)));
}

// The published scaled float AAN forward transform on one line of eight values.
template <int kStride>
void forwardLine(float* d)
{
    const float tmp0 = d[0 * kStride] + d[7 * kStride];
    const float tmp7 = d[0 * kStride] - d[7 * kStride];
    const float tmp1 = d[1 * kStride] + d[6 * kStride];
    const float tmp6 = d[1 * kStride] - d[6 * kStride];
    const float tmp2 = d[2 * kStride] + d[5 * kStride];
    const float tmp5 = d[2 * kStride] - d[5 * kStride];
    const float tmp3 = d[3 * kStride] + d[4 * kStride];
    const float tmp4 = d[3 * kStride] - d[4 * kStride];

    const float tmp10 = tmp0 + tmp3;
    const float tmp13 = tmp0 - tmp3;
    const float tmp11 = tmp1 + tmp2;
    const float tmp12 = tmp1 - tmp2;
    d[0 * kStride] = tmp10 + tmp11;
    d[4 * kStride] = tmp10 - tmp11;
    const float z1 = (tmp12 + tmp13) * 0.707106781f;
    d[2 * kStride] = tmp13 + z1;
    d[6 * kStride] = tmp13 - z1;

    const float odd10 = tmp4 + tmp5;
    const float odd11 = tmp5 + tmp6;
    const float odd12 = tmp6 + tmp7;
    const float z5 = (odd10 - odd12) * 0.382683433f;
    const float z2 = 0.541196100f * odd10 + z5;
    const float z4 = 1.306562965f * odd12 + z5;
    const float z3 = odd11 * 0.707106781f;
    const float z11 = tmp7 + z3;
    const float z13 = tmp7 - z3;
    d[5 * kStride] = z13 + z2;
    d[3 * kStride] = z13 - z2;
    d[1 * kStride] = z11 + z4;
    d[7 * kStride] = z11 - z4;
}

// One encoder per plane. predictor carries the previous block's quantised DC from block to block,
// so a plane's blocks must be encoded in order, starting from 0. On an overflow status,
// overflowValue holds the magnitude that did not fit.
struct PlaneEncoder {
    const float* divisors;
    const ptx::HuffmanTable& dc;
    const ptx::HuffmanTable& ac;
    BitWriter& writer;
    int predictor;
    int overflowValue;

    PtxStatus encodeBlock(const std::uint8_t* samples)
    {
        float d[64];
        for (int i = 0; i < 64; ++i)
            d[i] = static_cast<float>(samples[i] - 128);
        for (int row = 0; row < 8; ++row)
            forwardLine<1>(d + row * 8);
        for (int column = 0; column < 8; ++column)
            forwardLine<8>(d + column);

        int quantised[64];
        for (int k = 0; k < 64; ++k) {
            // Round half up as trunc(x + 16384.5) - 16384; the clamp only keeps absurd values defined for the cast.
            const double scaled = std::fmax(-1.0e6, std::fmin(1.0e6, static_cast<double>(d[k] * divisors[k])));
            // The offset keeps the sum positive, so truncation acts as a floor: 2.5 gives 16387 -
            // 16384 = 3, and -2.5 gives 16382 - 16384 = -2.
            quantised[k] = static_cast<int>(scaled + 16384.5) - 16384;
        }

        // The DC is coded as the difference from the previous block: DCs 40 then 37 give -3, size
        // 2 and extra bits 00.
        const int difference = quantised[0] - predictor;
        predictor = quantised[0];
        const int dcSize = category(difference);
        // An overflow stops encoding at this block; encodePtx returns the status and leaves out
        // empty.
        if (dcSize > kMaxDcCategory) {
            overflowValue = std::abs(difference);
            return PtxStatus::dcOverflow;
        }
        putCode(writer, dc, dcSize);
        putValue(writer, difference, dcSize);

        int run = 0;
        for (int k = 1; k < 64; ++k) {
            // Coefficients are visited in zigzag order, skipping the DC at position 0.
            const int value = quantised[kPtxZigzag[k]];
            if (value == 0) {
                ++run;
                continue;
            }
            // Runs longer than 15 are emitted as 0xF0 symbols first. For example, 20 zeros and
            // then a 5 give 0xF0, then (4 << 4) | 3 = 0x43, then the bits 101.
            while (run > 15) {
                putCode(writer, ac, kZeroRunLength);
                run -= 16;
            }
            const int size = category(value);
            if (size > kMaxAcSize) {
                overflowValue = std::abs(value);
                return PtxStatus::acOverflow;
            }
            putCode(writer, ac, (run << 4) | size);
            putValue(writer, value, size);
            run = 0;
        }
        // A single 0x00 symbol ends a block with trailing zeros, however many there are; when
        // coefficient 63 is nonzero, no end symbol is written.
        if (run > 0)
            putCode(writer, ac, 0x00);
        return PtxStatus::ok;
    }
};

// Little-endian, with negative values stored in two's complement.
void writeInt16(std::vector<std::uint8_t>& out, int value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

}  // namespace

PtxStatus encodePtx(const std::uint8_t* pixels, int type, int width, int height, int quality,
                    std::vector<std::uint8_t>& out, int* overflowValue)
{
    out.clear();
    // Both sizes must be positive multiples of 8, because the codec works only on whole 8 x 8
    // blocks.
    if (width <= 0 || height <= 0 || width % 8 != 0 || height % 8 != 0)
        return PtxStatus::notUnitOf8;
    if (type != kPtxFormatRgb && type != kPtxFormatRgba)
        return PtxStatus::notImplemented;
    // The block counts must fit the header's signed 16-bit fields.
    if (width * height > kPtxMaxSamples || width / 8 > 0x7FFF || height / 8 > 0x7FFF)
        return PtxStatus::tooManyPixels;
    if (quality < 1 || quality > kMaxQuality)
        return PtxStatus::qualityOutOfRange;
    ptx::ensureInitialised();
    const ptx::CodecState& s = ptx::state();

    // The reader dequantises every plane with the luminance table, so every plane is quantised with it too; the
    // chrominance table would bring chroma back scaled by Q0 / Q1 (pure red reads back as 244, 4, 5).
    float divisors[64];
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            // The step is the luminance entry scaled by 100 / quality: entry 16 gives 32 at
            // quality 50 and 16 at quality 100.
            const double step = 100.0 * kPtxQuantisation[0][v * 8 + u] / quality;
            divisors[v * 8 + u] =
                static_cast<float>(1.0 / (8.0 * step * kPtxAanFactors[v] * kPtxAanFactors[u]));
        }
    }

    const int planes = type == kPtxFormatRgb ? 3 : 4;
    const int samples = width * height;
    std::vector<std::uint8_t> blocks(static_cast<std::size_t>(samples) * planes);
    // The result is still interleaved but in block order, so pixel i here becomes sample i of each
    // plane, and each run of 64 is one block.
    ptxBlocksFromRaster(pixels, blocks.data(), width, height, planes);
    std::vector<std::uint8_t> planeSamples(static_cast<std::size_t>(samples) * planes);
    for (int i = 0; i < samples; ++i) {
        const std::uint8_t* pixel = blocks.data() + static_cast<std::size_t>(i) * planes;
        const int r = pixel[0];
        const int g = pixel[1];
        const int b = pixel[2];
        // These are JFIF YCbCr weights times 65536. 32768 rounds, and 8421375 = 128 * 65536 +
        // 32767 adds the chroma bias. For example, white 255, 255, 255 gives Y 255 and Cb and Cr
        // 128.
        planeSamples[i] = static_cast<std::uint8_t>((19595 * r + 38470 * g + 7471 * b + 32768) >> 16);
        planeSamples[samples + i] = static_cast<std::uint8_t>((-11059 * r - 21709 * g + 32768 * b + 8421375) >> 16);
        planeSamples[2 * samples + i] = static_cast<std::uint8_t>((32768 * r - 27439 * g - 5329 * b + 8421375) >> 16);
        if (planes == 4)
            planeSamples[3 * samples + i] = pixel[3];
    }

    std::vector<std::uint8_t> file;
    file.reserve(kPtxHeaderSize + kPtxMaxCodedBytes);
    // The header takes 16 bytes: the magic, then six 16-bit fields ending with a zero.
    file.insert(file.end(), {'P', 'T', 'X', 0});
    writeInt16(file, kPtxVersion);
    writeInt16(file, width / 8);
    writeInt16(file, height / 8);
    writeInt16(file, planes == 3 ? kPtxTypeRgb : kPtxTypeRgba);
    writeInt16(file, quality);
    writeInt16(file, 0);

    BitWriter writer(file);
    for (int plane = 0; plane < planes; ++plane) {
        // Cb and Cr use Huffman table set 1; Y and alpha use set 0.
        const int set = plane == 1 || plane == 2 ? 1 : 0;
        PlaneEncoder encoder{divisors, s.dc[set], s.ac[set], writer, 0, 0};
        for (int block = 0; block < samples / 64; ++block) {
            const PtxStatus status = encoder.encodeBlock(planeSamples.data() + plane * samples + block * 64);
            if (status != PtxStatus::ok) {
                if (overflowValue)
                    *overflowValue = encoder.overflowValue;
                return status;
            }
        }
        // Each plane starts on a byte boundary, with its last byte padded with zero bits.
        writer.flush();
    }
    // The coded size is known only after all planes are written; on tooLarge, out stays empty.
    if (file.size() - kPtxHeaderSize > static_cast<std::size_t>(kPtxMaxCodedBytes))
        return PtxStatus::tooLarge;
    out = std::move(file);
    return PtxStatus::ok;
}

PtxStatus writePtx(const std::uint8_t* rgba, int width, int height, int quality, std::vector<std::uint8_t>& out)
{
    return encodePtx(rgba, kPtxFormatRgba, width, height, quality, out);
}

void ptxWrite(const char* name, const std::uint8_t* pixels, int type, int width, int height, int quality)
{
    std::vector<std::uint8_t> bytes;
    int overflowValue = 0;
    const PtxStatus status = encodePtx(pixels, type, width, height, quality, bytes, &overflowValue);
    // An overflow goes to standard output with the magnitude that did not fit; every other failure
    // goes to standard error.
    if (status == PtxStatus::dcOverflow || status == PtxStatus::acOverflow) {
        std::printf("%s: %d\n", ptxStatusText(status), overflowValue);
        std::fflush(stdout);
        host::exitProgram(kPtxExitCode);
    }
    if (status != PtxStatus::ok) {
        std::fprintf(stderr, "\nERROR: %s\n", ptxStatusText(status));
        std::fflush(stderr);
        host::exitProgram(kPtxExitCode);
    }
    // The file is opened only after encoding succeeded, so a failed encode leaves an existing file
    // untouched.
    std::FILE* file = host::openDataFile(name, "wb");
    bool written = file != nullptr;
    if (file) {
        written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // The close result counts as well, because buffered data can fail to reach the file only
        // at close.
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        std::fprintf(stderr, "\nCRTL ERROR: %s\nCRTL ERROR: %s\n", std::strerror(errno), name);
        std::fflush(stderr);
        host::exitProgram(kPtxExitCode);
    }
}

}  // namespace engine
