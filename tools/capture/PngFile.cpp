/*
 * Writes and reads 8-bit RGB PNG files through libpng. Each function opens its file through File,
 * so the file closes on every return. Each arms setjmp so that a libpng error jumps back, frees
 * the libpng structures and returns false. readPng has libpng turn any input format into three
 * bytes a pixel, then reads rows straight into the image buffer.
 */
#include "tools/capture/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace capture {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool writePng(const std::string& path, const RgbImage& image)
{
    // Refuses an empty image, or one whose buffer is not exactly width times height times three
    // bytes, before any file is created.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 9 is zlib's strongest compression.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixel(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushes before File closes the file, so an error writing the last buffered bytes still
    // returns false.
    return std::fflush(file.get()) == 0;
}

bool readPng(const std::string& path, RgbImage& image)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Palette and low-bit gray expand to 8 bits, 16-bit channels drop to 8, alpha is dropped and
    // gray becomes RGB; png_read_update_info applies these, so each row read is width times three
    // bytes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace capture
