#pragma once
// A Console on recorders: its GL calls, the EEPROM and the sound voices are recorded; the panel comes from a
// scratch folder. Handlers can be replaced by stubs, so the dispatcher runs without a world.

#include <gtest/gtest.h>

#include <memory>

#include "console/Console.h"
#include "engine/Trigonom.h"
#include "platform/ProgramSettings.h"
#include "tests/console/CabinetFakes.h"
#include "tests/console/ConsoleTestSupport.h"
#include "tests/console/PowerOnData.h"
#include "tests/console/RecordingGl.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"

namespace consoletest {

inline std::uint32_t fixedSeed() { return 5000 & 0xFFF; }

class ConsoleFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The textures upload into a real context; the Console's own calls go to the recorder.
        if (!testsupport::GlTestContext::makeCurrent())
            GTEST_SKIP() << "no headless OpenGL context: " << testsupport::GlTestContext::failure();
        writePanel(folder);
        platform::resetProgramSettings();
        engine::setRandomSeedSource(fixedSeed);
        console = std::make_unique<console::Console>(console::ConsolePorts{&gl, &store, &sound});
    }
    void TearDown() override
    {
        engine::setRandomSeedSource(nullptr);
        platform::resetProgramSettings();
    }

    void init(int width = 512, int height = 384) { console->initBy(-1, width, height); }

    // One dispatcher frame with player 1's and player 2's words.
    void frame(std::uint32_t word1, std::uint32_t word2 = 0)
    {
        const console::PlayerInputWord words[2] = {word1, word2};
        console->processFrame(words);
    }

    testsupport::ScratchFolder folder;
    testsupport::ExitTrap trap;
    RecordingGl gl;
    FakeSettingsStore store;
    RecordingSound sound;
    std::unique_ptr<console::Console> console;
};

}  // namespace consoletest
