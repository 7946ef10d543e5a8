#pragma once
// The board drivers the framework calls, filled with the arcade card drivers: what `main` puts in its Machine.

#include "platform/Machine.h"

namespace platform {

BoardDrivers arcadeBoardDrivers();

}  // namespace platform
