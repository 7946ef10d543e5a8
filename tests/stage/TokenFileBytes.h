#pragma once
// Builds the bytes of handmade course and matrix files for the codec tests.

#include <cstdint>
#include <string>
#include <vector>

namespace stagetests {

inline void appendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A token file: the int32 count, then each word in `wordSize` bytes.
inline std::string tokenFile(std::int32_t count, const std::vector<std::uint32_t>& words, int wordSize)
{
    std::string bytes;
    appendLittleEndian(bytes, static_cast<std::uint32_t>(count), 4);
    for (std::uint32_t word : words)
        appendLittleEndian(bytes, word, wordSize);
    return bytes;
}

}  // namespace stagetests
