/*
 * Reads and writes 32-bit values one byte at a time, least significant byte first, so the result
 * is the same on any host. The bytes 01 00 00 80 read as 0x80000001, which is -2147483647 as an
 * int32. The float versions move the same bit pattern through memcpy.
 */
#pragma once
// Little-endian reading and writing of the Console's file records, independent of the host's byte order.

#include <cstdint>
#include <cstring>

namespace console {

inline std::int32_t readInt32(const std::uint8_t* bytes)
{
    const std::uint32_t value = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                                (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    return static_cast<std::int32_t>(value);
}

inline void writeInt32(std::uint8_t* bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    bytes[0] = static_cast<std::uint8_t>(bits);
    bytes[1] = static_cast<std::uint8_t>(bits >> 8);
    bytes[2] = static_cast<std::uint8_t>(bits >> 16);
    bytes[3] = static_cast<std::uint8_t>(bits >> 24);
}

inline float readFloat32(const std::uint8_t* bytes)
{
    const auto bits = static_cast<std::uint32_t>(readInt32(bytes));
    float value;
    // memcpy copies the bits into a float without reading an integer through a float pointer.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void writeFloat32(std::uint8_t* bytes, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeInt32(bytes, static_cast<std::int32_t>(bits));
}

}  // namespace console
