#pragma once
// The game object behind the console scene's frame shell: the program builds its own with createConsole; tests hand
// the shell a Console on recorders.

#include <memory>

#include "console/Console.h"
#include "platform/ConsoleFrameTarget.h"

namespace console {

std::unique_ptr<platform::ConsoleFrameTarget> frameTargetOf(std::unique_ptr<Console> console);

}  // namespace console
