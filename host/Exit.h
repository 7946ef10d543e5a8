#pragma once
// Ending the program. Every exit path, normal or fatal, runs the shutdown hooks first (timer thread joined, audio
// closed, window destroyed) and then ends the process with its code. Tests replace the final step with one that
// throws `ExitCalled`, so an exit path can be observed without ending the test program.

#include <functional>

namespace host {

struct ExitCalled {
    int code;
};

using ShutdownHook = void (*)();

// Hooks run newest first, each at most once per exit. Up to kMaxShutdownHooks may be registered.
inline constexpr int kMaxShutdownHooks = 16;
void addShutdownHook(ShutdownHook hook);
void removeShutdownHook(ShutdownHook hook);
void runShutdownHooks();

[[noreturn]] void exitProgram(int code);

// The final step of `exitProgram`. By default std::exit; `nullptr` restores it. The handler must not return.
using ExitHandler = std::function<void(int code)>;
void setExitHandler(ExitHandler handler);

// A handler for tests: throws ExitCalled{code}.
void throwOnExit(int code);

}  // namespace host
