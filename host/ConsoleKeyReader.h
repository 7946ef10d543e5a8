#pragma once
// One key from the console without echo, as DOS getch gave it: the answer to "(O)k / (C)ancel".

#include <functional>

namespace host {

// Returns the next character, or 'C' when the input has ended (a console with no input cancels rather than asking
// for ever).
int readConsoleKey();

// Tests feed their own answers; nullptr restores standard input.
using ConsoleKeyReader = std::function<int()>;
void setConsoleKeyReader(ConsoleKeyReader reader);

}  // namespace host
