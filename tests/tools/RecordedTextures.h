#pragma once
// What the first, straightforward PTX reader made of every texture the data set ships, recorded before the reader was
// made faster: per file a digest of its bytes and of the pixels it decodes to.

#include <cstdint>
#include <span>
#include <string>

#include "engine/PtxCodec.h"

namespace tools {

// How many files are recorded: the panel and every texture file.
std::size_t recordedTextureCount();

// Empty when the file of that name is recorded and decodes to the recorded pixels; otherwise what is wrong. A file that
// is new or changed since the recording gets the line to record for it.
std::string recordedDecodeFault(const std::string& fileName, std::span<const std::uint8_t> file,
                                std::span<const std::uint8_t> pixels, const engine::PtxImageInfo& info);

}  // namespace tools
