#pragma once
// Failure reporting. Every class that can fail owns one static ErrorContext carrying its printable name and
// reports through it in one of three strengths:
//   message   - prints "Error in <name> - Message" and the text, then goes on;
//   terminate - prints "Error in <name> - Termination" and the text, writes both to "ERROR.TXT" and ends with 255;
//   report    - prints "Error in <name> - Report" and the text, then asks "(O)k / (C)ancel" until O (go on) or C
//               (end with 255, "ERROR.TXT" untouched).
// Formats follow printf. Messages are cut to fit their buffers rather than overflowing them.

#include <cstddef>
#include <cstdio>

namespace platform {

inline constexpr std::size_t kHeadingSize = 256;
inline constexpr std::size_t kTextSize = 1024;
inline constexpr int kTerminateExitCode = 255;
inline constexpr const char* kErrorLogName = "ERROR.TXT";

inline constexpr std::size_t kErrorLogPathSize = 4096;

// Where "ERROR.TXT" is written: the working folder, unless a tool that must leave the working folder clean (the
// model-text fuzzer) names another. nullptr or "" is the working folder again.
void setErrorLogFolder(const char* folder);

using TerminationHook = void (*)();

// The program-wide hook the terminating strengths call just before ending the program. Each ErrorContext
// construction replaces it with the hook it was given (none for every reporter of this program).
extern TerminationHook terminationHook;

namespace detail {
// snprintf into `buffer` with truncation. The format comes from the program's own code, never from a file.
template <typename... Args>
void formatInto(char* buffer, std::size_t size, const char* format, Args... args)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    if constexpr (sizeof...(Args) == 0)
        std::snprintf(buffer, size, format, 0);
    else
        std::snprintf(buffer, size, format, args...);
#pragma GCC diagnostic pop
}

void messageText(const char* heading, const char* text);
[[noreturn]] void terminateText(const char* heading, const char* text);
void reportText(const char* heading, const char* text);
void logText(const char* text);

char* messageBuffer();
char* terminateBuffer();
char* reportBuffer();
char* logBuffer();
}  // namespace detail

class ErrorContext {
public:
    explicit ErrorContext(const char* printableName, TerminationHook hook = nullptr);
    virtual ~ErrorContext() = default;
    ErrorContext(const ErrorContext&) = delete;
    ErrorContext& operator=(const ErrorContext&) = delete;

    const char* name;

    template <typename... Args>
    void message(const char* format, Args... args) const
    {
        detail::formatInto(detail::messageBuffer(), kTextSize, format, args...);
        detail::messageText(heading("Message"), detail::messageBuffer());
    }

    template <typename... Args>
    [[noreturn]] void terminate(const char* format, Args... args) const
    {
        detail::formatInto(detail::terminateBuffer(), kTextSize, format, args...);
        detail::terminateText(heading("Termination"), detail::terminateBuffer());
    }

    template <typename... Args>
    void report(const char* format, Args... args) const
    {
        detail::formatInto(detail::reportBuffer(), kTextSize, format, args...);
        detail::reportText(heading("Report"), detail::reportBuffer());
    }

private:
    const char* heading(const char* strength) const;
};

// The class-less twins: the heading is "Error".
template <typename... Args>
void logError(const char* format, Args... args)
{
    detail::formatInto(detail::logBuffer(), kTextSize, format, args...);
    detail::logText(detail::logBuffer());
}

template <typename... Args>
[[noreturn]] void terminateError(const char* format, Args... args)
{
    detail::formatInto(detail::terminateBuffer(), kTextSize, format, args...);
    detail::terminateText("Error", detail::terminateBuffer());
}

template <typename... Args>
void reportError(const char* format, Args... args)
{
    detail::formatInto(detail::reportBuffer(), kTextSize, format, args...);
    detail::reportText("Error", detail::reportBuffer());
}

}  // namespace platform
