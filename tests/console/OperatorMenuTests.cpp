/*
 * Drives OperatorMenu one frame at a time against recording fakes for the canvas, sound and
 * settings store. The tests check cursor movement, setting limits, when settings are applied and
 * saved, the test sub-screens, and the layout drawn in both resolutions. Each test starts from the
 * fixture state: an erased settings image applied, prices set from it, the menu flagged open and
 * the rank base at 1. Input is given as player 1 edges that are also held, and a frame with no
 * inputs releases them, so separate presses need an empty frame between them. Drawing is checked
 * by matching the recorder's call strings and the colour it reports for a call.
 */
#include "console/OperatorMenu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/console/CabinetFakes.h"

namespace {

using namespace console;
using consoletest::FakeSettingsStore;
using consoletest::RecordingCanvas;
using consoletest::RecordingSound;

class OperatorMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        // All four stored words read as -1. The tests below show this leaves difficulty 1 (one
        // right press gives 2), coin type 2 (three presses give 5) and demo sound 1 (see the
        // written record {2, 5, 1, 42}).
        const SettingsImage erased = {-1, -1, -1, -1};
        applyStoredSettings(cabinet, erased);
        // Prices are derived here once; later coin-type changes leave them alone until the menu
        // quits.
        setPrices(cabinet);
        // Quitting sets this back to 0.
        cabinet.operatorMenuOpen = 1;
    }

    // One menu frame with these inputs going down in it (and held).
    void frame(std::initializer_list<int> edges = {}, bool low = false)
    {
        // Only player 1 gets input; player 2 stays released.
        PlayerControls players[2] = {};
        for (const int input : edges) {
            players[0].edge[input] = true;
            players[0].pressed[input] = true;
        }
        // Cleared first so has, count and indexed calls see only this frame's drawing.
        canvas.calls.clear();
        menu.frame(cabinet, rankBase, players, low, {canvas, sound, store});
    }

    CabinetState cabinet{};
    // Quitting sets this from the difficulty: difficulty 2 leaves it at 2.
    std::int32_t rankBase = 1;
    OperatorMenu menu;
    // 512 by 384 is the high-resolution layout; tests that pass low = true use a 320 by 240
    // recorder instead.
    RecordingCanvas canvas{512, 384};
    RecordingSound sound;
    FakeSettingsStore store;
};

struct CursorCase {
    int start;
    std::initializer_list<int> edges;
    int expected;
};

// There are seven items, 0 to 6, and 6 is quit. Up from 0 wraps to 6, down from 6 wraps to 0, and
// up plus down in the same frame cancel out.
TEST_F(OperatorMenuTest, CursorWrapsBothWaysAndUpThenDownInOneFrameStays)
{
    const CursorCase cases[] = {
        {0, {kInputUp}, 6}, {6, {kInputDown}, 0}, {3, {kInputUp}, 2}, {3, {kInputDown}, 4},
        {0, {kInputUp, kInputDown}, 0}, {4, {kInputUp, kInputDown}, 4},
    };
    for (const CursorCase& c : cases) {
        cabinet.menuCursor = c.start;
        frame(c.edges);
        EXPECT_EQ(cabinet.menuCursor, c.expected) << c.start;
    }
}

struct ValueCase {
    int item;
    std::int32_t CabinetState::*field;
    std::int32_t start;
    std::initializer_list<int> presses;
    bool low;
    std::int32_t expected;
};

