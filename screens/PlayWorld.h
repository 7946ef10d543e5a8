#pragma once
// The world's part of the play screen: its set-up, the run to a course's start step, the tick in the play order, the
// boss time limit and the frame's render records from the play camera. The play screen runs its flow, sound and
// drawing around these; tools that play a stage without the screens run the same world through them.

#include <cstdint>

#include "screens/ScreenStates.h"
#include "stage/Stage.h"

namespace screens {

// Targets cleared, the course from its start in the game mode, the flying players placed, and no actors, shots or
// effects.
void setUpPlayWorld(stage::Stage& stage, std::int32_t gameMode);
// Courses 0 and 1 begin far along their path: the course runs forward to the start step without the world, and the
// spawns it passed, which lie behind the camera, are not created. Nothing once the start step is reached.
void runToStartStep(stage::Stage& stage);
// One tick of the world: the course, the players, the actors, the shots and the effects.
void tickPlayWorld(stage::Stage& stage);
// True on the tick the boss's time runs out: its age equals the limit exactly, so a boss killed late is aged past it.
bool bossTimeIsUp(const stage::Stage& stage, std::int32_t ticksPerSecond);
// The frame's render records and the enemies' parts placed on a screen of this size, seen from the play camera of
// the frame, which it gives back.
Camera recordPlayFrame(stage::Stage& stage, int width, int height);

}  // namespace screens
