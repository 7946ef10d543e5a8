#pragma once
// Bit mask of each arcade input n on its player's port; n 14 and 15 have no switch and always read as closed.

#include <array>
#include <cstdint>

#include "platform/BoardIo.h"

namespace platform {

inline constexpr std::uint16_t kNoMask = 0;

inline constexpr std::array<std::uint16_t, kBoardInputMaskCount> kBoardInputMasks = {
    0x0001,   // 0 stick up
    0x0002,   // 1 stick down
    0x0004,   // 2 stick left
    0x0008,   // 3 stick right
    0x0010,   // 4 button 1 (fire)
    0x0020,   // 5 button 2 (bomb)
    0x0040,   // 6
    0x0080,   // 7
    0x0100,   // 8
    0x8000,   // 9
    0x0400,   // 10 coin switch 1 (player 1's port)
    0x4000,   // 11 coin switch 2 (player 1's port); service input on player 2's port
    0x0800,   // 12 start
    0x0200,   // 13 test
    kNoMask,  // 14
    kNoMask,  // 15
};

}  // namespace platform