// Each press is followed by an empty frame so the next one is a fresh edge. Difficulty clamps at 0
// and 2, demo sound at 0 and 1, and coin type at 0 and 7. In the low layout, right stops coin type
// at 6, yet left from 7 still works. Item 3 opens a test screen, so right there changes no
// setting.
TEST_F(OperatorMenuTest, LeftAndRightChangeTheSelectedSettingWithinItsLimits)
{
    const ValueCase cases[] = {
        {0, &CabinetState::difficulty, 1, {kInputRight, kInputRight, kInputRight}, false, 2},
        {0, &CabinetState::difficulty, 0, {kInputLeft}, false, 0},
        {0, &CabinetState::difficulty, 2, {kInputLeft, kInputLeft}, true, 0},
        {1, &CabinetState::coinType, 6, {kInputRight}, true, 6},
        {1, &CabinetState::coinType, 6, {kInputRight, kInputRight}, false, 7},
        {1, &CabinetState::coinType, 7, {kInputRight}, true, 7},
        {1, &CabinetState::coinType, 7, {kInputLeft}, true, 6},
        {1, &CabinetState::coinType, 0, {kInputLeft}, false, 0},
        {2, &CabinetState::demoSound, 0, {kInputRight, kInputRight}, false, 1},
        {2, &CabinetState::demoSound, 1, {kInputLeft}, false, 0},
        {3, &CabinetState::difficulty, 1, {kInputRight}, false, 1},
    };
    for (const ValueCase& c : cases) {
        cabinet.menuCursor = c.item;
        cabinet.*c.field = c.start;
        for (const int press : c.presses) {
            frame({press}, c.low);
            frame({}, c.low);
        }
        EXPECT_EQ(cabinet.*c.field, c.expected) << "item " << c.item << " from " << c.start;
    }
    // Changing values neither saves nor moves the rank base; both wait for quit.
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(rankBase, 1);
}

TEST_F(OperatorMenuTest, SettingsApplyAndAreWrittenOnlyWhenQuitIsChosen)
{
    cabinet.totalCoins = 42;
    cabinet.menuCursor = 0;
    // Difficulty goes from 1 to 2.
    frame({kInputRight});  // difficulty 2
    cabinet.menuCursor = 1;
    // Coin type goes from 2 to 3 here, then to 4 and 5 below. The cursor is set directly, so
    // moving it costs no frames.
    frame({kInputRight});
    frame({});
    frame({kInputRight});
    frame({});
    frame({kInputRight});  // coin type 5: 3/1
    EXPECT_EQ(cabinet.coinType, 5);
    // This is still the price set in SetUp: the new coin type is not applied yet.
    EXPECT_EQ(cabinet.startPrice, 1);
    EXPECT_EQ(rankBase, 1);
    EXPECT_TRUE(store.writes.empty());

    cabinet.menuCursor = 6;
    // Start on item 6 quits. The menu closes, prices follow coin type 5 (3 for both start and
    // continue), the rank base takes difficulty 2, and one record is written.
    frame({kInputStart});
    EXPECT_EQ(cabinet.operatorMenuOpen, 0);
    EXPECT_EQ(rankBase, 2);
    EXPECT_EQ(cabinet.startPrice, 3);
    EXPECT_EQ(cabinet.continuePrice, 3);
    ASSERT_EQ(store.writes.size(), 1u);
    // The record is stored in the order difficulty, coin type, demo sound, total coins.
    EXPECT_EQ(store.writes[0], (std::vector<std::int32_t>{2, 5, 1, 42}));
}

// A request made between frames is served on the next frame even with the cursor elsewhere. The
// cursor jumps to 6, the menu closes and the request is cleared. Coin type 4 gives start price 2
// and continue price 1.
TEST_F(OperatorMenuTest, AQuitRequestMovesTheCursorToQuitAndCloses)
{
    cabinet.menuCursor = 0;
    cabinet.difficulty = 2;
    cabinet.coinType = 4;
    menu.requestQuit();
    frame({});
    EXPECT_EQ(cabinet.operatorMenuOpen, 0);
    EXPECT_EQ(cabinet.menuCursor, 6);
    EXPECT_EQ(menu.quitRequest(), 0);
    EXPECT_EQ(rankBase, 2);
    EXPECT_EQ(cabinet.startPrice, 2);
    EXPECT_EQ(cabinet.continuePrice, 1);
    EXPECT_EQ(store.writes.size(), 1u);
}

