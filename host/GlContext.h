#pragma once
// The graphics context the game draws into, standing in for the 3dfx full-screen context. The game draws at the
// chosen mode's size; how that picture reaches the screen is the context's business. A context also delivers its
// window's input: keyboard events become the PC keyboard's scan-code bytes, handed to the installed keyboard port
// one byte at a time, on the thread that pumps.

#include <cstdint>
#include <memory>

namespace host {

// What the display asks for. Buffer sizes of 0 mean none.
struct GlConfig {
    int width = 0;
    int height = 0;
    bool doubleBuffer = true;
    int depthBits = 0;
    int alphaBits = 0;
    int accumBits = 0;
    int stencilBits = 0;
    const char* title = "";
};

// Receives one keyboard byte as port 0x60 gave it (set-1 scan codes, 0xE0 before extended keys).
using KeyboardPort = void (*)(std::uint8_t byte);

class GlContext {
public:
    virtual ~GlContext() = default;
    GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    virtual bool makeCurrent() = 0;
    // Presents the drawn picture. Leaves no GL error and no changed GL state behind.
    virtual void swap() = 0;
    // Hands queued drawing to the rasteriser, so it runs while the frame waits.
    virtual void flush() = 0;
    // Returns once everything drawn so far is on the surface, so no frame waits in the driver behind it.
    virtual void finish() = 0;
    // Delivers the window's pending input events up to and including the next key press; keyboard bytes go to
    // `port` (dropped when it is null). One press per call, as one interrupt per key: the event loop takes each
    // pressed key while the key states are still those of its press, so a quick Alt+F4 is seen with both keys down.
    virtual void pumpEvents(KeyboardPort port) = 0;
    // The size the game draws at.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

using GlContextFactory = std::unique_ptr<GlContext> (*)(const GlConfig& config);

}  // namespace host
