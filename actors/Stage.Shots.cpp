// The shot pool and the shot tick: every shot swept in sub-steps against the terrain and the bodies of the other
// side, then moved and steered.

#include "actors/SlotPool.h"
#include "engine/Vector.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// Starts from `speed` along +z, turns it by pitch in the YZ plane, then by yaw in the ZX plane, so
// the yaw swings the already pitched vector.
engine::Vector3 rotatedShotVelocity(float speed, int yaw, int pitch)
{
    engine::Vector3 v{0.0f, 0.0f, speed};
    engine::rotateByAxis(v, engine::kAxisYZ, pitch);
    engine::rotateByAxis(v, engine::kAxisZX, yaw);
    return v;
}

// trunc(speed / 32) + 1, the speed held to what the data may hold.
// A shot's movement of one tick: its velocity, and the course's scroll across unless it is anchored.
void moveByVelocity(engine::Vector3& next, const actors::Shot& shot, const engine::Vector3& scroll)
{
    next.x += shot.velocity.x;
    next.y += shot.velocity.y;
    next.z += shot.velocity.z;
    // Only an unanchored shot drifts with the scroll, and then only in x and z; y never takes it.
    if (shot.anchored == 0) {
        next.x += scroll.x;
        next.z += scroll.z;
    }
}

int subStepsFor(float speed)
{
    const float held = speed > actors::kShotSpeedLimit ? actors::kShotSpeedLimit : speed;
    return static_cast<int>(held / actors::kSubStepLength) + 1;
}

}  // namespace

// Drops the request without a trace when the type is out of range or the pool is full. The next
// position and yaw start equal to the spawn, so the first tick's commit leaves the shot in place
// and sweeps nothing.
void Stage::createShot(int side, int type, actors::Actor* owner, const actors::TargetEntry* target,
                       const engine::Vector3& position, int yaw, int pitch, int flag)
{
    if (type < 0 || type >= actors::kShotTypeCount)
        return;
    const int slot = actors::allocateSlot<actors::kShotCapacity>(shots, shotHighWater, shotFirstFree);
    if (slot < 0)
        return;
    const actors::ShotType& row = shotTypeRow(type);
    actors::Shot& shot = shots[slot];
    shot.alive = 1;
    shot.side = side;
    shot.type = type;
    shot.owner = owner;
    if (target != nullptr) {
        shot.targetSerial = target->serial;
        shot.targetActor = target->actorIndex;
        shot.targetPart = target->part;
        if (const engine::Vector3* point = shotTargetPoint(shot))
            shot.aimPoint = *point;
    } else {
        // A negative serial marks a shot with no target; `shotTargetPoint` then returns null for
        // an enemy shot.
        shot.targetSerial = -1;
    }
    shot.age = 0;
    shot.life = row.life;
    shot.power = row.power;
    shot.position = position;
    shot.yaw = yaw;
    shot.pitch = pitch;
    shot.velocity = rotatedShotVelocity(row.speed, yaw, pitch);
    shot.anchored = flag;
    shot.nextPosition = position;
    shot.nextYaw = yaw;
    if (row.spawnEffect > 0)
        createEffect(row.spawnEffect, position, yaw, static_cast<float>(row.radius), flag, nullptr);
}

void Stage::freeShot(int i)
{
    actors::freeSlot<actors::kShotCapacity>(shots, shotHighWater, shotFirstFree, i);
}

void Stage::resetShotPool()
{
    shotHighWater = 0;
    shotFirstFree = 0;
}

void Stage::initShots()
{
    // The old flags stay: records at and above the mark count as free and are cleared as the mark reaches them.
    resetShotPool();
}

void Stage::removeShotsOfSide(int side)
{
    actors::forEachLive(shots, shotHighWater, [this, side](int i) {
        if (shots[i].side == side)
            freeShot(i);
    });
}

// Player shots aim at an actor's part, by slot and part index; other shots aim at a ship, by
// serial. Null when an index is out of range. The pointer leads into the live arrays, so it
// follows the target as it moves.
const engine::Vector3* Stage::shotTargetPoint(const actors::Shot& shot) const
{
    if (shot.side == static_cast<int>(actors::ShotSide::Player)) {
        if (shot.targetActor < 0 || shot.targetActor >= actors::kActorRecords || shot.targetPart < 0 ||
            shot.targetPart >= actors::kPartCount)
            return nullptr;
        return &actors[shot.targetActor].partPosition[shot.targetPart];
    }
    if (shot.targetSerial < 0 || shot.targetSerial >= actors::kShipCount)
        return nullptr;
    return &ships[shot.targetSerial].worldPosition;
}

