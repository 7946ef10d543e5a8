#pragma once
// What the program runs on: the graphics context, the PC timer, the arcade board's drivers and the game object.
// `main` fills it with the real ones; tests with fakes.

#include <cstdint>

#include "host/GlContext.h"
#include "host/InterruptTimer.h"
#include "platform/ConsoleFrameTarget.h"

namespace platform {

// The board drivers the framework calls. A null entry is a board that is not fitted: no set-up, and an EEPROM
// that reads as an erased chip (all ones) and takes no writes.
struct BoardDrivers {
    void (*init)() = nullptr;                                 // BoardIo::init
    void (*initInputs)() = nullptr;                           // BoardIo::initInputs
    void (*eepromInit)() = nullptr;                           // SerialEeprom::init
    int (*eepromRead)(void* buffer, int bytes) = nullptr;     // SerialEeprom::readBlock
    int (*eepromWrite)(const void* buffer, int bytes) = nullptr;  // SerialEeprom::writeBlock
    int (*soundReady)() = nullptr;                            // soundReady
};

struct Machine {
    host::GlContextFactory createContext = nullptr;
    host::InterruptTimer* timer = nullptr;
    BoardDrivers drivers;
    ConsoleFactory createConsole = nullptr;
};

}  // namespace platform
