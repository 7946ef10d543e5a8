/*
 * Assembles the I/O card, the EEPROM and the sound chip. The EEPROM gets its image path, and the
 * chip gets its sample memory from the data folder. map puts all three cards on a port bus; unmap
 * clears every port that still points at one of them. defaultEepromImagePath picks the EEPROM's
 * file in the user's data folder.
 */
#include "host/ArcadeMachine.h"

#include <cstdio>

#include "host/DataPath.h"

namespace host {

ArcadeMachine::ArcadeMachine(std::string eepromImage) : eeprom_(std::move(eepromImage))
{
    // A missing file and a load returning zero both leave samplesLoaded_ false.
    if (std::FILE* file = openDataFile(kSampleMemoryImageName, "rb")) {
        samplesLoaded_ = soundChip_.loadMemoryImage(file) > 0;
        std::fclose(file);
    }
    // The game runs on without its sounds; say why it is quiet.
    if (!samplesLoaded_)
        std::fprintf(stderr, "no sample memory image %s: the sound board plays silence\n",
                     resolveDataPath(kSampleMemoryImageName).c_str());
}

void ArcadeMachine::map(PortBus& bus)
{
    ioCard_.map(bus);
    eeprom_.map(bus);
    soundChip_.map(bus);
}

void ArcadeMachine::unmap(PortBus& bus)
{
    // Every port is checked, so ports another device took over stay with it.
    for (std::uint32_t port = 0; port < PortBus::kPortCount; ++port) {
        const PortDevice* device = bus.deviceAt(static_cast<std::uint16_t>(port));
        if (device == &ioCard_ || device == &eeprom_ || device == &soundChip_)
            bus.map(static_cast<std::uint16_t>(port), static_cast<std::uint16_t>(port), nullptr);
    }
}

std::string defaultEepromImagePath()
{
    std::string problem;
    const std::string folder = userDataFolder(problem);
    if (folder.empty()) {
        // The empty path is returned, and an empty path keeps the EEPROM in memory.
        reportSettingsInMemoryOnly(problem);
        return folder;
    }
    return folder + "/" + kEepromImageName;
}

}  // namespace host
