// The aircraft select: each player who joined picks one of the three aircraft, one player to an aircraft; a second
// player can join with a credit. It ends when nobody is still choosing, or 270 frames after the fade-in.

#include "console/Console.h"
#include "screens/AircraftSelectDrawing.h"
#include "screens/ScreenConventions.h"

namespace console {

namespace {

using screens::AircraftSelectScreen;

// Values of console.subState for this screen: kSetUp runs once, kRunning runs every frame after
// it, and any other value, reached as kLeaving, stops the music, puts subState back to 0 and hands
// over to the stage intro.
enum SelectStep : std::int32_t { kSetUp, kRunning, kLeaving };

// The order in which a joining player is given a free aircraft.
constexpr int kJoinOrder[screens::kPlayers][screens::kAircraft] = {{0, 2, 1}, {1, 2, 0}};

// Every player who is not idle becomes choosing and takes the aircraft with their own index, so
// player 1 starts on aircraft 0 and player 2 on aircraft 1, with owner recording who holds each.
void setUpSelect(Console& console, AircraftSelectScreen& select)
{
    stage::Stage& stage = console.stage;
    console.ports().sound->playMusic(screens::kSelectMusic);
    stage.loadTextureSet(screens::kSelectTextureSet);
    stage.initCourse(console.gameMode);
    for (int k = 0; k < screens::kAircraft; ++k) {
        select.distance[k] = select.distanceTarget[k] = screens::kWindowDistance;
        select.brightness[k] = select.brightnessTarget[k] = screens::kFreeBrightness;
    }
    for (int f = 0; f < screens::kPlayers; ++f) {
        if (stage.playerStatus(f).state != stage::kPlayerIdle)
            stage.mutablePlayerStatus(f)->state = stage::kPlayerChoosing;
    }
    screens::initShowcaseShips(stage);
    // Owners are cleared before the loop below, so only the starting players' aircraft end up
    // owned.
    for (int& owner : select.owner)
        owner = screens::kNoOwner;
    for (int f = 0; f < screens::kPlayers; ++f) {
        select.confirmed[f] = 0;
        stage::PlayerStatus& status = *stage.mutablePlayerStatus(f);
        if (status.state == stage::kPlayerChoosing) {
            status.shipType = f;
            select.owner[f] = f;
        }
    }
    select.fade.beginIn();
    select.frameCounter = 0;
    console.subState = kRunning;
    screens::playSound(console, screens::kCursorSound);
    console.stageIndex = 0;
}

// The player's old aircraft, found through shipType, is freed before the new one is claimed, so
// each player owns at most one aircraft.
void takeAircraft(Console& console, AircraftSelectScreen& select, int f, int aircraft)
{
    stage::PlayerStatus& status = *console.stage.mutablePlayerStatus(f);
    select.owner[status.shipType] = screens::kNoOwner;
    status.shipType = aircraft;
    select.owner[aircraft] = f;
    screens::playSound(console, screens::kCursorSound);
}

// A joining player gets the first free aircraft in their kJoinOrder row. For example, if player 1
// holds aircraft 0, player 2 tries 1 first and takes it; if player 1 holds 1, player 2 gets 2. The
// join frame reads no direction or fire.
void choose(Console& console, AircraftSelectScreen& select, int f)
{
    stage::Stage& stage = console.stage;
    stage::PlayerStatus& status = *stage.mutablePlayerStatus(f);
    if (screens::wantsToJoin(console, status)) {
        // Fallback when no aircraft in the row is free: the row's last entry.
        int aircraft = kJoinOrder[f][screens::kAircraft - 1];
        for (const int candidate : kJoinOrder[f]) {
            if (select.owner[candidate] == screens::kNoOwner) {
                aircraft = candidate;
                break;
            }
        }
        screens::join(console, status);
        status.shipType = aircraft;
        select.owner[aircraft] = f;
        return;
    }
    if (status.state != stage::kPlayerChoosing || select.confirmed[f] != 0)
        return;
    // This is reached only by a player still choosing, so runSelect's flag stays 1 when nobody is
    // choosing. That includes the case where no player has joined at all.
    select.allConfirmed = 0;
    // Absolute directions: left takes aircraft 0, right aircraft 1, down aircraft 2.
    constexpr int kDirections[screens::kAircraft] = {stage::kInputLeft, stage::kInputRight, stage::kInputDown};
    // A direction whose aircraft is owned, whether by the other player or by this one, changes
    // nothing.
    for (int aircraft = 0; aircraft < screens::kAircraft; ++aircraft) {
        if (screens::edge(status, kDirections[aircraft]) && select.owner[aircraft] == screens::kNoOwner)
            takeAircraft(console, select, f, aircraft);
    }
    if (screens::edge(status, stage::kInputFire)) {
        status.start(status.shipType, stage.getStartLives(), stage.getStartCounter(), stage.getStartBombs());
        select.confirmed[f] = 1;
        screens::playSound(console, screens::kConfirmSound);
    }
}

// Only one fade branch runs per frame. Choices are read only while no fade runs, and the wait
// counter only grows on frames where someone is still choosing.
void runSelect(Console& console, AircraftSelectScreen& select)
{
    stage::Stage& stage = console.stage;
    stage.updateCourse();
    screens::updateShowcaseShips(stage);

    screens::Fade& fade = select.fade;
    if (fade.fadeIn != 0) {
        fade.stepIn(screens::kFadeInFrames, screens::FadeTest::Above);
    } else if (fade.fadeOut != 0) {
        if (fade.stepOut(screens::kFadeOutFrames, screens::FadeTest::Above))
            console.subState = kLeaving;
    } else if (fade.counter > screens::kSelectWait - 1) {
        fade.beginOut();
    } else {
        select.allConfirmed = 1;
        for (int f = 0; f < screens::kPlayers; ++f)
            choose(console, select, f);
        if (select.allConfirmed == 1)
            fade.beginOut();
        else
            fade.counter += 1;
    }
    // Recounted after the choices, so a player who joins this frame is counted at once.
    select.joinedCount = 0;
    for (int f = 0; f < screens::kPlayers; ++f)
        select.joinedCount += stage.playerStatus(f).state != stage::kPlayerIdle ? 1 : 0;
    screens::checkMusic(console, select.frameCounter);
}

}  // namespace

GameState Console::processAircraftSelect()
{
    AircraftSelectScreen& select = aircraftSelectScreen;
    switch (subState) {
    case kSetUp:
        setUpSelect(*this, select);
        break;
    case kRunning:
        runSelect(*this, select);
        break;
    default:
        ports().sound->stopMusic();
        // Back to kSetUp, so the next visit to this screen sets it up again.
        subState = 0;
        return GameState::StageIntro;
    }
    // Counts every frame, the setup frame included, and is not skipped when drawing is skipped.
    select.frameCounter += 1;
    if (skipDraw == 1)
        return GameState::AircraftSelect;
    screens::reloadTextures(*this, screens::kPowerOnTextureSet, screens::kSelectTextureSet);
    screens::drawAircraftSelect(*this);
    return GameState::AircraftSelect;
}

}  // namespace console
