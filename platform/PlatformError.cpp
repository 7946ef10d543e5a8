/*
 * Builds the error's three text fields at construction and joins them into one report when
 * printed. A file name selects the long report with file, line and code; without one, only the
 * text is printed.
 */
#include "platform/PlatformError.h"

#include <cstdio>

namespace platform {

PlatformError::PlatformError(std::uint32_t errorCode, const char* fileName, long lineNumber) : code(errorCode)
{
    std::snprintf(file, sizeof file, "%s", fileName ? fileName : "");
    std::snprintf(line, sizeof line, "%ld", lineNumber);
    // The default text is the code as eight hex digits, so PlatformError(-1, ...) reads FFFFFFFF.
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(code));
}

void PlatformError::print() const
{
    char report[1024];
    if (file[0] != '\0')
        std::snprintf(report, sizeof report, "Filename: %s\r\nLine: %s\r\nErrCode: %08X\r\n\r\nError: %s", file, line,
                      static_cast<unsigned>(code), text);
    else
        std::snprintf(report, sizeof report, "%s", text);
    std::fprintf(stderr, "%s\n", title);
    std::fprintf(stderr, "%s", report);
    std::fflush(stderr);
}

}  // namespace platform
