#pragma once
// The program's arcade machine on this PC: the emulated cards mapped on the game's port bus, their sound played on
// the sound device (or silently), and their cabinet controls fed from SDL's keyboard and game-controller events.
// `main` holds one for the life of the program, built before the board drivers run and before the timer thread
// starts (so it outlives the thread's input polls). It listens to the window's event pump itself; any other pump
// must hand it every SDL event through `handleEvent`. Any exit closes the sound device first and waits for the
// EEPROM's image to be saved.

#include <memory>
#include <string>

#include "host/ArcadeMachine.h"
#include "host/AudioSource.h"
#include "host/SdlCabinetInput.h"

union SDL_Event;

namespace host {

class ArcadeHost {
public:
    // eepromImage: empty means the user's data folder (defaultEepromImagePath).
    explicit ArcadeHost(std::string eepromImage = {});
    ~ArcadeHost();
    ArcadeHost(const ArcadeHost&) = delete;
    ArcadeHost& operator=(const ArcadeHost&) = delete;

    bool handleEvent(const SDL_Event& event);
    static void eventListener(const SDL_Event& event, void* user);

    ArcadeMachine& machine() { return *machine_; }
    bool audible() const { return audio_ && audio_->audible(); }

private:
    static void shutDown();

    std::unique_ptr<ArcadeMachine> machine_;
    std::unique_ptr<SdlCabinetInput> cabinet_;
    std::unique_ptr<AudioOutput> audio_;
};

}  // namespace host