// An index in range is not enough: the serial check catches a slot that another actor or ship has
// taken since the lock.
bool Stage::shotTargetValid(const actors::Shot& shot) const
{
    if (shotTargetPoint(shot) == nullptr)
        return false;
    if (shot.side == static_cast<int>(actors::ShotSide::Player))
        return actors[shot.targetActor].serial == shot.targetSerial;
    return ships[shot.targetSerial].serial == shot.targetSerial;
}

void Stage::updateShots()
{
    // The barrier list is rebuilt every tick before any shot moves, so it holds only barriers that
    // are live in this tick.
    barrierCount = 0;
    actors::forEachLive(shots, shotHighWater, [this](int i) {
        if (shots[i].type / 10 == actors::kBarrierTypeGroup) {
            barriers[barrierCount++] = i;
            shots[i].trailYaw[0] = 0;
        }
    });
    boundActorsForShots();

    actors::forEachLive(shots, shotHighWater, [this](int i) {
        actors::Shot& shot = shots[i];
        const actors::ShotType& row = shotTypeRow(shot.type);
        // The position stored in the last tick is committed now. The sweep then runs from the
        // previous position to the new one.
        engine::Vector3 old = shot.position;
        shot.position = shot.nextPosition;
        shot.yaw = shot.nextYaw;
        engine::Vector3 next = shot.position;
        // Age is tested after the commit, so a shot with life L runs ages 0 to L-1.
        if (shot.age >= shot.life) {
            freeShot(i);
            return;
        }
        int steps = 0;
        if (row.speed > 0.0f) {
            steps = subStepsFor(row.speed);
        } else if (shot.type == actors::kFirstBeamSegmentType || shot.type == actors::kLastBeamSegmentType) {
            // A beam segment sweeps the stretch ahead of it.
            steps = actors::kBeamSegmentSubSteps;
            engine::Vector3 ahead{0.0f, 0.0f, actors::kBeamSegmentLength};
            engine::rotateByAxis(ahead, engine::kAxisZX, shot.yaw);
            // The sweep for a beam runs backward, from the point a segment length ahead down to
            // the segment itself.
            old = {next.x + ahead.x, next.y + ahead.y, next.z + ahead.z};
        } else {
            moveByVelocity(next, shot, scroll);
            shot.nextPosition = next;
            shot.nextYaw = shot.yaw;
            ++shot.age;
            return;
        }

        const bool playerShot = shot.side == static_cast<int>(actors::ShotSide::Player);
        if (playerShot)
            gatherShotCandidates(old, next, static_cast<float>(row.radius));
        const engine::Vector3 sweep{next.x - old.x, next.y - old.y, next.z - old.z};
        engine::Vector3 s{};
        for (int k = 1; k <= steps; ++k) {
            const float fk = static_cast<float>(k);
            const float fn = static_cast<float>(steps);
            // Steps start at 1, so the start point is never tested again and the last step lands
            // exactly on `next`; with 3 steps the fractions are 1/3, 2/3 and 1.
            s = {old.x + sweep.x * fk / fn, old.y + sweep.y * fk / fn, old.z + sweep.z * fk / fn};
            const engine::Vector3 c = worldToCourse(s);
            // A point beyond the shot limit is skipped, but the later sub-steps are still tested.
            if (c.z > shotLimitZ)
                continue;
            if (c.z < actors::kTerrainTestLimitZ && hitMatrix.touches(c.x, c.y, c.z)) {
                if (row.terrainEffect > 0)
                    createEffect(row.terrainEffect, s, shot.yaw, static_cast<float>(row.radius), 1, nullptr);
                freeShot(i);
                return;
            }
            const bool alive = playerShot ? hitActorsAt(i, s, shot.yaw) : hitShipsAt(i, s, shot.yaw);
            // A false result means the hit used the shot up. The record is left untouched.
            if (!alive)
                return;
        }

        // Moves `next` on for the next tick. If `guideShot` returns false, the tick ends without
        // storing anything.
        moveByVelocity(next, shot, scroll);
        if (!guideShot(i, next, old, s))
            return;
        // The stored position is committed and swept at the start of the next tick.
        shot.nextPosition = next;
        shot.nextYaw = shot.yaw;
        ++shot.age;
    });
}

}  // namespace stage
