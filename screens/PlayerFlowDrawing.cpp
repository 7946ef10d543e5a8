// The texts of a player's HUD slot while not flying, and the continue overlay.

#include "console/HudPictures.h"
#include "screens/PlayerFlow.h"
#include "screens/ScreenConventions.h"

namespace screens {

namespace {

// Places 0..2 use these names; any other place prints place + 1 with "TH", e.g. place 3 shows
// "4TH".
constexpr const char* kPlaceNames[3] = {"1ST", "2ND", "3RD"};

// One slot's layout: its resolution, font and anchor. row() is the line for single-line texts, 4
// pixels below the anchor in low resolution and 10 in high.
struct SlotLayout {
    bool low;
    int font;
    int ax;
    int ay;
    int row() const { return ay + (low ? 4 : 10); }
};

void coinColour(console::ConsoleGl& gl) { gl.color4f(kCoinTextRed, kCoinTextGreenBlue, kCoinTextGreenBlue, 1.0f); }

// Draws the aircraft in a row 17 or 35 pixels apart. A picture is white when it is free or the
// player's current choice, and grey when another player owns it. The choice gets a grey frame and
// a yellow frame one pixel up and left, with the countdown text below.
void drawChoice(console::Console& console, const SlotLayout& slot, const stage::PlayerStatus& status)
{
    console::ConsoleGl& gl = *console.ports().gl;
    const PlayScreen& play = console.playScreen;
    const int step = slot.low ? 17 : 35;
    for (int k = 0; k < kAircraft; ++k) {
        if (play.owner[k] == kNoOwner || k == status.shipType)
            gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
        else
            gl.color4f(0.5f, 0.5f, 0.5f, 1.0f);
        console.write(slot.ax + step * k, slot.ay, console::kPictureAircraft, k);
    }
    // In high resolution shipType 2 puts the frame at ax + 70.
    const int x = slot.ax + step * status.shipType;
    const int right = slot.low ? 16 : 32;
    const int bottom = slot.low ? 12 : 23;
    gl.color4f(0.5f, 0.5f, 0.5f, 1.0f);
    console.drawRect(x, slot.ay, x + right, slot.ay + bottom);
    gl.color4f(1.0f, 1.0f, 0.5f, 1.0f);
    console.drawRect(x - 1, slot.ay - 1, x + right - 1, slot.ay + bottom - 1);
    console.print(slot.ax, slot.ay + (slot.low ? 12 : 24), slot.font, "SELECT! (%d)", countdownSeconds(status));
}

void drawCountdown(console::Console& console, const SlotLayout& slot, const stage::PlayerStatus& status)
{
    coinColour(*console.ports().gl);
    console.print(slot.ax, slot.row(), slot.font, "CONTINUE? (%d)", countdownSeconds(status));
    // The price line appears only when a continue costs something other than a start. The low
    // layout splits it across rows ay+12 and ay+20.
    if (console.startPrice == console.continuePrice)
        return;
    if (slot.low) {
        console.print(slot.ax, slot.ay + 12, slot.font, "%d COIN", console.continuePrice);
        console.printText(slot.ax, slot.ay + 20, slot.font, "TO CONTINUE");
    } else {
        console.print(slot.ax, slot.ay + 24, slot.font, "%d COIN TO CONTINUE", console.continuePrice);
    }
}

}  // namespace

// Frames left are divided by 30, rounding down. A choosing timer of 0 gives 150/30 = 5, a timer of
// 121 gives 29/30 = 0, and a continue timer of 0 gives 629/30 = 20.
int countdownSeconds(const stage::PlayerStatus& status)
{
    if (status.state == stage::kPlayerChoosing)
        return (kChoosingFrames - status.stateTimer) / kShownSecond;
    if (status.state == stage::kPlayerContinue)
        return (kContinueFrames - status.stateTimer) / kShownSecond;
    return -1;
}

void drawNameEntry(console::Console& console, int ax, int ay, const char (&letters)[kNameLetters],
                   std::int32_t cursor, std::int32_t place)
{
    const SlotLayout slot = {lowResolution(), screenFont(), ax, ay};
    console.ports().gl->color4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (place >= 0 && place < 3)
        console.printText(slot.ax, slot.row(), slot.font, kPlaceNames[place]);
    else
        console.print(slot.ax, slot.row(), slot.font, "%dTH", place + 1);
    console.printText(slot.ax + (slot.low ? 32 : 44), slot.row(), slot.font, "NAME");
    // Letters sit in cells 9 onward, printed from 0 through the cursor, with "_" over the cursor's
    // cell. For example, with cursor 1 in high resolution the letters go to ax+99 and ax+110, and
    // the underscore also goes to ax+110. A complete entry (cursor 3) prints every letter and puts
    // "_" after the last one; the bound stops the index before the end of the array.
    const int cell = slot.low ? 8 : 11;
    for (int k = 0; k <= cursor && k < kNameLetters; ++k)
        console.print(slot.ax + cell * (k + 9), slot.row(), slot.font, "%c", letters[k]);
    console.printText(slot.ax + cell * (cursor + 9), slot.row(), slot.font, "_");
}

void drawPlayerSlotText(console::Console& console, int p)
{
    const PlayScreen& play = console.playScreen;
    const SlotLayout slot = {lowResolution(), screenFont(), play.anchorX[p], play.anchorY[p]};
    const stage::PlayerStatus& status = console.stage.playerStatus(p);
    console::ConsoleGl& gl = *console.ports().gl;
    // Flying and any other state fall to the default and draw nothing here, while the idle prompt
    // blinks.
    switch (status.state) {
    case stage::kPlayerIdle:
        if (!blinkShown(play.frameCounter))
            break;
        coinColour(gl);
        console.printText(slot.ax, slot.row(), slot.font, console.credits == 0 ? "INSERT COIN(S)" : "PRESS START");
        break;
    case stage::kPlayerChoosing:
        drawChoice(console, slot, status);
        break;
    case stage::kPlayerContinue:
        drawCountdown(console, slot, status);
        break;
    case stage::kPlayerNameEntry:
        drawNameEntry(console, slot.ax, slot.ay, play.nameLetters[p], play.nameCursor[p], play.rankPosition[p]);
        break;
    case stage::kPlayerGameOver:
        coinColour(gl);
        console.printText(slot.ax, slot.row(), slot.font, "GAME OVER");
        break;
    default:
        break;
    }
}

void drawContinueOverlay(console::Console& console)
{
    // The seconds come from the overlay counter divided by 30. A half-transparent red band 80 or
    // 140 pixels tall is centred vertically, and each line is centred with textWidth. The price
    // line appears only when the continue price differs from the start price.
    const int seconds = console.playScreen.continueOverlay / kShownSecond;
    const int w = console.viewportWidth;
    const int h = console.viewportHeight;
    const bool low = lowResolution();
    const int font = screenFont();
    const int band = low ? 40 : 70;
    console::ConsoleGl& gl = *console.ports().gl;
    gl.color4f(1.0f, 0.0f, 0.0f, 0.5f);
    console.fillRect(0, h / 2 - band, w, h / 2 + band);
    gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
    char text[kScreenTextSize];
    platform::detail::formatInto(text, sizeof text, "CONTINUE? %d", seconds);
    console.printText(w / 2 - console.textWidth(text, font) / 2, h / 2 - (low ? 4 : 7), font, text);
    if (console.startPrice == console.continuePrice)
        return;
    platform::detail::formatInto(text, sizeof text, "%d COIN TO CONTINUE", console.continuePrice);
    console.printText(w / 2 - console.textWidth(text, font) / 2, h / 2 + (low ? 4 : 7), font, text);
}

}  // namespace screens
