/*
 * Builds the driver table that main puts in its Machine, pointing each slot at the matching arcade
 * card routine; only function pointers are set, so nothing here creates state.
 */
#include "platform/ArcadeBoardDrivers.h"

#include "platform/BoardIo.h"
#include "platform/SerialEeprom.h"
#include "platform/SoundVoiceAllocator.h"

namespace platform {

BoardDrivers arcadeBoardDrivers()
{
    BoardDrivers drivers;
    drivers.init = &BoardIo::init;
    drivers.initInputs = &BoardIo::initInputs;
    drivers.eepromInit = &SerialEeprom::init;
    drivers.eepromRead = &SerialEeprom::readBlock;
    drivers.eepromWrite = &SerialEeprom::writeBlock;
    drivers.soundReady = &soundReady;
    return drivers;
}

}  // namespace platform
