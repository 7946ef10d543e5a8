#pragma once
// The display: the graphics context at the chosen screen mode, and the keyboard and timer interrupt handlers,
// installed while it lives. It shows one current scene.

#include <array>
#include <memory>

#include "host/GlContext.h"
#include "platform/Machine.h"

namespace platform {

class Scene;

// Context attribute bits of Display::flags.
inline constexpr int kDisplayDoubleBuffer = 0x02;
inline constexpr int kDisplayAccumulationBuffer = 0x08;
inline constexpr int kDisplayAlphaBuffer = 0x10;
inline constexpr int kDisplayDepthBuffer = 0x20;
inline constexpr int kDisplayStencilBuffer = 0x40;

// The context's attribute codes, as the 3dfx context interface numbered them.
inline constexpr int kAttributeDoubleBuffer = 10;
inline constexpr int kAttributeAlphaSize = 11;
inline constexpr int kAttributeDepthSize = 12;
inline constexpr int kAttributeStencilSize = 13;
inline constexpr int kAttributeAccumulationSize = 14;
inline constexpr int kMaxContextAttributes = 10;  // four pairs, the double-buffer flag and the terminating 0

// Depth bits asked of the host when a depth buffer is wanted: the 16 bits of the original card.
inline constexpr int kDepthBufferBits = 16;

inline constexpr int kContextFailureExitCode = 1;

struct ScreenMode {
    int resolution;
    int width;
    int height;
};

inline constexpr std::array<ScreenMode, 4> kScreenModes{{
    {1, 320, 240},
    {3, 512, 384},
    {7, 640, 480},
    {8, 800, 600},
}};

// The first mode that holds the requested size, else the last one.
ScreenMode chooseScreenMode(int width, int height);

// The zero-terminated attribute list for `flags`; returns the number of entries including the 0.
int contextAttributes(int flags, std::array<int, kMaxContextAttributes>& list);

class Display {
public:
    Display(int x, int y, int requestedWidth, int requestedHeight, int contextFlags, const Machine& machine);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    void createContext();
    void switchTo(int id);
    void makeCurrent();
    // Presents the frame and returns once it is drawn.
    void swapBuffers();

    // The host's side of a frame: input events in, queued drawing out, and sleeping until the next timer tick.
    void pumpEvents();
    void flush();
    void waitForTick();

    int width;
    int height;
    int flags;
    Scene* scene = nullptr;

private:
    const Machine& machine_;
    std::unique_ptr<host::GlContext> context_;
};

}  // namespace platform
