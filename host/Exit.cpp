/*
 * Holds the shutdown hooks and the exit handler in one function-local static, and ends the program
 * as hooks, flushed streams, handler, then std::exit. Hooks keep registration order in a fixed
 * table and run in reverse; the mutex guards the table.
 */
#include "host/Exit.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace host {

namespace {

struct ExitState {
    std::array<ShutdownHook, kMaxShutdownHooks> hooks{};
    int hookCount = 0;
    ExitHandler handler;
    std::mutex mutex;
};

ExitState& state()
{
    static ExitState s;
    return s;
}

}  // namespace

void addShutdownHook(ShutdownHook hook)
{
    ExitState& s = state();
    std::lock_guard lock(s.mutex);
    // Registering a hook already present does nothing.
    for (int i = 0; i < s.hookCount; ++i)
        if (s.hooks[static_cast<std::size_t>(i)] == hook)
            return;
    // Past kMaxShutdownHooks, further hooks are dropped without notice.
    if (s.hookCount < kMaxShutdownHooks)
        s.hooks[static_cast<std::size_t>(s.hookCount++)] = hook;
}

void removeShutdownHook(ShutdownHook hook)
{
    ExitState& s = state();
    std::lock_guard lock(s.mutex);
    for (int i = 0; i < s.hookCount; ++i) {
        if (s.hooks[static_cast<std::size_t>(i)] == hook) {
            // Shifts the later hooks down, so registration order is kept.
            for (int j = i + 1; j < s.hookCount; ++j)
                s.hooks[static_cast<std::size_t>(j - 1)] = s.hooks[static_cast<std::size_t>(j)];
            --s.hookCount;
            return;
        }
    }
}

void runShutdownHooks()
{
    ExitState& s = state();
    // Take the hooks out first: a hook that ends in another exit must not run them again.
    std::array<ShutdownHook, kMaxShutdownHooks> hooks{};
    int count = 0;
    {
        std::lock_guard lock(s.mutex);
        hooks = s.hooks;
        count = s.hookCount;
        s.hookCount = 0;
    }
    for (int i = count - 1; i >= 0; --i)
        hooks[static_cast<std::size_t>(i)]();
}

void setExitHandler(ExitHandler handler)
{
    state().handler = std::move(handler);
}

void throwOnExit(int code)
{
    throw ExitCalled{code};
}

void exitProgram(int code)
{
    runShutdownHooks();
    std::fflush(stdout);
    std::fflush(stderr);
    if (state().handler)
        state().handler(code);
    std::exit(code);
}

}  // namespace host
