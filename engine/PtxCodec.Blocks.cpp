// The PTX reader's blocks: Huffman decoding by table look-up through a 64-bit bit buffer, dequantisation, and the
// integer inverse transform on four lines at once. Bit-exact: the stored images are defined by what this decoder makes
// of them.

#include <bit>
#include <cstring>

#include "engine/PtxCodec.h"
#include "engine/PtxCodecState.h"
#include "engine/PtxTables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::ptx {

namespace {

// The transform is specified in 32-bit arithmetic; hostile files can overflow it, so it works on unsigned values, which
// wrap, and reads them as signed only to shift. In range the results are the plain ones.
inline std::uint32_t wrapped(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// Four values of a block row or column at once; the compiler maps them onto the machine's vector registers.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using SignedLanes = std::int32_t __attribute__((vector_size(16)));

inline std::uint32_t shiftRight(std::uint32_t value, int count)
{
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value) >> count);
}

inline Lanes shiftRight(const Lanes& value, int count)
{
    return std::bit_cast<Lanes>(std::bit_cast<SignedLanes>(value) >> count);
}

// Most significant bit first, through a 64-bit buffer that one unaligned load refills. The caller checks the position
// against the data once a block, which the padding behind the data allows (kPtxMaxBlockBits).
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::uint32_t limitBits) : data_(data), limit_(limitBits) {}

    std::uint32_t position() const { return next_ * 8 - static_cast<std::uint32_t>(count_); }
    bool overrun() const { return position() > limit_; }

    void alignToByte()
    {
        buffer_ <<= count_ & 7;
        count_ &= ~7;
    }

    // Makes at least 56 bits available. The bits below those already held are the stream's own bits at their places,
    // so the load may overlap them.
    void refill()
    {
        std::uint64_t bytes;
        std::memcpy(&bytes, data_ + next_, sizeof bytes);
        if constexpr (std::endian::native == std::endian::little)
            bytes = __builtin_bswap64(bytes);
        buffer_ |= bytes >> count_;
        next_ += static_cast<std::uint32_t>(63 - count_) >> 3;
        count_ |= 56;
    }

    // The next bits at the top: at least 56 of them right after a refill.
    std::uint64_t window() const { return buffer_; }

    void skip(int count)
    {
        buffer_ <<= count;
        count_ -= count;
    }

private:
    const std::uint8_t* data_;
    std::uint32_t limit_;
    std::uint32_t next_ = 0;  // the next byte to load
    int count_ = 0;           // bits held in the buffer
    std::uint64_t buffer_ = 0;
};

// The symbol at the top of `window` and its code length; -1 when no code matches (the all-ones pattern, for one).
inline int decodeSymbol(std::uint64_t window, const HuffmanTable& table, int& length)
{
    const std::uint16_t fast = table.fast[window >> (64 - kHuffmanFastBits)];
    if (fast != 0) {
        length = fast >> 8;
        return fast & 0xFF;
    }
    const auto lookAhead = static_cast<std::uint32_t>(window >> 48);
    for (length = kHuffmanFastBits + 1; length <= kMaxCodeLength; ++length) {
        const auto code = static_cast<std::int32_t>(lookAhead >> (16 - length));
        if (code <= table.maxCode[length])
            return table.symbols[code + table.valueOffset[length]];
    }
    return -1;
}

// `size` bits of `window` after its first `skip` bits, as a value.
inline std::int32_t valueAt(std::uint64_t window, int skip, int size)
{
    if (size == 0)
        return 0;
    return extendValue(static_cast<std::uint32_t>((window << skip) >> (64 - size)), size);
}

// Zigzag positions a code can reach: 63 plus the longest run.
inline constexpr int kReachablePositions = 64 + 15;
// Where a run past the block's end puts its value: a slot behind the 64 that nothing reads.
inline constexpr int kPastTheBlock = 64;

// One block's coefficients, already dequantised, in natural order, four to a group of lanes (row v is rows[2v] and
// rows[2v + 1]), and the slot past the block; the transform leaves the 64 zeroed for the next block. `reach` ors the
// natural indices of the AC coefficients: 0 when there is none, bit 5 set for one in rows 4..7, bit 2 for one in
// columns 4..7.
struct Coefficients {
    Lanes rows[17] = {};
    std::uint32_t reach = 0;
};

// A fault found inside a block: the stream running past the data comes first, as it would have stopped the decoding
// before the fault was reached.
inline PtxStatus blockFault(const BitReader& reader, PtxStatus fault)
{
    return reader.overrun() ? PtxStatus::shortData : fault;
}

// The tables of one plane.
struct PlaneTables {
    const HuffmanTable& dc;
    const HuffmanTable& ac;
    const std::int32_t* fastCoefficients;
    std::uint32_t dcMultiplier;
    // By zigzag position: the natural index (kPastTheBlock beyond the block) and its multiplier.
    const std::uint8_t* natural;
    const std::uint32_t* multipliers;
    const std::uint8_t* rangeLimit;
};

// What one AC code did to its block.
enum class AcStep { more, endOfBlock, badCode };

