#pragma once
// A headless OpenGL context for tests: an EGL pbuffer on Mesa's surfaceless platform with a desktop compatibility
// profile (llvmpipe gives 4.5 compatibility at 512 x 384). One context per test program, made current on first use
// and kept for the program's life; each test starts from identity matrices.

#include <gtest/gtest.h>

namespace testsupport {

class GlTestContext {
public:
    // Makes the shared context current; false (and the reason in `failure()`) when EGL cannot give one.
    static bool makeCurrent(int width = 512, int height = 384);
    static const char* failure();
};

// A new 2 x 2 white texture, drawn with nearest filtering and modulating the vertex colour, so that a textured
// record shows its colour as it is. The caller deletes it.
unsigned whiteTexture();

// A fixture that skips its tests when no context can be made, and resets the matrix stacks to identity.
class GlTest : public testing::Test {
protected:
    void SetUp() override;
};

}  // namespace testsupport
