#pragma once
// The player input words: which cabinet input (arcade code of the I/O card) and which keyboard key (scan code,
// plus 256 after the 0xE0 prefix) sets each bit. The coin bit has no row: it comes from the coin switches (through
// the coin poll) or the main Enter key, and only into player 1's word.

#include <array>

#include "platform/ConsoleFrameTarget.h"

namespace platform {

inline constexpr PlayerInputWord kInputLeft = 0x001;
inline constexpr PlayerInputWord kInputUp = 0x002;
inline constexpr PlayerInputWord kInputRight = 0x004;
inline constexpr PlayerInputWord kInputDown = 0x008;
inline constexpr PlayerInputWord kInputFire = 0x010;
inline constexpr PlayerInputWord kInputBomb = 0x020;
inline constexpr PlayerInputWord kInputStart = 0x040;
inline constexpr PlayerInputWord kInputCoin = 0x080;
inline constexpr PlayerInputWord kInputTest = 0x100;

inline constexpr int kKeyEnter = 0x1C;  // the main Enter key; the keypad Enter (0x11C) is no coin key

struct InputMapRow {
    PlayerInputWord mask;
    int cabinet[2];  // player 1, player 2
    int key[2];
};

// Bits 0 to 5: built before the coin bit.
inline constexpr std::array<InputMapRow, 6> kStickAndButtons{{
    {kInputLeft, {0x202, 0x212}, {0x14B, 0x1E}},
    {kInputUp, {0x200, 0x210}, {0x148, 0x11}},
    {kInputRight, {0x203, 0x213}, {0x14D, 0x20}},
    {kInputDown, {0x201, 0x211}, {0x150, 0x1F}},
    {kInputFire, {0x204, 0x214}, {0x1A, 0x2A}},
    {kInputBomb, {0x205, 0x215}, {0x1B, 0x1D}},
}};

inline constexpr const InputMapRow& kFireRow = kStickAndButtons[4];
inline constexpr const InputMapRow& kBombRow = kStickAndButtons[5];

// Bits 6 and 8: built after it. One key is fire and start of its player; Esc is the test switch of both.
inline constexpr std::array<InputMapRow, 2> kStartAndTest{{
    {kInputStart, {0x20C, 0x21C}, {0x1A, 0x2A}},
    {kInputTest, {0x20D, 0x21D}, {0x01, 0x01}},
}};

}  // namespace platform