// Item 3 opens the grid screen, and a quit request made there is held. The menu stays open while
// the grid shows, and Start returns to the menu without closing it in that frame. The held request
// closes the menu one frame later.
TEST_F(OperatorMenuTest, AQuitRequestInATestScreenWaitsForTheReturnToTheMenu)
{
    cabinet.menuCursor = 3;
    frame({kInputStart});
    EXPECT_EQ(menu.subScreen(), OperatorMenu::kGridScreen);
    menu.requestQuit();
    frame({});
    EXPECT_EQ(cabinet.operatorMenuOpen, 1);
    frame({kInputStart});
    EXPECT_EQ(menu.subScreen(), OperatorMenu::kMenuScreen);
    EXPECT_EQ(cabinet.operatorMenuOpen, 1);
    frame({});
    EXPECT_EQ(cabinet.operatorMenuOpen, 0);
}

// Item 5 opens the sound test, which stops the music first. The number starts at 0: right plays 1,
// left plays 0, and left again wraps to 99. Leaving stops the test sound and restarts the music
// that was current, here 11.
TEST_F(OperatorMenuTest, SoundTestStepsThroughNumbersAndRestoresTheMusic)
{
    sound.current = 11;
    cabinet.menuCursor = 5;
    frame({kInputStart});
    EXPECT_EQ(menu.subScreen(), OperatorMenu::kSoundScreen);
    frame({kInputRight});
    frame({kInputLeft});
    frame({kInputLeft});
    EXPECT_EQ(menu.soundNumber(), 99);
    frame({kInputStart});
    EXPECT_EQ(menu.subScreen(), OperatorMenu::kMenuScreen);
    EXPECT_EQ(sound.log, (std::vector<std::string>{"stopMusic", "playTestSound(1)", "playTestSound(0)",
                                                   "playTestSound(99)", "stopTestSound", "playMusic(11)"}));
}

// With the current music left at the recorder's default, leaving stops the music again instead of
// playing a piece.
TEST_F(OperatorMenuTest, LeavingTheSoundTestWithoutMusicStartsNone)
{
    cabinet.menuCursor = 5;
    frame({kInputStart});
    frame({kInputStart});
    EXPECT_EQ(sound.log, (std::vector<std::string>{"stopMusic", "stopTestSound", "stopMusic"}));
}

TEST_F(OperatorMenuTest, SoundTestTexts)
{
    cabinet.menuCursor = 5;
    frame({kInputStart});
    frame({kInputLeft});
    frame({});
    // "SOUND 99 [1-99]" is 15 characters, 180 wide in the recorder's font 1.
    EXPECT_TRUE(canvas.has("print 166 154 1 SOUND 99 [1-99]"));
    EXPECT_EQ(canvas.colorAt("print 166 154 1 SOUND 99 [1-99]"), "color 1.00 1.00 1.00 1.00");
    // Both lines are centred on the 512-wide screen: (512 - 180) / 2 = 166 for the number line,
    // and the 23-character hint is 276 wide, giving (512 - 276) / 2 = 118. The number line is
    // white and the key hint grey.
    EXPECT_TRUE(canvas.has("print 118 211 1 LEFT <- SELECT -> RIGHT"));
    EXPECT_EQ(canvas.colorAt("print 118 211 1 LEFT <- SELECT -> RIGHT"), "color 0.50 0.50 0.50 1.00");
}

