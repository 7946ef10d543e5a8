/*
 * Enters the ending's ranking entries and draws its scrolling roll. enterEndingScores inserts each
 * flying or continuing player's score with a blank name and records the place. storeEndingName
 * later writes the three chosen letters there. The wobble pair produces a value that turns back
 * past ±range. The roll helpers place each line by rollOffset / unit and skip lines off screen.
 */
#include "screens/Ending.h"

#include <cmath>
#include <cstring>

#include "engine/Trigonom.h"
#include "screens/ScreenConventions.h"

namespace screens {

void enterEndingScores(console::Console& console, EndingScreen& ending)
{
    const stage::Stage& stage = console.stage;
    for (int p = 0; p < kPlayers; ++p) {
        ending.entryState[p] = 0;
        ending.done[p] = 0;
        const stage::PlayerStatus& status = stage.playerStatus(p);
        // Only flying or continuing players enter the table; a negative place means the score did
        // not rank.
        if (status.state != stage::kPlayerFlying && status.state != stage::kPlayerContinue)
            continue;
        // The name comes later; until then the entry reads as blanks.
        const int place =
            console::insertRanking(console.ranking, status.shipType, "", stage.courseIndex(), status.score);
        if (place < 0)
            continue;
        // Player 1's insertion at or above player 0's place pushes player 0's entry down one. For
        // example, player 0 at 3 and player 1 inserted at 2 moves player 0 to 4.
        if (p == 1 && ending.entryState[0] == stage::kPlayerNameEntry && place <= ending.rankPosition[0])
            ending.rankPosition[0] += 1;
        // Name entry starts at AAA with the cursor on the first letter.
        for (char& letter : ending.nameLetters[p])
            letter = 'A';
        ending.nameCursor[p] = 0;
        ending.rankPosition[p] = place;
        ending.entryState[p] = stage::kPlayerNameEntry;
    }
}

void storeEndingName(console::Console& console, EndingScreen& ending, int p)
{
    const int place = ending.rankPosition[p];
    // A place pushed off the table by the other player's entry has no entry left to name.
    if (place >= 0 && place < console::kRankingSize) {
        const char (&letters)[kNameLetters] = ending.nameLetters[p];
        const char name[kNameLetters + 1] = {letters[0], letters[1], letters[2], '\0'};
        console::setRankingName(console.ranking[place], name);
    }
    // The entry state is cleared even when no name was stored.
    ending.entryState[p] = 0;
}

// The value is drawn first and then its sign; sign 1 gives a negative wobble that falls.
void startWobble(float& wobble, std::int32_t& falling, int range)
{
    const int value = engine::randomGlobal(range);
    const int sign = engine::randomGlobal(2);
    wobble = static_cast<float>(value);
    falling = sign;
    if (sign == 1)
        wobble = -wobble;
}

void moveWobble(float& wobble, std::int32_t& falling, int range)
{
    // The step is (1 − |wobble| / range) × kWobbleFactor + kWobbleBase, computed in double:
    // largest at 0. The direction turns only after passing ±range.
    const double step = (1.0 - std::fabs(static_cast<double>(wobble)) / range) * kWobbleFactor + kWobbleBase;
    if (falling == 0) {
        wobble = static_cast<float>(wobble + step);
        if (wobble > static_cast<float>(range))
            falling = 1;
    } else {
        wobble = static_cast<float>(wobble - step);
        if (wobble < static_cast<float>(-range))
            falling = 0;
    }
}

int rollLineY(int line, std::int32_t rollOffset, std::int32_t unit, bool low)
{
    // The y position is the line's slot at the resolution's line height, moved up by rollOffset /
    // unit pixels of scroll.
    return line * (low ? kRollLineHeightLow : kRollLineHeightHigh) - rollOffset / unit;
}

bool rollLineShown(int y, int height, bool low)
{
    // A line is shown while any part of it overlaps 0..height.
    return y < height && y + (low ? kRollLineHeightLow : kRollLineHeightHigh) > 0;
}

bool rollFinished(std::int32_t rollOffset, std::int32_t unit, bool low)
{
    // The roll ends once the scroll in pixels passes the resolution's end value.
    return rollOffset / unit > (low ? kRollEndLow : kRollEndHigh);
}

void drawRoll(console::Console& console, const EndingScreen& ending)
{
    const bool low = lowResolution();
    // All lines share one x: the screen centre plus the resolution's margin.
    const int x = ending.screenWidth / 2 + (low ? kRollMarginLow : kRollMarginHigh);
    for (int i = 0; i < console::kRollLines; ++i) {
        const int y = rollLineY(i, ending.rollOffset, ending.unit, low);
        if (!rollLineShown(y, ending.screenHeight, low))
            continue;
        // A line that fills its field without an end is cut there, never read into the next.
        char line[console::kRollLineSize + 1];
        const std::size_t length = strnlen(console.rollText[i], console::kRollLineSize);
        std::memcpy(line, console.rollText[i], length);
        line[length] = '\0';
        console.printText(x, y, screenFont(), line);
    }
}

}  // namespace screens
