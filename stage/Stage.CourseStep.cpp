// The course step: every scenery update begins with the tick's steps, each laying the path point 10000 steps ahead
// of the camera, moving the camera's step and the window edges on, easing the fog, having the ground make a row every
// 1000 steps and moving the window of scenery placements.

#include <algorithm>

#include "stage/Stage.h"

namespace stage {

void Stage::runCourseSteps(GroundRowMaker createRow)
{
    int n = pathSpeed[pathIndex(currentStep)];
    if (stepModifier != 0) {
        n += stepModifier;
        if (n < 0)
            n = 0;
    }
    if (courseHalt == 1)
        n = 0;
    stepsThisTick = n;
    for (int i = 0; i < n; ++i)
        advanceCourseStep(createRow);
}

void Stage::advanceCourseStep(GroundRowMaker createRow)
{
    // The step laid is 10001 ahead of the camera; its command falls due when the camera is 10000 behind the
    // command's step, one step later than the set-up takes it.
    const int front = currentStep + kCourseAhead + 1;
    applyDueCommand(front - 1);
    // The frame counter holds still within a tick: on a tick that turns, every step turns.
    if (frameCounter % kTurnEverySteps == 0)
        yawSum += turn;
    layPathPoint(front);

    ++currentStep;
    ++ringBack;
    ++ringFront;
    ++rowPhase;

    courseFogDensity += (fogDensityOfLevel(pathFog[pathIndex(currentStep)]) - courseFogDensity) * kFogEase;
    setFogDensity(courseFogDensity);

    if (createRow != nullptr && rowPhase >= kGroundRowSteps) {
        (this->*createRow)();
        rowPhase -= kGroundRowSteps;
    }

    const int count = std::min(placementCount, kPlacementCapacity);
    while (placementFirst < count && placements[placementFirst].step < ringBack)
        ++placementFirst;
    extendPlacementWindow();
}

}  // namespace stage
