// The body tests of a shot's sub-step: player shots against the actors' parts, enemy shots against the barriers and
// the ships. Damage is only added to the accumulators; the owner's next tick applies it.
//
// A player shot would test every part of every actor in every sub-step. Instead each shot first gathers the actors
// whose reach (the box of their live parts' hit boxes, built once per pass: nothing moves an actor or changes its
// parts while the shots run) its whole sweep can meet, widened by its radius and a rounding margin; the reaches are
// sorted along one horizontal axis, so a binary search finds the few near the sweep. The sub-steps then test only
// those, in slot order, part by part as before, so the hits are exactly those of the full test.

#include <cmath>

#include "actors/ActorMath.h"
#include "stage/Stage.h"

namespace stage {

namespace {

bool insideBox(const engine::Vector3& s, const engine::Vector3& body, float r, float heightScale)
{
    return std::fabs(s.x - body.x) < r && std::fabs(s.y - body.y) < r * heightScale && std::fabs(s.z - body.z) < r;
}

// Rounding of the sub-step points and of the sums in the part tests stays far below this.
float roundingMargin(float a, float b)
{
    return 1.0f + 1.0e-5f * (std::fabs(a) + std::fabs(b));
}

void widen(actors::ActorReach& reach, const engine::Vector3& centre, float half, float heightScale)
{
    const engine::Vector3 low{centre.x - half, centre.y - half * heightScale, centre.z - half};
    const engine::Vector3 high{centre.x + half, centre.y + half * heightScale, centre.z + half};
    if (reach.hittable == 0) {
        reach.low = low;
        reach.high = high;
        reach.hittable = 1;
        return;
    }
    reach.low = {std::fmin(reach.low.x, low.x), std::fmin(reach.low.y, low.y), std::fmin(reach.low.z, low.z)};
    reach.high = {std::fmax(reach.high.x, high.x), std::fmax(reach.high.y, high.y), std::fmax(reach.high.z, high.z)};
}

bool finite(const engine::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Stage::boundActorsForShots()
{
    const float heightScale = std::fabs(hitRadiusScale);
    reachCount = 0;
    for (int a = 0; a < actorHighWater && a < actors::kActorCapacity; ++a) {
        const actors::Actor& actor = actors[a];
        actors::ActorReach& reach = actorReach[a];
        reach.hittable = 0;
        if (actor.alive != 1 || actor.type >= actors::kFirstItemType || actor.hitPoints <= 0)
            continue;
        const actors::ActorType& type = actorTypes[actor.type];
        const int parts = type.usedParts();
        // A part whose position or radius is no number can never be hit; it widens nothing.
        if (parts == 1) {
            const float half = std::fabs(type.partRadius[0] * 0.5f);
            if (finite(actor.worldPosition) && std::isfinite(half))
                widen(reach, actor.worldPosition, half, heightScale);
        } else {
            for (int p = 0; p < parts; ++p) {
                const float half = std::fabs(type.partRadius[p] * 0.5f);
                if (actor.partHitPoints[p] > 0 && finite(actor.partPosition[p]) && std::isfinite(half))
                    widen(reach, actor.partPosition[p], half, heightScale);
            }
        }
        if (reach.hittable != 0)
            reachOrder[reachCount++] = a;
    }
    // Sorted along the horizontal axis that spreads the actors more, so that a shot finds the few it can reach by
    // a binary search.
    float lowX = 0.0f, highX = 0.0f, lowZ = 0.0f, highZ = 0.0f;
    for (int k = 0; k < reachCount; ++k) {
        const actors::ActorReach& reach = actorReach[reachOrder[k]];
        lowX = k == 0 ? reach.low.x : std::fmin(lowX, reach.low.x);
        highX = k == 0 ? reach.high.x : std::fmax(highX, reach.high.x);
        lowZ = k == 0 ? reach.low.z : std::fmin(lowZ, reach.low.z);
        highZ = k == 0 ? reach.high.z : std::fmax(highZ, reach.high.z);
    }
    reachAxis = highX - lowX > highZ - lowZ ? 0 : 2;
    const auto low = [this](int a) { return reachAxis == 0 ? actorReach[a].low.x : actorReach[a].low.z; };
    const auto high = [this](int a) { return reachAxis == 0 ? actorReach[a].high.x : actorReach[a].high.z; };
    reachLongest = 0.0f;
    for (int k = 1; k < reachCount; ++k) {
        const int a = reachOrder[k];
        int j = k;
        for (; j > 0 && low(reachOrder[j - 1]) > low(a); --j)
            reachOrder[j] = reachOrder[j - 1];
        reachOrder[j] = a;
    }
    for (int k = 0; k < reachCount; ++k)
        reachLongest = std::fmax(reachLongest, high(reachOrder[k]) - low(reachOrder[k]));
}

void Stage::gatherShotCandidates(const engine::Vector3& from, const engine::Vector3& to, float radius)
{
    shotCandidateCount = 0;
    if (shotTestsUncut != 0) {
        const int count = actorHighWater < actors::kActorCapacity ? actorHighWater : actors::kActorCapacity;
        for (int a = 0; a < count; ++a)
            shotCandidates[shotCandidateCount++] = a;
        return;
    }
    const float r = std::fabs(radius);
    const float ry = r * std::fabs(hitRadiusScale);
    const float mx = r + roundingMargin(from.x, to.x);
    const float my = ry + roundingMargin(from.y, to.y);
    const float mz = r + roundingMargin(from.z, to.z);
    const engine::Vector3 low{std::fmin(from.x, to.x) - mx, std::fmin(from.y, to.y) - my, std::fmin(from.z, to.z) - mz};
    const engine::Vector3 high{std::fmax(from.x, to.x) + mx, std::fmax(from.y, to.y) + my,
                               std::fmax(from.z, to.z) + mz};
    // A sweep that is no number hits nothing in the full test either.
    if (!finite(low) || !finite(high))
        return;
    const float axisLow = reachAxis == 0 ? low.x : low.z;
    const float axisHigh = reachAxis == 0 ? high.x : high.z;
    // The first actor whose reach can end at or after the sweep's start along the axis.
    int first = 0;
    int last = reachCount;
    while (first < last) {
        const int middle = (first + last) / 2;
        const actors::ActorReach& reach = actorReach[reachOrder[middle]];
        if ((reachAxis == 0 ? reach.low.x : reach.low.z) + reachLongest < axisLow)
            first = middle + 1;
        else
            last = middle;
    }
    for (int k = first; k < reachCount; ++k) {
        const int a = reachOrder[k];
        const actors::ActorReach& reach = actorReach[a];
        if ((reachAxis == 0 ? reach.low.x : reach.low.z) > axisHigh)
            break;
        if (reach.low.x <= high.x && reach.high.x >= low.x && reach.low.y <= high.y && reach.high.y >= low.y &&
            reach.low.z <= high.z && reach.high.z >= low.z) {
            // Kept in slot order: the hits must come in the order of the full test.
            int j = shotCandidateCount++;
            for (; j > 0 && shotCandidates[j - 1] > a; --j)
                shotCandidates[j] = shotCandidates[j - 1];
            shotCandidates[j] = a;
        }
    }
}

bool Stage::hitActorsAt(int i, const engine::Vector3& s, int yaw)
{
    actors::Shot& shot = shots[i];
    const float radius = static_cast<float>(shotTypeRow(shot.type).radius);
    for (int c = 0; c < shotCandidateCount; ++c) {
        actors::Actor& actor = actors[shotCandidates[c]];
        if (actor.alive != 1 || actor.type >= actors::kFirstItemType || actor.hitPoints <= 0)
            continue;
        const actors::ActorType& type = actorTypes[actor.type];
        const int parts = type.usedParts();
        if (parts == 1) {
            if (insideBox(s, actor.worldPosition, type.partRadius[0] * 0.5f + radius, hitRadiusScale)) {
                hitActorPart(i, actor, 0, s, yaw);
                if (shot.alive != 1)
                    return false;
            }
            continue;
        }
        for (int p = parts - 1; p >= 0; --p) {
            if (actor.partHitPoints[p] <= 0)
                continue;
            if (insideBox(s, actor.partPosition[p], type.partRadius[p] * 0.5f + radius, hitRadiusScale)) {
                hitActorPart(i, actor, p, s, yaw);
                if (shot.alive != 1)
                    return false;
            }
        }
    }
    return true;
}

void Stage::hitActorPart(int i, actors::Actor& actor, int part, const engine::Vector3& s, int yaw)
{
    actors::Shot& shot = shots[i];
    const actors::ShotType& row = shotTypeRow(shot.type);
    actor.partDamage[part] += row.damage;
    if (row.hitEffect > 0)
        createEffect(row.hitEffect, s, yaw, static_cast<float>(row.radius), actorAnchored(actor), nullptr);
    shot.power -= row.damage;
    payHitScore(shot.owner, actor, part, row.damage);
    if (shot.power <= 0)
        freeShot(i);
}

void Stage::payHitScore(const actors::Actor* owner, const actors::Actor& target, int part, int amount)
{
    if (owner == nullptr)
        return;
    const actors::ActorPartTable& table = partTables[target.type];
    const std::int32_t most = table.partMaxHitPoints[part];
    // A part without hit points is worth nothing (the division would give no number).
    if (most <= 0)
        return;
    payPlayer(owner->serial, actors::truncToInt(static_cast<float>(table.partScore[part]) * static_cast<float>(amount) /
                                                static_cast<float>(most)));
}

bool Stage::hitShipsAt(int i, const engine::Vector3& s, int yaw)
{
    actors::Shot& shot = shots[i];
    const actors::ShotType& row = shotTypeRow(shot.type);
    const float radius = static_cast<float>(row.radius);
    for (int b = 0; b < barrierCount; ++b) {
        actors::Shot& barrier = shots[barriers[b]];
        if (barrier.alive != 1 || barriers[b] == i)
            continue;
        const float r = static_cast<float>(shotTypeRow(barrier.type).radius) + radius;
        if (!insideBox(s, barrier.position, r, hitRadiusScale))
            continue;
        barrier.trailYaw[0] = 1;
        if (row.hitEffect > 0)
            createEffect(row.hitEffect, s, yaw, radius, 0, nullptr);
        if (shot.age < actors::kBarrierSlowAge) {
            shot.age = actors::kBarrierSlowAge;
            const float slow = actors::kBarrierSlowBase + static_cast<float>(shot.type % 10) * actors::kBarrierSlowStep;
            shot.velocity = {shot.velocity.x * slow, shot.velocity.y * slow, shot.velocity.z * slow};
        }
        if (barrier.power > shot.power) {
            barrier.power -= shot.power;
            freeShot(i);
            return false;
        }
        shot.power -= barrier.power;
        freeShot(barriers[b]);
    }
    for (int k = 0; k < playingShipCount; ++k) {
        actors::Actor* const flying = playingShip(k);
        if (flying == nullptr || flying->state != static_cast<int>(actors::ShipState::Flying))
            continue;
        actors::Actor& ship = *flying;
        if (!insideBox(s, ship.worldPosition, shipRadius(ship) + radius, hitRadiusScale))
            continue;
        ship.partDamage[0] += row.damage;
        if (row.hitEffect > 0)
            createEffect(row.hitEffect, s, yaw, radius, 1, nullptr);
        shot.power -= row.damage;
        if (shot.power <= 0) {
            freeShot(i);
            return false;
        }
    }
    return true;
}

}  // namespace stage
