#include "host/SdlWindowContext.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>

#include "host/Exit.h"
#include "host/ScanCodes.h"
#include "host/X11Window.h"

namespace host {

namespace {

constexpr int kDisplayConnectAttempts = 10;
constexpr Uint32 kDisplayRetryMilliseconds = 100;

struct Listener {
    SdlEventListener function = nullptr;
    void* user = nullptr;
};

struct SdlState {
    std::array<Listener, kMaxSdlEventListeners> listeners{};
    bool videoStarted = false;
};

SdlState sdlState;

// Closing the window or ending the program any other way must not leave the window or SDL's threads behind.
void quitSdl()
{
    if (sdlState.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlState.videoStarted = false;
    }
}

// The framebuffer-object entry points are not OpenGL 1.1 and come from the driver at run time.
struct FramebufferFunctions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    bool load()
    {
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glGenFramebuffers"));
        deleteFramebuffers =
            reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(SDL_GL_GetProcAddress("glGenRenderbuffers"));
        deleteRenderbuffers =
            reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteRenderbuffers"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(SDL_GL_GetProcAddress("glBindRenderbuffer"));
        renderbufferStorage =
            reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(SDL_GL_GetProcAddress("glRenderbufferStorage"));
        framebufferRenderbuffer =
            reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(SDL_GL_GetProcAddress("glFramebufferRenderbuffer"));
        checkFramebufferStatus =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(SDL_GL_GetProcAddress("glCheckFramebufferStatus"));
        blitFramebuffer = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
               bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus &&
               blitFramebuffer;
    }
};

// SDL's drivers that show no window. SDL settles for one of them when the display refuses the connection, as a busy
// X server now and then does to one made just after another closed; the game would then run in no window at all.
bool showsNoWindow(const char* driver)
{
    return !driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

// Starts SDL's video on a driver that shows windows, asking the display again a few times.
bool startVideo()
{
    for (int attempt = 0; attempt < kDisplayConnectAttempts; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        if (!showsNoWindow(SDL_GetCurrentVideoDriver()))
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Delay(kDisplayRetryMilliseconds);
    }
    return false;
}

// The largest whole multiple of the mode that fits the desktop's usable area, at least 1.
int windowScale(const GlConfig& config)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    int scale = 1;
    while (config.width * (scale + 1) <= usable.w && config.height * (scale + 1) <= usable.h)
        ++scale;
    return scale;
}

class SdlWindowContext final : public GlContext {
public:
    explicit SdlWindowContext(const GlConfig& config) : width_(config.width), height_(config.height) {}

    ~SdlWindowContext() override
    {
        if (context_) {
            SDL_GL_MakeCurrent(window_, context_);
            if (framebuffer_)
                gl_.deleteFramebuffers(1, &framebuffer_);
            if (renderbuffers_[0])
                gl_.deleteRenderbuffers(2, renderbuffers_.data());
            SDL_GL_DeleteContext(context_);
        }
        if (window_)
            SDL_DestroyWindow(window_);
        removeShutdownHook(quitSdl);
        quitSdl();
    }

    bool open(const GlConfig& config)
    {
        if (!startVideo())
            return false;
        sdlState.videoStarted = true;
        addShutdownHook(quitSdl);

        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, config.doubleBuffer ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config.depthBits);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, config.alphaBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, config.stencilBits);

