// The lock-on list and the projection of the actors' parts onto the screen. Once per drawn frame every part of
// every live actor gets its screen point and on-screen flag; once per tick, when a picker first asks, the list is
// rebuilt from the lockable, living parts that were on the screen in the last drawn frame, sorted by course z.

#include <climits>
#include <cmath>

#include "engine/ViewMatrix.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// A screen coordinate as an int, or the off-screen mark when it lies beyond any screen (or is not a number).
std::int32_t screenCoordinate(float f)
{
    if (!(std::fabs(f) < actors::kProjectionLimit))
        return INT_MIN;
    return static_cast<std::int32_t>(f);
}

}  // namespace

void Stage::clearTargets()
{
    targetCount = 0;
}

void Stage::buildTargetList()
{
    const int playing = playingShipCount < 0 ? 0 : playingShipCount > kPlayerSlots ? kPlayerSlots : playingShipCount;
    for (int i = 0; i < playing; ++i) {
        const int p = playingPlayers[i];
        if (p < 0 || p >= actors::kShipCount)
            continue;
        playerTargets[p] = {p, i, 0, ships[p].position};
    }

    // The list holds 2000 entries, fewer than the parts that could qualify: the lowest slots are kept.
    targetCount = 0;
    const int top = actorHighWater < actors::kActorCapacity ? actorHighWater : actors::kActorCapacity;
    for (int j = 0; j < top && targetCount < actors::kTargetCapacity; ++j) {
        const actors::Actor& actor = actors[j];
        if (actor.alive != 1 || actor.type < 0 || actor.type >= actors::kFirstItemType)
            continue;
        const int parts = actorTypes[actor.type].usedParts();
        const actors::ActorPartTable& table = partTables[actor.type];
        for (int k = 0; k < parts && targetCount < actors::kTargetCapacity; ++k) {
            if (actor.partOnScreen[k] != 1 || table.partRule[k] == 0 || actor.partHitPoints[k] <= 0)
                continue;
            actors::TargetEntry& e = targets[targetCount];
            e = {actor.serial, j, k, worldToCourse(actor.partPosition[k])};
            targetKeys[targetCount] = {&e, e.position.z};
            ++targetCount;
        }
    }
    actors::TargetEntry::sortByDepth(targetKeys, 0, targetCount - 1);
    targetListValid = 1;
}

void Stage::projectActorParts(const engine::Vector3& eyePoint, const engine::Vector3& viewDirection,
                              const engine::Vector3& upVector, int width, int height)
{
    // The renderer's view, built from the identity without OpenGL.
    const engine::ViewMatrix view = engine::lookAlong(eyePoint, viewDirection, upVector);
    const int hw = width / 2;
    const int hh = height / 2;
    const float w = static_cast<float>(width);
    const float hgt = static_cast<float>(height);
    const int top = actorHighWater < actors::kActorCapacity ? actorHighWater : actors::kActorCapacity;
    for (int j = 0; j < top; ++j) {
        actors::Actor& actor = actors[j];
        if (actor.alive != 1 || actor.type < 0 || actor.type >= actors::kActorTypeCount)
            continue;
        const int parts = actorTypes[actor.type].usedParts();
        for (int k = 0; k < parts; ++k) {
            const engine::Vector3 c = view.apply(actor.partPosition[k]);
            actor.partEyePosition[k] = c;
            if (c.z < 0.0f) {
                const float x = c.x / -c.z * w * 0.5f / fovTanX + static_cast<float>(hw);
                const float y = static_cast<float>(hh) - c.y / -c.z * hgt * 0.5f / fovTanY;
                const std::int32_t sx = screenCoordinate(x);
                const std::int32_t sy = screenCoordinate(y);
                actor.partScreenPoint[k].set(sx, sy);
                actor.partOnScreen[k] = sx >= 0 && sx < width && sy >= 0 && sy < height ? 1 : 0;
            } else {
                actor.partScreenPoint[k].set(INT_MIN, INT_MIN);
                actor.partOnScreen[k] = 0;
            }
        }
    }
}

}  // namespace stage
