// VORK 3D: the program on this PC. The graphics context, the timer thread and the board drivers are the host's;
// everything else is the platform framework's.

#include <cstdlib>

#include "host/Exit.h"
#include "host/GlBackend.h"
#include "host/InterruptTimer.h"
#include "platform/Program.h"

int main()
{
    // Exits that bypass exitProgram still stop the timer thread and close the window.
    std::atexit(host::runShutdownHooks);
    host::TimerThread timer;
    platform::Machine machine;
    machine.createContext = host::createGlContext;
    machine.timer = &timer;
    machine.createConsole = platform::createConsole;
    return platform::runProgram(machine);
}
