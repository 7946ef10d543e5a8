#pragma once
// The cabinet's controls on a PC: the keyboard's cabinet-panel keys and up to two SDL game controllers (hot-plugged;
// the first connected is player 1, the second player 2) close the emulated I/O card's switches. It takes SDL
// events from whoever pumps them.

#include <cstdint>

#include "host/EmulatedIoCard.h"

union SDL_Event;
struct _SDL_GameController;

namespace host {

inline constexpr int kMaxControllers = 2;
// Stick deflection that closes a direction switch (of 32767).
inline constexpr int kStickThreshold = 12000;

struct CabinetKey {
    int scancode;  // SDL_Scancode
    int player;
    std::uint16_t mask;
    const char* label;
};

class SdlCabinetInput {
public:
    // Opens SDL's game-controller subsystem; controllers already plugged in arrive as device-added events.
    explicit SdlCabinetInput(EmulatedIoCard& card);
    ~SdlCabinetInput();
    SdlCabinetInput(const SdlCabinetInput&) = delete;
    SdlCabinetInput& operator=(const SdlCabinetInput&) = delete;

    // Returns true when the event was a cabinet input. Key events of the game's own keys are never consumed.
    bool handleEvent(const SDL_Event& event);
    // The shape of an event listener of the window's event pump.
    static void listener(const SDL_Event& event, void* user);

    int connectedControllers() const;

private:
    struct Slot {
        _SDL_GameController* controller = nullptr;
        std::int32_t instance = -1;
        std::uint16_t buttons = 0;
        std::uint16_t stick = 0;
    };

    void controllerAdded(int deviceIndex);
    void controllerRemoved(std::int32_t instance);
    Slot* slotOf(std::int32_t instance, int& player);
    void publish(int player);

    EmulatedIoCard& card_;
    Slot slots_[kMaxControllers];
    bool subsystemStarted_ = false;
};

// The cabinet-panel keys (README lists them).
const CabinetKey* cabinetKeys(int& count);

}  // namespace host
