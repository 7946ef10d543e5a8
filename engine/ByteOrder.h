#pragma once
// Little-endian reading and writing of file records, independent of the host's byte order. Every reader and writer
// of the game's binary files goes through these, field by field.

#include <bit>
#include <cstdint>

namespace engine {

inline std::uint32_t readUint32(const std::uint8_t* bytes)
{
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}

inline void writeUint32(std::uint8_t* bytes, std::uint32_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
    bytes[2] = static_cast<std::uint8_t>(value >> 16);
    bytes[3] = static_cast<std::uint8_t>(value >> 24);
}

inline std::uint16_t readUint16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline void writeUint16(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::int32_t readInt32(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(readUint32(bytes));
}

inline void writeInt32(std::uint8_t* bytes, std::int32_t value)
{
    writeUint32(bytes, static_cast<std::uint32_t>(value));
}

inline float readFloat32(const std::uint8_t* bytes)
{
    return std::bit_cast<float>(readUint32(bytes));
}

inline void writeFloat32(std::uint8_t* bytes, float value)
{
    writeUint32(bytes, std::bit_cast<std::uint32_t>(value));
}

}  // namespace engine
