#pragma once
// The ending's rules apart from its frame: the players' scores entered into the ranking with names to come, the
// camera's wobble, and the staff roll's lines on the right half of the screen.

#include <cstdint>

#include "console/Console.h"
#include "screens/ScreenStates.h"

namespace screens {

// Enters the score of each player still in the game (flying or in the countdown) that qualifies, player 1 first,
// and opens that player's name entry at its place. Player 2's entry at or above player 1's moves player 1's place
// down one; moved off the table it is still shown, as 11th, but its name is never stored.
void enterEndingScores(console::Console& console, EndingScreen& ending);

// Stores player p's letters into the entry at its place (a letter outside A..Z as a blank) and closes the entry.
void storeEndingName(console::Console& console, EndingScreen& ending, int p);

// A wobble's start: a value drawn within the range, then a draw that makes it negative and falling.
void startWobble(float& wobble, std::int32_t& falling, int range);
// One frame: the wobble moves fastest near the middle and turns once past either end of its range.
void moveWobble(float& wobble, std::int32_t& falling, int range);

// The top of roll line i at the roll offset, and whether a line there shows on a screen `height` high.
int rollLineY(int line, std::int32_t rollOffset, std::int32_t unit, bool low);
bool rollLineShown(int y, int height, bool low);
// The roll has run its course once its offset in units passes the last line.
bool rollFinished(std::int32_t rollOffset, std::int32_t unit, bool low);

// The staff roll's lines on the screen, each at most its field's 80 bytes and shown as it is written.
void drawRoll(console::Console& console, const EndingScreen& ending);

}  // namespace screens
