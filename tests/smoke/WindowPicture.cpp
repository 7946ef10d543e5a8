// Reads back what an X11 window shows, for the window smoke tests: its size, the box around everything that is
// not black, and one row of pixels as a count of lit pixels and a hash (equal rows give equal lines).
//
//   vork_smoke_window_picture WINDOW ROW
//   size 1024 768
//   box 10 28 1004 660
//   row 556 lit 312 hash 9f3c...
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned kLitLevel = 48;  // any channel above this counts as drawn; the letterbox is 0

bool lit(unsigned long pixel, const XImage& image)
{
    const auto channel = [&](unsigned long mask) {
        unsigned long value = pixel & mask;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            value >>= 1;
        }
        return static_cast<unsigned>(value);
    };
    return channel(image.red_mask) > kLitLevel || channel(image.green_mask) > kLitLevel ||
           channel(image.blue_mask) > kLitLevel;
}

// Xvfb's 24-bit screens hold a pixel in 32 bits; XGetPixel, which serves every layout, is far slower.
unsigned long pixelAt(XImage& image, int x, int y)
{
    if (image.bits_per_pixel == 32 && image.byte_order == LSBFirst) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(image.data) + y * image.bytes_per_line + 4 * x;
        return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<unsigned long>(bytes[3]) << 24;
    }
    return XGetPixel(&image, x, y);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW ROW\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const int row = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "no window %s\n", argv[1]);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "the window's picture cannot be read\n");
        return 1;
    }
    int left = attributes.width, top = attributes.height, right = -1, bottom = -1;
    int rowLit = 0;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the row's pixel values
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = pixelAt(*image, x, y);
            const bool on = lit(pixel, *image);
            if (on) {
                left = x < left ? x : left;
                right = x > right ? x : right;
                top = y < top ? y : top;
                bottom = y > bottom ? y : bottom;
            }
            if (y == row) {
                rowLit += on ? 1 : 0;
                hash = (hash ^ (pixel & 0xFFFFFF)) * 1099511628211ull;
            }
        }
    }
    std::printf("size %d %d\n", attributes.width, attributes.height);
    std::printf("box %d %d %d %d\n", left, top, right, bottom);
    std::printf("row %d lit %d hash %016llx\n", row, rowLit, static_cast<unsigned long long>(hash));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
