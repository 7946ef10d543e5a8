#include "host/GlBackend.h"

#include <cstdlib>

#include "host/EglPbufferContext.h"
#include "host/SdlWindowContext.h"

namespace host {

std::unique_ptr<GlContext> createGlContext(const GlConfig& config)
{
    // A display session names its display; without one the window system is not even asked. A window that cannot
    // be opened on a display that exists still leaves the game running headless rather than not at all.
    const bool displayPresent = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (displayPresent)
        if (std::unique_ptr<GlContext> window = createSdlWindowContext(config))
            return window;
    return createEglPbufferContext(config);
}

}  // namespace host
