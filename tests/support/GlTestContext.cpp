/*
 * Builds the one headless OpenGL context of the test program on demand and keeps the outcome in a
 * file-local Context, so EGL is tried once and every later call is answered from that record.
 * create walks the EGL steps in order and stops at the first that fails, leaving its reason for
 * failure(). GlTest::SetUp calls makeCurrent before each test, and whiteTexture issues GL calls
 * directly, so it needs that context current.
 */
#include "tests/support/GlTestContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <string>

namespace testsupport {

namespace {

struct Context {
    bool tried = false;
    bool ready = false;
    std::string failure;
    int width = 0;
    int height = 0;
};

// Shared by every call in the program; nothing resets it, so a failed first attempt stays failed.
Context context;

bool fail(const char* what)
{
    context.failure = what;
    return false;
}

bool create(int width, int height)
{
    // The platform-display entry point is an extension, so it is looked up at run time; without it
    // the surfaceless platform cannot be asked for.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return fail("no surfaceless EGL display");
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 16, EGL_NONE};
    EGLConfig config;
    EGLint configs = 0;
    // Only the first matching config is taken; configs counts how many were written, so a
    // successful call that matched nothing is still a failure.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1)
        return fail("no pbuffer config with desktop OpenGL");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE)
        return fail("cannot create the pbuffer");
    // The bound API decides what kind of context eglCreateContext makes, so it must be desktop
    // OpenGL before that call.
    if (!eglBindAPI(EGL_OPENGL_API))
        return fail("desktop OpenGL is not available");
    EGLContext gl = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (gl == EGL_NO_CONTEXT)
        return fail("cannot create the OpenGL context");
    if (!eglMakeCurrent(display, surface, surface, gl))
        return fail("cannot make the context current");
    glViewport(0, 0, width, height);
    return true;
}

}  // namespace

bool GlTestContext::makeCurrent(int width, int height)
{
    // Only the first call's size counts: a later call with another size gets the context made at
    // the first size.
    if (!context.tried) {
        context.tried = true;
        context.width = width;
        context.height = height;
        context.ready = create(width, height);
    }
    return context.ready;
}

const char* GlTestContext::failure()
{
    return context.failure.c_str();
}

void GlTest::SetUp()
{
    if (!GlTestContext::makeCurrent())
        GTEST_SKIP() << "no headless OpenGL context: " << GlTestContext::failure();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Drains every queued error flag so that a test's glGetError sees only what that test caused.
    while (glGetError() != GL_NO_ERROR) {
    }
}

unsigned whiteTexture()
{
    const GLubyte white[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace testsupport
