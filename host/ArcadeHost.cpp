#include "host/ArcadeHost.h"

#include "host/Exit.h"
#include "host/PortBus.h"
#include "host/SdlAudioOutput.h"
#include "host/SdlWindowContext.h"

namespace host {

namespace {
// The running host, for the shutdown hook, which takes no argument.
struct Module {
    ArcadeHost* running = nullptr;
};
Module module;
}  // namespace

ArcadeHost::ArcadeHost(std::string eepromImage)
    : machine_(std::make_unique<ArcadeMachine>(eepromImage.empty() ? defaultEepromImagePath() : eepromImage))
{
    machine_->map(portBus());
    cabinet_ = std::make_unique<SdlCabinetInput>(machine_->ioCard());
    audio_ = openAudioOutput(machine_->soundChip());
    addSdlEventListener(&ArcadeHost::eventListener, this);
    module.running = this;
    addShutdownHook(&ArcadeHost::shutDown);
}

ArcadeHost::~ArcadeHost()
{
    removeShutdownHook(&ArcadeHost::shutDown);
    module.running = nullptr;
    removeSdlEventListener(&ArcadeHost::eventListener, this);
    // The audio thread renders the chip: it stops before the chip goes.
    audio_.reset();
    cabinet_.reset();
    machine_->unmap(portBus());
}

void ArcadeHost::shutDown()
{
    if (!module.running)
        return;
    module.running->audio_.reset();
    // The last settings record may still be on its way to the disk.
    module.running->machine_->eeprom().flush();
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
