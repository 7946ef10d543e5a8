#pragma once
// A course entered as the stage intro enters it, with both players flying, for the benchmarks that play a course
// through the play screen on the scripted flight's inputs (tests/support/ScriptedFlight.h).

#include <cstdint>

#include "console/Console.h"
#include "engine/Trigonom.h"
#include "screens/ScreenConstants.h"

namespace bench {

inline constexpr int kPlayLives = 3;
inline constexpr int kShipOfPlayer[screens::kPlayers] = {0, 2};
// Where the game's random draws start, so that a course plays the same every time.
inline constexpr std::uint32_t kPlayRandomPosition = 77;

// Course k loaded as the stage intro loads it, both players flying, and the play screen about to set up; the game's
// random draws start from kPlayRandomPosition.
inline void enterPlay(console::Console& game, int k)
{
    stage::Stage& s = game.stage;
    engine::setRandomPosition(kPlayRandomPosition);
    game.stageIndex = k;
    s.loadTextureSet(screens::kPlayTextureSet);
    s.loadStage(k);
    s.loadStageExtraTexture(k);
    game.reloadTextures = 1;
    for (int p = 0; p < screens::kPlayers; ++p)
        s.mutablePlayerStatus(p)->start(kShipOfPlayer[p], kPlayLives, s.getStartCounter(), s.getStartBombs());
    game.gameState = console::GameState::Play;
    game.subState = 0;
}

// Both players' lives topped up: a respawn takes one life a frame at most, so topped up every frame, nobody runs out.
inline void topUpLives(console::Console& game)
{
    for (int p = 0; p < screens::kPlayers; ++p)
        game.stage.mutablePlayerStatus(p)->lives = kPlayLives;
}

}  // namespace bench
