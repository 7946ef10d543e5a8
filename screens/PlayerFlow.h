#pragma once
// Each player's flow through a game on the play screen: idle with the offer to join, the choice of an aircraft,
// flying, the continue countdown after the last life, the name entry for the ranking and the game-over notice.

#include "console/Console.h"

namespace screens {

// One step of player p's flow, after the world's tick.
void stepPlayerFlow(console::Console& console, int p);

// What a continue costs: false when the player cannot pay, else the credits and coins left after paying.
bool payContinue(std::int32_t startPrice, std::int32_t continuePrice, std::int32_t& credits, std::int32_t& coinRemainder);

// The name entry's letter ring A..Z, "_", "^": one step back or on.
char previousLetter(char letter);
char nextLetter(char letter);
// One frame of editing the letter under the cursor with left, right and fire edges (fire enters it, "^" steps
// back); true on the frame the cursor passes the last letter.
bool editName(console::Console& console, const stage::PlayerStatus& status, char (&letters)[kNameLetters],
              std::int32_t& cursor);

// The seconds a player's slot counts down: "SELECT! (n)" while choosing, "CONTINUE? (n)" in the countdown; -1 in
// the other states.
int countdownSeconds(const stage::PlayerStatus& status);

// Player p's HUD slot in the states other than flying, and the continue overlay over the middle of the screen.
void drawPlayerSlotText(console::Console& console, int p);
void drawContinueOverlay(console::Console& console);
// A name entry at the slot anchor (ax, ay): the place ("1ST", ..., "%dTH"), "NAME" and the letters up to the cursor
// with "_" at the cursor.
void drawNameEntry(console::Console& console, int ax, int ay, const char (&letters)[kNameLetters],
                   std::int32_t cursor, std::int32_t place);

}  // namespace screens
