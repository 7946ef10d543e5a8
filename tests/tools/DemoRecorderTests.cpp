// The demo recorder on a copy of the built data set: the first course's first recording, whose play starts far along
// the course after the run forward the demo makes, is made again as the data set holds it, without a ship lost or a
// touch of the terrain, and the run reports the ship's real life.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "actors/ActorConstants.h"
#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"
#include "tools/databuilder/GameFiles.h"
#include "tools/demorecorder/DemoRun.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The data files of the built set, without the programs built beside them.
void copyDataSet(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const bool program = entry.is_regular_file() &&
                             (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        if (entry.is_directory() || !program)
            fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
    }
}

TEST(DemoRecorder, TheFirstCoursesFirstRecordingIsMadeAgainAsTheDataSetHoldsIt)
{
    if (!testsupport::GlTestContext::makeCurrent(512, 384))
        GTEST_SKIP() << testsupport::GlTestContext::failure();
    testsupport::ScratchFolder folder;
    const fs::path data = fs::path(folder.path()) / "data";
    copyDataSet(VORK_DATA_DIR, data);
    host::setDataFolder(data.string());
    engine::Trigonom::ensureLoaded();

    const demorecorder::RunResult run = demorecorder::recordDemo(0, 0, demorecorder::pilotStyle(0, 0, 0));
    ASSERT_TRUE(run.recorded) << run.error;
    EXPECT_EQ(run.shipsLost, 0);
    EXPECT_EQ(run.terrainHits, 0);
    EXPECT_GT(run.lowestLife, 0);
    EXPECT_LE(run.lowestLife, actors::kMaxShipLife[0]);
    // Read back as the data set's source gives it: the runs of held inputs and the header.
    const std::string made = tools::dumpDemo(bytesOf(data / "AUTOPLAY" / "AUTOPLAY.00"), 0, 0);
    const std::string held = tools::dumpDemo(bytesOf(fs::path(VORK_DATA_DIR) / "AUTOPLAY" / "AUTOPLAY.00"), 0, 0);
    EXPECT_NE(made.find("start 24000"), std::string::npos) << made;
    EXPECT_EQ(made, held);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

}  // namespace
