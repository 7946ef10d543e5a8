#pragma once
// The real Console on the console suite's recorders, beside a copy of the built data set in a scratch folder, with
// the game's own tables loaded from it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "tests/console/ConsoleFixture.h"

namespace toolstest {

class BuiltDataConsole : public consoletest::ConsoleFixture {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        ConsoleFixture::SetUp();
        if (IsSkipped())
            return;
        // The whole data set beside a scratch executable: the data files, not the programs.
        for (const auto& entry : fs::recursive_directory_iterator(VORK_DATA_DIR)) {
            const fs::path relative = fs::relative(entry.path(), VORK_DATA_DIR);
            if (entry.is_directory()) {
                fs::create_directories(fs::path(folder.path()) / relative);
            } else if (relative.filename().string().rfind("vork", 0) != 0) {
                fs::copy_file(entry.path(), fs::path(folder.path()) / relative, fs::copy_options::overwrite_existing);
            }
        }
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
