// The damage step of an actor's tick, by the part rules of its table, and the pattern commands of every tenth point:
// restarts and branches, fire, children, effects, the movement word and the course hold.

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"

namespace stage {

using actors::plus;
using actors::turned;

namespace {

// The three ways of a tolerance test: b when the value lies above the target by more than the tolerance, d when
// below by more, c otherwise.
int byTolerance(float value, float target, int tolerance, int b, int c, int d)
{
    // The comparisons are strict, so a value exactly at the tolerance counts as c. For example,
    // with value 110, target 100 and tolerance 5, 105 > 100 gives b.
    const float t = static_cast<float>(tolerance);
    if (value - t > target)
        return b;
    if (value + t < target)
        return d;
    return c;
}

// spawnChild refuses these two child types when the spawning part is not on screen.
bool chargesThroughScreen(int childType)
{
    return childType == actors::kScreenChargerTypes[0] || childType == actors::kScreenChargerTypes[1];
}

}  // namespace

// Consumes the damage gathered in partDamage since the last call. Each damaged part loses it from
// its own hit points and from the actor's total.
void Stage::applyActorDamage(int i)
{
    actors::Actor& actor = actors[i];
    const actors::ActorPartTable& table = partTables[actor.type];
    const actors::ActorType& type = actorTypes[actor.type];
    const int parts = table.usedParts();
    for (int p = 0; p < parts; ++p) {
        // Parts with any other rule are skipped and keep whatever damage was gathered for them.
        const int rule = table.partRule[p];
        if (rule != static_cast<int>(actors::PartRule::Normal) && rule != static_cast<int>(actors::PartRule::Core))
            continue;
        if (actor.partHitPoints[p] <= 0)
            continue;
        // Zero marks a hit without damage. A negative value, the resting mark, stays as it is.
        if (actor.partDamage[p] <= 0) {
            // A hit without damage shows for one tick, then the part rests again.
            if (actor.partDamage[p] == 0)
                actor.partDamage[p] = -1;
            continue;
        }
        const int damage = actor.partDamage[p];
        actor.partHitPoints[p] -= damage;
        actor.hitPoints -= damage;
        // On overkill the total is given back the excess. For example, a part with 10 hit points
        // takes 15: the part falls to -5, the total first drops by 15, and then regains 5, a net
        // loss of 10.
        if (actor.partHitPoints[p] < 0) {
            // The total loses only what the part had.
            actor.hitPoints -= actor.partHitPoints[p];
            // A Normal part always breaks on overkill. A Core part breaks only once the actor's
            // total is at or below zero.
            const bool breaks = rule == static_cast<int>(actors::PartRule::Normal) || actor.hitPoints <= 0;
            if (breaks) {
                createEffect(table.partBreakEffect[p], actor.partPosition[p], actor.partYaw[p],
                             randomEffectScale(type.partRadius[p]), actorAnchored(actor), nullptr);
                // The slowing boss: its parts 1..7 slow the course as they break.
                if (rule == static_cast<int>(actors::PartRule::Normal) && bossMode == 1 && boss == &actor &&
                    stageIndex == actors::kSlowingBossStage && p >= 1 && p <= actors::kSlowingBossLastPart) {
                    // Every broken part in 1..kSlowingBossLastPart lowers stepModifier, and part 1
                    // lowers it by a second amount as well.
                    stepModifier -= actors::kBossPartSlowdown;
                    if (p == 1)
                        stepModifier -= actors::kBossFirstPartSlowdown;
                }
            } else {
                // The core survives while the actor lives, and its excess spreads over every part.
                actor.hitPoints += 1;
                actor.partHitPoints[p] = 1;
                for (int m = 0; m < parts; ++m)
                    actor.partDamage[m] += actor.partDamage[p] / parts + 1;
            }
        }
        // Clearing only after the damage is applied means each gathered amount counts once.
        actor.partDamage[p] = 0;
    }
}

// A pattern of 0 or out of range changes nothing, so a 0 in a branch parameter keeps the current
// pattern. The new start pose is the origin that updateActor turns and adds each pattern point to.
void Stage::restartPattern(actors::Actor& actor, int pattern)
{
    if (pattern <= 0 || pattern >= actors::kPatternCount)
        return;
    actor.pattern = pattern;
    actor.step = 0;
    actor.startPosition = actor.position;
    actor.startYaw = actor.yaw;
}

// Returns false only when the actor was freed, by Remove or by an item spawning its child, so that
// updateActor ends the tick without touching the slot.
bool Stage::runPatternCommand(int i, const actors::PatternPointState& state)
{
    actors::Actor& actor = actors[i];
    const actors::ActorType& type = actorTypes[actor.type];
    const int parts = type.usedParts();
    const int a = state.paramA;
    const int b = state.paramB;
    const int c = state.paramC;
    const int d = state.paramD;
    const auto target = [&]() -> engine::Vector3 { return playingTarget(pickedTarget(actor.targetPlayer)).position; };
    // Compares the actor's yaw with its bearing to the target in the x-z plane, using a limit of a
    // × 10. For example, with a = 3 the limit is 30: a difference of -40 gives b, 50 gives d, and
    // anything in between gives c.
    const auto angleWay = [&]() {
        const engine::Vector3 t = target();
        const int bearing = engine::coarseAtan2(t.z - actor.position.z, t.x - actor.position.x);
        const int diff = engine::angleDiff(actor.yaw, bearing);
        const int limit = a * 10;
        return diff < -limit ? b : diff > limit ? d : c;
    };
    switch (static_cast<actors::PatternCommand>(state.command)) {
    case actors::PatternCommand::RandomPattern: {
        const int pick = engine::randomGlobal(3);
        restartPattern(actor, pick == 0 ? a : pick == 1 ? b : c);
        break;
    }
    case actors::PatternCommand::Fire: {
        const int pick = engine::randomGlobal(3);
        int program = pick == 0 ? a : pick == 1 ? b : c;
        // A program starts only during a boss fight or when the actor's z is at least twice
        // currentStep, and in either case only while z is not past activeLimitZ. A program of 0 or
        // below leaves the current one running.
        const bool inWindow = (bossMode != 0 || actor.position.z >= static_cast<float>(currentStep * 2)) &&
                              actor.position.z <= activeLimitZ;
        if (program > 0 && inWindow) {
            // Two players in play raise programs 1..9 by one: 5 moves into the next group, 10 stays.
            if (playerFactor >= 2 && program < 2 * actors::kProgramsPerGroup)
                ++program;
            actor.fireProgram = program;
            // Restarting the timer runs the new program from its beginning.
            actor.fireTimer = 0;
        }
        break;
    }
    case actors::PatternCommand::BranchX:
        restartPattern(actor, byTolerance(actor.position.x, target().x, a, b, c, d));
        break;
    case actors::PatternCommand::BranchY:
        restartPattern(actor, byTolerance(actor.position.y, target().y, a, b, c, d));
        break;
    case actors::PatternCommand::BranchZ:
        restartPattern(actor, byTolerance(actor.position.z, target().z, a, b, c, d));
        break;
    case actors::PatternCommand::BranchAngle:
        restartPattern(actor, angleWay());
        break;
    case actors::PatternCommand::BranchHitPoints: {
        // A focusPart of 0 or outside the part record tests the actor's total. Otherwise it tests
        // that part's hit points. The branch goes to b while they exceed a.
        const int h = actor.focusPart == 0 || actor.focusPart < 0 || actor.focusPart >= actors::kPartCount
                          ? actor.hitPoints
                          : actor.partHitPoints[actor.focusPart];
        restartPattern(actor, a < h ? b : c);
        break;
    }
    case actors::PatternCommand::SpawnChild:
        return spawnChild(i, state);
    case actors::PatternCommand::Remove:
        freeActor(i);
        return false;
    case actors::PatternCommand::SetMotion:
        setMotionWord(actor, a);
        break;
    case actors::PatternCommand::DamageSelf:
        // The damage only gathers here. updateActor applies damage before it runs the command, so
        // this damage takes effect on the next tick.
        for (int p = 0; p < parts; ++p) {
            if (actor.partHitPoints[p] > 0)
                actor.partDamage[p] += actors::kSelfDamage;
        }
        break;
    case actors::PatternCommand::Effect: {
        // The effect appears at the offset (b, c, d), turned by the actor's world yaw, with a
        // third of the type's explosion size.
        const engine::Vector3 at = plus(actor.worldPosition,
                                        turned({static_cast<float>(b), static_cast<float>(c), static_cast<float>(d)},
                                               actor.worldYaw));
        createEffect(a, at, actor.worldYaw, type.explosionSize / 3.0f, actorAnchored(actor), nullptr);
        break;
    }
    case actors::PatternCommand::BranchAge:
        restartPattern(actor, a < actor.age ? b : c);
        break;
    case actors::PatternCommand::MotionByX:
        setMotionWord(actor, byTolerance(actor.position.x, target().x, a, b, c, d));
        break;
    case actors::PatternCommand::MotionByY:
        setMotionWord(actor, byTolerance(actor.position.y, target().y, a, b, c, d));
        break;
    case actors::PatternCommand::MotionByZ:
        setMotionWord(actor, byTolerance(actor.position.z, target().z, a, b, c, d));
        break;
    case actors::PatternCommand::MotionByAngle:
        setMotionWord(actor, angleWay());
        break;
    case actors::PatternCommand::MotionByHitPoints:
        setMotionWord(actor, a < actor.hitPoints ? b : c);
        break;
    case actors::PatternCommand::MotionByAge:
        setMotionWord(actor, a < actor.age ? b : c);
        break;
    case actors::PatternCommand::BranchPartAlive:
        // Any of the sixteen entries may be named: those past the parts that got hit points at creation hold none,
        // so they count as destroyed. A number outside the record names nothing to test.
        if (a >= 0 && a < actors::kPartCount)
            restartPattern(actor, actor.partHitPoints[a] > 0 ? b : c);
        break;
    case actors::PatternCommand::HoldCourse:
        eventTimer = actors::kCourseHoldTicks;
        break;
    case actors::PatternCommand::SetFocusPart:
        // Only a used part can become the focus. Any other value is ignored.
        if (a >= 0 && a < parts)
            actor.focusPart = a;
        break;
    default:
        break;
    }
    return true;
}

// paramA names the child's pattern, and that pattern's childType is what spawns. If either is
// invalid, nothing spawns and the actor carries on.
bool Stage::spawnChild(int i, const actors::PatternPointState& state)
{
    actors::Actor& actor = actors[i];
    const int childPattern = state.paramA;
    if (childPattern < 0 || childPattern >= actors::kPatternCount)
        return true;
    const int childType = patterns[childPattern].childType;
    if (childType < 0 || childType >= actors::kActorTypeCount)
        return true;
    const int b = state.paramB;
    const int c = state.paramC;
    const int d = state.paramD;
    const int parts = actorTypes[actor.type].usedParts();
    const int heading0 = static_cast<int>(heading);
    engine::Vector3 start;
    int yaw;
    if (parts > 1) {
        // d names the part to spawn from, falling back to part 0 when it is out of range. The yaw
        // is that part's world yaw less the course heading.
        const int q = d < 0 || d >= parts ? 0 : d;
        yaw = actor.partYaw[q] - heading0;
        // From 200 on the first value is a distance ahead, below it a distance to the side.
        const engine::Vector3 o = b < actors::kForwardSpawnOffset
                                      ? engine::Vector3{static_cast<float>(b), static_cast<float>(c), 0.0f}
                                      : engine::Vector3{0.0f, static_cast<float>(c), static_cast<float>(b)};
        const engine::Vector3 offset = turned(o, yaw);
        // Part 0 spawns from the actor's course position. Other parts spawn from their world
        // position brought back to the course, and a destroyed part spawns nothing.
        if (q == 0) {
            start = plus(actor.position, offset);
        } else {
            if (actor.partHitPoints[q] <= 0 || (chargesThroughScreen(childType) && actor.partOnScreen[q] == 0))
                return true;
            start = plus(worldToCourse(actor.partPosition[q]), offset);
        }
    } else {
        if (chargesThroughScreen(childType) && actor.partOnScreen[0] == 0)
            return true;
        // A single-part actor takes (b, c, d) as a full offset. Non-items turn it by part 0's yaw
        // less the heading, and items turn it by their own yaw.
        yaw = childType < actors::kFirstItemType ? actor.partYaw[0] - heading0 : actor.yaw;
        start = plus(actor.position,
                     turned({static_cast<float>(b), static_cast<float>(c), static_cast<float>(d)}, yaw));
    }
    spawnActor({childType, courseStepAt(start), start, yaw, childPattern});
    // Items turn into what they spawn.
    if (actor.type >= actors::kFirstItemType) {
        // Returning false stops updateActor from touching the freed slot.
        freeActor(i);
        return false;
    }
    return true;
}

}  // namespace stage