// One AC code and its value at coefficient k; uses at most 26 bits of the reader's window. A run past the block ends
// it with k above 64. A value of 0 (sixteen zeros) is stored like any other.
inline AcStep decodeAc(BitReader& reader, const PlaneTables& tables, int& k, Coefficients& block)
{
    const std::uint64_t window = reader.window();
    const std::int32_t packed = tables.fastCoefficients[window >> (64 - kHuffmanFastBits)];
    std::int32_t value = 0;
    if (packed != 0) {
        reader.skip(packed & 15);
        if ((packed >> 4) == 0)
            return AcStep::endOfBlock;
        k += (packed >> 4) & 15;
        value = packed >> 16;
    } else {
        int length = 0;
        const int symbol = decodeSymbol(window, tables.ac, length);
        if (symbol < 0)
            return AcStep::badCode;
        const int size = symbol & 15;
        value = valueAt(window, length, size);
        reader.skip(length + size);
        if (symbol == 0)
            return AcStep::endOfBlock;
        k += symbol >> 4;
    }
    const int at = tables.natural[k];
    block.rows[at >> 2][at & 3] = wrapped(value) * tables.multipliers[k];
    block.reach |= static_cast<std::uint32_t>(at);
    ++k;
    return k < 64 ? AcStep::more : AcStep::endOfBlock;
}

// The reader is refilled once for the DC code and the first AC code (27 + 26 bits), then once for every two AC codes.
PtxStatus decodeBlock(BitReader& reader, const PlaneTables& tables, std::uint32_t& predictor, Coefficients& block)
{
    reader.refill();
    const std::uint64_t window = reader.window();
    int length = 0;
    const int category = decodeSymbol(window, tables.dc, length);
    if (category < 0)
        return blockFault(reader, PtxStatus::badCode);
    predictor += wrapped(valueAt(window, length, category));
    reader.skip(length + category);
    block.rows[0][0] = predictor * tables.dcMultiplier;

    int k = 1;
    AcStep step = decodeAc(reader, tables, k, block);
    while (step == AcStep::more) {
        reader.refill();
        step = decodeAc(reader, tables, k, block);
        if (step == AcStep::more)
            step = decodeAc(reader, tables, k, block);
    }
    if (step == AcStep::badCode)
        return blockFault(reader, PtxStatus::badCode);
    if (k > 64)
        return blockFault(reader, PtxStatus::runPastBlock);
    return reader.overrun() ? PtxStatus::shortData : PtxStatus::ok;
}

// The AAN inverse transform of four lines at once, with 8-bit fixed-point constants: 362 ~ 256 sqrt 2, 473 ~ 256 *
// 1.847759065, 277 ~ 256 * 1.082392200, 669 ~ 256 * 2.613125930. Right shifts are arithmetic. Without kHighInputs the
// inputs 4..7 are known to be zero: the same sums with those terms left out, so the same numbers.
template <bool kHighInputs>
inline void inverseLines(const Lanes* in, Lanes* out)
{
    const Lanes zero = {};
    const Lanes d0 = in[0], d1 = in[1], d2 = in[2], d3 = in[3];
    const Lanes d4 = kHighInputs ? in[4] : zero;
    const Lanes d5 = kHighInputs ? in[5] : zero;
    const Lanes d6 = kHighInputs ? in[6] : zero;
    const Lanes d7 = kHighInputs ? in[7] : zero;

    const Lanes t10 = d0 + d4;
    const Lanes t11 = d0 - d4;
    const Lanes t13 = d2 + d6;
    const Lanes t12 = shiftRight((d2 - d6) * 362u, 8) - t13;
    const Lanes e0 = t10 + t13;
    const Lanes e3 = t10 - t13;
    const Lanes e1 = t11 + t12;
    const Lanes e2 = t11 - t12;

    const Lanes z13 = d5 + d3;
    const Lanes z10 = d5 - d3;
    const Lanes z11 = d1 + d7;
    const Lanes z12 = d1 - d7;
    const Lanes o7 = z11 + z13;
    const Lanes odd11 = shiftRight((z11 - z13) * 362u, 8);
    const Lanes z5 = shiftRight((z10 + z12) * 473u, 8);
    const Lanes odd10 = shiftRight(z12 * 277u, 8) - z5;
    const Lanes odd12 = shiftRight(z10 * static_cast<std::uint32_t>(-669), 8) + z5;
    const Lanes o6 = odd12 - o7;
    const Lanes o5 = odd11 - o6;
    const Lanes o4 = odd10 + o5;

    out[0] = e0 + o7;
    out[7] = e0 - o7;
    out[1] = e1 + o6;
    out[6] = e1 - o6;
    out[2] = e2 + o5;
    out[5] = e2 - o5;
    out[4] = e3 + o4;
    out[3] = e3 - o4;
}

inline void inverseLines(bool highInputs, const Lanes* in, Lanes* out)
{
    if (highInputs)
        inverseLines<true>(in, out);
    else
        inverseLines<false>(in, out);
}

