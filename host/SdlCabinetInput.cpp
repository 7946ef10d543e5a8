/*
 * Turns SDL keyboard and game-controller events into switch states on an EmulatedIoCard, with each
 * kind of input reported under its own SwitchSource. Keyboard events are matched against
 * cabinetKeys and set switches directly. Controllers live in two slots, where the slot index is
 * the player, and each slot keeps its own button and stick bits. publish() rewrites that player's
 * switches after every change. Coin bits are split off so that they always land on port 0.
 */
#include "host/SdlCabinetInput.h"

#include <SDL.h>

namespace host {

namespace {
// Player 0 maps to controller1; any other value maps to controller2.
SwitchSource sourceOf(int player)
{
    return player == 0 ? SwitchSource::controller1 : SwitchSource::controller2;
}

// A button not listed here gives mask 0, so its press and release leave the bits unchanged, though
// the event is still published and consumed.
std::uint16_t buttonMask(int button, int player)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return switches::kButton1;
    case SDL_CONTROLLER_BUTTON_B:
        return switches::kButton2;
    case SDL_CONTROLLER_BUTTON_START:
        return switches::kStart;
    case SDL_CONTROLLER_BUTTON_BACK:
        // Both coin switches sit on player 1's port; each player's controller drops its coins in its own slot.
        return player == 0 ? switches::kCoin1 : switches::kCoin2;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return switches::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return switches::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return switches::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return switches::kRight;
    default:
        return 0;
    }
}

constexpr std::uint16_t kCoinMasks = switches::kCoin1 | switches::kCoin2;
}  // namespace

// Records whether the init succeeded, so the destructor quits only a subsystem this object
// started.
SdlCabinetInput::SdlCabinetInput(EmulatedIoCard& card) : card_(card)
{
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlCabinetInput::~SdlCabinetInput()
{
    for (Slot& slot : slots_) {
        if (slot.controller)
            SDL_GameControllerClose(slot.controller);
    }
    // Releasing all three sources opens every switch these inputs closed, so none stays held once
    // events stop arriving.
    card_.releaseAll(SwitchSource::keyboard);
    card_.releaseAll(SwitchSource::controller1);
    card_.releaseAll(SwitchSource::controller2);
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlCabinetInput::listener(const SDL_Event& event, void* user)
{
    static_cast<SdlCabinetInput*>(user)->handleEvent(event);
}

int SdlCabinetInput::connectedControllers() const
{
    int count = 0;
    for (const Slot& slot : slots_)
        count += slot.controller ? 1 : 0;
    return count;
}

// Only slots with an open controller can match. `player` is written only on a hit.
SdlCabinetInput::Slot* SdlCabinetInput::slotOf(std::int32_t instance, int& player)
{
    for (int p = 0; p < kMaxControllers; ++p) {
        if (slots_[p].controller && slots_[p].instance == instance) {
            player = p;
            return &slots_[p];
        }
    }
    return nullptr;
}

// For example, player 2 holding Start and Back: closed is kStart|kCoin2, so coins is kCoin2 and
// closed becomes kStart. Under controller2, kStart is written to port 1 and kCoin2 to port 0. The
// coin word is written even when it is 0, so a released coin button opens its switch.
void SdlCabinetInput::publish(int player)
{
    const Slot& slot = slots_[player];
    std::uint16_t closed = static_cast<std::uint16_t>(slot.buttons | slot.stick);
    // A controller's coin button drops a coin on player 1's port whichever player holds it.
    const std::uint16_t coins = static_cast<std::uint16_t>(closed & kCoinMasks);
    closed = static_cast<std::uint16_t>(closed & ~kCoinMasks);
    if (player == 0) {
        card_.setSourceSwitches(sourceOf(0), 0, static_cast<std::uint16_t>(closed | coins));
    } else {
        card_.setSourceSwitches(sourceOf(1), 1, closed);
        card_.setSourceSwitches(sourceOf(1), 0, coins);
    }
}

void SdlCabinetInput::controllerAdded(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    int existing = 0;
    if (slotOf(instance, existing))
        return;  // already open (SDL reports controllers present at start-up once more)
    // Takes the first free slot. With both slots taken, the new controller is ignored. If opening
    // fails, the slot stays free.
    for (Slot& slot : slots_) {
        if (slot.controller)
            continue;
        slot.controller = SDL_GameControllerOpen(deviceIndex);
        if (slot.controller)
            slot.instance = instance;
        return;
    }
}

void SdlCabinetInput::controllerRemoved(std::int32_t instance)
{
    int player = 0;
    if (Slot* slot = slotOf(instance, player)) {
        SDL_GameControllerClose(slot->controller);
        *slot = Slot{};
        publish(player);
    }
}

bool SdlCabinetInput::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is ignored, because the switch already reflects the held key.
        if (event.key.repeat)
            return false;
        int count = 0;
        const CabinetKey* keys = cabinetKeys(count);
        // The first matching cabinet key wins and the event is consumed. Unmatched keys return
        // false, so they still reach the game.
        for (int i = 0; i < count; ++i) {
            if (keys[i].scancode == event.key.keysym.scancode) {
                card_.setSwitches(SwitchSource::keyboard, keys[i].player, keys[i].mask, event.type == SDL_KEYDOWN);
                return true;
            }
        }
        return false;
    }
    case SDL_WINDOWEVENT:
        // After focus is lost, the key-up events go elsewhere, so held keyboard switches are
        // opened here. Returning false lets other listeners see the event too.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            card_.releaseAll(SwitchSource::keyboard);
        return false;
    case SDL_CONTROLLERDEVICEADDED:
        controllerAdded(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllerRemoved(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int player = 0;
        Slot* slot = slotOf(event.cbutton.which, player);
        if (!slot)
            return false;
        const std::uint16_t mask = buttonMask(event.cbutton.button, player);
        if (event.type == SDL_CONTROLLERBUTTONDOWN)
            slot->buttons = static_cast<std::uint16_t>(slot->buttons | mask);
        else
            slot->buttons = static_cast<std::uint16_t>(slot->buttons & ~mask);
        publish(player);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        int player = 0;
        Slot* slot = slotOf(event.caxis.which, player);
        if (!slot)
            return false;
        const int value = event.caxis.value;
        std::uint16_t negative = 0, positive = 0;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            negative = switches::kLeft;
            positive = switches::kRight;
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            negative = switches::kUp;
            positive = switches::kDown;
        } else {
            // Other axes are consumed but change nothing.
            return true;
        }
        // Both directions of this axis are cleared first, so a centred stick opens both. Then at
        // most one is set. For example, -20000 closes the negative direction, while 5000 lies
        // inside the ±kStickThreshold dead zone and closes neither.
        std::uint16_t stick = static_cast<std::uint16_t>(slot->stick & ~(negative | positive));
        if (value <= -kStickThreshold)
            stick = static_cast<std::uint16_t>(stick | negative);
        else if (value >= kStickThreshold)
            stick = static_cast<std::uint16_t>(stick | positive);
        slot->stick = stick;
        publish(player);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace host
