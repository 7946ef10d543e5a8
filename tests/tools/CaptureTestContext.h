#pragma once
// The capture tool's context in a test program: the program's one headless test context at the given size, kept for
// the program's life as every GL test keeps it, so the tool never makes or ends a context of its own.

#include <memory>

#include "host/GlContext.h"
#include "tests/support/GlTestContext.h"

namespace testsupport {

template <int Width, int Height>
class CaptureTestContext final : public host::GlContext {
public:
    bool makeCurrent() override { return GlTestContext::makeCurrent(Width, Height); }
    void swap() override {}
    void flush() override {}
    void finish() override {}
    void pumpEvents(host::KeyboardPort) override {}
    int width() const override { return Width; }
    int height() const override { return Height; }
};

// The factory to hand the tool as its createContext.
template <int Width, int Height>
std::unique_ptr<host::GlContext> captureTestContext(const host::GlConfig&)
{
    return std::make_unique<CaptureTestContext<Width, Height>>();
}

}  // namespace testsupport
