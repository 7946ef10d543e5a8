// The mode select: the joined players hold up or down to pick game mode 0 or 1, shown as the two halves of one
// picture over a scrolling band, and fire to go on to the aircraft select. No screen leads here; it is kept whole
// for a cabinet that would. It takes held inputs, not edges, and starts and stops no music.

#include <GL/gl.h>

#include "console/Console.h"
#include "console/HudPictures.h"
#include "screens/ScreenConventions.h"

namespace console {

namespace {

using screens::ModeSelectScreen;

using namespace screens::modeselect;

void setUpModeSelect(Console& console, ModeSelectScreen& select)
{
    // The picture goes into slot 0 over the course's clouds until the next course loads.
    console.stage.loadTextureSet(screens::kModeSelectTextureSet);
    console.gameMode = 0;
    select.confirmed = 0;
    select.scrollX = 0;
    select.scrollY = 0;
    select.fading = 1;
    select.counter = 0;
    select.frameCounter = 0;
    console.subState = kFadingIn;
}

// Up before down and player 1 before player 2: the last one heard wins.
void listen(Console& console, ModeSelectScreen& select)
{
    for (int p = 0; p < screens::kPlayers; ++p) {
        const stage::PlayerStatus& status = console.stage.playerStatus(p);
        if (status.state == stage::kPlayerIdle)
            continue;
        if (screens::pressed(status, stage::kInputUp))
            console.gameMode = 0;
        if (screens::pressed(status, stage::kInputDown))
            console.gameMode = 1;
        if (screens::pressed(status, stage::kInputFire))
            select.confirmed = 1;
    }
}

void runModeSelect(Console& console, ModeSelectScreen& select)
{
    switch (console.subState) {
    case kFadingIn:
        if (select.counter > screens::kFadeInFrames - 1) {
            select.fading = 0;
            select.counter = 0;
            console.subState = kChoosing;
        } else {
            select.counter += 1;
        }
        break;
    case kChoosing:
        if (select.counter < screens::kModeSelectTimeout) {
            listen(console, select);
            if (select.confirmed == 0) {
                select.counter += 1;
                break;
            }
        }
        select.fading = 1;
        select.counter = 0;
        console.subState = kFadingOut;
        break;
    default:
        if (select.counter > screens::kFadeOutFrames - 1)
            console.subState = kLeaving;
        else
            select.counter += 1;
        break;
    }
}

void drawModeSelect(Console& console, ModeSelectScreen& select)
{
    ConsoleGl& gl = *console.ports().gl;
    const float grey = screens::kModeSelectGrey;
    screens::clearScreen(console, engine::Color{grey, grey, grey, 1.0f});
    console.changeProjectionBy(1);
    gl.color4f(screens::kBackBandGrey, screens::kBackBandGrey, screens::kBackBandGrey, 1.0f);
    console.write(select.scrollX * 2 / 3, select.scrollY * 2 / 3, kPictureBand, screens::kBackBandValue);
    gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
    console.write(select.scrollX, select.scrollY, kPictureBand, screens::kFrontBandValue);
    select.scrollX += console.gameMode == 0 ? screens::kBandScroll : -screens::kBandScroll;
    select.scrollY -= screens::kBandScroll;
    console.write(console.viewportWidth / 2, console.viewportHeight / 2,
                  console.gameMode == 0 ? kPicturePanels : kPicturePanelsDim, screens::kFullOpacity);
    // The frame that moves on to leaving is still black, as every screen's fade-out ends.
    screens::drawFade(console, select.shownOpacity(console.subState));
}

}  // namespace

GameState Console::processModeSelect()
{
    ModeSelectScreen& select = modeSelectScreen;
    if (subState == kLeaving) {
        subState = 0;
        return GameState::AircraftSelect;
    }
    if (subState == kSetUp)
        setUpModeSelect(*this, select);
    else
        runModeSelect(*this, select);
    select.frameCounter += 1;
    if (skipDraw == 1)
        return GameState::ModeSelect;
    drawModeSelect(*this, select);
    return GameState::ModeSelect;
}

}  // namespace console
