/*
 * Draws the play screen's HUD in this order: the flashes, each player's slot, the boss time, the
 * blinking view banner, the continue overlay, the credit line and the fade quad. A flying slot
 * prints the aircraft, score and level, then drawSheetQuads draws the gauge, lives, and lamps or
 * bombs as textured quads from one HUD sheet in a single painter batch. Sizes and offsets shrink
 * in low resolution, and player 2's icons are laid out from the screen's right edge.
 */
#include "screens/PlayHud.h"

#include <GL/gl.h>

#include <algorithm>

#include "console/HudPainter.h"
#include "console/HudPictures.h"
#include "screens/PlayerFlow.h"
#include "screens/ScreenConventions.h"

namespace screens {

namespace {

using console::HudPainter;
using console::HudRect;
using console::texels;

// Index into the stage's texture slots of the sheet that every quad in drawSheetQuads samples.
constexpr int kHudSheetSlot = 23;
constexpr int kMaxIcons = 6;
// The ship type whose panel shows the three weapon-mode lamps in place of the bombs.
constexpr int kLampShipType = 1;
constexpr int kBannerY = 105;

float f(int v) { return static_cast<float>(v); }

// The sheet's lamp cells: lit and dark, full size and the demo's 13 x 13.
struct Lamp {
    HudRect lit;
    HudRect dark;
};
// Indexed by fire mode 0..2; the lamp matching the ship's current fireProgram shows its lit cell.
const Lamp kLamps[3] = {
    {texels(178, 0, 204, 26), texels(152, 0, 178, 26)},
    {texels(204, 26, 230, 52), texels(204, 0, 230, 26)},
    {texels(230, 26, 256, 52), texels(230, 0, 256, 26)},
};
const Lamp kSmallLamps[3] = {
    {texels(178, 0, 191, 13), texels(152, 0, 165, 13)},
    {texels(204, 13, 217, 26), texels(204, 0, 217, 13)},
    {texels(230, 13, 243, 26), texels(230, 0, 243, 13)},
};

void drawSheetQuads(console::Console& console, int p, int ax, int ay, bool demoCells)
{
    stage::Stage& stage = console.stage;
    const stage::PlayerStatus& status = stage.playerStatus(p);
    const bool low = lowResolution();
    const int w = console.viewportWidth;
    const int h = console.viewportHeight;
    // The power level is clamped to 0..6 because it indexes the score thresholds and picks the
    // fill's sheet column.
    const int level = std::clamp(status.powerLevel, 0, 6);
    const int type = std::clamp(status.shipType, 0, kAircraft - 1);
    HudPainter painter(console.hudView());
    painter.texture(static_cast<GLuint>(stage.textureSlots()[kHudSheetSlot].glName));

    // Gauge frame and fill.
    if (low)
        painter.quad({f(ax + 35), f(ay + 13), f(ax + 100), f(ay + 22)}, texels(145, 69, 255, 87));
    else
        painter.quad({f(ax + 40), f(ay + 26), f(ax + 150), f(ay + 44)}, texels(145, 69, 255, 87));
    // The fill samples a single texel column, 106 + 3 x level (level 2 gives column 112),
    // stretched across the fill width.
    const float column = static_cast<float>(106 + 3 * level);
    const int threshold = stage.getScoreThresholds()[level];
    if (low) {
        // In low resolution the fill spans at most 61 pixels. For example, gauge 300 of threshold
        // 600 fills 30.
        const int fill = gaugeFillWidth(status.powerGauge, threshold, 61);
        painter.quad({f(ax + 36), f(ay + 15), f(ax + 36 + fill), f(ay + 20)}, texels(column, 89, column, 96));
    } else {
        const int fill = gaugeFillWidth(status.powerGauge, threshold, 102);
        painter.quad({f(ax + 43), f(ay + 30), f(ax + 43 + fill), f(ay + 37)}, texels(column, 89, column, 96));
    }

    // Lives, in game mode 0 only.
    const int cell = low ? 13 : 26;
    if (console.gameMode == 0) {
        // One life is the ship in play, and at most 6 icons are drawn. With lives at 0 the count
        // is -1, and the loop draws none.
        const int lives = std::min(status.lives - 1, kMaxIcons);
        const HudRect icon = texels(26.0f * type, 69, 26.0f * type + 26, 95);
        const int top = ay + (low ? 22 : 44);
        for (int i = 0; i < lives; ++i) {
            // Player 1's icons run right from its anchor. Player 2's run left from the screen's
            // right edge, inset 25 or 38 pixels, so ax is not used for them.
            const int x0 = p == 0 ? ax + cell * i : w - cell * i - (low ? 25 : 38);
            painter.quad({f(x0), f(top), f(x0 + cell), f(top + cell)}, icon);
        }
    }

    // At the bottom of the screen: the laser ship's weapon-mode lamps, or the bombs.
    const float bottomTop = f(h - (low ? 16 : 32));
    const float bottomEnd = f(h - (low ? 3 : 6));
    // The 13 x 13 sheet cells are used only by the demo in low resolution. Otherwise the full
    // 26-texel cells fill the 13-pixel screen cells.
    const bool small = demoCells && low;
    if (type == kLampShipType) {
        const int mode = stage.getShips()[p].fireProgram;
        const Lamp* lamps = small ? kSmallLamps : kLamps;
        for (int i = 0; i < 3; ++i) {
            // Player 2's lamps start 51 or 90 pixels in from the right edge and run rightward.
            const int x0 = p == 0 ? ax + cell * i : w - (low ? 51 : 90) + cell * i;
            painter.quad({f(x0), bottomTop, f(x0 + cell), bottomEnd}, mode == i ? lamps[i].lit : lamps[i].dark);
        }
    } else {
        const int bombs = std::min(status.bombs, kMaxIcons);
        const HudRect bomb = small ? texels(78, 69, 91, 82) : texels(78, 69, 104, 95);
        for (int i = 0; i < bombs; ++i) {
            const int x0 = p == 0 ? ax + cell * i : w - cell * i - (low ? 25 : 38);
            painter.quad({f(x0), bottomTop, f(x0 + cell), bottomEnd}, bomb);
        }
    }
    painter.done(true);
}

void drawBossTime(console::Console& console)
{
    stage::Stage& stage = console.stage;
    const actors::Actor* boss = stage.getBoss();
    // The time shows only in boss mode 1, while a boss exists and is not destroyed.
    if (stage.getBossMode() != 1 || stage.getBossDestroyed() != 0 || boss == nullptr)
        return;
    char text[kScreenTextSize];
    platform::detail::formatInto(text, sizeof text, "TIME %d",
                                 bossTimeLeft(stage.getCourse()->bossTimeLimit, boss->age, console.ticksPerSecond));
    const int font = screenFont();
    console.ports().gl->color4f(0.5f, 0.5f, 1.0f, 1.0f);
    // Centered by subtracting half the text's measured width from the middle of the viewport.
    console.printText(console.viewportWidth / 2 - console.textWidth(text, font) / 2, lowResolution() ? 18 : 36, font,
                      text);
}

}  // namespace

// The product gauge x full is taken in 64 bits so it cannot overflow. A non-positive threshold
// gives an empty gauge instead of a division by zero. Gauge 900, threshold 600 and full 102 give
// 153, clamped to 102.
int gaugeFillWidth(std::int32_t gauge, std::int32_t threshold, int full)
{
    if (threshold <= 0)
        return 0;
    const std::int64_t width = static_cast<std::int64_t>(gauge) * full / threshold;
    return static_cast<int>(std::clamp<std::int64_t>(width, 0, full));
}

// The ticks left (limit x ticksPerSecond - age) are divided by ticksPerSecond and truncated. Limit
// 60 at 60 ticks a second with age 3030 gives 570 / 60 = 9. A boss past its limit gives a negative
// count, which is clamped to 0.
int bossTimeLeft(std::int32_t limitSeconds, std::int32_t bossAge, std::int32_t ticksPerSecond)
{
    if (ticksPerSecond <= 0)
        return 0;
    const std::int64_t left = (static_cast<std::int64_t>(limitSeconds) * ticksPerSecond - bossAge) / ticksPerSecond;
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, 2147483647));
}