// One frame is drawn straight onto a 320 by 240 recorder in the low layout with font 0. Player 1
// holds left and up, so the lever's top-left cell is filled. Player 2 holds only fire, so its
// centre lever cell and its A button are filled, while released buttons are outlined. Cursor 0
// makes the difficulty label and its current value white and the rest grey.
TEST_F(OperatorMenuTest, LowResolutionMenuLayout)
{
    RecordingCanvas low(320, 240);
    PlayerControls players[2] = {};
    players[0].pressed[kInputLeft] = players[0].pressed[kInputUp] = true;
    players[1].pressed[kInputFire] = true;
    cabinet.totalCoins = 17;
    menu.frame(cabinet, rankBase, players, true, {low, sound, store});
    const char* expected[] = {
        "enter2d",
        "print 10 7 0 VORK3D CONFIGURATION",
        "print 4 125 0 TOTAL COINS",
        "print 138 125 0 17",
        "print 2 33 0 DIFFICULTY",
        "print 2 111 0 QUIT",
        "print 138 33 0 NORMAL",
        "print 153 46 0 1/1",
        "print 288 46 0 4/1",
        "print 138 59 0 ON",
        "print 8 155 0 1P CONTROL",
        "drawRect 8 171 40 203",
        "print 4 205 0 LEVER",
        "fillRect 9 172 19 182",
        "drawRect 51 182 61 192",
        "print 52 205 0 A",
        "print 84 205 0 B",
        "print 168 155 0 2P CONTROL",
        "fillRect 179 182 189 192",
        "fillRect 211 182 221 192",
        "drawRect 243 182 253 192",
    };
    for (const char* call : expected)
        EXPECT_TRUE(low.has(call)) << call;
    EXPECT_EQ(low.colorAt("print 2 33 0 DIFFICULTY"), "color 1.00 1.00 1.00 1.00");
    EXPECT_EQ(low.colorAt("print 2 46 0 COIN TYPE"), "color 0.50 0.50 0.50 1.00");
    EXPECT_EQ(low.colorAt("print 138 33 0 NORMAL"), "color 1.00 1.00 1.00 1.00");
    EXPECT_EQ(low.colorAt("print 90 33 0 EASY"), "color 0.50 0.50 0.50 1.00");
    EXPECT_EQ(low.colorAt("print 10 7 0 VORK3D CONFIGURATION"), "color 0.50 0.50 0.50 1.00");
    EXPECT_EQ(low.count("print 90 46 0 FREE"), 1);
    // The total is the title 1, the total coins label and value 2, seven item labels, three
    // difficulty values, seven coin-type values, two demo sound values, and for each player a
    // heading, LEVER, A and B.
    EXPECT_EQ(low.count("print"), 1 + 2 + 7 + 3 + 7 + 2 + 2 * 4);
}

// The low layout shows seven coin-type values and the high one eight, and the current value must
// be the only white one. In the low layout, coin types 6 and 7 share the last slot at x 288,
// showing 4/1 or 5/1.
TEST_F(OperatorMenuTest, TheCoinTypeRowShowsTheCurrentPriceInEitherLayout)
{
    struct Case {
        std::int32_t coinType;
        bool low;
        const char* current;  // the one value drawn in white
        int others;           // the values drawn in grey
    };
    const Case cases[] = {
        {7, true, "print 288 46 0 5/1", 6},
        {6, true, "print 288 46 0 4/1", 6},
        {0, true, "print 90 46 0 FREE", 6},
        {7, false, "print 475 72 1 5/1", 7},
        {6, false, "print 442 72 1 4/1", 7},
    };
    for (const Case& c : cases) {
        RecordingCanvas target(c.low ? 320 : 512, c.low ? 240 : 384);
        PlayerControls players[2] = {};
        cabinet.coinType = c.coinType;
        cabinet.menuCursor = 0;
        menu.frame(cabinet, rankBase, players, c.low, {target, sound, store});
        const std::string row = c.low ? " 46 0 " : " 72 1 ";
        int white = 0;
        int grey = 0;
        for (const std::string& call : target.calls) {
            // Keep only prints on the coin-type row, and drop the row's label (COIN TYPE or COINS
            // FOR PLAY).
            if (call.rfind("print ", 0) != 0 || call.find(row) == std::string::npos || call.find("CO") != std::string::npos)
                continue;
            const std::string colour = target.colorAt(call);
            white += colour == "color 1.00 1.00 1.00 1.00" ? 1 : 0;
            grey += colour == "color 0.50 0.50 0.50 1.00" ? 1 : 0;
        }
        EXPECT_EQ(target.colorAt(c.current), "color 1.00 1.00 1.00 1.00") << c.coinType << " low " << c.low;
        EXPECT_EQ(white, 1) << c.coinType << " low " << c.low;
        EXPECT_EQ(grey, c.others) << c.coinType << " low " << c.low;
    }
}

