#pragma once
// The exception of the platform framework: thrown by the scene registry, caught and printed by main.

#include <cstdint>

namespace platform {

class PlatformError {
public:
    PlatformError(std::uint32_t errorCode, const char* fileName, long lineNumber);

    // Writes the title line and the report to standard error.
    void print() const;

    char file[256]{};
    char line[16]{};
    char title[32]{};
    char text[512]{};
    std::uint32_t code = 0;
};

}  // namespace platform
