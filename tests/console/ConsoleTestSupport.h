#pragma once
// Observing terminations: runs an action that must end the program (under an ExitTrap) and returns its exit code
// and what it printed.

#include <gtest/gtest.h>

#include <string>

#include "host/Exit.h"

namespace consoletest {

struct Termination {
    int code = -1;
    std::string printed;
};

template <typename Action>
Termination terminationOf(Action action)
{
    Termination result;
    testing::internal::CaptureStdout();
    try {
        action();
        ADD_FAILURE() << "the action returned";
    } catch (const host::ExitCalled& exit) {
        result.code = exit.code;
    }
    result.printed = testing::internal::GetCapturedStdout();
    return result;
}

inline std::string terminationText(const char* reporter, const std::string& text)
{
    return std::string("Error in ") + reporter + " - Termination\n\t" + text + "\n";
}

}  // namespace consoletest
