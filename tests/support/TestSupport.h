#pragma once
// Shared fixtures: a scratch folder made the working and data folder for one test, and an exit trap that turns
// host::exitProgram into an ExitCalled exception.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace testsupport
