#pragma once
// One player's inputs in one frame as the menu reads them: held, and pressed in this very frame (an edge). Indices
// follow the bits of the input word.

namespace console {

enum InputIndex : int {
    kInputLeft, kInputUp, kInputRight, kInputDown, kInputFire, kInputBomb, kInputStart, kInputCoin, kInputTest,
    kInputCount,
};

struct PlayerControls {
    bool pressed[kInputCount];
    bool edge[kInputCount];
};

}  // namespace console
