/*
 * Moves a player's slot one frame through its states: idle, choosing an aircraft, flying, the
 * continue countdown, name entry, then game over, which returns to idle. The play screen's owner
 * table maps each aircraft to the player holding it. A player claims an entry on joining or on
 * moving the choice, and game over frees it. Joining and continuing are refused while the screen
 * fades out, and a running name entry is stored then. payContinue takes the price out of the
 * console's credits and coin remainder.
 */
#include "screens/PlayerFlow.h"

#include "screens/ScreenConventions.h"

namespace screens {

namespace {

// The aircraft a player joining for the first time is given: the first free one in this order, the last without
// a test.
constexpr int kJoinOrder[kPlayers][kAircraft] = {{0, 2, 1}, {1, 2, 0}};

// A set fade-out flag means the play screen is leaving.
bool leaving(const console::Console& console) { return console.playScreen.fade.fadeOut != 0; }

void joinPlay(console::Console& console, int p, stage::PlayerStatus& status)
{
    PlayScreen& play = console.playScreen;
    // An aircraft remembered from an earlier game, if in range, skips the join order. For example,
    // player 2 with aircraft 1 held gets 2, and with 1 and 2 both held gets 0.
    int aircraft = play.lastAircraft[p];
    if (aircraft < 0 || aircraft >= kAircraft) {
        aircraft = kJoinOrder[p][kAircraft - 1];
        for (int i = 0; i < kAircraft - 1; ++i) {
            if (play.owner[kJoinOrder[p][i]] == kNoOwner) {
                aircraft = kJoinOrder[p][i];
                break;
            }
        }
    }
    // A rejoining player takes the aircraft flown last even while the other player holds it.
    play.owner[aircraft] = p;
    status.shipType = aircraft;
    join(console, status);
    // Set after join, so the following state counts its frames from 0.
    status.stateTimer = 0;
}

void moveChoice(console::Console& console, int p, stage::PlayerStatus& status, int to)
{
    PlayScreen& play = console.playScreen;
    // The old aircraft is freed before the new one is claimed, so the player holds only one.
    play.owner[status.shipType] = kNoOwner;
    status.shipType = to;
    play.owner[to] = p;
}

// The nearest free aircraft below (step -1) or above (step +1) the current one, or -1.
int nearestFree(const PlayScreen& play, int from, int step)
{
    // Stops at either end without wrapping. Stepping left from 0 returns -1, and the choice stays.
    for (int k = from + step; k >= 0 && k < kAircraft; k += step) {
        if (play.owner[k] == kNoOwner)
            return k;
    }
    return -1;
}

void choose(console::Console& console, int p, stage::PlayerStatus& status)
{
    PlayScreen& play = console.playScreen;
    stage::Stage& stage = console.stage;
    // Left and right are each tested every frame. The cursor sound plays on each edge, even when
    // nothing is free that way.
    for (const int input : {stage::kInputLeft, stage::kInputRight}) {
        if (!edge(status, input))
            continue;
        const int to = nearestFree(play, status.shipType, input == stage::kInputLeft ? -1 : 1);
        if (to >= 0)
            moveChoice(console, p, status, to);
        playSound(console, kCursorSound);
    }
    // The choice is locked in by fire, or once the timer reaches kChoosingFrames.
    if (status.stateTimer < kChoosingFrames && !edge(status, stage::kInputFire)) {
        status.stateTimer += 1;
        return;
    }
    const int aircraft = status.shipType;
    // The player starts in the chosen aircraft with the stage's start lives, counter and bombs.
    // The aircraft is remembered for later rejoins.
    status.start(aircraft, stage.getStartLives(), stage.getStartCounter(), stage.getStartBombs());
    stage.initPlayer(p, aircraft, 1);
    play.lastAircraft[p] = aircraft;
    playSound(console, kConfirmSound);
}

void endCountdown(console::Console& console, int p, stage::PlayerStatus& status)
{
    PlayScreen& play = console.playScreen;
    // Game over is set first, so a score that places nowhere (place < 0) ends there. A placing
    // score switches to name entry, with every letter reset to A and the cursor on the first
    // place.
    status.state = stage::kPlayerGameOver;
    status.stateTimer = 0;
    const int place = console::findRankingPlace(console.ranking, status.score);
    if (place < 0)
        return;
    for (char& letter : play.nameLetters[p])
        letter = 'A';
    play.nameCursor[p] = 0;
    play.rankPosition[p] = place;
    status.state = stage::kPlayerNameEntry;
}

void countDown(console::Console& console, int p, stage::PlayerStatus& status)
{
    PlayScreen& play = console.playScreen;
    stage::Stage& stage = console.stage;
    // A coin inserted during the countdown starts it again.
    if (status.stateTimer == 0) {
        // The first frame only takes a snapshot. Each later frame compares against it, so a rise
        // in credits or in the coin remainder restarts the count.
        play.rememberedCredits[p] = console.credits;
        play.rememberedRemainder[p] = console.coinRemainder;
    } else {
        if (console.credits > play.rememberedCredits[p] || console.coinRemainder > play.rememberedRemainder[p])
            status.stateTimer = 0;
        play.rememberedCredits[p] = console.credits;
        play.rememberedRemainder[p] = console.coinRemainder;
    }
    if (status.stateTimer < kContinueFrames) {
        // Start pays for a continue only while the screen is not leaving. A paid continue restores
        // the start lives and flies again with the timer at 0.
        if (edge(status, stage::kInputStart) && !leaving(console) &&
            payContinue(console.startPrice, console.continuePrice, console.credits, console.coinRemainder)) {
            playSound(console, kJoinSound);
            status.lives = stage.getStartLives();
            status.state = stage::kPlayerFlying;
            status.stateTimer = 0;
        } else {
            status.stateTimer += 1;
        }
        // Only a continue just paid leaves the timer at 0 here. The continue music starts only
        // when the stage reports no playing ship.
        if (status.stateTimer == 0 && stage.getPlayingShipCount() < 1) {
            console.ports().sound->playMusic(kContinueMusic);
            play.continueMusic = 1;
        }
        if (edge(status, stage::kInputBomb))
            status.stateTimer += kBombSkip;
    }
    // Reached or passed: the bomb's skip can jump over the last frame.
    if (status.state == stage::kPlayerContinue && status.stateTimer >= kContinueFrames)
        endCountdown(console, p, status);
}

void storeName(console::Console& console, int p, stage::PlayerStatus& status)
{
    const PlayScreen& play = console.playScreen;
    // The three entered letters plus a terminator. The ranking entry also records the aircraft
    // flown, the current course index and the score.
    char name[kNameLetters + 1] = {play.nameLetters[p][0], play.nameLetters[p][1], play.nameLetters[p][2], '\0'};
    console::insertRanking(console.ranking, status.shipType, name, console.stage.courseIndex(), status.score);
    status.state = stage::kPlayerGameOver;
    status.stateTimer = 0;
}

void enterName(console::Console& console, int p, stage::PlayerStatus& status)
{
    PlayScreen& play = console.playScreen;
    // Entry ends after kNameEntryFrames frames or when the screen leaves, and whatever letters
    // stand are stored.
    if (status.stateTimer > kNameEntryFrames - 1 || leaving(console)) {
        storeName(console, p, status);
        return;
    }
    // A finished name sets the timer to kNameEntryFrames. The increment below takes it past the
    // limit, so the next frame stores the name.
    if (editName(console, status, play.nameLetters[p], play.nameCursor[p]))
        status.stateTimer = kNameEntryFrames;
    status.stateTimer += 1;
}

void endGameOver(console::Console& console, stage::PlayerStatus& status)
{
    // Game over holds for kGameOverFrames frames. Then the aircraft, if in range, is freed for the
    // other player and the slot returns to idle.
    if (status.stateTimer < kGameOverFrames) {
        status.stateTimer += 1;
        return;
    }
    PlayScreen& play = console.playScreen;
    if (status.shipType >= 0 && status.shipType < kAircraft)
        play.owner[status.shipType] = kNoOwner;
    status.state = stage::kPlayerIdle;
    status.stateTimer = 0;
}

}  // namespace

// With a positive start price, credits and remainder are pooled as coins, the continue price is
// taken out, and the rest is split back. Start price 2, continue price 1, 1 credit and remainder 0
// give 0 + 2 - 1 = 1 coin: 0 credits, remainder 1. A negative start price takes one credit, and a
// zero start price makes continuing free.
bool payContinue(std::int32_t startPrice, std::int32_t continuePrice, std::int32_t& credits, std::int32_t& coinRemainder)
{
    if (startPrice > 0) {
        if (!(credits > 0 || coinRemainder >= continuePrice))
            return false;
        const std::int64_t coins = static_cast<std::int64_t>(coinRemainder) +
                                   static_cast<std::int64_t>(credits) * startPrice - continuePrice;
        credits = static_cast<std::int32_t>(coins / startPrice);
        coinRemainder = static_cast<std::int32_t>(coins % startPrice);
        return true;
    }
    if (startPrice < 0) {
        if (credits <= 0)
            return false;
        credits -= 1;
    }
    return true;
}

bool editName(console::Console& console, const stage::PlayerStatus& status, char (&letters)[kNameLetters],
              std::int32_t& cursor)
{
    // A cursor out of range edits nothing and returns false.
    if (cursor < 0 || cursor >= kNameLetters)
        return false;
    char& letter = letters[cursor];
    if (edge(status, stage::kInputLeft))
        letter = previousLetter(letter);
    if (edge(status, stage::kInputRight))
        letter = nextLetter(letter);
    if (!edge(status, stage::kInputFire))
        return false;
    playSound(console, kCursorSound);
    const char entered = letter;
    // Choosing the back letter blanks the current place and steps back one, but never before the
    // first place.
    if (entered == kBackLetter) {
        letter = kBlankLetter;
        if (cursor > 0)
            cursor -= 1;
    } else {
        // The next place starts with the same letter; a cursor past the last place writes none.
        cursor += 1;
        if (cursor < kNameLetters)
            letters[cursor] = entered;
    }
    // True once the cursor passes the last place, that is, after the last letter is entered.
    return cursor >= kNameLetters;
}

// Left cycles downward: A, then the back letter, the blank, then Z, Y and on down. nextLetter
// walks the same ring the other way.
char previousLetter(char letter)
{
    if (letter == 'A')
        return kBackLetter;
    if (letter == kBackLetter)
        return kBlankLetter;
    if (letter == kBlankLetter)
        return 'Z';
    return static_cast<char>(letter - 1);
}

char nextLetter(char letter)
{
    if (letter == 'Z')
        return kBlankLetter;
    if (letter == kBlankLetter)
        return kBackLetter;
    if (letter == kBackLetter)
        return 'A';
    return static_cast<char>(letter + 1);
}

void stepPlayerFlow(console::Console& console, int p)
{
    stage::PlayerStatus& status = *console.stage.mutablePlayerStatus(p);
    switch (status.state) {
    case stage::kPlayerIdle:
        if (edge(status, stage::kInputStart) && !leaving(console) && console.credits > 0)
            joinPlay(console, p, status);
        break;
    case stage::kPlayerChoosing:
        choose(console, p, status);
        break;
    case stage::kPlayerFlying:
        // Game mode 0 runs out on lives; every other mode runs out on the mode counter.
        if (console.gameMode == 0 ? status.lives < 1 : status.modeCounter < 1) {
            status.state = stage::kPlayerContinue;
            status.stateTimer = 0;
        }
        // Set on every frame in which any player is flying.
        console.playScreen.someoneFlying = 1;
        break;
    case stage::kPlayerContinue:
        countDown(console, p, status);
        break;
    case stage::kPlayerNameEntry:
        enterName(console, p, status);
        break;
    case stage::kPlayerGameOver:
        endGameOver(console, status);
        break;
    default:
        break;
    }
}

}  // namespace screens
