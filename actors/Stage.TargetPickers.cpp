// The choice rules of the aiming weapons over the lock-on list, which is sorted by course z, nearest first: each
// picker builds the list first when no picker has built it in this tick.

#include <cmath>

#include "engine/Trigonom.h"
#include "stage/Stage.h"

namespace stage {

const engine::Vector3* nullVector()
{
    return nullptr;
}

int Stage::firstTargetAhead(float z) const
{
    int first = 0;
    while (first < targetCount && !(targetAt(first).position.z > z))
        ++first;
    return first;
}

// The nearest target in a cone ahead that reaches 60 degrees toward +x (toward -x when mirrored), 30 degrees to
// the other side and 60 degrees up and down. Sideways distance costs 0.5774 a unit; only a score below 150 is taken,
// and of equal scores the nearer in z.
const actors::TargetEntry* Stage::pickTargetInCone(const actors::Actor& ship, int mirror)
{
    if (targetListValid == 0)
        buildTargetList();
    const actors::TargetEntry* best = nullptr;
    float bestScore = actors::kConeNoScore;
    for (int i = 0; i < targetCount; ++i) {
        const actors::TargetEntry& e = targetAt(i);
        const float dz = e.position.z - ship.position.z;
        if (dz >= actors::kConeReach)
            break;
        if (dz <= actors::kConeNear)
            continue;
        float dx = e.position.x - ship.position.x;
        if (mirror == 1)
            dx = -dx;
        const float r = dx / dz;
        const bool upDown = std::fabs(e.position.y - ship.position.y) / dz < actors::kConeWideSlope;
        float score = 0.0f;
        if (dx > 0.0f && r < actors::kConeWideSlope && upDown)
            score = dz + dx * actors::kConeNarrowSlope;
        else if (dx <= 0.0f && r > -actors::kConeNarrowSlope && upDown)
            score = dz - dx * actors::kConeNarrowSlope;
        else
            continue;
        if (score < bestScore && score < actors::kConeScoreLimit) {
            best = &e;
            bestScore = score;
        }
    }
    return best;
}

// The first target in a lane ahead of the ship, up to the depth where shots stop testing.
const actors::TargetEntry* Stage::pickTargetAhead(const actors::Actor& ship)
{
    if (targetListValid == 0)
        buildTargetList();
    for (int i = 0; i < targetCount; ++i) {
        const actors::TargetEntry& e = targetAt(i);
        if (e.position.z < ship.position.z)
            continue;
        if (e.position.z > shotLimitZ)
            return &noTarget;
        if (std::fabs(e.position.x - ship.position.x) < actors::kLaneHalfWidth &&
            std::fabs(e.position.y - ship.position.y) < actors::kLaneHalfHeight)
            return &e;
    }
    return &noTarget;
}

// One of the five nearest targets ahead, by one draw from the shared random table.
const actors::TargetEntry* Stage::pickRandomTargetAhead(const actors::Actor& ship)
{
    if (targetListValid == 0)
        buildTargetList();
    const int first = firstTargetAhead(ship.position.z);
    int n = targetCount - first;
    if (n <= 0)
        return &noTarget;
    if (n > actors::kRandomTargetChoices)
        n = actors::kRandomTargetChoices;
    const int pick = engine::randomGlobal(n);
    return &targetAt(first + pick);
}

// The targets ahead counted round from the nearest.
const actors::TargetEntry* Stage::pickTargetByIndex(const actors::Actor& ship, int index)
{
    if (targetListValid == 0)
        buildTargetList();
    const int first = firstTargetAhead(ship.position.z);
    const int n = targetCount - first;
    if (n < 1)
        return &noTarget;
    return &targetAt(first + (index % n + n) % n);
}

}  // namespace stage
