// The demo recorder on a copy of the built data set: the first course's first recording, whose play starts far along
// the course after the run forward the demo makes, is made again as the data set holds it, without a ship lost or a
// touch of the terrain, and the run reports the ship's real life.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/ActorConstants.h"
#include "engine/Trigonom.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/BuiltDataSet.h"
#include "tools/databuilder/GameFiles.h"
#include "tools/databuilder/SourceText.h"
#include "tools/demorecorder/DemoRun.h"

namespace {

TEST(DemoRecorder, TheFirstCoursesFirstRecordingIsMadeAgainAsTheDataSetHoldsIt)
{
    if (!testsupport::GlTestContext::makeCurrent(512, 384))
        GTEST_SKIP() << testsupport::GlTestContext::failure();
    // The scratch folder is the data folder: the recorder writes the recording into the copy, which lacks it.
    testsupport::ScratchFolder folder;
    toolstest::copyBuiltDataSet(folder.path());
    ASSERT_TRUE(std::filesystem::remove(folder.file("AUTOPLAY/AUTOPLAY.00")));
    engine::Trigonom::ensureLoaded();

    const demorecorder::RunResult run = demorecorder::recordDemo(0, 0, demorecorder::pilotStyle(0, 0, 0));
    ASSERT_TRUE(run.recorded) << run.error;
    EXPECT_EQ(run.shipsLost, 0);
    EXPECT_EQ(run.terrainHits, 0);
    EXPECT_GT(run.lowestLife, 0);
    EXPECT_LE(run.lowestLife, actors::kMaxShipLife[0]);
    // Read back as the data set's source gives it: the runs of held inputs and the header.
    const std::string made = tools::dumpDemo(folder.read("AUTOPLAY/AUTOPLAY.00"), 0, 0);
    const std::string held = tools::dumpDemo(tools::readFileBytes(VORK_DATA_DIR "/AUTOPLAY/AUTOPLAY.00"), 0, 0);
    EXPECT_NE(made.find("start 24000"), std::string::npos) << made;
    EXPECT_EQ(made, held);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

}  // namespace
