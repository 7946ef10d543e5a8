#include "host/ArcadeHost.h"

#include "host/PortBus.h"
#include "host/SdlAudioOutput.h"

namespace host {

ArcadeHost::ArcadeHost(std::string eepromImage)
    : machine_(std::make_unique<ArcadeMachine>(eepromImage.empty() ? defaultEepromImagePath() : eepromImage))
{
    machine_->map(portBus());
    cabinet_ = std::make_unique<SdlCabinetInput>(machine_->ioCard());
    audio_ = openAudioOutput(machine_->soundChip());
}

ArcadeHost::~ArcadeHost()
{
    // The audio thread renders the chip: it stops before the chip goes.
    audio_.reset();
    cabinet_.reset();
    machine_->unmap(portBus());
}

bool ArcadeHost::handleEvent(const SDL_Event& event)
{
    return cabinet_->handleEvent(event);
}

void ArcadeHost::eventListener(const SDL_Event& event, void* user)
{
    static_cast<ArcadeHost*>(user)->handleEvent(event);
}

}  // namespace host
