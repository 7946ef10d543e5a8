// The keyboard's cabinet panel: keys for the switches that have no game key. None of them is a key the game reads
// (cursor keys, [, ], Enter, Esc, A, W, D, S, Left Shift, Left Ctrl) or part of Alt+F4 and Alt+Enter.
#include <SDL.h>

#include "host/SdlCabinetInput.h"

namespace host {

namespace {
constexpr CabinetKey kCabinetKeys[] = {
    {SDL_SCANCODE_5, 0, switches::kCoin1, "coin switch 1"},
    {SDL_SCANCODE_6, 0, switches::kCoin2, "coin switch 2"},
    {SDL_SCANCODE_1, 0, switches::kStart, "player 1 start"},
    {SDL_SCANCODE_2, 1, switches::kStart, "player 2 start"},
    {SDL_SCANCODE_F2, 0, switches::kTest, "test switch"},
    {SDL_SCANCODE_F3, 1, switches::kTest, "player 2 test"},
    {SDL_SCANCODE_F5, 1, switches::kService, "service switch (player 2 port, bit 14)"},
};
}  // namespace

const CabinetKey* cabinetKeys(int& count)
{
    count = static_cast<int>(sizeof kCabinetKeys / sizeof kCabinetKeys[0]);
    return kCabinetKeys;
}

}  // namespace host
