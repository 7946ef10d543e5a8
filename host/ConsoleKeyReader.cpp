#include "host/ConsoleKeyReader.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace host {

namespace {

ConsoleKeyReader& reader()
{
    static ConsoleKeyReader r;
    return r;
}

int readStandardInput()
{
    // On a terminal read one key at once without echo; otherwise take the next character of the stream.
    termios saved {};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    unsigned char c = 0;
    const ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return got == 1 ? c : kConsoleInputEnded;
}

}  // namespace

int nextConsoleKey()
{
    return reader() ? reader()() : readStandardInput();
}

int readConsoleKey()
{
    const int key = nextConsoleKey();
    return key == kConsoleInputEnded ? 'C' : key;
}

void setConsoleKeyReader(ConsoleKeyReader r)
{
    reader() = std::move(r);
}

}  // namespace host
