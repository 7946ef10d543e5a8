/*
 * Drives Console::processFrame one frame at a time with every game-state handler replaced by
 * stubHandler, so the dispatcher runs without a world. The stub's behaviour comes from the
 * file-wide script, which lets tests check coin counting, input pairs, the power-on counter, the
 * operator menu and price updates. Dispatcher's SetUp resets the script, initialises the console,
 * installs the stub for each state and starts on Title. useCoinType re-initialises with a stored
 * coin type. Tests feed player words built from the bit constants and read back console fields,
 * recorded settings writes and sound calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/console/ConsoleFixture.h"

namespace {

using namespace console;
using consoletest::ConsoleFixture;

// Player-word bits as these tests use them: directions in the low four bits, start 0x40, coin 0x80
// and the test switch 0x100.
constexpr std::uint32_t kLeft = 0x001;
constexpr std::uint32_t kUp = 0x002;
constexpr std::uint32_t kRight = 0x004;
constexpr std::uint32_t kDown = 0x008;
constexpr std::uint32_t kStart = 0x040;
constexpr std::uint32_t kCoin = 0x080;
constexpr std::uint32_t kTest = 0x100;

// What the stand-in handler of the title does in each frame.
struct StubScript {
    int calls = 0;
    bool resetPlayer1 = false;  // as a screen's set-up frame does
    bool takeCredit = false;    // a start that spends the credit
    GameState next = GameState::Title;
};
// Global so that the free function stubHandler can reach it. It must be reset before each test and
// each case, as SetUp and the coin loop do.
StubScript script;

GameState stubHandler(Console& console)
{
    ++script.calls;
    // Resetting player 1 mimics a screen's set-up frame. C15 and C16 show that a coin in such
    // frames is still counted, and a held coin only once.
    if (script.resetPlayer1)
        console.stage.playerStatuses[0].reset();
    // C12 spends the credit here and expects it back at 1 after that same single frame under free
    // play.
    if (script.takeCredit)
        console.credits = 0;
    return script.next;
}

class Dispatcher : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // GTEST_SKIP in the base SetUp only returns from that function, so this SetUp must stop
        // before it uses a console that was never created.
        if (IsSkipped())
            return;
        script = StubScript{};
        init();
        // The stub goes into every state, so no real screen handler runs in these tests.
        for (int s = 0; s < kGameStateCount; ++s)
            console->setGameStateHandler(static_cast<GameState>(s), stubHandler);
        console->gameState = GameState::Title;
    }

    void useCoinType(std::int32_t coinType)
    {
        // The coin type must be stored before init, which reads the settings from the store.
        // Writes are cleared afterwards, so each case counts only its own.
        store.stored[1] = coinType;
        init();
        console->gameState = GameState::Title;
        store.writes.clear();
    }

    std::vector<std::int32_t> account() const
    {
        return {console->credits, console->coinRemainder, console->totalCoins};
    }
};

struct CoinCase {
    const char* name;
    std::int32_t coinType;
    std::vector<std::int32_t> before;  // credits, remainder, total
    std::vector<std::uint32_t> frames;
    std::vector<std::int32_t> after;
    int writes;
    bool resetEachFrame = false;
    bool takeCredit = false;
    bool menuOpen = false;
};

TEST_F(Dispatcher, CoinsBecomeCreditsByThePrice)
{
    // Traces: in C3, a coin held for five frames is one coin, leaving 1 of 3 in the remainder. In
    // C4, held, released and pressed again gives 2 coins. In C10, free play with no coin yields 1
    // credit and no write. In C14, coins count while the menu is open, yet the handler never runs.
    const CoinCase cases[] = {
        {"C1 1/1", 2, {0, 0, 0}, {kCoin}, {1, 0, 1}, 1},
        {"C2 3/1 separate coins", 5, {0, 0, 0}, {kCoin, 0, kCoin, 0, kCoin}, {1, 0, 3}, 3},
        {"C3 3/1 one coin held", 5, {0, 0, 0}, {kCoin, kCoin, kCoin, kCoin, kCoin}, {0, 1, 1}, 1},
        {"C4 3/1 held then again", 5, {0, 0, 0}, {kCoin, kCoin, 0, kCoin}, {0, 2, 2}, 2},
        {"C5 1/2", 1, {0, 0, 0}, {kCoin, 0, kCoin}, {4, 0, 2}, 2},
        {"C6 1/2 clears the remainder", 1, {0, 1, 0}, {kCoin}, {2, 0, 1}, 1},
        {"C7 2(1)/1", 4, {0, 0, 0}, {kCoin, 0, kCoin}, {1, 0, 2}, 2},
        {"C8 4/1", 6, {0, 0, 0}, {kCoin, 0, kCoin, 0, kCoin, 0, kCoin}, {1, 0, 4}, 4},
        {"C9 5/1 four coins", 7, {0, 0, 0}, {kCoin, 0, kCoin, 0, kCoin, 0, kCoin}, {0, 4, 4}, 4},
        {"C9 5/1 five coins", 7, {0, 0, 0}, {kCoin, 0, kCoin, 0, kCoin, 0, kCoin, 0, kCoin}, {1, 0, 5}, 5},
        {"C10 free play", 0, {0, 0, 0}, {0}, {1, 0, 0}, 0},
        {"C11 free play counts the coin", 0, {1, 0, 5}, {kCoin}, {1, 0, 6}, 1},
        {"C12 free play restores a spent credit", 0, {1, 0, 0}, {0}, {1, 0, 0}, 0, false, true},
        {"C13 the total saturates", 2, {0, 0, 1000000}, {kCoin}, {1, 0, 1000000}, 1},
        {"C14 counted while the menu is open", 2, {0, 0, 0}, {kCoin}, {1, 0, 1}, 1, false, false, true},
        {"C15 a coin on a set-up frame counts", 2, {0, 0, 0}, {kCoin}, {1, 0, 1}, 1, true},
        {"C16 a held coin through set-up frames counts once", 2, {0, 0, 0}, {kCoin, kCoin, kCoin, kCoin},
         {1, 0, 1}, 1, true},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        useCoinType(c.coinType);
        console->credits = c.before[0];
        console->coinRemainder = c.before[1];
        console->totalCoins = c.before[2];
        console->operatorMenuOpen = c.menuOpen ? 1 : 0;
        script = StubScript{};
        script.resetPlayer1 = c.resetEachFrame;
        script.takeCredit = c.takeCredit;
        sound.log.clear();
        for (const std::uint32_t word : c.frames)
            frame(word);
        EXPECT_EQ(account(), c.after);
        ASSERT_EQ(static_cast<int>(store.writes.size()), c.writes);
        if (c.writes > 0) {
            // The write holds difficulty 1, the case's coin type, demo sound 1 and the new total.
            EXPECT_EQ(store.writes.back(), (std::vector<std::int32_t>{1, c.coinType, 1, c.after[2]}));
        }
        int coinSounds = 0;
        for (const std::string& call : sound.log)
            coinSounds += call == "playSound(26,0)" ? 1 : 0;
        // One coin sound per counted coin, so the sound count must equal the number of writes.
        EXPECT_EQ(coinSounds, c.writes);
        if (c.menuOpen) {
            EXPECT_EQ(script.calls, 0);
        }
    }
}

TEST_F(Dispatcher, InputPairsFollowTheBitsAndLeaveTheThirdSlot)
{
    // Slot 2 is seeded with {7, 7} to show the dispatcher updates only the first two players.
    console->stage.playerStatuses[2].inputs[4] = {7, 7};
    const std::uint32_t bits[] = {0, 0x10, 0x10, 0x10, 0, 0x10};
    // Trace: a released bit gives {0, -1}. The first pressed frame gives {1, 0}, and held counts
    // up 1, 2 while the bit stays set. A release drops back to -1.
    const stage::PlayerInput expected[] = {{0, -1}, {1, 0}, {1, 1}, {1, 2}, {0, -1}, {1, 0}};
    for (int i = 0; i < 6; ++i) {
        frame(bits[i], bits[i]);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(console->stage.playerStatuses[p].inputs[4].pressed, expected[i].pressed) << i;
            EXPECT_EQ(console->stage.playerStatuses[p].inputs[4].held, expected[i].held) << i;
        }
    }
    EXPECT_EQ(console->stage.playerStatuses[2].inputs[4].held, 7);
}

TEST_F(Dispatcher, PowerOnFramesHoldTheCounterAtMinusOneAndPollNoVoices)
{
    // While the handler keeps answering PowerOn, the counter stays at -1 and no voices are polled.
    // The first frame that leaves PowerOn ends with the counter at 0 and one poll.
    console->gameState = GameState::PowerOn;
    script.next = GameState::PowerOn;
    for (int i = 0; i < 3; ++i) {
        frame(0);
        EXPECT_EQ(console->frameCounter, -1);
    }
    EXPECT_EQ(sound.polls, 0);
    script.next = GameState::Title;
    frame(0);
    EXPECT_EQ(console->frameCounter, 0);
    EXPECT_EQ(sound.polls, 1);
    EXPECT_EQ(console->skipDraw, 0);
}

TEST_F(Dispatcher, StatesWithoutAHandlerRunNothing)
{
    // A null handler leaves the state as it is and calls nothing.
    console->setGameStateHandler(GameState::Title, nullptr);
    frame(0);
    EXPECT_EQ(console->gameState, GameState::Title);
    EXPECT_EQ(script.calls, 0);
}

TEST_F(Dispatcher, TheTestSwitchOpensAndClosesTheMenu)
{
    // The rising test edge opens the menu, and the stub still runs in that frame but not
    // afterwards while the menu is open.
    frame(kTest);
    EXPECT_EQ(console->operatorMenuOpen, 1);
    EXPECT_EQ(script.calls, 1) << "the handler runs in the opening frame";
    EXPECT_EQ(console->operatorMenu().subScreen(), OperatorMenu::kMenuScreen);
    // Holding the switch gives no new rise, so these frames neither close the menu nor call the
    // handler.
    for (int i = 0; i < 5; ++i)
        frame(kTest);
    EXPECT_EQ(console->operatorMenuOpen, 1);
    EXPECT_EQ(script.calls, 1);

    // Values changed while the menu is open are applied when it closes: difficulty 2 gives rank
    // base 2, and coin type 4 ("2(1)/1") gives prices 2 and 1. One write then carries {2, 4, 1,
    // 0}.
    console->difficulty = 2;
    console->coinType = 4;
    frame(0);
    // The release frame comes first so that the switch rises again.
    frame(kTest);
    EXPECT_EQ(console->operatorMenuOpen, 0) << "closed in the same frame";
    EXPECT_EQ(console->stage.rankBase, 2);
    EXPECT_EQ(console->startPrice, 2);
    EXPECT_EQ(console->continuePrice, 1);
    EXPECT_EQ(console->menuCursor, 6);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0], (std::vector<std::int32_t>{2, 4, 1, 0}));
    EXPECT_EQ(script.calls, 1);
    // The handler runs again only from the frame after the close.
    frame(0);
    EXPECT_EQ(script.calls, 2);
}

TEST_F(Dispatcher, TheMenuClearsToBlackAndDrawsOverIt)
{
    frame(kTest);
    gl.calls.clear();
    frame(0);
    ASSERT_GE(gl.calls.size(), 3u);
    // A menu frame first clears colour to black and depth to 20000, then draws over that.
    EXPECT_EQ(gl.calls[0], "clearColor 0 0 0 0");
    EXPECT_EQ(gl.calls[1], "clearDepth 20000");
    EXPECT_EQ(gl.calls[2], "clear " + consoletest::RecordingGl::number(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
}

TEST_F(Dispatcher, DifficultyReachesTheRankBaseOnlyOnClose)
{
    frame(kTest);
    frame(0);
    // Right on the difficulty row raises it from 1 to 2, but the rank base stays 1 until QUIT and
    // start close the menu.
    frame(kRight);
    frame(0);
    EXPECT_EQ(console->difficulty, 2);
    EXPECT_EQ(console->stage.rankBase, 1);
    frame(kUp);  // QUIT
    frame(0);
    frame(kStart);
    EXPECT_EQ(console->operatorMenuOpen, 0);
    EXPECT_EQ(console->stage.rankBase, 2);
}

TEST_F(Dispatcher, ATestEdgeInsideATestScreenWaitsForTheMenu)
{
    frame(kTest);
    frame(0);
    for (int i = 0; i < 3; ++i) {
        frame(kDown);
        frame(0);
    }
    // Three rows down, start enters the grid test screen. A test edge there leaves the menu open.
    frame(kStart);
    EXPECT_EQ(console->operatorMenu().subScreen(), OperatorMenu::kGridScreen);
    frame(0);
    frame(kTest);
    EXPECT_EQ(console->operatorMenuOpen, 1);
    frame(0);
    frame(kStart);
    EXPECT_EQ(console->operatorMenu().subScreen(), OperatorMenu::kMenuScreen);
    EXPECT_EQ(console->operatorMenuOpen, 1);
    // Once start has returned to the menu screen, the held-over test edge closes the menu on the
    // next frame.
    frame(0);
    EXPECT_EQ(console->operatorMenuOpen, 0);
}

TEST_F(Dispatcher, FreePlayChosenInTheMenuGivesACreditAtTheClose)
{
    // Two lefts on the coin-type row take it from 2 to 0 (free). Credits stay 0 while the menu is
    // open and become 1 only at the close.
    console->credits = 0;
    frame(kTest);
    frame(0);
    frame(kDown);  // COIN TYPE
    frame(0);
    for (int i = 0; i < 2; ++i) {
        frame(kLeft);
        frame(0);
    }
    EXPECT_EQ(console->coinType, 0);
    EXPECT_EQ(console->credits, 0);
    frame(kUp);
    frame(0);
    frame(kUp);  // QUIT
    frame(0);
    frame(kStart);
    EXPECT_EQ(console->operatorMenuOpen, 0);
    EXPECT_EQ(console->credits, 1);
}

}  // namespace