void drawFlashes(console::Console& console)
{
    stage::Stage& stage = console.stage;
    console::ConsoleGl& gl = *console.ports().gl;
    const int w = console.viewportWidth;
    const int h = console.viewportHeight;
    // The hit flash wins over the white flash. The white flash's value is used as its alpha, and
    // zeroing it makes it last one drawn frame unless it is set again.
    if (stage.getHitFlash() == 1) {
        gl.color4f(1.0f, 0.0f, 0.0f, 0.5f);
        console.fillRect(0, 0, w, h);
    } else if (stage.getScreenFlash() > 0.0f) {
        gl.color4f(1.0f, 1.0f, 1.0f, stage.getScreenFlash());
        console.fillRect(0, 0, w, h);
        *stage.mutableScreenFlash() = 0.0f;
    }
}

void drawFlyingPanel(console::Console& console, int p, int ax, int ay, bool demoCells)
{
    const stage::PlayerStatus& status = console.stage.playerStatus(p);
    const bool low = lowResolution();
    const int font = screenFont();
    console.ports().gl->color4f(1.0f, 1.0f, 1.0f, 1.0f);
    console.write(ax, ay, console::kPictureAircraft, status.shipType);
    // The score's last digit is shown as 0, padded to seven digits: 12345 prints as 0012340.
    console.print(low ? ax + 17 : ax + 35, low ? ay + 4 : ay + 10, font, "%dP %07d", p + 1, status.score / 10 * 10);
    // The power level is stored from 0 and shown from 1.
    console.print(low ? ax - 1 : ax - 2, low ? ay + 13 : ay + 26, font, "Lv.%d", status.powerLevel + 1);
    drawSheetQuads(console, p, ax, ay, demoCells);
}

