#pragma once
// Screen pictures as 8-bit RGB PNG files: the capture tool writes them, its tests read them back.

#include <cstdint>
#include <string>
#include <vector>

namespace capture {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top first, three bytes a pixel

    const std::uint8_t* pixel(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

// False when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image);
// False when the file is missing or not a PNG; any PNG is converted to 8-bit RGB.
bool readPng(const std::string& path, RgbImage& image);

}  // namespace capture
