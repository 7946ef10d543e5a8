#pragma once
// The operator's settings and the coin total as the serial EEPROM keeps them: five 32-bit signed values in words
// 0 to 9, each value low word first. An erased chip reads -1 for every value.

#include <cstdint>

namespace platform {

struct OperatorSettings {
    std::int32_t difficulty;
    std::int32_t coinType;
    std::int32_t demoSound;
    std::int32_t totalCoins;
    std::int32_t lowResolution;
};

inline constexpr int kOperatorSettingsValues = 5;
inline constexpr int kOperatorSettingsBytes = 20;
inline constexpr int kOperatorSettingsWords = kOperatorSettingsBytes / 2;
// The Console stores only the first four values; the resolution sequence stores all five.
inline constexpr int kConsoleSettingsBytes = 16;
static_assert(sizeof(OperatorSettings) == kOperatorSettingsBytes);

void settingsToWords(const OperatorSettings& settings, std::uint16_t (&words)[kOperatorSettingsWords]);
OperatorSettings settingsFromWords(const std::uint16_t (&words)[kOperatorSettingsWords]);

// Block transfers of the record through SerialEeprom; bytes is 16 or 20 in the game. Words beyond `bytes` are
// neither read nor written: on a read the record keeps its values there. Return SerialEeprom's result.
int readSettings(OperatorSettings& settings, int bytes);
int writeSettings(const OperatorSettings& settings, int bytes);

}  // namespace platform
