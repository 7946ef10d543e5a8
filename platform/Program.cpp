/*
 * Starts the board drivers and the EEPROM, then reads the low-resolution flag and the sound volume
 * into the program settings. It then builds and runs the game window until run returns or a
 * PlatformError escapes. An escaped error is printed and turned into the exit code.
 */
#include "platform/Program.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/AudioConfig.h"
#include "platform/ConsoleScene.h"
#include "platform/Display.h"
#include "platform/GameApplication.h"
#include "platform/PlatformError.h"
#include "platform/ProgramSettings.h"

namespace platform {

int readLowResolution(const BoardDrivers& drivers)
{
    std::uint16_t words[kOperatorSettingsBytes / 2];
    // No EEPROM reads as an erased chip.
    std::memset(words, 0xFF, sizeof words);
    if (drivers.eepromRead)
        drivers.eepromRead(words, kOperatorSettingsBytes);
    // Words 8 and 9 hold the fifth value, low word first. An erased or absent chip gives 0xFFFF
    // twice, so -1, which is not 1 and therefore selects screen mode 1 below.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(words[8]) | static_cast<std::uint32_t>(words[9]) << 16);
}

int runProgram(const Machine& machine)
{
    if (machine.drivers.init)
        machine.drivers.init();
    if (machine.drivers.eepromInit)
        machine.drivers.eepromInit();
    programSettings().lowResolution = readLowResolution(machine.drivers);
    const ScreenMode screen = programSettings().lowResolution == 1 ? kScreenModes[0] : kScreenModes[1];
    programSettings().soundVolume = readSoundVolume();

    std::unique_ptr<GameApplication> game;
    int exitCode = 0;
    try {
        game = std::make_unique<GameApplication>(kApplicationTitle, kSceneMode, screen.width, screen.height, machine);
        game->run();
    } catch (const PlatformError& error) {
        error.print();
        // A failure is not reported as success.
        exitCode = kPlatformErrorExitCode;
    }
    // The game is destroyed inside runProgram, so its teardown finishes before the exit code goes
    // back to main, also after a caught error.
    game.reset();
    return exitCode;
}

}  // namespace platform
