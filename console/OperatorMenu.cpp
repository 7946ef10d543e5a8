/*
 * Runs one frame of the operator menu. frame picks the menu player's controls and switches on the
 * sub-screen. The menu screen is drawn and then reads its input. The grid and colour screens only
 * wait for START. The sound screen plays test sounds and puts the music back when it is left.
 * Closing through QUIT sets the rank base and the prices and writes the settings image.
 */
#include "console/OperatorMenu.h"

#include <algorithm>
#include <cstdio>

#include "console/PriceTable.h"

namespace console {

namespace {

constexpr int kGridCell = 16;
constexpr int kColorSteps = 16;
constexpr int kSoundTextUp = 38;     // above the middle of the screen
constexpr int kSoundHelpDown = 19;   // below it
constexpr int kSoundTestFont = 1;

void white(Canvas2d& canvas) { canvas.setColor(1.0f, 1.0f, 1.0f, 1.0f); }
void grey(Canvas2d& canvas) { canvas.setColor(kMenuGrey, kMenuGrey, kMenuGrey, 1.0f); }
// Marks the selected value or item in white and leaves the rest grey.
void highlight(Canvas2d& canvas, bool selected) { selected ? white(canvas) : grey(canvas); }

// Halves the measured width with integer division, so text of odd width sits half a pixel left of
// true centre.
void printCentred(Canvas2d& canvas, int x, int y, int font, const char* text)
{
    canvas.printText(x - canvas.textWidth(text, font) / 2, y, font, text);
}

}  // namespace

void OperatorMenu::frame(CabinetState& cabinet, std::int32_t& rankBase, const PlayerControls (&players)[2],
                         bool lowResolution, const Ports& ports)
{
    Canvas2d& canvas = ports.canvas;
    // A menuPlayer of 1 reads the second player's controls; any other value reads the first
    // player's.
    const PlayerControls& controls = players[cabinet.menuPlayer == 1 ? 1 : 0];
    canvas.enter2d();
    switch (subScreen_) {
    case kMenuScreen:
        // Drawing comes before this frame's presses are handled, so a change made now shows on the
        // next frame.
        drawMenu(cabinet, players, lowResolution ? kMenuLayoutLow : kMenuLayoutHigh, canvas);
        menuScreen(cabinet, rankBase, controls, lowResolution, ports);
        break;
    case kGridScreen:
        drawGrid(canvas);
        if (controls.edge[kInputStart])
            subScreen_ = kMenuScreen;
        break;
    case kColorScreen:
        drawColorBars(canvas);
        if (controls.edge[kInputStart])
            subScreen_ = kMenuScreen;
        break;
    // Any sub-screen value other than the three above, kSoundScreen included, runs the sound test.
    default:
        soundScreen(controls, ports);
        break;
    }
}

void OperatorMenu::menuScreen(CabinetState& cabinet, std::int32_t& rankBase, const PlayerControls& controls,
                              bool lowResolution, const Ports& ports)
{
    const bool* edge = controls.edge;
    if (edge[kInputUp])
        cabinet.menuCursor = (cabinet.menuCursor + kMenuItemCount - 1) % kMenuItemCount;
    if (edge[kInputDown])
        cabinet.menuCursor = (cabinet.menuCursor + 1) % kMenuItemCount;
    if (quitRequest_ != 0)
        cabinet.menuCursor = kMenuQuitItem;

    switch (cabinet.menuCursor) {
    case 0:
        if (edge[kInputLeft])
            cabinet.difficulty = std::max(cabinet.difficulty - 1, 0);
        if (edge[kInputRight])
            cabinet.difficulty = std::min(cabinet.difficulty + 1, kDifficultyMax);
        break;
    case 1: {
        // The limit follows the layout at the moment of the press. A price beyond it ("5/1", chosen on the large
        // screen) stays until LEFT lowers it: RIGHT never does.
        const std::int32_t highest = (lowResolution ? kCoinTypesLow : kCoinTypesHigh) - 1;
        if (edge[kInputLeft])
            cabinet.coinType = std::max(cabinet.coinType - 1, 0);
        if (edge[kInputRight])
            cabinet.coinType = std::max(cabinet.coinType, std::min(cabinet.coinType + 1, highest));
        break;
    }
    case 2:
        if (edge[kInputLeft])
            cabinet.demoSound = 0;
        // When LEFT and RIGHT arrive in the same frame, RIGHT is tested last, so demo sound ends
        // up on.
        if (edge[kInputRight])
            cabinet.demoSound = 1;
        break;
    case 3:
        if (edge[kInputStart])
            subScreen_ = kGridScreen;
        break;
    case 4:
        if (edge[kInputStart])
            subScreen_ = kColorScreen;
        break;
    case 5:
        if (edge[kInputStart]) {
            // Entering the sound test starts again at number 0. It records the playing music and
            // then stops it, so soundScreen can restore the music on exit.
            subScreen_ = kSoundScreen;
            soundNumber_ = 0;
            savedMusic_ = ports.sound.currentMusic();
            ports.sound.stopMusic();
        }
        break;
    default:
        // Closing applies the settings: rank base, prices, stored image. It then clears both the
        // quit request and the open flag, so the next test edge starts afresh.
        if (quitRequest_ != 0 || edge[kInputStart]) {
            rankBase = rankBaseFor(cabinet.difficulty);
            setPrices(cabinet);
            writeSettingsImage(cabinet, ports.store);
            quitRequest_ = 0;
            cabinet.operatorMenuOpen = 0;
        }
        break;
    }
}

void OperatorMenu::drawMenu(const CabinetState& cabinet, const PlayerControls (&players)[2],
                            const MenuLayout& layout, Canvas2d& canvas) const
{
    const int font = layout.font;
    grey(canvas);
    canvas.printText(layout.titleX, layout.titleY, font, kMenuTitle);

    white(canvas);
    char count[16];
    // 16 bytes hold any 32-bit value printed with %d, sign and terminator included.
    std::snprintf(count, sizeof count, "%d", cabinet.totalCoins);
    canvas.printText(layout.coinsX, layout.coinsY, font, kTotalCoinsText);
    canvas.printText(layout.coinsValueX, layout.coinsY, font, count);

    for (int i = 0; i < kMenuItemCount; ++i) {
        highlight(canvas, cabinet.menuCursor == i);
        canvas.printText(layout.itemX, layout.itemY + layout.itemStep * i, font, layout.itemTexts[i]);
    }
    // Each value prints on its item's row at valueX + step * column, and only the current one is
    // highlighted. For example, "HARD" on the low layout prints at x = 90 + 8 * 14 = 202, y = 33.
    auto values = [&](int item, const char* const* texts, const int* columns, int entries, int step, int current) {
        const int y = layout.itemY + layout.itemStep * item;
        for (int v = 0; v < entries; ++v) {
            highlight(canvas, v == current);
            canvas.printText(layout.valueX + step * columns[v], y, font, texts[v]);
        }
    };
    values(0, kDifficultyTexts, kDifficultyColumns, 3, layout.valueStep, cabinet.difficulty);
    // The array is sized for the high layout's eight prices, enough for either layout.
    const char* coinTexts[kCoinTypesHigh];
    for (int v = 0; v < layout.coinTypes; ++v)
        coinTexts[v] = kPriceTable[v].menuText;
    // The small screen has no column for "5/1": a price beyond the row shows in its last column instead, so the
    // current price is always on the screen.
    std::int32_t currentCoinType = cabinet.coinType;
    if (currentCoinType >= layout.coinTypes) {
        // Low layout, coin type 7: the last column, 6, shows priceOf(7)'s text in place of "4/1"
        // and is highlighted.
        currentCoinType = layout.coinTypes - 1;
        coinTexts[currentCoinType] = priceOf(cabinet.coinType).menuText;
    }
    values(1, coinTexts, layout.coinColumns, layout.coinTypes, layout.coinValueStep, currentCoinType);
    values(2, kDemoSoundTexts, kDemoSoundColumns, 2, layout.valueStep, cabinet.demoSound);

    drawControls(players[0], 0, layout, canvas);
    drawControls(players[1], canvas.width() / 2, layout, canvas);
}

void OperatorMenu::drawControls(const PlayerControls& controls, int offsetX, const MenuLayout& layout,
                                Canvas2d& canvas) const
{
    const int font = layout.font;
    const int h = canvas.height();
    // The label follows the offset alone: any offset other than zero is drawn as the 2P controls.
    const int player = offsetX == 0 ? 0 : 1;
    white(canvas);
    canvas.printText(offsetX + layout.controlTextX, h - layout.controlTextUp, font, kPlayerControlTexts[player]);
    canvas.drawRect(offsetX + layout.leverX0, h - layout.leverUp0, offsetX + layout.leverX1, h - layout.leverUp1);
    canvas.printText(offsetX + layout.leverTextX, h - layout.leverTextUp, font, kLeverText);

    // The dot moves dotMove pixels for each held direction, so opposite directions cancel. UP
    // lowers y because y counts from the top.
    const int d = layout.dotMove;
    int dx = 0;
    int dy = 0;
    if (controls.pressed[kInputLeft])
        dx -= d;
    if (controls.pressed[kInputRight])
        dx += d;
    if (controls.pressed[kInputUp])
        dy -= d;
    if (controls.pressed[kInputDown])
        dy += d;
    canvas.fillRect(offsetX + layout.dotX0 + dx, h - layout.dotUp0 + dy, offsetX + layout.dotX1 + dx,
                    h - layout.dotUp1 + dy);

    // Row 0 is the fire button and row 1 the bomb button. A held button is filled and a released
    // one outlined.
    const int buttonX[2][2] = {{layout.fireX0, layout.fireX1}, {layout.bombX0, layout.bombX1}};
    const int buttons[2] = {kInputFire, kInputBomb};
    for (int b = 0; b < 2; ++b) {
        const int x0 = offsetX + buttonX[b][0];
        const int x1 = offsetX + buttonX[b][1];
        if (controls.pressed[buttons[b]])
            canvas.fillRect(x0, h - layout.buttonUp0, x1, h - layout.buttonUp1);
        else
            canvas.drawRect(x0, h - layout.buttonUp0, x1, h - layout.buttonUp1);
        printCentred(canvas, offsetX + layout.buttonTextX[b], h - layout.buttonTextUp, font, layout.buttonTexts[b]);
    }
}

void OperatorMenu::drawGrid(Canvas2d& canvas) const
{
    white(canvas);
    // Integer division leaves out any partial cell at the right or bottom edge. A 240-pixel height
    // gives 15 rows.
    const int rows = canvas.height() / kGridCell;
    const int columns = canvas.width() / kGridCell;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The top row starts one pixel down, so its top edge stays on the screen.
            const int y0 = r == 0 ? 1 : kGridCell * r;
            canvas.drawRect(kGridCell * c, y0, kGridCell * c + kGridCell - 1, kGridCell * r + kGridCell - 1);
        }
    }
}

