// The keyboard's resolution sequence in the real operator menu, driven by the real frame shell: "[" is also the
// menu's start, so the sequence must leave the menu as it was wherever the cursor stands.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/ConsoleProgram.h"
#include "platform/ConsoleScene.h"
#include "platform/GameApplication.h"
#include "platform/ProgramSettings.h"
#include "tests/console/CabinetFakes.h"
#include "tests/console/PowerOnData.h"
#include "tests/console/RecordingGl.h"
#include "tests/platform/FakeMachine.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestSupport.h"

namespace {

using console::GameState;

// Key codes handed to fakes::pressKey and fakes::releaseKey.
constexpr int kEsc = 0x01;
constexpr int kFireKey = 0x1A;  // "[": fire and start of player 1
constexpr int kBombKey = 0x1B;  // "]"
constexpr int kUpKey = 0x11;    // W, player 2's stick
constexpr int kDownKey = 0x1F;  // S
constexpr int kLeftKey = 0x1E;  // A

// The Console the next frame shell takes.
std::unique_ptr<console::Console>& preparedConsole()
{
    // Carries the Console from SetUp to the factory the fake machine calls while the application
    // is built.
    static std::unique_ptr<console::Console> prepared;
    return prepared;
}

std::unique_ptr<platform::ConsoleFrameTarget> takePreparedConsole()
{
    // Moving out of the holder leaves it empty, so the Console is handed over only once.
    return console::frameTargetOf(std::move(preparedConsole()));
}

// Sends power-on straight to the title, so the test never waits in the power-on sequence.
GameState titleAfterPowerOn(console::Console&) { return GameState::Title; }

// A real Console on recorders, in the title (which draws nothing), inside the real frame shell of a fake machine.
class KeyboardInTheMenu : public testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::GlTestContext::makeCurrent())
            GTEST_SKIP() << "no headless OpenGL context: " << testsupport::GlTestContext::failure();
        consoletest::writePanel(folder);
        auto game = std::make_unique<console::Console>(console::ConsolePorts{&gl, &store, &sound});
        game->setGameStateHandler(GameState::PowerOn, titleAfterPowerOn);
        game->setGameStateHandler(GameState::Title, nullptr);
        console = game.get();
        preparedConsole() = std::move(game);
        // Set before GameApplication is constructed so the application gets the prepared Console
        // on its recorders.
        fake.machine.createConsole = takePreparedConsole;
        // Start-up output is captured and discarded to keep it out of the test log.
        testing::internal::CaptureStdout();
        application = std::make_unique<platform::GameApplication>("VORK 3D", -1, 512, 384, fake.machine);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(console->gameState, GameState::Title);
        // Esc held for one frame and then released opens the operator menu, which the assert
        // confirms.
        keys({kEsc});
        keys({});
        ASSERT_EQ(console->operatorMenuOpen, 1);
    }
    void TearDown() override
    {
        application.reset();
        preparedConsole().reset();
        platform::resetProgramSettings();
    }

    // One frame with exactly these keys held.
    void keys(std::initializer_list<int> held)
    {
        // Keys held last frame are released first, so each frame sees exactly the listed set
        // before one idle tick runs.
        for (int code : held_)
            fakes::releaseKey(code);
        held_.assign(held.begin(), held.end());
        for (int code : held_)
            fakes::pressKey(code);
        application->scene->idle();
    }

    testsupport::ScratchFolder folder;
    fakes::FakeMachine fake;
    consoletest::RecordingGl gl;
    consoletest::FakeSettingsStore store;
    consoletest::RecordingSound sound;
    console::Console* console = nullptr;
    std::unique_ptr<platform::GameApplication> application;

private:
    std::vector<int> held_;
};

enum class PressOrder { FireFirst, BombFirst, Together };

