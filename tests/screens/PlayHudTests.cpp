// The play HUD drawn over a powered-on Console: the flying panel's texts and sheet quads in both layouts, the lives,
// bombs and lamps, the flashes, the boss time, the banner, the players' slot texts and the continue overlay.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ProgramSettings.h"
#include "screens/PlayHud.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Powers on a Console with the default ranking. layout places both panels the way each resolution
// does, fly gives a player a full panel, and draw clears the recorded GL calls so texts() and
// overlay() see one HUD frame only.
class PlayHud : public screenstest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // When the base fixture has skipped the test, set-up stops here.
        if (IsSkipped())
            return;
        powerOn();
        console::setDefaultRanking(console->ranking);
    }
    void layout(bool low)
    {
        platform::programSettings().lowResolution = low ? 1 : 0;
        screens::PlayScreen& play = console->playScreen;
        // Player 2's panel is anchored from the right edge: 512 - 116 in the small layout on the
        // 512-wide viewport.
        play.anchorX[0] = low ? 6 : 12;
        play.anchorX[1] = console->viewportWidth - (low ? 116 : 168);
        play.anchorY[0] = play.anchorY[1] = low ? 2 : 4;
        // No banner is shown unless a test sets the timer, as the boss test does with 5.
        play.bannerTimer = -1;
        play.frameCounter = 0;
    }
    void fly(int p, int type)
    {
        stage::PlayerStatus& s = player(p);
        s.state = stage::kPlayerFlying;
        s.shipType = type;
        // The panel shows this score as "0012340".
        s.score = 12345;
        s.powerLevel = 0;
        // In the large layout, 3000 fills half of the gauge's 102 pixels.
        s.powerGauge = 3000;
        // Nine lives and eight bombs are more than the panel draws, so the caps on the icons show.
        s.lives = 9;
        s.bombs = 8;
    }
    void draw()
    {
        gl.calls.clear();
        gl.primitives.clear();
        console->changeProjectionBy(1);
        screens::drawPlayHud(*console);
    }
    bool hasText(const std::string& placed) const
    {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), placed) != all.end();
    }
    // The quads drawn from the HUD sheet (texture slot 23), each as its four corners.
    std::vector<std::vector<consoletest::Vertex>> sheetQuads() const
    {
        std::vector<std::vector<consoletest::Vertex>> quads;
        // The sheet's quads are told apart from other draws by the GL name bound to texture slot
        // 23.
        const unsigned sheet = static_cast<unsigned>(console->stage.textures[23].glName);
        for (const screenstest::OverlayOp& op : overlay()) {
            if (op.texture != sheet || op.mode != GL_QUADS)
                continue;
            // The test i + 3 < size keeps a trailing group of fewer than four corners out of the
            // list.
            for (std::size_t i = 0; i + 3 < op.corners.size(); i += 4)
                quads.emplace_back(op.corners.begin() + static_cast<long>(i), op.corners.begin() + static_cast<long>(i) + 4);
        }
        return quads;
    }
};

TEST_F(PlayHud, TheFlyingPanelInTheLargeLayout)
{
    layout(false);
    fly(0, 0);
    draw();
    // A text is recorded as "text@x,y". The score sits at 12 + 35 and 4 + 10.
    EXPECT_TRUE(hasText("1P 0012340@47,14"));
    EXPECT_TRUE(hasText("Lv.1@10,30"));
    EXPECT_TRUE(hasText("CREDIT 0@207,363"));
    const auto quads = sheetQuads();
    // The aircraft icon, the gauge frame and fill, six lives of eight and six bombs of eight.
    ASSERT_EQ(quads.size(), 1u + 2u + 6u + 6u);
    EXPECT_EQ(quads[1][0].x, 12 + 40);  // the frame
    EXPECT_EQ(quads[2][1].x, 12 + 43 + 51);  // the fill, half its 102 pixels
    EXPECT_EQ(quads[3][0].x, 12);  // the first life, below the panel
    EXPECT_EQ(quads[3][0].y, 4 + 44);
    // The bombs line up above the bottom edge at 384, from 32 to 6 pixels up.
    EXPECT_EQ(quads[9][0].y, 384 - 32);  // the first bomb, at the bottom
    EXPECT_EQ(quads[9][2].y, 384 - 6);
}

