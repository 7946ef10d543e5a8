/*
 * Scores the stick plans that inputWord tries each frame, and picks what the guns and the ship go
 * after. flyPlan steps the ship's box position and the camera ahead kHorizon ticks under one plan
 * and writes the ship's frame position for each tick into a Flight. threatDamage walks one
 * gathered threat along those same ticks, and planCost adds every threat, the terrain on and past
 * the path, the aim, the item, the depth, the box edge and any change of direction. chooseTarget
 * and chooseItem must run first, because planCost reads targetSlot_, targetAt_ and itemSlot_.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/ActorConstants.h"
#include "actors/ActorData.h"
#include "stage/Stage.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/AutopilotFrame.h"

namespace autopilot {

namespace {

// planCost's hurt factor measures lost life against this maximum, the first ship's.
constexpr float kFullLife = static_cast<float>(actors::kMaxShipLife[0]);
constexpr float kHitMargin = 3.0f;      // a shot this much wider than its box is taken as a hit
constexpr float kNearReach = 1.8f;      // radii within which a miss still costs a little
constexpr float kNearShare = 0.15f;
constexpr float kLaterTicksWeigh = 0.025f;  // each tick ahead counts this much less: the plan is made again
constexpr float kInvulnerableShare = 0.05f;
constexpr float kLineSamples[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};  // hit box sizes along a beam
constexpr float kTerrainCost = actors::kTerrainDamage * 1.5f;  // ground is worse than its damage: it stops the ship
constexpr float kCorridorCost = 4.0f;
constexpr int kCorridorStride = 2;
constexpr float kAimCost = 3.0f;
constexpr float kAimScale = 60.0f;
constexpr float kCentreCost = 1.0f;
constexpr float kDepthCost = 1.0f;
constexpr float kPreferredDepth = 0.4f;  // a little nearer the camera than the box's middle: more time to dodge
constexpr float kEdgeCost = 2.0f;
constexpr float kEdgeStart = 0.85f;
constexpr float kItemCost = 2.5f;
constexpr float kItemScale = 150.0f;
constexpr float kTurnCost = 0.2f;
constexpr float kLeastAimDivisor = 0.05f;
constexpr float kYawPerAim = 600.0f;
constexpr float kCameraEase = 0.05f;
constexpr float kTargetNearest = 30.0f;
constexpr float kTargetFarthest = 1300.0f;
constexpr float kTargetDepthWeigh = 0.4f;
constexpr float kTargetSideWeigh = 1.5f;
constexpr float kBossPreference = 400.0f;
constexpr float kKeepTarget = 150.0f;
constexpr float kGunShotRadius = 8.0f;
constexpr float kItemNearest = -80.0f;
constexpr float kItemFarthest = 700.0f;
constexpr float kItemSide = 250.0f;

// Angles are in tenths of a degree: 1800 gives pi and 900 gives pi/2.
float tenthsToRadians(float tenths) { return tenths / 1800.0f * std::numbers::pi_v<float>; }

}  // namespace

// Fills flight.at[1..kHorizon], leaving at[0] unwritten, and leaves the final box position, aim
// and limit for planCost.
void Autopilot::flyPlan(const stage::Stage& world, const Frame& frame, const actors::Actor& ship, int direction,
                        int hold, Flight& flight) const
{
    const actors::ShipHandling& h = ship.ship.handling;
    float x = ship.ship.viewPosition[0];
    float z = ship.ship.viewPosition[2];
    float vx = ship.ship.velocityX;
    float vz = ship.ship.velocityZ;
    float rel = frame.relativeYaw;
    float aim = frame.aimX;
    for (int t = 1; t <= kHorizon; ++t) {
        // The course tick: the camera's aim from the box position, the camera's yaw toward it.
        aim = x / std::max(1.5f - z * frame.depthFactor, kLeastAimDivisor) * 0.5f;
        // In side view, or early in a boss view, the camera eases toward a fixed goal; otherwise
        // the goal follows the aim, so aim 0.1 gives -60.
        const float goal = frame.yawFollowsAim ? -aim * kYawPerAim : frame.yawGoal;
        // The camera closes 5% of the gap each tick: rel 0 with goal 100 becomes 5.
        rel += (goal - rel) * kCameraEase;
        // The ship's place this tick, from the box position the last tick left.
        engine::Vector3 offset{-x * frame.boxX, 0.0f, -z * frame.boxZ};
        engine::rotateByAxis(offset, engine::kAxisZX, static_cast<int>(rel));
        // The height is the course path's height this tick, not the ship's own.
        flight.at[t] = {offset.x, frame.courseHeight(world, t), offset.z};
        // Then its movement under the stick, as the ship's own handling moves it.
        const int given = t <= kReactionFrames ? committed_[t - 1] : t - kReactionFrames <= hold ? direction : 0;
        const Stick& stick = kSticks[given];
        // A pushed axis gains acceleration, capped at ±1; a released one decays by damping each
        // tick.
        vx = stick.x != 0.0f ? std::clamp(vx + stick.x * h.acceleration, -1.0f, 1.0f) : vx * h.damping;
        vz = stick.z != 0.0f ? std::clamp(vz + stick.z * h.acceleration, -1.0f, 1.0f) : vz * h.damping;
        // Depth stays within [-1, 1], while x is only kept within aim ± limit below.
        z = std::clamp(z + h.speedFactor * vz * frame.stepZ, -1.0f, 1.0f);
        x += h.speedFactor * vx * frame.stepX;
        // The lateral room narrows with depth: with depthFactor 0.5, z = 1 leaves a limit of 0.5.
        const float limit = 1.0f - z * frame.depthFactor;
        if (aim - limit > x)
            x = aim - limit;
        else if (aim + limit < x)
            x = aim + limit;
        // Only the last tick's limit survives, for the edge cost.
        flight.limit = limit;
    }
    flight.viewX = x;
    flight.viewZ = z;
    flight.aimX = aim;
}

// Returns the weighted damage at the first tick inside the hit box, or 0. `closest` is only ever
// lowered, so the caller must start it high.
float Autopilot::threatDamage(const Threat& threat, const Frame& frame, const Flight& flight, float& closest) const
{
    auto weigh = [&](int t) {
        // t = 1 weighs 1.0 and t = 28 weighs 1 − 0.025·27 = 0.325; ticks still inside
        // invulnerability count a twentieth of that.
        float w = 1.0f - kLaterTicksWeigh * static_cast<float>(t - 1);
        if (frame.ticksFlying + t < actors::kInvulnerableTicks)
            w *= kInvulnerableShare;
        return w;
    };
    // How far outside its hit box the ship stands, in box sizes: below 1 is a hit.
    const float r = threat.radius + kHitMargin;
    // The gap is the largest of |x|, |z| and |y|/heightScale, in units of r.
    auto boxDistance = [&](const engine::Vector3& q, const engine::Vector3& p) {
        return frame.boxDistance(q.x - p.x, q.y - p.y, q.z - p.z, r, threat.heightScale);
    };
    const int last = std::min(threat.last, kHorizon);
    switch (threat.kind) {
    case ThreatKind::Body: {
        engine::Vector3 q = threat.position;
        engine::Vector3 v = threat.velocity;
        engine::Vector3 before = q;
        // Tick 1 uses the gathered position as it stands; each later tick first moves it by the
        // velocity and then decays the velocity, even before `first`.
        for (int t = 1; t <= last; ++t) {
            if (t > 1) {
                before = q;
                q = {q.x + v.x, q.y + v.y, q.z + v.z};
                v = {v.x * threat.decay, v.y * threat.decay, v.z * threat.decay};
            }
            if (t < threat.first)
                continue;
            const engine::Vector3& p = flight.at[t];
            // A shot that drifts toward the ship's height stops there.
            engine::Vector3 at = q;
            if ((threat.position.y - p.y) * (at.y - p.y) < 0.0f)
                at.y = p.y;
            // Also testing the midpoint of this tick's step catches a fast shot that would jump
            // over the box between two ticks.
            const engine::Vector3 mid{(before.x + at.x) * 0.5f, (before.y + at.y) * 0.5f, (before.z + at.z) * 0.5f};
            const float d = std::min(boxDistance(at, p), boxDistance(mid, p));
            closest = std::min(closest, d);
            if (d < 1.0f)
                return threat.damage * weigh(t);
        }
        return 0.0f;
    }
    case ThreatKind::Line:
        // The beam's start moves by its velocity each tick from where it stood at tick 1.
        for (int t = std::max(threat.first, 1); t <= last; ++t) {
            const engine::Vector3& p = flight.at[t];
            const engine::Vector3 o{threat.position.x + threat.velocity.x * static_cast<float>(t - 1), threat.position.y,
                                    threat.position.z + threat.velocity.z * static_cast<float>(t - 1)};
            const engine::Vector3& u = threat.direction;
            const float rx = p.x - o.x;
            const float rz = p.z - o.z;
            // along is the ship's distance along the beam in the x-z plane; its height enters only
            // through boxDistance.
            const float along = rx * u.x + rz * u.z;
            // A ship more than two radii beyond either end cannot be within the box of any sampled
            // point.
            if (along < -r * 2.0f || along > threat.length + r * 2.0f)
                continue;
            // The beam's points about the foot of the ship on it.
            float d = 1.0e9f;
            // Five points from along − r to along + r, each clamped onto the beam, stand in for
            // the nearest point.
            for (const float shift : kLineSamples) {
                const float s = std::clamp(along + shift * r, 0.0f, threat.length);
                const engine::Vector3 q{o.x + u.x * s, o.y, o.z + u.z * s};
                d = std::min(d, boxDistance(q, p));
            }
            closest = std::min(closest, d);
            if (d < 1.0f)
                return threat.damage * weigh(t);
        }
        return 0.0f;
    case ThreatKind::Lobbed: {
        // A mortar landing past the horizon has no flight position to test.
        if (threat.first > kHorizon)
            return 0.0f;
        // The aim point follows the ship a share each tick; the mortar comes down where it has got to.
        engine::Vector3 aim = threat.aim;
        for (int t = 1; t < threat.first; ++t) {
            const engine::Vector3& p = flight.at[t];
            aim.x += (p.x - aim.x) * actors::kLobbedHoming;
            aim.z += (p.z - aim.z) * actors::kLobbedHoming;
        }
        const engine::Vector3& p = flight.at[threat.first];
        // The landing is tested at the ship's own height, so only the lateral and depth gaps
        // count.
        aim.y = p.y;
        const float d = boxDistance(aim, p);
        closest = std::min(closest, d);
        return d < 1.0f ? threat.damage * weigh(threat.first) : 0.0f;
    }
    }
    return 0.0f;
}

// Lower is better. danger excludes near misses and the hurt factor, so the caller sees the plain
// expected damage.
float Autopilot::planCost(const stage::Stage& world, const Frame& frame, const Flight& flight, int direction,
                          float& danger) const
{
    danger = 0.0f;
    float near = 0.0f;
    // Full life gives 1, half life 2 and no life 3, so losses weigh more as the ship weakens.
    const float hurt = 1.0f + std::max(kFullLife - static_cast<float>(frame.hitPoints), 0.0f) / (kFullLife * 0.5f);
    for (int i = 0; i < threatCount_; ++i) {
        float closest = 1.0e9f;
        const float damage = threatDamage(threats_[i], frame, flight, closest);
        danger += damage;
        // A threat that misses still costs something inside 1.8 boxes: at 1.4 it costs
        // 0.15·damage·0.4/0.8 = 0.075·damage.
        if (damage == 0.0f && closest < kNearReach)
            near += kNearShare * threats_[i].damage * (kNearReach - closest) / (kNearReach - 1.0f);
    }
    float cost = (danger + near) * hurt;

    // Each tick spent in terrain costs the same, whenever it falls.
    for (int t = 1; t <= kHorizon; ++t) {
        const engine::Vector3& p = flight.at[t];
        if (frame.terrainAt(world, p.x, p.y, p.z, t))
            cost += kTerrainCost;
    }
    const engine::Vector3& end = flight.at[kHorizon];
    // Terrain straight ahead of the plan's end is probed every second tick, weighted 1 − k/42: k =
    // 2 costs about 3.8 and k = 40 about 0.19.
    for (int k = kCorridorStride; k <= kCorridorTicks; k += kCorridorStride) {
        if (frame.terrainAt(world, end.x, frame.courseHeight(world, kHorizon + k), end.z, kHorizon + k))
            cost += kCorridorCost * (1.0f - static_cast<float>(k) / static_cast<float>(kCorridorTicks + kCorridorStride));
    }

    // With a target, the aim miss counts up to 3 when it reaches 60 or more; without one, the ship
    // is drawn toward the box's centre.
    if (targetSlot_ >= 0)
        cost += kAimCost * std::min(std::fabs(aimMiss(world, frame, end)) / kAimScale, 1.0f);
    else
        cost += kCentreCost * std::fabs(flight.viewX);
    cost += kDepthCost * std::fabs(flight.viewZ - kPreferredDepth);
    // side is the ship's offset from the aim in limits: at 0.925 it adds 2·0.075/0.15 = 1.
    const float side = std::fabs(flight.viewX - flight.aimX) / std::max(flight.limit, 0.05f);
    if (side > kEdgeStart)
        cost += kEdgeCost * (side - kEdgeStart) / (1.0f - kEdgeStart);
    if (itemSlot_ >= 0) {
        const engine::Vector3& q = seenPosition_[itemSlot_];
        const engine::Vector3& v = seenVelocity_[itemSlot_];
        // The item is taken at its remembered velocity kHorizon ticks on, and the cost caps at 2.5
        // from 150 away.
        const float dx = q.x + v.x * kHorizon - end.x;
        const float dz = q.z + v.z * kHorizon - end.z;
        cost += kItemCost * std::min(std::sqrt(dx * dx + dz * dz) / kItemScale, 1.0f);
    }
    // A small fee for leaving last frame's direction keeps the stick from flickering between
    // near-equal plans.
    if (direction != lastDirection_)
        cost += kTurnCost;
    return cost;
}

// How far to the side the main gun's shot would pass the target, fired from `from`: the shot leaves along the
// heading turned by the ship's lateral yaw, and the target moves on while it flies.
float Autopilot::aimMiss(const stage::Stage&, const Frame& frame, const engine::Vector3& from) const
{
    engine::Vector3 e = targetAt_;
    const engine::Vector3& v = seenVelocity_[targetSlot_];
    // Lead is the flight time over the depth gap; a target behind the ship gets no lead.
    const float lead = std::max(e.z - from.z, 0.0f) / frame.shotSpeed;
    e.x += v.x * lead;
    e.z += v.z * lead;
    const float dz = e.z - from.z;
    // Close in, the shot's angle is ignored and the plain lateral gap is the miss.
    if (dz < kTargetNearest)
        return e.x - from.x;
    // The yaw follows the ship's lateral place in the box and is truncated to a whole number
    // before the tangent.
    const float yaw = frame.boxX > 0.0f ? static_cast<float>(static_cast<int>(from.x / frame.boxX * frame.yawFactor)) : 0.0f;
    return (e.x - from.x) - dz * std::tan(tenthsToRadians(yaw));
}

void Autopilot::chooseTarget(const stage::Stage& world, const Frame& frame, const engine::Vector3& ship)
{
    // Targets beyond the shot limit, measured from the course, are left out.
    const float farthest = std::min(kTargetFarthest, world.shotLimitZ - frame.courseZ - ship.z);
    float best = 0.0f;
    int bestSlot = -1;
    int bestPart = 0;
    engine::Vector3 bestAt{};
    forEachTargetPart(world, frame, [&](int i, int p, const engine::Vector3& at, float radius) {
        const actors::Actor& actor = world.actors[i];
        const float dz = at.z - ship.z;
        if (dz < kTargetNearest || dz > farthest)
            return;
        // A part is kept only if a main-gun shot could meet it in height.
        const float reach = (radius * 0.5f + kGunShotRadius) * kShotHeightScale;
        if (std::fabs(at.y - ship.y) > reach)
            return;
        // Lower scores win: dz 200 and a side gap of 20 score 80 + 30 = 110. A boss takes 400 off,
        // and the part already aimed at takes 150 off so the aim does not hop.
        float score = dz * kTargetDepthWeigh + std::fabs(at.x - ship.x) * kTargetSideWeigh;
        if (actor.type >= actors::kFirstBossType)
            score -= kBossPreference;
        if (actor.serial == targetSerial_ && p == targetPart_)
            score -= kKeepTarget;
        if (bestSlot < 0 || score < best) {
            best = score;
            bestSlot = i;
            bestPart = p;
            bestAt = at;
        }
    });
    // The serial identifies the target across frames, since a slot may be reused; it is -1 when
    // nothing qualifies.
    targetSlot_ = bestSlot;
    targetPart_ = bestPart;
    targetSerial_ = bestSlot >= 0 ? world.actors[bestSlot].serial : -1;
    targetAt_ = bestAt;
    decision_.targetSlot = bestSlot;
    decision_.targetPart = bestPart;
}

void Autopilot::chooseItem(const stage::Stage& world, const Frame&, const engine::Vector3& ship)
{
    itemSlot_ = -1;
    float nearest = 0.0f;
    for (int i = 0; i < world.actorHighWater; ++i) {
        const actors::Actor& actor = world.actors[i];
        // Only live item-type actors that rememberActors saw this frame are looked at.
        if (actor.alive != 1 || actor.type < actors::kFirstItemType || !seen_[i])
            continue;
        const engine::Vector3& at = seenPosition_[i];
        const float dz = at.z - ship.z;
        if (dz < kItemNearest || dz > kItemFarthest || std::fabs(at.x - ship.x) > kItemSide)
            continue;
        // The smallest dz wins, so an item slightly behind the ship (down to -80) beats one ahead.
        if (itemSlot_ < 0 || dz < nearest) {
            itemSlot_ = i;
            nearest = dz;
        }
    }
}

}  // namespace autopilot
