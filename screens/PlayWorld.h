#pragma once
// The world's part of the play screen: its set-up, the tick in the play order, the boss time limit and the frame's
// render records. The play screen and the demo run their flow, sound and drawing around these; tools that play a
// stage without the screens run the same world through them.

#include <cstdint>

#include "stage/Stage.h"

namespace screens {

// Targets cleared, the course from its start in the game mode, the flying players placed, and no actors, shots or
// effects.
void setUpPlayWorld(stage::Stage& stage, std::int32_t gameMode);
// One tick of the world: the course, the players, the actors, the shots and the effects.
void tickPlayWorld(stage::Stage& stage);
// The demo's run to its recording's start step (`Stage::playStartStep`): the course and the actors tick together, so
// the demo begins among the enemies the course has brought on so far; the players, shots and effects stand still,
// the course-halt flag is left to the course, and the start step stays set.
void runDemoToStartStep(stage::Stage& stage);
// True on the tick the boss's time runs out: its age equals the limit exactly, so a boss killed late is aged past it.
bool bossTimeIsUp(const stage::Stage& stage, std::int32_t ticksPerSecond);
// The frame's render records: every ship, actor, shot and effect submitted.
void recordWorld(stage::Stage& stage);

}  // namespace screens
