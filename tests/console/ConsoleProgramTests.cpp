// The real game object behind the frame shell's interface: set-up, frames, the values the shell reads and writes.
#include <gtest/gtest.h>

#include "platform/ConsoleFrameTarget.h"
#include "platform/ProgramSettings.h"
#include "tests/console/PowerOnData.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ConsoleProgram, TheFrameShellDrivesTheConsoleToTheTitle)
{
    // The test needs a current GL context; when none can be made it is skipped with the reported
    // failure.
    if (!testsupport::GlTestContext::makeCurrent())
        GTEST_SKIP() << testsupport::GlTestContext::failure();
    testsupport::ScratchFolder folder;
    consoletest::writePowerOnData(folder);
    consoletest::writeCourses(folder);
    platform::resetProgramSettings();

    const auto target = platform::createConsole();
    ASSERT_TRUE(target);
    target->initBy(-1, 512, 384);
    target->setVolumeAttenuation(-1000);
    EXPECT_EQ(target->framePeriod(), 31);
    EXPECT_EQ(target->speedMode(), 0);
    const platform::PlayerInputWord idle[2] = {0, 0};
    int frames = 0;
    // This is the same bounded loop as the fixture's runPowerOn: each power-on frame returns 1 and
    // leaves drawing on, and the title is reached after 14 frames.
    while (target->gameState() == platform::kGameStatePowerOn && frames < 20) {
        EXPECT_EQ(target->processFrame(idle), 1);
        EXPECT_EQ(target->skipDraw(), 0);
        ++frames;
    }
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(target->gameState(), 1);

    // The coin input word adds one coin. The total can be cleared through the shell, and coinType
    // keeps its default of 2.
    const platform::PlayerInputWord coin[2] = {0x80, 0};
    target->processFrame(coin);
    EXPECT_EQ(target->settings().totalCoins, 1);
    target->clearTotalCoins();
    EXPECT_EQ(target->settings().totalCoins, 0);
    EXPECT_EQ(target->settings().coinType, 2);
    const platform::PlayerInputWord test[2] = {0x100, 0};
    target->processFrame(test);
    EXPECT_EQ(target->operatorMenuOpen(), 1);
    // frameWaited returns an assignable reference, so the shell can write through it.
    target->frameWaited() = 1;
    EXPECT_EQ(target->frameWaited(), 1);
}

}  // namespace
