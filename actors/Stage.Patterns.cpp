// One tick of a live enemy, boss or item: it flies its pattern point by point, drifts toward its target player,
// turns its turrets, places its parts, takes the damage its parts were dealt, runs the command of every tenth point,
// fires, animates its parts and meets the terrain and the ships.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"

namespace stage {

using actors::plus;
using actors::turned;

namespace {

// One axis of the follow motion: the actor and its pattern origin move together by up to `step` toward the
// target, landing on it when it is closer.
void drift(float& position, float& origin, float target, float step)
{
    // The origin moves by the same amount as the position, so the following pattern points keep
    // the shifted course. For example, with position 10, target 13 and step 5, the actor lands on
    // 13 and the origin moves by 3.
    if (std::fabs(position - target) < step) {
        origin += target - position;
        position = target;
    } else if (position > target) {
        position -= step;
        origin -= step;
    } else {
        position += step;
        origin += step;
    }
}

}  // namespace

void Stage::setMotionWord(actors::Actor& actor, int word)
{
    // C's division and remainder: a negative word gives negative digits, which act as none.
    actor.state = word;
    // For example, 2351 gives followX 2, followY 3, turnRate 5 and aimLimit 1. A word of 12345
    // gives followX 12.
    actor.followX = word / 1000;
    actor.followY = word % 1000 / 100;
    actor.turnRate = word % 100 / 10;
    actor.aimLimit = word % 10;
}

// The order of the tick matters: placement, drift, turrets and parts come first, then damage, so a
// killed actor neither runs its command nor fires. The step advances last.
void Stage::updateActor(int i)
{
    actors::Actor& actor = actors[i];
    if (actor.hitPoints <= 0) {
        updateDyingActor(i);
        return;
    }
    const actors::Pattern& pattern = patterns[actor.pattern];
    // Each step reads its own pattern point, while kPointsPerState consecutive steps share one
    // point state.
    const int point = pattern.pointStart + actor.step;
    const int stateIndex = pattern.stateStart + actor.step / actors::kPointsPerState;
    // The loader lays every pattern inside the pools; a step outside them is the pattern's end.
    if (actor.step >= pattern.pointCount || actor.step < 0 || point < 0 || point >= actors::kPatternPointCapacity ||
        stateIndex < 0 || stateIndex >= actors::kPointStateCapacity) {
        freeActor(i);
        return;
    }
    const actors::PatternPointState& state = pointStates[stateIndex];
    const actors::ActorType& type = actorTypes[actor.type];
    const actors::ActorPartTable& table = partTables[actor.type];
    const int parts = type.usedParts();

    const engine::Vector3 previous = actor.position;
    // The pattern point is relative to the start pose, so restartPattern and drift move the whole
    // remaining path.
    const engine::Vector3 offset = turned(patternPoints[point], actor.startYaw);
    actor.position = {actor.startPosition.x + offset.x, actor.startPosition.y + offset.y,
                      actor.startPosition.z + offset.z};
    const int newYaw = actors::truncToInt(patternValuesA[pattern.valueAStart + actor.step]) + actor.startYaw;

    if (actor.age == 0) {
        setMotionWord(actor, state.motionWord);
        actor.yaw = newYaw;
        actor.worldYaw = static_cast<int>(heading) + actor.yaw;
        // The turrets below aim from the part bases: on the first tick they are placed here, not taken from the
        // slot's last actor.
        const engine::Vector3 world = courseToWorld(actor.position);
        for (int p = 0; p < parts; ++p) {
            actor.partYaw[p] = actor.worldYaw + type.partYawOffset[p];
            const engine::Vector3 base = turned(type.partOffset[p], actor.worldYaw);
            actor.partBase[p] = {base.x + world.x, base.y + world.y, base.z + world.z};
        }
    }

    // Bosses and items are never removed by distance. Other actors are removed once they are past
    // the settling age and more than kRemovalSteps course steps away from currentStep.
    const bool isBoss = actor.type >= actors::kFirstBossType && actor.type < actors::kFirstItemType;
    if (actor.age > actors::kSettlingAge && !isBoss &&
        std::llabs(static_cast<long long>(currentStep) - courseStepAt(actor.position)) > actors::kRemovalSteps) {
        freeActor(i);
        return;
    }

    if (actor.followX > 0) {
        const engine::Vector3& t = playingTarget(pickedTarget(actor.targetPlayer)).position;
        drift(actor.position.x, actor.startPosition.x, t.x, static_cast<float>(actor.followX) * actors::kDriftPerDigit);
    }
    if (actor.followY > 0) {
        const engine::Vector3& t = playingTarget(pickedTarget(actor.targetPlayer)).position;
        drift(actor.position.y, actor.startPosition.y, t.y, static_cast<float>(actor.followY) * actors::kDriftPerDigit);
    }
    // No turret turns while a beam program (16..20) runs.
    if (actor.turnRate > 0 && (actor.fireProgram - 1) / actors::kProgramsPerGroup != 3) {
        // Each turret turns toward its target ship's bearing from the part base by rate per tick
        // and snaps onto it when closer. A digit of 2 gives a rate of 2 × kTurnPerDigit.
        const int rate = actor.turnRate * actors::kTurnPerDigit;
        for (int p = 0; p < parts; ++p) {
            if (table.partMotion[p] != static_cast<int>(actors::PartMotion::Turret) || actor.partHitPoints[p] <= 0)
                continue;
            const engine::Vector3& ship = playingShipPosition(pickedTarget(actor.partTargetPlayer[p]));
            const int a = engine::coarseAtan2(ship.z - actor.partBase[p].z, ship.x - actor.partBase[p].x);
            const int d = engine::angleDiff(actor.partYaw[p], a);
            if (std::abs(d) < rate)
                actor.partYaw[p] = a;
            else
                actor.partYaw[p] += d < 0 ? -rate : rate;
        }
    }
    actor.yaw = newYaw;
    // The movement is measured in course coordinates and includes the drift. animateParts takes
    // the course scroll out of it.
    const engine::Vector3 movement{actor.position.x - previous.x, actor.position.y - previous.y,
                                   actor.position.z - previous.z};
    courseToWorldAndYaw(actor.position, actor.worldPosition, actor.worldYaw);
    actor.worldYaw += actor.yaw;
    placeParts(actor, false);
    // A single-part actor takes one value from the B table each step: pitch when pitchSelector is
    // 1, roll otherwise.
    if (parts == 1) {
        actor.pitchMode = state.pitchSelector;
        const std::int32_t value = actors::truncToInt(patternValuesB[pattern.valueBStart + actor.step]);
        if (actor.pitchMode == 1)
            actor.pitch = value;
        else
            actor.roll = value;
    }

    // Damage dealt on the previous tick is applied here, and a killed actor starts its death
    // instead of running the rest.
    applyActorDamage(i);
    if (actor.hitPoints <= 0) {
        startActorDeath(i);
        return;
    }
    // If the command freed the actor, the tick stops here.
    if (actor.step % actors::kPointsPerState == 0 && !runPatternCommand(i, state))
        return;
    if (actor.type >= actors::kFirstItemType) {
        updateItem(i);
        // updateItem can end the item, and then no course motion or step is applied.
        if (actor.alive != 1)
            return;
    } else {
        if (actor.fireProgram != 0) {
            runFireProgram(actor);
            ++actor.fireTimer;
        }
        animateParts(actor, movement);
        // An actor younger than the settling age neither collides nor takes contact damage.
        if (actor.age >= actors::kSettlingAge)
            collideActorParts(i);
    }
    if (actorAnchored(actor) == 0)
        actor.startPosition.z += static_cast<float>(stepsThisTick * 2);
    ++actor.age;
    // Once step reaches pointCount, the next tick finds it outside the pattern and frees the
    // actor.
    ++actor.step;
    finishActorTick(i);
}

void Stage::animateParts(actors::Actor& actor, const engine::Vector3& movement)
{
    const actors::ActorType& type = actorTypes[actor.type];
    const actors::ActorPartTable& table = partTables[actor.type];
    const int parts = type.usedParts();
    for (int p = 0; p < parts; ++p) {
        const float radius = type.partRadius[p];
        switch (static_cast<actors::PartMotion>(table.partMotion[p])) {
        case actors::PartMotion::RollForward:
        case actors::PartMotion::RollSideways: {
            // A wheel rolling with the course. Without a radius it cannot roll; the angle is kept within a turn.
            if (!(radius > 0.0f))
                break;
            // The rolling angle is the travel this tick divided by the wheel's circumference,
            // scaled by 3600. For example, 5 steps (10 units) at radius 10 give 10 × 3600 / 62.83
            // ≈ 572.
            const std::int32_t turn = actors::truncToInt(static_cast<float>(stepsThisTick) * 2.0f * 3600.0f /
                                                         (radius * actors::kTwoPi));
            std::int32_t& angle = table.partMotion[p] == static_cast<int>(actors::PartMotion::RollForward)
                                      ? actor.partPitch[p]
                                      : actor.partRoll[p];
            angle = engine::wrapAngleIndex(engine::wrapAngleIndex(angle) + engine::wrapAngleIndex(turn));
            break;
        }
        case actors::PartMotion::LeanWithMovement:
        case actors::PartMotion::BankWithMovement: {
            // The course scroll of two units per step is removed, and the rest is turned into the
            // actor's own frame, so a lean follows the actor's own motion.
            engine::Vector3 v{movement.x, movement.y, movement.z - static_cast<float>(stepsThisTick * 2)};
            engine::rotateByAxis(v, engine::kAxisZX, -actor.yaw);
            const bool lean = table.partMotion[p] == static_cast<int>(actors::PartMotion::LeanWithMovement);
            const float f = actors::unitClamp(radius / (lean ? v.z : v.x));
            std::int32_t& angle = lean ? actor.partPitch[p] : actor.partRoll[p];
            angle = engine::interpolateAngle(angle, actors::truncToInt(f * actors::kLeanFactor), actors::kLeanEasing);
            break;
        }
        case actors::PartMotion::SwingRight:
            // The roll alternates between 0 and kSwingRoll on every tick.
            actor.partRoll[p] = actor.age % 2 * actors::kSwingRoll;
            break;
        case actors::PartMotion::SwingLeft:
            actor.partRoll[p] = -(actor.age % 2 * actors::kSwingRoll);
            break;
        case actors::PartMotion::RandomRollRight:
            actor.partRoll[p] = engine::randomGlobal(actors::kSwingRoll);
            break;
        case actors::PartMotion::RandomRollLeft:
            actor.partRoll[p] = -engine::randomGlobal(actors::kSwingRoll);
            break;
        default:
            break;
        }
    }
}

void Stage::collideActorParts(int i)
{
    actors::Actor& actor = actors[i];
    const actors::ActorType& type = actorTypes[actor.type];
    const int parts = type.usedParts();
    const bool rams = actor.type == actors::kRammingTypes[0] || actor.type == actors::kRammingTypes[1] ||
                      actor.type == actors::kRammingTypes[2];
    for (int p = 0; p < parts; ++p) {
        if (actor.partHitPoints[p] <= 0)
            continue;
        const engine::Vector3 q = actor.partPosition[p];
        const engine::Vector3 c = worldToCourse(q);
        // Only actor types below the bosses test the terrain, and only while their course z is
        // below kTerrainTestLimitZ.
        if (actor.type < actors::kFirstBossType && c.z < actors::kTerrainTestLimitZ &&
            hitMatrix.touches(c.x, c.y, c.z)) {
            actor.partDamage[p] += actors::kContactDamage;
            createEffect(actors::kSmokeEffect, q, 0, type.partRadius[p], 1, nullptr);
        }
        for (int k = 0; k < playingShipCount; ++k) {
            actors::Actor* const touched = playingShip(k);
            if (touched == nullptr)
                continue;
            actors::Actor& ship = *touched;
            // The contact test is a box on each axis, with a half-size of the scaled part radius
            // plus the ship's radius.
            const float r = type.partRadius[p] * actors::kShipContactShare + shipRadius(ship);
            const engine::Vector3& w = ship.worldPosition;
            if (!(std::fabs(q.x - w.x) < r && std::fabs(q.y - w.y) < r && std::fabs(q.z - w.z) < r))
                continue;
            // Both sides gather damage in partDamage. The ship takes the heavier ram damage from
            // the three ramming types, and the actor's own share is applied by applyActorDamage on
            // the next tick.
            ship.partDamage[0] += rams ? actors::kRamDamage : actors::kTouchDamage;
            actor.partDamage[p] += actors::kContactDamage;
            createEffect(actors::kSmokeEffect, w, 0, shipRadius(ship), 1, nullptr);
            createEffect(actors::kSmokeEffect, q, 0, type.partRadius[p], 1, nullptr);
        }
    }
}

}  // namespace stage
