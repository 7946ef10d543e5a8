// VORK 3D: the program on this PC. The graphics context, the timer thread and the board drivers are the host's;
// everything else is the platform framework's.

#include <cstdlib>

#include "engine/Trigonom.h"
#include "host/ArcadeHost.h"
#include "host/Exit.h"
#include "host/GlBackend.h"
#include "host/HeapPolicy.h"
#include "host/InterruptTimer.h"
#include "host/SdlWindowContext.h"
#include "platform/ArcadeBoardDrivers.h"
#include "platform/Program.h"

int main()
{
    // Exits that bypass exitProgram still stop the timer thread and close the window.
    std::atexit(host::runShutdownHooks);
    host::keepDefaultSignalHandlers();
    host::keepFreedHeap();
    // The sine, cosine and random tables come first: every rotation, light and random draw reads them, and a missing
    // table file ends the program before anything else starts.
    engine::Trigonom::ensureLoaded();
    // The cards are on the port bus before the board drivers run, and outlive the timer thread that polls them.
    host::ArcadeHost arcade;
    host::TimerThread timer;
    platform::Machine machine;
    machine.createContext = host::createGlContext;
    machine.timer = &timer;
    machine.drivers = platform::arcadeBoardDrivers();
    machine.createConsole = platform::createConsole;
    return platform::runProgram(machine);
}
