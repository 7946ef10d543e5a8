// Feeds arbitrary bytes to the course and terrain matrix decoders. The first byte picks the format (even: course,
// odd: matrix), the rest is the file. Whatever decodes completely must encode and decode to the same values.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stage/RunLengthCodec.h"
#include "stage/StageCourse.h"

namespace {

// Holds the first decode in values, the second in again, and the course bytes in image; values and
// again are sized for the matrix format and also take the course's words.
struct Buffers {
    std::uint16_t values[stage::kMatrixValues];
    std::uint16_t again[stage::kMatrixValues];
    std::uint8_t image[stage::kCourseImageBytes];
    stage::StageCourse course;
};

Buffers& buffers()
{
    // Value-initialised once and reused by every input; it is never freed, so the arrays stay
    // valid for the whole run.
    static Buffers* b = new Buffers();
    return *b;
}

template <typename Format>
void roundTrip(const std::uint8_t* data, std::size_t size, int valueCount)
{
    Buffers& b = buffers();
    // fmemopen reads the input where it lies, without a copy; the const_cast only satisfies its
    // signature, since "rb" never writes.
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return;
    const stage::TokenDecodeResult result =
        stage::decodeTokens<Format>(file, valueCount, [&b](int i, std::uint16_t v) { b.values[i] = v; });
    std::fclose(file);
    // Truncated or failed decodes are valid outcomes for arbitrary bytes; only a complete decode
    // must survive the round trip.
    if (result != stage::TokenDecodeResult::Complete)
        return;

    std::FILE* scratch = std::tmpfile();
    if (!scratch)
        return;
    // Any value a complete decode produced must be encodable, so a failed encode aborts and the
    // fuzzer reports the input.
    if (!stage::encodeTokens<Format>(scratch, valueCount, [&b](int i) { return b.values[i]; }))
        std::abort();
    std::rewind(scratch);
    // Only the first valueCount entries are compared; the rest of both arrays may hold values from
    // earlier inputs.
    if (stage::decodeTokens<Format>(scratch, valueCount, [&b](int i, std::uint16_t v) { b.again[i] = v; }) !=
            stage::TokenDecodeResult::Complete ||
        std::memcmp(b.values, b.again, sizeof(std::uint16_t) * static_cast<std::size_t>(valueCount)) != 0)
        std::abort();
    std::fclose(scratch);

    // The values are packed low byte first, so 0x1234 becomes 0x34 then 0x12, and the course
    // reader must accept whatever image a valid stream yields.
    if (valueCount == stage::kCourseImageWords) {
        for (int i = 0; i < valueCount; ++i) {
            b.image[2 * i] = static_cast<std::uint8_t>(b.values[i]);
            b.image[2 * i + 1] = static_cast<std::uint8_t>(b.values[i] >> 8);
        }
        b.course.readImage(b.image);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A format byte plus at least one byte of file are needed.
    if (size < 2)
        return 0;
    if (data[0] % 2 == 0)
        roundTrip<stage::CourseTokenFormat>(data + 1, size - 1, stage::kCourseImageWords);
    else
        roundTrip<stage::MatrixTokenFormat>(data + 1, size - 1, stage::kMatrixValues);
    return 0;
}
