#pragma once
// The real Console on the console suite's recorders, beside a copy of the built data set in a scratch folder, with
// the game's own tables loaded from it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "tests/console/ConsoleFixture.h"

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

class BuiltDataConsole : public consoletest::ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        if (IsSkipped())
            return;
        // The whole data set beside a scratch executable: the data files, not the programs.
        copyBuiltDataSet(folder.path());
        engine::Trigonom::tables().reset();
        engine::Trigonom::ensureLoaded();
    }
    void TearDown() override
    {
        engine::Trigonom::tables().reset();
        ConsoleFixture::TearDown();
    }

    // Runs the loader's steps to the title; the number of frames it took.
    int powerOn()
    {
        init();
        int frames = 0;
        while (console->gameState == console::GameState::PowerOn && frames < 20) {
            frame(0);
            ++frames;
        }
        return frames;
    }
};

}  // namespace toolstest
