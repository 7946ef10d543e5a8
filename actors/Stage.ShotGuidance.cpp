// The steering of the guided shot types, after a shot's sub-steps: missiles that climb to their target's height,
// seekers that turn toward it, lobbed missiles on their arc, the homing shots that strike their part, the shots that
// follow their ship, and the barriers that slow down.

#include <cmath>

#include "actors/ActorMath.h"
#include "engine/Trigonom.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// Moves value by `share` of its gap to target: from 0 toward 10 with share 0.25 it becomes 2.5;
// share 1 lands on the target and share 0 leaves it.
void moveToward(float& value, float target, float share)
{
    value += (target - value) * share;
}

}  // namespace

// Flies a shot on an arc over `flight` ticks and keeps its trail. Horizontally it closes on
// aimPoint by age/flight of the remaining gap. Vertically it follows a parabola over the course
// height that peaks at kLobbedArcHeight when age equals apex.
void Stage::lobShot(actors::Shot& shot, engine::Vector3& next, const engine::Vector3& old, int flight, int apex,
                    float apexSquare)
{
    // At age == flight, f is 1, so x and z land exactly on aimPoint.
    const float f = static_cast<float>(shot.age) / static_cast<float>(flight);
    moveToward(next.x, shot.aimPoint.x, f);
    moveToward(next.z, shot.aimPoint.z, f);
    const float fromApex = static_cast<float>(shot.age - apex);
    next.y = coursePosition.y + (1.0f - fromApex * fromApex / apexSquare) * actors::kLobbedArcHeight;
    // The trail is a ring indexed by age. trailYaw stores the yaw from before this tick's spin is
    // set below.
    const int slot = shot.age % actors::kShotTrailLength;
    shot.trail[slot] = next;
    shot.trailYaw[slot] = shot.yaw;
    shot.yaw = shot.age * actors::kSpinPerTick;
    // On the last flight tick, velocity becomes this tick's step, with the scroll taken out of x
    // and z.
    if (shot.age == flight)
        shot.velocity = {next.x - old.x - scroll.x, next.y - old.y, next.z - old.z - scroll.z};
    // Each stored point except the one just written is carried along by this tick's scroll.
    for (int k = 0; k < actors::kShotTrailLength; ++k) {
        if (k == slot)
            continue;
        shot.trail[k].x += scroll.x;
        shot.trail[k].z += scroll.z;
    }
}