// Lanes a, b, c, d as the columns of a 4 x 4 matrix become its rows.
inline void transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d)
{
    const Lanes ab01 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Lanes ab23 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Lanes cd01 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Lanes cd23 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
    b = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
    c = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
    d = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

// An 8 x 8 matrix held as lines[line][half] transposed in place.
inline void transpose(Lanes (&lines)[8][2])
{
    for (int half = 0; half < 2; ++half) {
        const int first = half * 4;
        transpose(lines[first][half], lines[first + 1][half], lines[first + 2][half], lines[first + 3][half]);
    }
    transpose(lines[0][1], lines[1][1], lines[2][1], lines[3][1]);
    transpose(lines[4][0], lines[5][0], lines[6][0], lines[7][0]);
    for (int i = 0; i < 4; ++i) {
        const Lanes upper = lines[i][1];
        lines[i][1] = lines[i + 4][0];
        lines[i + 4][0] = upper;
    }
}

// Eight samples of a block row through the range limit: the low 10 bits of value >> 5 as a signed value, plus 128,
// clamped to 0..255, as the table has it.
inline void storeLimited(const Lanes& left, const Lanes& right, const std::uint8_t* rangeLimit, std::uint8_t* out)
{
#if defined(__SSE2__)
    static_cast<void>(rangeLimit);
    const auto centred = [](const Lanes& value) {
        return std::bit_cast<__m128i>(((shiftRight(value, 5) & 1023u) ^ 512u) - 384u);
    };
    // Both packs saturate: to 16 bits, which every centred value fits, then to 0..255, the clamp.
    const __m128i words = _mm_packs_epi32(centred(left), centred(right));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
#else
    for (int i = 0; i < 4; ++i) {
        out[i] = rangeLimit[shiftRight(left[i], 5) & 1023];
        out[i + 4] = rangeLimit[shiftRight(right[i], 5) & 1023];
    }
#endif
}

// The columns, four at a time, then the rows, four at a time, each pass between two transposes; lines known to be zero
// are left out. Blocks without AC energy take the shortcut. The shortcuts give exactly the numbers of the full path.
// Leaves the block zeroed.
void inverseTransform(Coefficients& block, const std::uint8_t* rangeLimit, std::uint8_t* samples)
{
    if (block.reach == 0) {
        std::memset(samples, rangeLimit[shiftRight(block.rows[0][0], 5) & 1023], 64);
        block.rows[0][0] = 0;
        return;
    }
    const bool highRows = (block.reach & 32) != 0;
    const bool highColumns = (block.reach & 4) != 0;
    const int rows = highRows ? 8 : 4;
    block.reach = 0;

    Lanes lines[8][2];
    if (!highColumns) {
        for (int v = 0; v < 8; ++v)
            lines[v][1] = Lanes{};
    }
    for (int half = 0; half < (highColumns ? 2 : 1); ++half) {
        Lanes in[8];
        for (int v = 0; v < rows; ++v) {
            in[v] = block.rows[v * 2 + half];
            block.rows[v * 2 + half] = Lanes{};
        }
        Lanes out[8];
        inverseLines(highRows, in, out);
        for (int v = 0; v < 8; ++v)
            lines[v][half] = out[v];
    }
    transpose(lines);
    for (int half = 0; half < 2; ++half) {
        Lanes in[8];
        for (int u = 0; u < 8; ++u)
            in[u] = lines[u][half];
        Lanes out[8];
        inverseLines(highColumns, in, out);
        for (int u = 0; u < 8; ++u)
            lines[u][half] = out[u];
    }
    transpose(lines);
    for (int v = 0; v < 8; ++v)
        storeLimited(lines[v][0], lines[v][1], rangeLimit, samples + v * 8);
}

}  // namespace

PtxStatus decodeBlocks(std::uint32_t codedBytes, int planeCount, int blockCount)
{
    CodecState& s = state();
    // Every plane is dequantised with the luminance multipliers, chroma included: the stored images depend on it.
    std::uint8_t natural[kReachablePositions];
    std::uint32_t multipliers[kReachablePositions];
    for (int k = 0; k < kReachablePositions; ++k) {
        natural[k] = k < 64 ? kPtxZigzag[k] : kPastTheBlock;
        multipliers[k] = k < 64 ? wrapped(s.multipliers[0][natural[k]]) : 0;
    }
    BitReader reader(s.coded, codedBytes * 8);
    Coefficients coefficients;
    for (int plane = 0; plane < planeCount; ++plane) {
        const int set = plane == 1 || plane == 2 ? 1 : 0;
        s.currentSet = set;
        const PlaneTables tables{s.dc[set],   s.ac[set],   s.ac[set].fastCoefficient, wrapped(s.multipliers[0][0]),
                                 natural,     multipliers, s.rangeLimit};
        std::uint32_t predictor = 0;
        for (int block = 0; block < blockCount; ++block) {
            const PtxStatus status = decodeBlock(reader, tables, predictor, coefficients);
            if (status != PtxStatus::ok)
                return status;
            inverseTransform(coefficients, tables.rangeLimit, s.planes[plane] + block * 64);
        }
        reader.alignToByte();
    }
    s.readerBit = reader.position();
    return PtxStatus::ok;
}

}  // namespace engine::ptx
