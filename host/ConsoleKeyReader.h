#pragma once
// One key from the console without echo, as DOS getch gave it: the answer to "(O)k / (C)ancel", and the keys of the
// sound board's interactive test.

#include <functional>

namespace host {

inline constexpr int kConsoleInputEnded = -1;

// Returns the next character, or kConsoleInputEnded when the input has ended.
int nextConsoleKey();

// Returns the next character, or 'C' when the input has ended (a console with no input cancels rather than asking
// for ever).
int readConsoleKey();

// Tests feed their own keys, returning kConsoleInputEnded for the end of input; nullptr restores standard input.
using ConsoleKeyReader = std::function<int()>;
void setConsoleKeyReader(ConsoleKeyReader reader);

}  // namespace host
