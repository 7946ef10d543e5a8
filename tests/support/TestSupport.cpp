/*
 * Implements the scratch folder and the exit trap as scoped changes: each constructor saves or
 * sets process-wide state and the matching destructor puts it back.
 */
#include "tests/support/TestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/DataPath.h"
#include "host/Exit.h"

namespace testsupport {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vork3d-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, which is why it writes
    // into the string's own buffer.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
    // Both previous settings are saved before either is changed, so the destructor can restore
    // them.
    previousDirectory_ = std::filesystem::current_path().string();
    previousDataFolder_ = host::dataFolder();
    std::filesystem::current_path(path_);
    host::setDataFolder(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Error codes keep the destructor from throwing; the folder is removed only after the working
    // directory has moved out of it.
    std::filesystem::current_path(previousDirectory_, ignored);
    host::setDataFolder(previousDataFolder_);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path target = std::filesystem::path(path_) / name;
    // Names may contain subfolders, which are created as needed.
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << bytes;
}

std::string ScratchFolder::read(const std::string& name) const
{
    std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool ScratchFolder::exists(const std::string& name) const
{
    return std::filesystem::exists(std::filesystem::path(path_) / name);
}

ExitTrap::ExitTrap()
{
    host::setExitHandler(host::throwOnExit);
}

ExitTrap::~ExitTrap()
{
    host::setExitHandler(nullptr);
}

}  // namespace testsupport
