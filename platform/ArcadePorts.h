#pragma once
// The ports of the arcade cards as the drivers use them, and the values they write at set-up.

#include <cstdint>

namespace platform {

// I/O card.
inline constexpr std::uint16_t kOutputPort = 0x2A4;
inline constexpr std::uint16_t kPlayer1InputPort = 0x2A8;
inline constexpr std::uint16_t kPlayer2InputPort = 0x2AA;
inline constexpr std::uint16_t kSetUpPort = 0x2B2;
inline constexpr std::uint16_t kPairPortA = 0x2C0;
inline constexpr std::uint16_t kPairPortB = 0x2C2;
inline constexpr std::uint16_t kSelectedInputPort = 0x2C4;
inline constexpr std::uint16_t kStrobePort = 0x2C6;
inline constexpr std::uint16_t kControlPort = 0x2CA;

inline constexpr std::uint16_t kInitialControlWord = 0xFF7F;
inline constexpr std::uint16_t kInputSetUpValue = 4;
inline constexpr std::uint16_t kOutputToggleBit = 0x4000;
inline constexpr std::uint16_t kStrobeControlBit = 0x0008;
inline constexpr std::uint16_t kSelectControlMask = 0x0070;
inline constexpr std::uint16_t kPairSecondControl = 0x10;

// Serial EEPROM lines.
inline constexpr std::uint16_t kEepromLinePort = 0x2AC;
inline constexpr std::uint16_t kEepromDataOutPort = 0x2AE;
inline constexpr std::uint16_t kInitialEepromLineWord = 0x0010;

// Sound board.
inline constexpr std::uint16_t kSoundIndexPort = 0x2A0;
inline constexpr std::uint16_t kSoundSetUpValue = 12;
inline constexpr std::uint16_t kSoundLineValue = 16;
inline constexpr std::uint16_t kSoundControlValue = 0;

}  // namespace platform
