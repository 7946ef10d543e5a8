/*
 * Checks the mapping from USB HID keyboard usage numbers to PC set-1 scan code bytes. A press
 * sends the key's make code, and a release sends the same code with 0x80 added; extended keys put
 * 0xE0 before both. Usages with no entry, and any outside the table, send nothing.
 */
#include "host/ScanCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// SDL scancodes are USB HID keyboard usages.
struct KeyCase {
    const char* name;
    int usage;
    std::vector<std::uint8_t> down;
    std::vector<std::uint8_t> up;
};

class ScanCodes : public testing::TestWithParam<KeyCase> {};

// Copies only the count bytes setOneBytes wrote into a buffer of the largest possible length; a
// count of zero gives an empty vector.
std::vector<std::uint8_t> bytesFor(int usage, bool down)
{
    std::uint8_t bytes[host::kMaxScanBytes] = {};
    const int count = host::setOneBytes(usage, down, bytes);
    return {bytes, bytes + count};
}

TEST_P(ScanCodes, KeySendsItsSetOneBytes)
{
    EXPECT_EQ(bytesFor(GetParam().usage, true), GetParam().down);
    EXPECT_EQ(bytesFor(GetParam().usage, false), GetParam().up);
}

// Cursor Up (usage 82) sends E0 48, while the keypad's Up (96) sends a bare 48. Right Ctrl and
// Right Alt differ from the left keys only by the E0 prefix. The last argument names each case
// after its key.
INSTANTIATE_TEST_SUITE_P(
    GameKeys, ScanCodes,
    testing::Values(KeyCase{"Escape", 41, {0x01}, {0x81}}, KeyCase{"Enter", 40, {0x1C}, {0x9C}},
                    KeyCase{"KeypadEnter", 88, {0xE0, 0x1C}, {0xE0, 0x9C}},
                    KeyCase{"LeftBracket", 47, {0x1A}, {0x9A}}, KeyCase{"RightBracket", 48, {0x1B}, {0x9B}},
                    KeyCase{"A", 4, {0x1E}, {0x9E}}, KeyCase{"W", 26, {0x11}, {0x91}},
                    KeyCase{"D", 7, {0x20}, {0xA0}}, KeyCase{"S", 22, {0x1F}, {0x9F}},
                    KeyCase{"LeftShift", 225, {0x2A}, {0xAA}}, KeyCase{"LeftCtrl", 224, {0x1D}, {0x9D}},
                    KeyCase{"RightCtrl", 228, {0xE0, 0x1D}, {0xE0, 0x9D}},
                    KeyCase{"CursorUp", 82, {0xE0, 0x48}, {0xE0, 0xC8}},
                    KeyCase{"CursorLeft", 80, {0xE0, 0x4B}, {0xE0, 0xCB}},
                    KeyCase{"CursorRight", 79, {0xE0, 0x4D}, {0xE0, 0xCD}},
                    KeyCase{"CursorDown", 81, {0xE0, 0x50}, {0xE0, 0xD0}},
                    KeyCase{"KeypadUp", 96, {0x48}, {0xC8}}, KeyCase{"LeftAlt", 226, {0x38}, {0xB8}},
                    KeyCase{"RightAlt", 230, {0xE0, 0x38}, {0xE0, 0xB8}}, KeyCase{"F4", 61, {0x3E}, {0xBE}},
                    KeyCase{"F11", 68, {0x57}, {0xD7}}, KeyCase{"Digit1", 30, {0x02}, {0x82}},
                    KeyCase{"Digit0", 39, {0x0B}, {0x8B}}, KeyCase{"Space", 44, {0x39}, {0xB9}},
                    KeyCase{"Delete", 76, {0xE0, 0x53}, {0xE0, 0xD3}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ScanCodeTable, UnknownAndOutOfRangeKeysSendNothing)
{
    EXPECT_TRUE(bytesFor(0, true).empty());
    // Usage 72 lies inside the table but has no entry, so the empty result here does not come from
    // the range check.
    EXPECT_TRUE(bytesFor(72, true).empty()) << "Pause";
    EXPECT_TRUE(bytesFor(-1, true).empty());
    EXPECT_TRUE(bytesFor(host::kScanTableSize, true).empty());
    EXPECT_TRUE(bytesFor(100000, false).empty());
}

TEST(ScanCodeTable, EveryMakeCodeIsBelowTheBreakBit)
{
    // A make code at or above the break bit would read as the release of another key.
    for (int usage = 0; usage < host::kScanTableSize; ++usage)
        EXPECT_LT(host::setOneCode(usage).make, host::kScanBreakBit) << usage;
}

}  // namespace
