#pragma once
// Headless: an OpenGL (compatibility) context on EGL's surfaceless platform with a pbuffer of the mode's size.

#include "host/GlContext.h"

namespace host {

// Null when EGL, the surfaceless platform or a matching configuration is missing.
std::unique_ptr<GlContext> createEglPbufferContext(const GlConfig& config);

}  // namespace host
