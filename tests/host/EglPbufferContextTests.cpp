/*
 * Tests the offscreen EGL pbuffer context: it is created at the requested size with a viewport
 * covering all of it and at least the requested depth bits. The first test clears to red and reads
 * back the top-right pixel (511, 383), the last one inside 512 × 384, to show the surface spans
 * the whole mode. It then calls `flush`, `swap` and `pumpEvents`, and no GL error may follow. The
 * second test checks that GLU can name a GL error the context produces.
 */
#include "host/EglPbufferContext.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

TEST(EglPbufferContext, DrawsAtTheModeSize)
{
    host::GlConfig config;
    config.width = 512;
    config.height = 384;
    config.depthBits = 16;
    auto context = host::createEglPbufferContext(config);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->width(), 512);
    EXPECT_EQ(context->height(), 384);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 512);
    EXPECT_EQ(viewport[3], 384);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<unsigned char, 4> pixel{};
    // The top-right corner is the farthest pixel from the origin, so a smaller surface would fail
    // here.
    glReadPixels(511, 383, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    context->flush();
    context->swap();
    context->pumpEvents(nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(EglPbufferContext, GluNamesTheErrors)
{
    host::GlConfig config;
    config.width = 320;
    config.height = 240;
    auto context = host::createEglPbufferContext(config);
    ASSERT_NE(context, nullptr);
    glMatrixMode(GL_PROJECTION);
    // The projection stack holds only its initial matrix, so popping it must raise
    // GL_STACK_UNDERFLOW.
    glPopMatrix();
    const GLenum error = glGetError();
    EXPECT_EQ(error, static_cast<GLenum>(GL_STACK_UNDERFLOW));
    EXPECT_STREQ(reinterpret_cast<const char*>(gluErrorString(error)), "stack underflow");
}

}  // namespace
