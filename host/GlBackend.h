#pragma once
// The program's choice of context: a window when a display is present, otherwise the headless EGL pbuffer.

#include "host/GlContext.h"

namespace host {

std::unique_ptr<GlContext> createGlContext(const GlConfig& config);

}  // namespace host
