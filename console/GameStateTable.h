#pragma once
// Which Console method runs each game state.

#include "console/GameState.h"

namespace console {

class Console;
using GameStateHandler = GameState (*)(Console& console);

// The handler of `state`, or nullptr for a state whose screen is not part of the program (it then runs nothing).
GameStateHandler gameStateHandler(GameState state);

}  // namespace console
