/*
 * Creates an offscreen OpenGL compatibility context on EGL's surfaceless platform, rendering into
 * a pbuffer sized from the GlConfig. createEglPbufferContext builds the object and calls open,
 * which initialises the display, picks the first matching configuration, then creates the surface
 * and context and makes them current. When open fails, the function returns null and the
 * destructor releases whatever was already made. The other overrides forward to EGL or GL, and
 * pumpEvents does nothing because no window receives input.
 */
#include "host/EglPbufferContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

namespace host {

namespace {

class EglPbufferContext final : public GlContext {
public:
    explicit EglPbufferContext(const GlConfig& config) : width_(config.width), height_(config.height) {}

    ~EglPbufferContext() override
    {
        if (display_ == EGL_NO_DISPLAY)
            return;
        // The context is unbound from this thread before it and the surface are destroyed.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT)
            eglDestroyContext(display_, context_);
        if (surface_ != EGL_NO_SURFACE)
            eglDestroySurface(display_, surface_);
        eglTerminate(display_);
        eglReleaseThread();
    }

    bool open(const GlConfig& config)
    {
        display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY)
            return false;
        if (!eglInitialize(display_, nullptr, nullptr)) {
            // Cleared so the destructor does not terminate a display that never initialised.
            display_ = EGL_NO_DISPLAY;
            return false;
        }
        // From here on a failure leaves display_ set, so the destructor still destroys what was
        // created and terminates the display.
        if (!eglBindAPI(EGL_OPENGL_API))
            return false;
        const EGLint configAttributes[] = {
            EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
            EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
            EGL_RED_SIZE, 8,
            EGL_GREEN_SIZE, 8,
            EGL_BLUE_SIZE, 8,
            EGL_ALPHA_SIZE, config.alphaBits,
            EGL_DEPTH_SIZE, config.depthBits,
            EGL_STENCIL_SIZE, config.stencilBits,
            EGL_NONE,
        };
        EGLConfig eglConfig = nullptr;
        EGLint found = 0;
        // Only the first matching configuration is taken. Colour is fixed at 8 bits per channel,
        // while alpha, depth and stencil come from the config.
        if (!eglChooseConfig(display_, configAttributes, &eglConfig, 1, &found) || found < 1)
            return false;
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, eglConfig, surfaceAttributes);
        if (surface_ == EGL_NO_SURFACE)
            return false;
        const EGLint contextAttributes[] = {
            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
            EGL_NONE,
        };
        context_ = eglCreateContext(display_, eglConfig, EGL_NO_CONTEXT, contextAttributes);
        if (context_ == EGL_NO_CONTEXT)
            return false;
        // Ends by making the context current on the calling thread, so GL calls can follow at
        // once.
        return makeCurrent();
    }

    bool makeCurrent() override { return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE; }

    // Nobody looks at a pbuffer; the swap only marks the end of the picture, as it does for a window.
    void swap() override { eglSwapBuffers(display_, surface_); }

    void flush() override { glFlush(); }

    void finish() override { glFinish(); }

    void pumpEvents(KeyboardPort) override {}

    // The pbuffer's size, fixed at construction.
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    int width_;
    int height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace

std::unique_ptr<GlContext> createEglPbufferContext(const GlConfig& config)
{
    auto context = std::make_unique<EglPbufferContext>(config);
    if (!context->open(config))
        return nullptr;
    return context;
}

}  // namespace host