TEST_F(KeyboardInTheMenu, TheResolutionSequenceWorksFromEveryCursorPositionAndLeavesTheMenuAsItWas)
{
    // Every order and every cursor position is tried, because "[" alone would start the item under
    // the cursor; FireFirst and BombFirst give "[" or "]" a frame of its own before the pair.
    for (const PressOrder order : {PressOrder::FireFirst, PressOrder::BombFirst, PressOrder::Together}) {
        for (int cursor = 0; cursor < console::kMenuItemCount; ++cursor) {
            const std::string where = "cursor " + std::to_string(cursor) + ", order " +
                                      std::to_string(static_cast<int>(order));
            console->menuCursor = cursor;
            // Each pass starts from high resolution with empty EEPROM and sound logs, so the
            // checks below see only this pass.
            platform::programSettings().lowResolution = 0;
            fakes::eepromLog().writes.clear();
            sound.log.clear();

            if (order == PressOrder::FireFirst)
                keys({kFireKey});
            if (order == PressOrder::BombFirst)
                keys({kBombKey});
            // Holding both keys, the stick goes W, S, W, S, A, one direction per frame.
            keys({kFireKey, kBombKey});
            keys({kFireKey, kBombKey, kUpKey});
            keys({kFireKey, kBombKey, kDownKey});
            keys({kFireKey, kBombKey, kUpKey});
            keys({kFireKey, kBombKey, kDownKey});
            keys({kFireKey, kBombKey, kLeftKey});
            // "]" comes up a frame before "[", and that release of "[" must not act as a start on
            // the current menu item.
            keys({kFireKey});
            keys({});
            keys({});

            EXPECT_EQ(platform::programSettings().lowResolution, 1) << where;
            // Exactly one EEPROM write: the resolution change stored the settings once.
            EXPECT_EQ(fakes::eepromLog().writes.size(), 1u) << where << ": the sequence stored the settings";
            EXPECT_EQ(console->operatorMenuOpen, 1) << where;
            EXPECT_EQ(console->menuCursor, cursor) << where;
            EXPECT_EQ(console->operatorMenu().subScreen(), console::OperatorMenu::kMenuScreen) << where;
            // A menu close writes to the store, as the QUIT check in the next test shows, so an
            // empty log means the menu stayed open.
            EXPECT_TRUE(store.writes.empty()) << where << ": the menu did not close";
            EXPECT_TRUE(sound.log.empty()) << where << ": the sound test did not start";
        }
    }
}

TEST_F(KeyboardInTheMenu, TheStartKeyActsOnItsRelease)
{
    console->menuCursor = 3;
    keys({kFireKey});
    // A second held frame still changes nothing: the start acts only when the key comes up.
    keys({kFireKey});
    EXPECT_EQ(console->operatorMenu().subScreen(), console::OperatorMenu::kMenuScreen) << "not while it is held";
    keys({});
    EXPECT_EQ(console->operatorMenu().subScreen(), console::OperatorMenu::kGridScreen);
    keys({kFireKey});
    keys({});
    EXPECT_EQ(console->operatorMenu().subScreen(), console::OperatorMenu::kMenuScreen);

    // Cursor 6 is QUIT; pressing alone keeps the menu open until the key is released.
    console->menuCursor = 6;
    keys({kFireKey});
    EXPECT_EQ(console->operatorMenuOpen, 1);
    keys({});
    EXPECT_EQ(console->operatorMenuOpen, 0) << "QUIT";
    EXPECT_EQ(store.writes.size(), 1u);
}

TEST_F(KeyboardInTheMenu, APressThatSpansTheMenusEdgeGivesNoStart)
{
    // Held from the menu into the game: no start edge reaches the title when the key comes up, nor while it is down.
    console->menuCursor = 0;
    keys({kFireKey});
    // Esc with "[" held closes the menu; the press began inside the menu.
    keys({kFireKey, kEsc});
    keys({kFireKey});
    ASSERT_EQ(console->operatorMenuOpen, 0);
    keys({kFireKey});
    // After the menu closes, the held "[" gives no start, and its release two lines below gives
    // none either.
    EXPECT_EQ(console->stage.playerStatuses[0].inputs[console::kInputStart].pressed, 0);
    keys({});
    EXPECT_EQ(console->stage.playerStatuses[0].inputs[console::kInputStart].pressed, 0);

    // Held from the game into the menu: its release chooses nothing.
    keys({kFireKey});
    // A fresh press inside the game counts as a start, which makes the next half of the test
    // meaningful.
    EXPECT_EQ(console->stage.playerStatuses[0].inputs[console::kInputStart].pressed, 1);
    console->menuCursor = 6;
    // The menu opens while "[" is held, so its release must not choose QUIT at cursor 6.
    keys({kFireKey, kEsc});
    ASSERT_EQ(console->operatorMenuOpen, 1);
    keys({kFireKey});
    keys({});
    keys({});
    EXPECT_EQ(console->operatorMenuOpen, 1);
}

}  // namespace
