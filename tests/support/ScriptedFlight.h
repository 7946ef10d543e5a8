#pragma once
// Scripted input words of two players flying a stage, one bit per input pair in the player input word's order:
// player 1 weaves and fires in bursts, holds fire to charge now and then, and bombs twice; player 2 (the option
// ship) circles and taps fire, and bombs once. The world tick's test and the course frame benchmark fly by them.

#include <cstdint>

#include "stage/PlayerStatus.h"

namespace testsupport {

inline std::uint32_t scriptedFlightWord(int player, int t)
{
    using stage::kInputBomb;
    using stage::kInputDown;
    using stage::kInputFire;
    using stage::kInputLeft;
    using stage::kInputRight;
    using stage::kInputUp;
    auto bit = [](int input) { return 1u << input; };
    std::uint32_t w = 0;
    if (player == 0) {
        w |= (t / 40) % 2 == 0 ? bit(kInputLeft) : bit(kInputRight);
        if ((t / 90) % 3 == 1)
            w |= bit(kInputUp);
        const bool charging = t % 200 >= 100 && t % 200 < 160;
        if (charging || t % 8 < 2)
            w |= bit(kInputFire);
        if (t == 300 || t == 520)
            w |= bit(kInputBomb);
    } else {
        const int phase = (t / 30) % 4;
        w |= phase == 0 ? bit(kInputUp) : phase == 1 ? bit(kInputRight) : phase == 2 ? bit(kInputDown) : bit(kInputLeft);
        if (t % 12 < 3)
            w |= bit(kInputFire);
        if (t == 400)
            w |= bit(kInputBomb);
    }
    return w;
}

}  // namespace testsupport
