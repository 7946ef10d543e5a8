/*
 * Turns a Picture into a PTX texture by trying the qualities in kPictureQualities in order. Each
 * candidate is written with the engine's writePtx and decoded with ptxDecode into a static buffer,
 * which is copied into EncodedPicture.pixels. For Panel.raw the decoded alpha is also compared
 * with the drawing, and glyph losses move on to the next quality. Each rejected quality adds its
 * reason to `tried`, which forms the final error message.
 */
#include "tools/databuilder/PictureFiles.h"

#include <stdexcept>
#include <string>

#include "engine/PtxCodec.h"

namespace tools {

int panelGlyphFaults(const Image& drawn, const std::vector<std::uint8_t>& decoded)
{
    int faults = 0;
    // Font 1 rows (y 0..69) and font 0 (x 0..167, y 72..111).
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            // Rows 72..111 are checked only in x 0..167.
            if (y >= 72 && x >= 168)
                continue;
            const float a = drawn.at(x, y).a;
            const int got = decoded[(static_cast<std::size_t>(y) * kImageSize + x) * 4 + 3];
            // Only pixels that are clearly ink or clearly paper count; partly covered edges with
            // alpha between 0.001 and 0.999 are never faults. Byte 3 of each texel is alpha.
            if ((a >= 0.999f && got < 200) || (a <= 0.001f && got > 50))
                ++faults;
        }
    return faults;
}

Image imageFromBytes(const std::vector<std::uint8_t>& rgba)
{
    Image image;
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            // rgba must hold 256 * 256 * 4 bytes; each byte is divided by 255.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kImageSize + x) * 4];
            image.at(x, y) = Rgba {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
        }
    return image;
}

EncodedPicture encodePicture(const Picture& picture)
{
    const std::vector<std::uint8_t> rgba = picture.image.bytes();
    const bool panel = picture.dosName == "Panel.raw";
    std::string tried;
    for (int quality : kPictureQualities) {
        EncodedPicture result;
        const engine::PtxStatus status = engine::writePtx(rgba.data(), kImageSize, kImageSize, quality, result.file);
        if (status != engine::PtxStatus::ok) {
            tried += " " + std::to_string(quality) + ": " + engine::ptxStatusText(status) + ";";
            continue;
        }
        // Static, so the maximum-size buffer is allocated once and reused across qualities and
        // calls. All kPtxMaxPixelBytes of it are copied, and panelGlyphFaults reads them as
        // 256-wide RGBA rows.
        static std::uint8_t pixels[engine::kPtxMaxPixelBytes];
        engine::PtxImageInfo info;
        const engine::PtxStatus read = engine::ptxDecode(result.file, pixels, info);
        // A file the writer accepted but the reader rejects, or one that decodes to another format
        // or size, throws at once instead of trying the next quality.
        if (read != engine::PtxStatus::ok || info.format != engine::kPtxFormatRgba || info.width != kImageSize ||
            info.height != kImageSize)
            throw std::runtime_error(picture.dosName + ": the game's reader refuses what the writer made at quality " +
                                     std::to_string(quality));
        result.pixels.assign(pixels, pixels + engine::kPtxMaxPixelBytes);
        result.quality = quality;
        if (panel) {
            const int faults = panelGlyphFaults(picture.image, result.pixels);
            if (faults > 0) {
                tried += " " + std::to_string(quality) + ": " + std::to_string(faults) + " glyph texels lost;";
                continue;
            }
        }
        return result;
    }
    // Reached only when every quality failed to encode or lost panel glyphs.
    throw std::runtime_error(picture.dosName + ": no quality fits the texture codec (" + tried + " )");
}

}  // namespace tools
