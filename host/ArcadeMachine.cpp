#include "host/ArcadeMachine.h"

#include <cstdio>

#include "host/DataPath.h"

namespace host {

ArcadeMachine::ArcadeMachine(std::string eepromImage) : eeprom_(std::move(eepromImage))
{
    if (std::FILE* file = openDataFile(kSampleMemoryImageName, "rb")) {
        samplesLoaded_ = soundChip_.loadMemoryImage(file) > 0;
        std::fclose(file);
    }
}

void ArcadeMachine::map(PortBus& bus)
{
    ioCard_.map(bus);
    eeprom_.map(bus);
    soundChip_.map(bus);
}

std::string defaultEepromImagePath()
{
    const std::string folder = userDataFolder();
    return folder.empty() ? folder : folder + "/" + kEepromImageName;
}

}  // namespace host
