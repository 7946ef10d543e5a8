#pragma once
// The game's own trigonometry tables for a benchmark: written by our generator into a scratch folder and loaded
// from there.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Trigonom.h"
#include "host/DataPath.h"

namespace bench {

inline void loadTables()
{
    std::string folder = (std::filesystem::temp_directory_path() / "vork3d-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return;
    const std::string previous = host::dataFolder();
    host::setDataFolder(folder);
    engine::Trigonom::makeTableFile();
    engine::Trigonom::ensureLoaded();
    host::setDataFolder(previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace bench
