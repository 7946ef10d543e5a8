#pragma once
// The arcade cards the game drives, put together: the I/O card with its serial EEPROM, and the sound board with
// its sample memory. Built once at start-up and mapped on the port bus before any other thread uses it.

#include <string>

#include "host/EmulatedEeprom.h"
#include "host/EmulatedIoCard.h"
#include "host/EmulatedSoundChip.h"
#include "host/PortBus.h"

namespace host {

class ArcadeMachine {
public:
    // eepromImage: the EEPROM's image file (empty: in memory only). The sample memory is loaded from
    // kSampleMemoryImageName in the data folder when present; without it the board plays silence.
    explicit ArcadeMachine(std::string eepromImage);

    void map(PortBus& bus);
    // Takes the cards off the bus, leaving other devices mapped.
    void unmap(PortBus& bus);

    EmulatedIoCard& ioCard() { return ioCard_; }
    EmulatedEeprom& eeprom() { return eeprom_; }
    EmulatedSoundChip& soundChip() { return soundChip_; }
    bool samplesLoaded() const { return samplesLoaded_; }

private:
    EmulatedIoCard ioCard_;
    EmulatedEeprom eeprom_;
    EmulatedSoundChip soundChip_;
    bool samplesLoaded_ = false;
};

// The EEPROM image's place in the user's data folder; empty, and said on stderr, when that folder cannot be made.
std::string defaultEepromImagePath();

}  // namespace host
