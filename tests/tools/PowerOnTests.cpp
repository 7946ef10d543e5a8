// The real Console powers on with the built data set: the loader's fourteen steps read every file and reach the
// title state, every check passing.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "tests/console/ConsoleFixture.h"

namespace {

namespace fs = std::filesystem;

class BuiltDataPowerOn : public consoletest::ConsoleFixture {
protected:
    void SetUp() override
    {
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
};

TEST_F(BuiltDataPowerOn, TheLoaderReachesTheTitleWithEveryFile)
{
    init();
    int frames = 0;
    while (console->gameState == console::GameState::PowerOn && frames < 20) {
        frame(0);
        ++frames;
    }
    EXPECT_EQ(console->gameState, console::GameState::Title);
    EXPECT_EQ(frames, 14);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

}  // namespace
