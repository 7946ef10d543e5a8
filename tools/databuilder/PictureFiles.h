#pragma once
// Pictures into texture files: each image goes through the engine's PTX writer at the finest quality whose coded
// data the reader can hold, and is decoded back with the engine's reader to check what the game will see.

#include <cstdint>
#include <vector>

#include "tools/databuilder/Art.h"

namespace tools {

struct EncodedPicture {
    std::vector<std::uint8_t> file;    // the PTX file
    std::vector<std::uint8_t> pixels;  // what the game's reader makes of it, RGBA rows
    int quality = 0;
};

// The qualities tried, finest first.
inline constexpr int kPictureQualities[] = {200, 160, 130, 110, 100, 90, 80, 70, 60, 50, 40, 30};

// Throws naming the picture when no quality fits or the decoded glyphs of the panel lose their shape.
EncodedPicture encodePicture(const Picture& picture);

// The HUD panel's glyphs must survive the lossy coding: ink (alpha 1 in the drawing) reads back at 200 or more and
// paper (alpha 0) at 50 or less, inside both fonts' areas. Returns the number of texels that do not.
int panelGlyphFaults(const Image& drawn, const std::vector<std::uint8_t>& decoded);

Image imageFromBytes(const std::vector<std::uint8_t>& rgba);

}  // namespace tools
