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

// Player p's HUD slot in the states other than flying, and the continue overlay over the middle of the screen.
void drawPlayerSlotText(console::Console& console, int p);
void drawContinueOverlay(console::Console& console);

}  // namespace screens
