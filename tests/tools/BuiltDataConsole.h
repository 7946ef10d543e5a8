#pragma once
// The real Console on the console suite's recorders, beside a copy of the built data set in a scratch folder, with
// the game's own tables loaded from it.

#include <gtest/gtest.h>

#include "engine/Trigonom.h"
#include "host/DataPath.h"
#include "tests/console/ConsoleFixture.h"
#include "tests/tools/BuiltDataSet.h"

namespace toolstest {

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