TEST_F(PlayHud, TheFlyingPanelInTheSmallLayout)
{
    layout(true);
    fly(1, 1);
    player(1).powerGauge = 6000;
    // Fire program 2 lights the third of the three lamps.
    console->stage.ships[1].fireProgram = 2;
    draw();
    const int ax = 512 - 116;
    EXPECT_TRUE(hasText("2P 0012340@" + std::to_string(ax + 17) + ",6"));
    EXPECT_TRUE(hasText("Lv.1@" + std::to_string(ax - 1) + ",15"));
    const auto quads = sheetQuads();
    // Icon, frame, fill, six lives and three lamps: the laser ship has no bombs.
    ASSERT_EQ(quads.size(), 1u + 2u + 6u + 3u);
    EXPECT_EQ(quads[2][1].x, ax + 36 + 61);
    EXPECT_EQ(quads[3][0].x, 512 - 25);  // player 2's lives run from the right edge
    EXPECT_EQ(quads[9][0].x, 512 - 51);
    // The third lamp lit (weapon mode 2): its texels 230..256, 26..52.
    EXPECT_FLOAT_EQ(quads[11][0].t, 26.0f / 256.0f);
    EXPECT_FLOAT_EQ(quads[10][0].t, 0.0f);
}

TEST_F(PlayHud, LivesShowOneLessThanTheCountAndAtMostSix)
{
    layout(false);
    // Each pair is (lives, icons drawn): one fewer than the lives, at most six, and none for 0 or
    // 1. Ship type 2 with no bombs leaves 3 quads: icon, frame and fill.
    const int counts[][2] = {{0, 0}, {1, 0}, {2, 1}, {7, 6}, {9, 6}};
    for (const auto& [lives, icons] : counts) {
        fly(0, 2);
        player(0).lives = lives;
        player(0).bombs = 0;
        draw();
        EXPECT_EQ(sheetQuads().size(), 3u + static_cast<unsigned>(icons)) << lives;
    }
}

TEST_F(PlayHud, TheRedFlashWinsAndTheWhiteFlashIsDrawnOnce)
{
    layout(false);
    stage::Stage& s = world();
    // With both flashes set, the red hit flash is drawn first at half alpha and the white flash is
    // held back.
    s.hitFlash = 1;
    s.screenFlash = 0.7f;
    draw();
    auto ops = overlay();
    EXPECT_EQ(ops[0].r, 1.0f);
    EXPECT_EQ(ops[0].g, 0.0f);
    EXPECT_EQ(ops[0].a, 0.5f);
    EXPECT_EQ(s.screenFlash, 0.7f);
    s.hitFlash = 0;
    // Without the hit flash, the white flash is drawn at the screenFlash alpha and screenFlash is
    // cleared. The third draw therefore has no white flash.
    draw();
    ops = overlay();
    EXPECT_EQ(ops[0].g, 1.0f);
    EXPECT_FLOAT_EQ(ops[0].a, 0.7f);
    EXPECT_EQ(s.screenFlash, 0.0f);
    draw();
    const screenstest::OverlayOp first = overlay()[0];
    EXPECT_FALSE(first.texture == 0 && first.g == 1.0f && first.a == 0.7f);
}

// The demo's kind of the panel takes 13 x 13-texel lamps and bombs in the small layout.
TEST_F(PlayHud, TheDemoPanelTakesTheSmallCells)
{
    layout(true);
    fly(0, 1);
    console->stage.ships[0].fireProgram = 0;
    gl.calls.clear();
    gl.primitives.clear();
    screens::drawFlyingPanel(*console, 0, 6, 2, true);
    auto quads = sheetQuads();
    ASSERT_EQ(quads.size(), 1u + 2u + 6u + 3u);
    // Fire program 0 lights lamp 1. Its texels run from 178 to 191, a 13-texel cell.
    EXPECT_FLOAT_EQ(quads[9][0].s, 178.0f / 256.0f);  // lamp 1 lit
    EXPECT_FLOAT_EQ(quads[9][1].s, 191.0f / 256.0f);
    fly(0, 0);
    gl.calls.clear();
    gl.primitives.clear();
    screens::drawFlyingPanel(*console, 0, 6, 2, true);
    quads = sheetQuads();
    // Ship type 0 draws bombs instead of lamps.
    EXPECT_FLOAT_EQ(quads[9][2].t, 82.0f / 256.0f);  // the bomb's 78..91, 69..82
}

