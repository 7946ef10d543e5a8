/*
 * Backs the header's formatting templates with one static set of fixed-size buffers and sends each
 * formatted text out. Every strength prints the heading and text to stdout and flushes. The
 * terminating one then rewrites the error log and ends the program, logText appends the bare text
 * to that log, and reportText waits on console keys. The log path is looked up at each write, so
 * setErrorLogFolder applies to the next failure. All ErrorContexts share the buffers, so a text
 * lasts only until the next call of its strength.
 */
#include "platform/ErrorContext.h"

#include <cctype>

#include "host/ConsoleKeyReader.h"
#include "host/Exit.h"

namespace platform {

TerminationHook terminationHook = nullptr;

namespace {

struct Buffers {
    char heading[kHeadingSize];
    char message[kTextSize];
    char terminate[kTextSize];
    char report[kTextSize];
    char log[kTextSize];
    char logPath[kErrorLogPathSize];  // empty: the working folder's "ERROR.TXT"
};

Buffers buffers;

const char* errorLogPath()
{
    // An empty path falls back to the bare name, which fopen resolves against the working folder.
    return buffers.logPath[0] != '\0' ? buffers.logPath : kErrorLogName;
}

void print(const char* heading, const char* text)
{
    std::printf("%s\n\t%s\n", heading, text);
    std::fflush(stdout);
}

[[noreturn]] void endProgram()
{
    if (terminationHook)
        terminationHook();
    host::exitProgram(kTerminateExitCode);
}

}  // namespace

namespace detail {

char* messageBuffer() { return buffers.message; }
char* terminateBuffer() { return buffers.terminate; }
char* reportBuffer() { return buffers.report; }
char* logBuffer() { return buffers.log; }

void messageText(const char* heading, const char* text)
{
    print(heading, text);
}

void terminateText(const char* heading, const char* text)
{
    print(heading, text);
    if (std::FILE* log = std::fopen(errorLogPath(), "w")) {
        std::fprintf(log, "%s\n\t%s\n", heading, text);
        std::fclose(log);
    }
    endProgram();
}

void reportText(const char* heading, const char* text)
{
    print(heading, text);
    for (;;) {
        std::printf("(O)k / (C)ancel\n");
        std::fflush(stdout);
        // Upper-casing makes o and c count as O and C; any other key prints the prompt again.
        const int key = std::toupper(host::readConsoleKey() & 0xFF);
        if (key == 'O')
            return;
        if (key == 'C')
            endProgram();
    }
}

void logText(const char* text)
{
    print("Error", text);
    if (std::FILE* log = std::fopen(errorLogPath(), "a+")) {
        std::fseek(log, 0, SEEK_END);
        std::fprintf(log, "%s\n", text);
        std::fclose(log);
    }
}

}  // namespace detail

void setErrorLogFolder(const char* folder)
{
    if (!folder || folder[0] == '\0')
        buffers.logPath[0] = '\0';
    else
        std::snprintf(buffers.logPath, sizeof buffers.logPath, "%s/%s", folder, kErrorLogName);
}

ErrorContext::ErrorContext(const char* printableName, TerminationHook hook) : name(printableName)
{
    terminationHook = hook;
}

const char* ErrorContext::heading(const char* strength) const
{
    std::snprintf(buffers.heading, sizeof buffers.heading, "Error in %s - %s", name, strength);
    return buffers.heading;
}

}  // namespace platform
