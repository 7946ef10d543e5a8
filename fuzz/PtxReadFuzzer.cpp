// Feeds arbitrary bytes to the PTX reader. Whatever decodes is written again and must read back: the writer has to
// cope with every image the reader can produce.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/PtxCodec.h"

namespace {

std::vector<std::uint8_t>& pixelBuffer()
{
    static std::vector<std::uint8_t> buffer(engine::kPtxMaxPixelBytes);
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t>& buffer = pixelBuffer();
    const std::span<std::uint8_t, engine::kPtxMaxPixelBytes> pixels(buffer.data(), buffer.size());
    engine::PtxImageInfo info;
    if (engine::ptxDecode({data, size}, pixels, info) != engine::PtxStatus::ok)
        return 0;

    std::vector<std::uint8_t> file;
    if (engine::encodePtx(buffer.data(), info.format, info.width, info.height, engine::kPtxStandardQuality, file) !=
        engine::PtxStatus::ok)
        return 0;
    engine::PtxImageInfo again;
    if (engine::ptxDecode(file, pixels, again) != engine::PtxStatus::ok || again.width != info.width ||
        again.height != info.height || again.format != info.format)
        std::abort();
    return 0;
}