TEST_F(PlayHud, TheBossTimeAndTheBanner)
{
    layout(false);
    stage::Stage& s = world();
    s.course.bossTimeLimit = 60;
    s.actors[0].age = 100;
    s.boss = &s.actors[0];
    s.bossMode = 1;
    s.viewKind = 2;
    console->playScreen.bannerTimer = 5;
    draw();
    // The limit ends the stage at 60·32 = 1920 ticks, so age 100 leaves (1920 - 100) / 32 = 56
    // whole seconds. The text is centred on x 256.
    const int width = console->textWidth("TIME 56", 1);
    EXPECT_TRUE(hasText("TIME 56@" + std::to_string(256 - width / 2) + ",36"));
    bool banner = false;
    for (const screenstest::OverlayOp& op : overlay())
        banner = banner || (op.texture == static_cast<unsigned>(s.textures[23].glName) && op.corners.size() == 4 &&
                            op.corners[0].x == 256 - 54 && op.corners[0].y == 105 - 19);
    EXPECT_TRUE(banner);
    // Once the boss is destroyed, the time is no longer shown.
    s.bossDestroyed = 1;
    draw();
    EXPECT_FALSE(hasText("TIME 56@" + std::to_string(256 - width / 2) + ",36"));
    s.boss = nullptr;
    s.bossMode = 0;
}

// The slot texts of every state but flying, in both layouts: (text, x, y).
TEST_F(PlayHud, TheSlotTextsOfEachState)
{
    for (const bool low : {false, true}) {
        layout(low);
        // The text row is the anchor y plus 10 in the large layout and plus 4 in the small one.
        const int ay = low ? 6 : 14;
        // Name letters stand one cell apart, in columns 9 and 10 from the anchor.
        const int cell = low ? 8 : 11;
        console->credits = 0;
        player(0).state = 0;
        draw();
        EXPECT_TRUE(hasText("INSERT COIN(S)@" + std::to_string(low ? 6 : 12) + "," + std::to_string(ay))) << low;
        console->credits = 1;
        draw();
        EXPECT_TRUE(hasText("PRESS START@" + std::to_string(low ? 6 : 12) + "," + std::to_string(ay))) << low;

        player(0).state = 1;
        player(0).shipType = 2;
        player(0).stateTimer = 31;
        draw();
        EXPECT_TRUE(hasText("SELECT! (3)@" + std::to_string(low ? 6 : 12) + "," + std::to_string(low ? 14 : 28)));

        console->coinType = 4;
        console->startPrice = 2;
        console->continuePrice = 1;
        player(0).state = 3;
        player(0).stateTimer = 29;
        draw();
        const std::string x = std::to_string(low ? 6 : 12);
        EXPECT_TRUE(hasText("CONTINUE? (20)@" + x + "," + std::to_string(ay))) << low;
        // The small layout splits the price line over two rows, 8 pixels apart.
        if (low) {
            EXPECT_TRUE(hasText("1 COIN@6,14"));
            EXPECT_TRUE(hasText("TO CONTINUE@6,22"));
        } else {
            EXPECT_TRUE(hasText("1 COIN TO CONTINUE@12,28"));
        }

        player(0).state = 4;
        // The rank position counts from 0, so 3 is shown as "4TH".
        console->playScreen.rankPosition[0] = 3;
        console->playScreen.nameCursor[0] = 1;
        console->playScreen.nameLetters[0][0] = 'V';
        console->playScreen.nameLetters[0][1] = 'K';
        draw();
        EXPECT_TRUE(hasText("4TH@" + x + "," + std::to_string(ay)));
        EXPECT_TRUE(hasText("NAME@" + std::to_string((low ? 6 : 12) + (low ? 32 : 44)) + "," + std::to_string(ay)));
        EXPECT_TRUE(hasText("V@" + std::to_string((low ? 6 : 12) + cell * 9) + "," + std::to_string(ay)));
        EXPECT_TRUE(hasText("K@" + std::to_string((low ? 6 : 12) + cell * 10) + "," + std::to_string(ay)));
        // The cursor underscore is drawn over the letter at nameCursor, here column 10.
        EXPECT_TRUE(hasText("_@" + std::to_string((low ? 6 : 12) + cell * 10) + "," + std::to_string(ay)));

        player(0).state = 5;
        draw();
        EXPECT_TRUE(hasText("GAME OVER@" + x + "," + std::to_string(ay)));
    }
}

TEST_F(PlayHud, TheContinueOverlayCountsTheLongestCountdown)
{
    layout(false);
    console->startPrice = 2;
    console->continuePrice = 1;
    // An overlay of 600 (629 - 29) shows the same 20 seconds as a player state timer of 29.
    console->playScreen.continueOverlay = 629 - 29;
    draw();
    EXPECT_TRUE(shows("CONTINUE? 20"));
    EXPECT_TRUE(shows("1 COIN TO CONTINUE"));
    bool band = false;
    for (const screenstest::OverlayOp& op : overlay())
        band = band || (op.texture == 0 && op.r == 1.0f && op.g == 0.0f && op.a == 0.5f &&
                        op.corners[0].y == 192 - 70 && op.corners[2].y == 192 + 70 + 1);
    EXPECT_TRUE(band);
}

}  // namespace
