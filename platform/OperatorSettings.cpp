/*
 * Moves the operator settings fields to and from the serial EEPROM as pairs of 16-bit words, low
 * half first. Both directions go through a word array whose order fieldAt fixes, so field i always
 * occupies words 2i and 2i+1.
 */
#include "platform/OperatorSettings.h"

#include "platform/SerialEeprom.h"

namespace platform {

namespace {
std::int32_t* fieldAt(OperatorSettings& s, int index)
{
    // Both overloads must list the fields in the same order, because this order is the layout on
    // the chip.
    std::int32_t* const fields[kOperatorSettingsValues] = {&s.difficulty, &s.coinType, &s.demoSound, &s.totalCoins,
                                                           &s.lowResolution};
    return fields[index];
}

std::int32_t fieldAt(const OperatorSettings& s, int index)
{
    const std::int32_t fields[kOperatorSettingsValues] = {s.difficulty, s.coinType, s.demoSound, s.totalCoins,
                                                          s.lowResolution};
    return fields[index];
}
}  // namespace

void settingsToWords(const OperatorSettings& settings, std::uint16_t (&words)[kOperatorSettingsWords])
{
    for (int i = 0; i < kOperatorSettingsValues; ++i) {
        const auto value = static_cast<std::uint32_t>(fieldAt(settings, i));
        words[2 * i] = static_cast<std::uint16_t>(value & 0xFFFF);
        // For example, -1 becomes 0xFFFF, 0xFFFF, and 0x00012345 becomes 0x2345, 0x0001.
        words[2 * i + 1] = static_cast<std::uint16_t>(value >> 16);
    }
}

OperatorSettings settingsFromWords(const std::uint16_t (&words)[kOperatorSettingsWords])
{
    OperatorSettings settings{};
    for (int i = 0; i < kOperatorSettingsValues; ++i) {
        const std::uint32_t value = words[2 * i] | (static_cast<std::uint32_t>(words[2 * i + 1]) << 16);
        *fieldAt(settings, i) = static_cast<std::int32_t>(value);
    }
    return settings;
}

int readSettings(OperatorSettings& settings, int bytes)
{
    // A byte count outside 0 to the block size returns 0 without touching the chip.
    if (bytes < 0 || bytes > kOperatorSettingsBytes)
        return 0;
    std::uint16_t words[kOperatorSettingsWords];
    // The current values are packed first, so any word the read leaves unwritten keeps the
    // caller's value.
    settingsToWords(settings, words);
    const int result = SerialEeprom::readBlock(words, bytes);
    settings = settingsFromWords(words);
    return result;
}

int writeSettings(const OperatorSettings& settings, int bytes)
{
    if (bytes < 0 || bytes > kOperatorSettingsBytes)
        return 0;
    std::uint16_t words[kOperatorSettingsWords];
    settingsToWords(settings, words);
    return SerialEeprom::writeBlock(words, bytes);
}

}  // namespace platform