void OperatorMenu::drawColorBars(Canvas2d& canvas) const
{
    const int w = canvas.width();
    // The four bands are red, green, blue and grey from the top, each a quarter of the height.
    const int band = canvas.height() / 4;
    for (int i = 0; i < kColorSteps; ++i) {
        // Levels run from 1/16 up to full brightness, so no bar is black.
        const float level = static_cast<float>(i + 1) / kColorSteps;
        // Edges are taken from the width, so the 16 bars span it even when it is not a multiple of
        // 16. At a width of 320, bar 0 covers x 0..19.
        const int x0 = i * w / kColorSteps;
        const int x1 = (i + 1) * w / kColorSteps - 1;
        const float colours[4][3] = {{level, 0, 0}, {0, level, 0}, {0, 0, level}, {level, level, level}};
        for (int b = 0; b < 4; ++b) {
            canvas.setColor(colours[b][0], colours[b][1], colours[b][2], 1.0f);
            canvas.fillRect(x0, band * b, x1, band * (b + 1));
        }
    }
}

void OperatorMenu::soundScreen(const PlayerControls& controls, const Ports& ports)
{
    Canvas2d& canvas = ports.canvas;
    const int w = canvas.width();
    const int h = canvas.height();
    char text[32];
    std::snprintf(text, sizeof text, kSoundTestFormat, soundNumber_);
    white(canvas);
    printCentred(canvas, w / 2, h / 2 - kSoundTextUp, kSoundTestFont, text);
    grey(canvas);
    printCentred(canvas, w / 2, h / 2 + kSoundHelpDown, kSoundTestFont, kSoundTestHelp);

    // START restores the sound state and returns at once, so a LEFT or RIGHT in the same frame is
    // ignored.
    if (controls.edge[kInputStart]) {
        ports.sound.stopTestSound();
        // Music 0 is "none": restoring it stops the music rather than starting board sound 80.
        if (savedMusic_ != 0)
            ports.sound.playMusic(savedMusic_);
        else
            ports.sound.stopMusic();
        subScreen_ = kMenuScreen;
        return;
    }
    if (controls.edge[kInputLeft]) {
        // Numbers wrap both ways across 0..99. LEFT on 0 gives (0 + 99) % 100 = 99. Each change
        // plays the new number at once.
        soundNumber_ = (soundNumber_ + kSoundTestNumbers - 1) % kSoundTestNumbers;
        ports.sound.playTestSound(soundNumber_);
    }
    if (controls.edge[kInputRight]) {
        soundNumber_ = (soundNumber_ + 1) % kSoundTestNumbers;
        ports.sound.playTestSound(soundNumber_);
    }
}

}  // namespace console