// The high layout uses font 1. Cursor 1 makes the COINS FOR PLAY label white, coin type 7 shows
// 5/1 in white, and the buttons are named FIRE and BOMB instead of A and B. With no input, the
// lever's centre cell is filled.
TEST_F(OperatorMenuTest, HighResolutionMenuLayout)
{
    cabinet.coinType = 7;
    cabinet.menuCursor = 1;
    frame({});
    const char* expected[] = {
        "print 20 15 1 VORK3D CONFIGURATION",
        "print 4 195 1 TOTAL COINS",
        "print 200 195 1 0",
        "print 4 72 1 COINS FOR PLAY",
        "print 475 72 1 5/1",
        "print 266 53 1 NORMAL",
        "print 16 224 1 1P CONTROL",
        "drawRect 16 246 80 310",
        "print 16 314 1 LEVER",
        "fillRect 38 268 58 288",
        "drawRect 102 268 122 288",
        "print 88 314 1 FIRE",
        "print 152 314 1 BOMB",
        "print 272 224 1 2P CONTROL",
    };
    for (const char* call : expected)
        EXPECT_TRUE(canvas.has(call)) << call;
    EXPECT_EQ(canvas.colorAt("print 475 72 1 5/1"), "color 1.00 1.00 1.00 1.00");
    EXPECT_EQ(canvas.colorAt("print 4 72 1 COINS FOR PLAY"), "color 1.00 1.00 1.00 1.00");
}

// Start on item 3 opens the grid in the first frame. The second frame, with inputs cleared, draws
// it: 320 / 16 = 20 columns by 240 / 16 = 15 rows, each cell ending 15 pixels after its start.
TEST_F(OperatorMenuTest, GridCoversTheScreenInSixteenPixelCells)
{
    RecordingCanvas low(320, 240);
    PlayerControls players[2] = {};
    cabinet.menuCursor = 3;
    players[0].edge[kInputStart] = players[0].pressed[kInputStart] = true;
    menu.frame(cabinet, rankBase, players, true, {low, sound, store});
    players[0] = {};
    low.calls.clear();
    menu.frame(cabinet, rankBase, players, true, {low, sound, store});
    EXPECT_EQ(low.count("drawRect"), 20 * 15);
    EXPECT_EQ(low.calls[2], "drawRect 0 1 15 15");
    EXPECT_TRUE(low.has("drawRect 16 16 31 31"));
    EXPECT_TRUE(low.has("drawRect 304 224 319 239"));
}

// Item 4 opens the colour bars: 16 columns 32 pixels wide in 4 bands of 96, making 64 fills. A
// band's bottom equals the next band's top (96), while columns end at x + 31. Column k has level
// (k + 1) / 16, so the first column shows 1/16 = 0.0625, printed as 0.06. The first band is red,
// the second green, and the last column of the bottom band white.
TEST_F(OperatorMenuTest, ColourBarsShareTheirBandEdges)
{
    cabinet.menuCursor = 4;
    frame({kInputStart});
    frame({});
    EXPECT_EQ(canvas.count("fillRect"), 64);
    EXPECT_EQ(canvas.colorAt("fillRect 0 0 31 96"), "color 0.06 0.00 0.00 1.00");
    EXPECT_EQ(canvas.colorAt("fillRect 0 96 31 192"), "color 0.00 0.06 0.00 1.00");
    EXPECT_EQ(canvas.colorAt("fillRect 480 288 511 384"), "color 1.00 1.00 1.00 1.00");
    // Start leaves the bars for the menu.
    frame({kInputStart});
    EXPECT_EQ(menu.subScreen(), OperatorMenu::kMenuScreen);
}

}  // namespace