void drawPlayHud(console::Console& console)
{
    const PlayScreen& play = console.playScreen;
    drawFlashes(console);
    // A flying player gets the panel at the play screen's anchor; every other state shows the
    // slot's text.
    for (int p = 0; p < kPlayers; ++p) {
        if (console.stage.playerStatus(p).state == stage::kPlayerFlying)
            drawFlyingPanel(console, p, play.anchorX[p], play.anchorY[p], false);
        else
            drawPlayerSlotText(console, p);
    }
    drawBossTime(console);
    // The banner shows only while its timer runs, and blinks by the frame counter.
    if (play.bannerTimer > 0 && blinkShown(play.frameCounter)) {
        console.ports().gl->color4f(1.0f, 1.0f, 1.0f, 1.0f);
        console.write(console.viewportWidth / 2, kBannerY, console::kPictureBanner, console.stage.getViewKind());
    }
    if (play.continueOverlay > 0)
        drawContinueOverlay(console);
    const bool low = lowResolution();
    drawCreditText(console, console.viewportWidth / 2 - (low ? 36 : 49), console.viewportHeight - (low ? 12 : 21));
    // The fade quad is drawn last, so it covers everything else.
    drawFade(console, shownPlayFade(console));
}

int playFadeInFrames(const console::Console& console)
{
    // Courses at or past kMainCourses use kLongFadeFrames for both the fade-in and the fade-out.
    return console.stage.courseIndex() < kMainCourses ? kFadeInFrames : kLongFadeFrames;
}

int playFadeOutFrames(const console::Console& console)
{
    return console.stage.courseIndex() < kMainCourses ? kFadeOutFrames : kLongFadeFrames;
}

int shownPlayFade(const console::Console& console)
{
    // Both lengths are passed because shownOpacity picks whichever fade is running.
    return console.playScreen.fade.shownOpacity(playFadeInFrames(console), playFadeOutFrames(console));
}

}  // namespace screens
