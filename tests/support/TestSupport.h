#pragma once
// Shared fixtures: a scratch folder made the working and data folder for one test, and an exit trap that turns
// host::exitProgram into an ExitCalled exception.

#include <gtest/gtest.h>

#include <string>

#include "host/Exit.h"

namespace testsupport {

// Creates an empty folder, makes it the working directory and the data folder, and removes it afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
    std::string previousDirectory_;
    std::string previousDataFolder_;
};

// While alive, host::exitProgram throws host::ExitCalled instead of ending the process.
class ExitTrap {
public:
    ExitTrap();
    ~ExitTrap();
    ExitTrap(const ExitTrap&) = delete;
    ExitTrap& operator=(const ExitTrap&) = delete;
};

// What an action that must end the program did: its exit code (-1 when it returned instead) and its standard output.
struct Termination {
    int code = -1;
    std::string printed;
};

// Runs `action` under an ExitTrap the caller holds and reports how it ended.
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

}  // namespace testsupport
