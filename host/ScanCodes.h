#pragma once
// The PC keyboard's scan-code set 1 for the keys of a desktop keyboard. A key sends its make code when it goes
// down (again for each automatic repeat) and the make code with bit 7 set when it comes up; the extended keys (the
// grey cursor block, keypad Enter and divide, right Ctrl and Alt, ...) send 0xE0 before either.

#include <cstdint>

namespace host {

struct SetOneCode {
    std::uint8_t make = 0;  // 0: the key has no code here and sends nothing
    bool extended = false;
};

inline constexpr std::uint8_t kScanExtendedPrefix = 0xE0;
inline constexpr std::uint8_t kScanBreakBit = 0x80;
inline constexpr int kMaxScanBytes = 2;
// SDL scancodes are the USB HID keyboard usages; the table covers usages below this.
inline constexpr int kScanTableSize = 232;

// The set-1 code of an SDL scancode.
SetOneCode setOneCode(int sdlScancode);

// The bytes a key sends when it goes down or up; returns how many were written to `bytes` (0 for unknown keys).
int setOneBytes(int sdlScancode, bool down, std::uint8_t bytes[kMaxScanBytes]);

}  // namespace host
