// The real Console powers on with the built data set: the loader's fourteen steps read every file and reach the
// title state, every check passing.

#include <gtest/gtest.h>

#include "tests/tools/BuiltDataConsole.h"

namespace {

using BuiltDataPowerOn = toolstest::BuiltDataConsole;

TEST_F(BuiltDataPowerOn, TheLoaderReachesTheTitleWithEveryFile)
{
    EXPECT_EQ(powerOn(), 14);
    EXPECT_EQ(console->gameState, console::GameState::Title);
    EXPECT_FALSE(folder.exists("ERROR.TXT"));
}

}  // namespace