// Steers shot i for this tick by its type. Returns false when it has freed the shot, in which case
// the caller must stop using slot i. Returns true otherwise.
bool Stage::guideShot(int i, engine::Vector3& next, const engine::Vector3& old, const engine::Vector3& last)
{
    actors::Shot& shot = shots[i];
    const actors::ShotType& row = shotTypeRow(shot.type);
    // An untargeted enemy shot with a positive speed only drifts toward the course height, by
    // kCourseDriftPart/kCourseDriftWhole of the gap per call.
    if (shot.targetSerial < 0) {
        if (shot.side == static_cast<int>(actors::ShotSide::Enemy) && row.speed > 0.0f)
            next.y += (coursePosition.y - next.y) * actors::kCourseDriftPart / actors::kCourseDriftWhole;
        return true;
    }
    const bool valid = shotTargetValid(shot);
    // The zero vector is never read: every use of target below is gated on valid or comes after
    // the shot is freed.
    const engine::Vector3 target = valid ? *shotTargetPoint(shot) : engine::kZeroVector;
    const int type = shot.type;

    if (type == actors::kMissileShot) {
        if (!valid) {
            freeShot(i);
            return false;
        }
        // The missile climbs by the height gap between its target and its owner, scaled by
        // age/life.
        if (shot.owner != nullptr)
            next.y += (target.y - shot.owner->position.y) * static_cast<float>(shot.age) /
                      static_cast<float>(shot.life);
    } else if (type == actors::kSpreadMissileShot) {
        // It drops 1 a tick for kDropTicks, with the sound on the last drop tick, and only then
        // steers.
        if (shot.age <= actors::kDropTicks) {
            next.y -= 1.0f;
            if (shot.age == actors::kDropTicks)
                platform::requestSound(actors::kSpreadMissileSound);
        } else if (valid) {
            // Every kSteerPeriod ticks it picks a sideways push of +1 or -1 along the course x, or
            // 0 when within its radius of the target. It turns that by its yaw and stores it in
            // aimPoint as the velocity to ease toward.
            if (shot.age % actors::kSteerPeriod == 0) {
                const engine::Vector3 a = worldToCourse(shot.position);
                const engine::Vector3 b = worldToCourse(target);
                const float side = std::fabs(a.x - b.x) < static_cast<float>(row.radius) ? 0.0f
                                   : a.x < b.x                                          ? 1.0f
                                                                                        : -1.0f;
                engine::Vector3 aim{side, shot.aimPoint.y, actors::kSpreadMissileAimZ};
                engine::rotateByAxis(aim, engine::kAxisZX, shot.yaw);
                shot.aimPoint = aim;
            }
            moveToward(shot.velocity.x, shot.aimPoint.x, actors::kSteerShare);
            moveToward(shot.velocity.z, shot.aimPoint.z, actors::kSteerShare);
            moveToward(next.y, target.y, actors::kSteerShare);
            createEffect(actors::kTrailEffect, shot.position, 0, actors::kTrailScale, 0, nullptr);
        }
    } else if (type == actors::kSeekerShot) {
        // The seeker turns toward the target by at most kSeekerTurn per steering tick, snapping
        // when closer. It climbs or sinks toward the target's height.
        if (valid && shot.age % actors::kSteerPeriod == 0) {
            const int a = engine::coarseAtan2(target.z - next.z, target.x - next.x);
            const int d = engine::angleDiff(shot.yaw, a);
            if (std::abs(d) < actors::kSeekerTurn)
                shot.yaw = a;
            else
                shot.yaw += d < 0 ? -actors::kSeekerTurn : actors::kSeekerTurn;
            engine::Vector3 aim{0.0f, next.y > target.y ? -actors::kSeekerClimb : actors::kSeekerClimb,
                                actors::kSeekerAimZ};
            engine::rotateByAxis(aim, engine::kAxisZX, shot.yaw);
            shot.aimPoint = aim;
        }
        moveToward(shot.velocity.x, shot.aimPoint.x, actors::kSteerShare);
        moveToward(shot.velocity.y, shot.aimPoint.y, actors::kSteerShare);
        moveToward(shot.velocity.z, shot.aimPoint.z, actors::kSteerShare);
        createEffect(actors::kTrailEffect, shot.position, 0, actors::kTrailScale, 0, nullptr);
    } else if (type == actors::kBombShot) {
        createEffect(actors::kTrailEffect, shot.position, 0, actors::kBombTrailScale, 0, nullptr);
    } else if (type == actors::kLobbedMissileShot || type == actors::kAnchoredLobbedMissileShot) {
        // A lobbed missile is dropped once its flight is over or its target is lost. Its landing
        // point trails the target by kLobbedHoming and rides the scroll.
        if (!valid || shot.age > actors::kLobbedFlight) {
            freeShot(i);
            return false;
        }
        moveToward(shot.aimPoint.x, target.x, actors::kLobbedHoming);
        moveToward(shot.aimPoint.y, target.y, actors::kLobbedHoming);
        moveToward(shot.aimPoint.z, target.z, actors::kLobbedHoming);
        shot.aimPoint.x += scroll.x;
        shot.aimPoint.z += scroll.z;
        lobShot(shot, next, old, actors::kLobbedFlight, actors::kLobbedApex, actors::kLobbedApexSquare);
    } else if (type == actors::kFlameShot) {
        shot.velocity.x *= actors::kFlameDrag;
        shot.velocity.z *= actors::kFlameDrag;
        // The flame's vertical speed is proportional to its height gap to the target.
        if (valid)
            shot.velocity.y = (target.y - next.y) * actors::kFlameClimb;
    } else if (type == actors::kHomingShot) {
        // Targets at or above kSentinelActor have no actor entry, so they are neither checked for
        // hit points nor damaged.
        const bool sentinel = shot.targetActor >= actors::kSentinelActor;
        if (!valid || (!sentinel && actors[shot.targetActor].hitPoints <= 0)) {
            freeShot(i);
            return false;
        }
        // During flight it arcs to the target's current point. After flight it strikes: the part
        // takes shot.power, the score uses row.power, and the shot is freed.
        if (shot.age <= actors::kHomingFlight) {
            shot.aimPoint = target;
            lobShot(shot, next, old, actors::kHomingFlight, actors::kHomingApex, actors::kHomingApexSquare);
        } else {
            if (!sentinel) {
                actors::Actor& actor = actors[shot.targetActor];
                actor.partDamage[shot.targetPart] += shot.power;
                if (row.hitEffect > 0)
                    createEffect(row.hitEffect, last, shot.yaw, static_cast<float>(row.radius), actorAnchored(actor),
                                 nullptr);
                payHitScore(shot.owner, actor, shot.targetPart, row.power);
            }
            freeShot(i);
            return false;
        }
    } else if (type == actors::kRapidChargedShot || (type >= actors::kFirstStreamShot && type <= actors::kLastStreamShot)) {
        // These shots are placed at age × speed along their owner's firing yaw from its world
        // position. Only the stream types also move position now.
        if (shot.owner != nullptr) {
            const int y = shipFiringYaw(*shot.owner);
            engine::Vector3 reach{0.0f, 0.0f, static_cast<float>(shot.age) * row.speed};
            engine::rotateByAxis(reach, engine::kAxisZX, y);
            const engine::Vector3& from = shot.owner->worldPosition;
            next = {from.x + reach.x, from.y + reach.y, from.z + reach.z};
            shot.yaw = y;
            if (type != actors::kRapidChargedShot)
                shot.position = next;
        }
    } else if (type / 10 == actors::kBarrierTypeGroup) {
        // The one-time slow matches the one in hitShipsAt, which jumps a shot's age to
        // kBarrierSlowAge, so the slow is never applied twice.
        if (shot.age == actors::kBarrierSlowAge) {
            const float slow = actors::kBarrierSlowBase + static_cast<float>(type % 10) * actors::kBarrierSlowStep;
            shot.velocity = {shot.velocity.x * slow, shot.velocity.y * slow, shot.velocity.z * slow};
        }
    }
    return true;
}

}  // namespace stage
