#pragma once
// A copy of the built data set, for the tests that let the game or a tool write into one.

#include <filesystem>

namespace toolstest {

// The built data set's files (not its programs) into `to`, folders and all.
inline void copyBuiltDataSet(const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(VORK_DATA_DIR)) {
        const fs::path relative = fs::relative(entry.path(), VORK_DATA_DIR);
        if (entry.is_directory())
            fs::create_directories(to / relative);
        else if (relative.filename().string().rfind("vork", 0) != 0)
            fs::copy_file(entry.path(), to / relative, fs::copy_options::overwrite_existing);
    }
}

}  // namespace toolstest