        const int scale = windowScale(config);
        window_ = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width * scale, config.height * scale,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_)
            return false;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0)
            return false;
        // The game's own pacing sets the frame rate; waiting for the display would add to it.
        SDL_GL_SetSwapInterval(0);
        if (!gl_.load())
            return false;
        return createFramebuffer(config);
    }

    bool makeCurrent() override
    {
        if (SDL_GL_MakeCurrent(window_, context_) != 0)
            return false;
        gl_.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }

    void swap() override
    {
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        GLfloat clearColor[4];
        GLboolean colorMask[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);

        int windowWidth = 0;
        int windowHeight = 0;
        windowSize(windowWidth, windowHeight);
        // Aspect-correct and centred: the larger of the two fits decides, the rest stays black.
        int shownWidth = windowWidth;
        int shownHeight = windowWidth * height_ / width_;
        if (shownHeight > windowHeight) {
            shownHeight = windowHeight;
            shownWidth = windowHeight * width_ / height_;
        }
        const int left = (windowWidth - shownWidth) / 2;
        const int bottom = (windowHeight - shownHeight) / 2;
        const bool wholeMultiple = shownWidth % width_ == 0 && shownHeight % height_ == 0;

        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gl_.blitFramebuffer(0, 0, width_, height_, left, bottom, left + shownWidth, bottom + shownHeight,
                            GL_COLOR_BUFFER_BIT, wholeMultiple ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(window_);
        gl_.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);

        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
    }

    void flush() override { glFlush(); }

    void finish() override { glFinish(); }

    void pumpEvents(KeyboardPort port) override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            for (const Listener& listener : sdlState.listeners)
                if (listener.function)
                    listener.function(event, listener.user);
            switch (event.type) {
            case SDL_KEYDOWN:
                if (key(event.key, port))
                    return;
                break;
            case SDL_KEYUP:
                key(event.key, port);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    releaseHeldKeys(port);
                break;
            case SDL_QUIT:
                // Closing the window is Alt+F4: both keys go down, and the event loop ends as it does for them.
                feedKey(SDL_SCANCODE_LALT, true, port);
                feedKey(SDL_SCANCODE_F4, true, port);
                return;
            default:
                break;
            }
        }
    }

    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    bool createFramebuffer(const GlConfig& config)
    {
        gl_.genFramebuffers(1, &framebuffer_);
        gl_.genRenderbuffers(2, renderbuffers_.data());
        gl_.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        gl_.renderbufferStorage(GL_RENDERBUFFER, config.alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width_, height_);
        gl_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        if (config.depthBits > 0 || config.stencilBits > 0) {
            gl_.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
            const GLenum depthFormat = config.stencilBits > 0 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
            gl_.renderbufferStorage(GL_RENDERBUFFER, depthFormat, width_, height_);
            gl_.framebufferRenderbuffer(GL_FRAMEBUFFER,
                                        config.stencilBits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                        GL_RENDERBUFFER, renderbuffers_[1]);
        }
        gl_.bindRenderbuffer(GL_RENDERBUFFER, 0);
        if (gl_.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return false;
        // The first viewport covers the drawing surface, as it would on a context of the mode's size.
        glViewport(0, 0, width_, height_);
        glScissor(0, 0, width_, height_);
        return glGetError() == GL_NO_ERROR;
    }

    // Returns true when a key press reached the keyboard.
    bool key(const SDL_KeyboardEvent& event, KeyboardPort port)
    {
        const SDL_Scancode scancode = event.keysym.scancode;
        const bool down = event.type == SDL_KEYDOWN;
        if (scancode == SDL_SCANCODE_RETURN) {
            // Alt+Enter is the window's own: full screen on and off. Its Enter never reaches the game, down, repeat
            // or up, since Enter is the coin key.
            if (down && !event.repeat && (event.keysym.mod & KMOD_ALT) && !held_[scancode]) {
                enterSwallowed_ = true;
                toggleFullscreen();
                return false;
            }
            if (enterSwallowed_) {
                if (!down)
                    enterSwallowed_ = false;
                return false;
            }
        }
        return feedKey(scancode, down, port) && down;
    }

    bool feedKey(SDL_Scancode scancode, bool down, KeyboardPort port)
    {
        std::uint8_t bytes[kMaxScanBytes];
        const int count = setOneBytes(scancode, down, bytes);
        if (count == 0)
            return false;
        held_[scancode] = down;
        if (port)
            for (int i = 0; i < count; ++i)
                port(bytes[i]);
        return true;
    }

    void releaseHeldKeys(KeyboardPort port)
    {
        for (int scancode = 0; scancode < kScanTableSize; ++scancode)
            if (held_[static_cast<std::size_t>(scancode)])
                feedKey(static_cast<SDL_Scancode>(scancode), false, port);
        enterSwallowed_ = false;
    }

    // The size the window has now. SDL's own figure is the size it last asked for, which a full-screen request
    // without a window manager never reaches; on X11 the server is asked.
    void windowSize(int& width, int& height) const
    {
        if (!x11WindowSize(window_, width, height))
            SDL_GL_GetDrawableSize(window_, &width, &height);
    }

    void toggleFullscreen()
    {
        if (ownFullscreen_) {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
            ownFullscreen_ = false;
            return;
        }
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
            SDL_SetWindowFullscreen(window_, 0);
            return;
        }
        // Full screen is the window manager's to grant; with none, the window itself is made to cover the display,
        // which is the same thing where nothing else draws frames or panels.
        SDL_Rect display{};
        if (x11WithoutWindowManager(window_) &&
            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            windowSize(windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            SDL_RaiseWindow(window_);
            ownFullscreen_ = true;
            return;
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    FramebufferFunctions gl_;
    GLuint framebuffer_ = 0;
    std::array<GLuint, 2> renderbuffers_{};
    std::array<bool, kScanTableSize> held_{};
    bool enterSwallowed_ = false;
    bool ownFullscreen_ = false;  // covering the display by itself, for want of a window manager
    SDL_Rect windowed_{};         // where the window was before
};

}  // namespace

std::unique_ptr<GlContext> createSdlWindowContext(const GlConfig& config)
{
    auto context = std::make_unique<SdlWindowContext>(config);
    if (!context->open(config))
        return nullptr;
    return context;
}

void keepDefaultSignalHandlers()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void addSdlEventListener(SdlEventListener listener, void* user)
{
    for (Listener& slot : sdlState.listeners) {
        if (!slot.function) {
            slot = Listener{listener, user};
            return;
        }
    }
}

void removeSdlEventListener(SdlEventListener listener, void* user)
{
    for (Listener& slot : sdlState.listeners)
        if (slot.function == listener && slot.user == user)
            slot = Listener{};
}

}  // namespace host
