// The PTX reader: the file and its header; the planes are decoded by PtxCodec.Blocks.cpp and turned into pixels by
// PtxCodec.Pixels.cpp.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/PtxCodec.h"
#include "engine/PtxCodecState.h"
#include "host/DataPath.h"
#include "host/Exit.h"

namespace engine {

namespace {

// Reads PTX images. A fixed-size header is checked and parsed into Header, and the coded bytes
// behind it go into the shared codec state's coded buffer, cut to kPtxMaxCodedBytes. decodePlanes
// then pads that buffer with zeros, builds multipliers from the quality, decodes the blocks and
// converts the planes into the caller's pixel span. ptxDecode works on a span in memory and
// returns a status. ptxRead reads a data file and ends the program with kPtxExitCode on any
// failure. Both call ensureInitialised before anything else.
struct Header {
    int widthBlocks;
    int heightBlocks;
    int planes;
    int quality;
};

int readInt16(const std::uint8_t* bytes)
{
    // Little-endian 16 bits read as signed, so bytes FF FF give -1 rather than 65535; every header
    // field can therefore be negative, and callers must range-check it.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

PtxStatus parseHeader(const std::uint8_t* bytes, Header& header)
{
    // The layout is magic at 0 to 3, then version, width in blocks, height in blocks, type and
    // quality at offsets 4, 6, 8, 10 and 12. The caller must supply at least kPtxHeaderSize bytes.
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

PtxStatus decodePlanes(const Header& header, std::uint32_t codedBytes,
                       std::span<std::uint8_t, kPtxMaxPixelBytes> pixels, PtxImageInfo& info)
{
    // Zeros behind the data: the reader never sees a previous file's bytes.
    std::memset(ptx::state().coded + codedBytes, 0, kPtxCodedPadding);
    ptx::buildMultipliers(header.quality);

    const int width = header.widthBlocks * 8;
    const int height = header.heightBlocks * 8;
    // The last argument is the block count per plane: for 4 x 3 blocks, 32 x 24 pixels give 768 /
    // 64 = 12.
    const PtxStatus status = ptx::decodeBlocks(codedBytes, header.planes, width * height / 64);
    if (status != PtxStatus::ok)
        return status;
    ptx::convertPlanes(width, height, header.planes, pixels.data());
    info.format = header.planes == 3 ? kPtxFormatRgb : kPtxFormatRgba;
    info.width = width;
    info.height = height;
    return PtxStatus::ok;
}

// Prints the status text and ends the program, so callers never see a return.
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
    // A span shorter than the header is reported as not PTX, the same status as a wrong magic.
    if (file.size() < static_cast<std::size_t>(kPtxHeaderSize))
        return PtxStatus::notPtx;
    Header header{};
    const PtxStatus status = parseHeader(file.data(), header);
    if (status != PtxStatus::ok)
        return status;
    // The subtraction cannot wrap because the size was checked above; coded bytes past
    // kPtxMaxCodedBytes are silently dropped.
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
    // A short header read leaves the status at notPtx.
    if (std::fread(headerBytes, 1, sizeof headerBytes, file) == sizeof headerBytes)
        status = parseHeader(headerBytes, header);
    std::size_t codedBytes = 0;
    if (status == PtxStatus::ok)
        codedBytes = std::fread(ptx::state().coded, 1, kPtxMaxCodedBytes, file);
    // The file is closed before either failure path, so exiting never leaves it open.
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
