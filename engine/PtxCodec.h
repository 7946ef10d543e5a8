#pragma once
// PTX, the program's own compressed image format: a 16-byte header and three or four full-resolution planes (Y, Cb, Cr
// and optionally alpha), each coded like a baseline JPEG component (8 x 8 DCT, quantisation, the example Huffman
// tables) without markers, byte stuffing or subsampling.
//
// Header, little-endian: "PTX", 0, version 256 (16 bits), width / 8 and height / 8 (signed 16 bits), type (0x81 RGB,
// 0x82 RGBA), quality (signed 16 bits, 100 = tables unscaled), 0. The planes follow, each starting on a byte boundary.
//
// The reader defines the format: it dequantises every plane, chroma included, with the luminance multipliers. Our
// writer therefore quantises every plane with the luminance divisors (while coding chroma with the chrominance Huffman
// tables), so that what it writes reads back as the colours it was given.
//
// The codec keeps its tables and buffers in one module state. `ptxRead` and `ptxWrite` end the program on failure with
// the codec's messages on the standard error stream; `ptxDecode` and `encodePtx` return a status instead.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

inline constexpr int kPtxHeaderSize = 16;
inline constexpr int kPtxVersion = 256;
inline constexpr int kPtxTypeRgb = 0x81;
inline constexpr int kPtxTypeRgba = 0x82;
// The format codes of the pixel interface: 2 for 3 bytes a pixel, 3 for 4.
inline constexpr int kPtxFormatRgb = 2;
inline constexpr int kPtxFormatRgba = 3;
inline constexpr int kPtxMaxSamples = 65536;                 // W * H of one plane: a 256 x 256 image
inline constexpr int kPtxMaxPixelBytes = kPtxMaxSamples * 4;  // 262,144
inline constexpr int kPtxMaxCodedBytes = 65536;               // all planes together; the reader reads no more
// Zero bytes behind the coded data. The reader checks its position against the data once a block, so a block may read
// on into them: at most 16 + 11 bits of DC code and value and 63 AC codes and values of 16 + 10 bits, and its 8-byte
// loads reach up to 16 bytes beyond the bits it has used.
inline constexpr int kPtxMaxBlockBits = 16 + 11 + 63 * (16 + 10);
inline constexpr int kPtxCodedPadding = 256;
static_assert((kPtxMaxBlockBits + 7) / 8 + 16 <= kPtxCodedPadding);
inline constexpr int kPtxStandardQuality = 100;
inline constexpr int kPtxExitCode = -1;

enum class PtxStatus {
    ok,
    notPtx,          // magic, zero byte or version wrong, or shorter than the header
    notImplemented,  // a type other than 0x81 / 0x82 (writer: 2 / 3)
    badSize,         // block counts below 1 or W * H above 65,536
    badQuality,      // quality 0 or below
    badCode,         // a look-ahead that matches no Huffman code
    runPastBlock,    // a run of zeros that passes the 64th coefficient
    shortData,       // the stream needs more bits than the file holds
    notUnitOf8,         // writer: a side that is not a positive multiple of 8
    tooManyPixels,      // writer: W * H above 65,536
    qualityOutOfRange,  // writer: quality not in 1..32767
    dcOverflow,      // writer: a DC difference of magnitude 2048 or more
    acOverflow,      // writer: an AC coefficient of magnitude 1024 or more
    tooLarge,        // writer: coded data above 65,536 bytes
};

// The text the fatal paths print after "ERROR: " (without the newline): every fault of a file being read is "Not PTX
// file", as the header check reports it.
const char* ptxStatusText(PtxStatus status);

struct PtxImageInfo {
    int format = 0;  // kPtxFormatRgb or kPtxFormatRgba
    int width = 0;
    int height = 0;
};

// Builds the range-limit and colour tables, the float divisors and the integer multipliers for quality 100, and
// selects set 0. Reads build the tables themselves if it never ran.
void ptxInit();
// How often ptxInit ran since the last reset (textures run it once per program).
int ptxInitCount();
// Forgets every table and buffer, as at program start.
void ptxResetForTests();

// Decodes a whole PTX file held in memory into `pixels` (3 or 4 bytes a pixel, rows first to last). Reads at most
// 65,536 bytes of coded data, as the file reader does.
PtxStatus ptxDecode(std::span<const std::uint8_t> file, std::span<std::uint8_t, kPtxMaxPixelBytes> pixels,
                    PtxImageInfo& info);

// Reads a PTX file through the data folder. Any failure ends the program (exit code -1) after printing the codec's
// message on the standard error stream.
void ptxRead(const char* name, std::span<std::uint8_t, kPtxMaxPixelBytes> pixels, int* format, int* width,
             int* height);

// Encodes interleaved pixels (type 2: RGB, type 3: RGBA) into a whole PTX file in `out`. Fails without output on any
// check; `overflowValue` receives the magnitude of a DC or AC overflow.
PtxStatus encodePtx(const std::uint8_t* pixels, int type, int width, int height, int quality,
                    std::vector<std::uint8_t>& out, int* overflowValue = nullptr);

// The data builder's entry: an RGBA image as a PTX file of type 0x82. `tooLarge` when its coded data would not fit the
// reader's 65,536 bytes.
PtxStatus writePtx(const std::uint8_t* rgba, int width, int height, int quality, std::vector<std::uint8_t>& out);

// Writes a PTX file through the data folder; checks everything before the file is created, so a failure never
// destroys an existing file. Failures end the program with the codec's messages.
void ptxWrite(const char* name, const std::uint8_t* pixels, int type, int width, int height, int quality);

// Copies each 8 x 8 block's rows into consecutive storage, blocks in block raster order, and back.
void ptxBlocksFromRaster(const std::uint8_t* raster, std::uint8_t* blocks, int width, int height, int bytesPerPixel);
void ptxRasterFromBlocks(const std::uint8_t* blocks, std::uint8_t* raster, int width, int height, int bytesPerPixel);

}  // namespace engine
