/*
 * Builds the pilot's frame from the world each frame and turns it into a stick and button word for
 * one player's ship. inputWord fills a Frame, then calls rememberActors, gatherThreats,
 * chooseTarget and chooseItem in that order: gatherThreats reads the velocities rememberActors
 * just updated, and chooseItem reads the remembered positions. It then flies and scores every
 * plan, queues the winner's direction behind the earlier decisions and adds the buttons. The Frame
 * helpers turn world positions into that frame and query the course path and hit matrix ahead.
 */
#include "tools/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorMath.h"
#include "actors/ShipTables.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"
#include "tools/autopilot/AutopilotFrame.h"

namespace autopilot {

namespace {

constexpr int kBodyAge = 15;               // actors younger than this do not collide
// Only a quarter of a part's radius counts against the ship.
constexpr float kBodyRadiusShare = 0.25f;
// A charged beam is taken as its full row of shots end to end.
constexpr float kBeamReach = actors::kBeamShots * actors::kBeamShotSpacing;
constexpr int kBeamPersistence = 10;  // a beam is laid again tick after tick along much the same line
constexpr float kStandingSpeed = 0.5f;
// A height scale this large makes the height term vanish in boxDistance, so the beam hits at any
// height.
constexpr float kAnyHeight = 1.0e6f;
constexpr float kThreatReachMargin = 160.0f;  // how far the ship can slip within the horizon, and some
constexpr int kSideView = 1;
constexpr int kBossView = 2;
constexpr int kBossFacingAge = 210;

// What touching an actor costs, as a player learns it: the rammers hit hard, anything else less.
float bodyDamage(int type)
{
    // Ramming types are listed in a table; any other type does touch damage.
    const bool rams = std::find(std::begin(actors::kRammingTypes), std::end(actors::kRammingTypes), type) !=
                      std::end(actors::kRammingTypes);
    return static_cast<float>(rams ? actors::kRamDamage : actors::kTouchDamage);
}

float wrapped(float angle)
{
    float a = engine::wrapAngle(angle);
    // Angles above 1800 are moved down by 3600, so 3500 becomes -100.
    return a > 1800.0f ? a - 3600.0f : a;
}

}  // namespace

// Positions are first taken relative to the course origin, then turned by -heading in the x-z
// plane; the height passes through unchanged.
engine::Vector3 Autopilot::Frame::local(const engine::Vector3& world) const
{
    engine::Vector3 p{world.x - origin.x, 0.0f, world.z - origin.z};
    engine::rotateByAxis(p, engine::kAxisZX, -heading);
    return {p.x, world.y, p.z};
}

// Movements and directions only turn; they are not shifted by the origin.
engine::Vector3 Autopilot::Frame::localMove(const engine::Vector3& world) const
{
    engine::Vector3 p{world.x, 0.0f, world.z};
    engine::rotateByAxis(p, engine::kAxisZX, -heading);
    return {p.x, world.y, p.z};
}

float Autopilot::Frame::boxDistance(float dx, float dy, float dz, float radius, float heightScale) const
{
    // The frame turned by -heading; back by +heading, as rotateByAxis turns in the z-x plane.
    const float wx = dx * headingCos + dz * headingSin;
    const float wz = dz * headingCos - dx * headingSin;
    // With heading 0, dx 6, dz 3, dy 4, heightScale 2 and radius 10 give max(6, 3, 2)/10 = 0.6.
    return std::max(std::max(std::fabs(wx), std::fabs(wz)), std::fabs(dy) / heightScale) / radius;
}

float Autopilot::Frame::courseHeight(const stage::Stage& world, int ticks) const
{
    // courseZ/2 is back to the current step, to which `steps` are added for each tick ahead,
    // stopping at ringFront.
    const int step = static_cast<int>(courseZ * 0.5f) + steps * ticks;
    return world.path[stage::pathIndex(std::min(step, world.ringFront))].y;
}

bool Autopilot::Frame::terrainAt(const stage::Stage& world, float x, float y, float z, int ticks) const
{
    // Two z units per step ahead, added to the course depth, turn a frame z into the hit matrix's
    // depth.
    return world.hitMatrix.touches(x, y, z + courseZ + 2.0f * static_cast<float>(steps * ticks));
}

bool isShootable(const actors::Actor& actor)
{
    // Ships and items are excluded by their type range, as are dead or zero-life actors.
    return actor.alive == 1 && actor.hitPoints > 0 && actor.type >= actors::kShipCount && actor.type < actors::kFirstItemType;
}

int hittableParts(const stage::Stage& world, const actors::Actor& actor)
{
    // The smaller of the two part counts is used, so no table is read beyond what it fills.
    return std::min(world.actorTypes[actor.type].usedParts(), world.partTables[actor.type].usedParts());
}

std::uint32_t Autopilot::inputWord(const stage::Stage& world, int player)
{
    // Frames are counted and the decision is reset even when no word is produced.
    ++frames_;
    decision_ = Decision{};
    if (player < 0 || player >= actors::kShipCount)
        return 0;
    const actors::Actor& ship = world.ships[player];
    if (ship.state != static_cast<int>(actors::ShipState::Flying)) {
        // Once the ship is not flying, charging, tapping and the queued directions all restart, so
        // stale stick moves do not replay.
        chargeFrames_ = 0;
        tapFrame_ = 0;
        for (int& d : committed_)
            d = 0;
        return 0;
    }

    Frame frame;
    frame.origin = world.coursePosition;
    frame.heading = actors::truncToInt(world.heading);
    {
        // Turning the unit z vector by the heading yields its sine in x and its cosine in z.
        engine::Vector3 turn{0.0f, 0.0f, 1.0f};
        engine::rotateByAxis(turn, engine::kAxisZX, frame.heading);
        frame.headingSin = turn.x;
        frame.headingCos = turn.z;
    }
    // Each course step is two z units.
    frame.courseZ = 2.0f * static_cast<float>(world.currentStep);
    frame.steps = world.stepsThisTick;
    frame.scroll = world.scroll;
    frame.boxX = world.flightBoxX;
    frame.boxZ = world.flightBoxZ;
    frame.depthFactor = world.flightDepthFactor;
    frame.stepX = world.flightStepX;
    frame.stepZ = world.flightStepZ;
    frame.yawFactor = world.lateralYawFactor;
    frame.relativeYaw = wrapped(world.cameraYaw - world.heading);
    frame.aimX = world.aimX;
    // Side view eases the camera to a fixed yaw, and an early boss view holds the current relative
    // yaw; otherwise the yaw follows the aim.
    if (world.viewKind == kSideView) {
        frame.yawFollowsAim = false;
        frame.yawGoal = static_cast<float>(world.sideViewYaw);
    } else if (world.viewKind == kBossView && world.boss != nullptr && world.boss->age < kBossFacingAge) {
        frame.yawFollowsAim = false;
        frame.yawGoal = frame.relativeYaw;
    }
    frame.shipRadius = world.shipRadius(ship);
    frame.ticksFlying = ship.ship.stateTimer;
    frame.hitPoints = ship.hitPoints;
    const int power = world.shipPowerLevel(player);
    // The main shot's row depends on the ship type and the power level.
    const int mainShot = ship.type == 0 ? actors::kLaserShipShots + power
                         : ship.type == 1 ? actors::kRapidShots + power
                                          : actors::kOptionShipShot;
    // A floor of 1 keeps aimMiss's lead from dividing by zero.
    frame.shotSpeed = std::max(world.shotTypeRow(mainShot).speed, 1.0f);

    // The order matters: velocities first, then threats that use them, then the choices that
    // planCost reads.
    rememberActors(world, frame);
    gatherThreats(world, frame, ship);
    const engine::Vector3 here = frame.local(ship.worldPosition);
    chooseTarget(world, frame, here);
    chooseItem(world, frame, here);

    float best = 0.0f;
    float bestDanger = 0.0f;
    bool any = false;
    Flight flight;
    // Direction 0 is tried once and the eight directions with each hold, 1 + 8·4 = 33 plans.
    for (int d = 0; d < kDirections; ++d) {
        for (int h = 0; h < (d == 0 ? 1 : kHoldChoices); ++h) {
            flyPlan(world, frame, ship, d, kHoldTicks[h], flight);
            float danger = 0.0f;
            const float cost = planCost(world, frame, flight, d, danger);
            // A strict comparison keeps the first of equal plans, so standing still wins ties.
            if (!any || cost < best) {
                any = true;
                best = cost;
                bestDanger = danger;
                decision_.direction = d;
                decision_.hold = kHoldTicks[h];
            }
        }
    }
    decision_.cost = best;
    decision_.danger = bestDanger;
    lastDirection_ = decision_.direction;
    // This frame's stick was decided kReactionFrames ago; the new decision joins the end of the line.
    std::uint32_t word = kSticks[committed_[0]].bits;
    for (int k = 1; k < kReactionFrames; ++k)
        committed_[k - 1] = committed_[k];
    committed_[kReactionFrames - 1] = decision_.direction;
    word |= buttons(world, frame, ship, player, bestDanger);
    return word;
}

void Autopilot::rememberActors(const stage::Stage& world, const Frame& frame)
{
    for (int i = 0; i < actors::kActorCapacity; ++i) {
        const actors::Actor& actor = world.actors[i];
        // Slots beyond the high water or not alive are forgotten, so a later arrival there starts
        // fresh.
        if (i >= world.actorHighWater || actor.alive != 1) {
            seen_[i] = false;
            continue;
        }
        const engine::Vector3 now = frame.local(actor.worldPosition);
        // A slot's movement is measured only when it holds the same serial as last frame.
        if (seen_[i] && seenSerial_[i] == actor.serial)
            seenVelocity_[i] = {now.x - seenPosition_[i].x, now.y - seenPosition_[i].y, now.z - seenPosition_[i].z};
        else
            seenVelocity_[i] = {0.0f, 0.0f, -2.0f * static_cast<float>(frame.steps)};
        seen_[i] = true;
        seenSerial_[i] = actor.serial;
        seenPosition_[i] = now;
    }
}

void Autopilot::gatherThreats(const stage::Stage& world, const Frame& frame, const actors::Actor& ship)
{
    threatCount_ = 0;
    const engine::Vector3 here = frame.local(ship.worldPosition);
    // Keeps a threat that can come near the ship within the horizon.
    auto add = [&](const Threat& threat, float reach) {
        const float dx = threat.position.x - here.x;
        const float dz = threat.position.z - here.z;
        reach += threat.radius + kThreatReachMargin;
        if (dx * dx + dz * dz > reach * reach || threatCount_ >= kThreatCapacity || threat.first > kHorizon)
            return;
        threats_[threatCount_++] = threat;
    };
    // What stands where its shots are laid: still in the frame when the course carries it, else coming on with the
    // camera's movement.
    auto carried = [&](const actors::Shot& shot) {
        // Anchored shots drift back against the scroll as seen in the frame; the others stay put.
        return shot.anchored != 0 ? frame.localMove({-frame.scroll.x, 0.0f, -frame.scroll.z})
                                  : engine::Vector3{0.0f, 0.0f, 0.0f};
    };
    // A yaw becomes a unit direction in the frame.
    auto yawVector = [&](int yaw) {
        engine::Vector3 u{0.0f, 0.0f, 1.0f};
        engine::rotateByAxis(u, engine::kAxisZX, yaw);
        return frame.localMove(u);
    };

    for (int i = 0; i < world.shotHighWater; ++i) {
        const actors::Shot& shot = world.shots[i];
        if (shot.alive != 1 || shot.side != static_cast<int>(actors::ShotSide::Enemy))
            continue;
        const actors::ShotType& row = world.shotTypeRow(shot.type);
        Threat threat{};
        threat.radius = static_cast<float>(row.radius) + frame.shipRadius;
        threat.heightScale = kShotHeightScale;
        threat.damage = static_cast<float>(row.damage);
        threat.decay = 1.0f;
        threat.first = 1;
        // A shot threatens for the rest of its life, at least one tick.
        threat.last = std::max(row.life - shot.age, 1);
        // The charge shot is handled before the zero-damage skip, so its threat uses the beam
        // segment's damage.
        if (shot.type == actors::kChargeShot) {
            // A charging beam: once charged it lies along the marker's yaw from the muzzle for its length, pitched
            // down to the ship's height, and stands there while it fires.
            const actors::ShotType& beam = world.shotTypeRow(actors::kFirstBeamSegmentType);
            threat.kind = ThreatKind::Line;
            threat.position = frame.local(shot.position);
            threat.velocity = carried(shot);
            threat.direction = yawVector(shot.yaw);
            threat.length = kBeamReach;
            threat.radius = static_cast<float>(beam.radius) + frame.shipRadius;
            threat.heightScale = kAnyHeight;
            threat.damage = static_cast<float>(beam.damage);
            // The beam starts once charging ends and lasts until the beam's end tick.
            threat.first = std::max(actors::kChargeTicks - shot.age, 1);
            threat.last = threat.first + actors::kBeamEndTick - actors::kChargeTicks;
            add(threat, kBeamReach);
            continue;
        }
        if (threat.damage <= 0.0f)
            continue;
        if (shot.type >= actors::kFirstBeamSegmentType && shot.type <= actors::kLastBeamSegmentType) {
            // A beam segment reaches 100 units along its yaw and is laid again there tick after tick.
            threat.kind = ThreatKind::Line;
            threat.position = frame.local(shot.position);
            threat.velocity = carried(shot);
            threat.direction = yawVector(shot.yaw);
            threat.length = actors::kBeamSegmentLength;
            threat.last = kBeamPersistence;
            add(threat, actors::kBeamSegmentLength);
            continue;
        }
        if (shot.type == actors::kLobbedMissileShot || shot.type == actors::kAnchoredLobbedMissileShot) {
            threat.kind = ThreatKind::Lobbed;
            threat.position = frame.local(shot.nextPosition);
            threat.aim = frame.local(shot.aimPoint);
            threat.age = shot.age;
            // It lands at its aim point when its age reaches the flight's length, and strikes on the tick after.
            threat.first = std::max(actors::kLobbedFlight + 2 - shot.age, 1);
            threat.last = threat.first;
            add(threat, 0.0f);
            continue;
        }
        threat.kind = ThreatKind::Body;
        // Standing shots are taken as held in place for kBeamPersistence ticks.
        if (row.speed <= kStandingSpeed) {
            // A wide beam's pieces hardly move and are laid again every tick.
            threat.position = frame.local(shot.position);
            threat.velocity = carried(shot);
            threat.last = kBeamPersistence;
            add(threat, 0.0f);
            continue;
        }
        // The shot's own next position tells its movement, guidance and scroll included; the frame moves with
        // the scroll.
        const engine::Vector3 move{shot.nextPosition.x - shot.position.x - frame.scroll.x,
                                   shot.nextPosition.y - shot.position.y,
                                   shot.nextPosition.z - shot.position.z - frame.scroll.z};
        // The threat starts from the shot's next position, one tick on.
        threat.position = frame.local(shot.nextPosition);
        threat.velocity = frame.localMove(move);
        // Only a flame shot that has a target slows by the drag each tick.
        if (shot.type == actors::kFlameShot && shot.targetSerial >= 0)
            threat.decay = actors::kFlameDrag;
        const float speed = std::sqrt(threat.velocity.x * threat.velocity.x + threat.velocity.z * threat.velocity.z);
        // The reach is as far as the shot could travel within its remaining life or the horizon.
        add(threat, speed * static_cast<float>(std::min(threat.last, kHorizon)));
    }

    for (int i = 0; i < world.actorHighWater; ++i) {
        const actors::Actor& actor = world.actors[i];
        if (!isShootable(actor))
            continue;
        const actors::ActorType& type = world.actorTypes[actor.type];
        const int parts = hittableParts(world, actor);
        // A part's reach uses the whole actor's remembered movement.
        const engine::Vector3& v = seenVelocity_[i];
        const float speed = std::sqrt(v.x * v.x + v.z * v.z);
        for (int p = 0; p < parts; ++p) {
            // Dead parts are skipped.
            if (actor.partHitPoints[p] <= 0)
                continue;
            Threat threat{};
            threat.kind = ThreatKind::Body;
            // Where the part will be on the next tick, and its movement from there on.
            const engine::Vector3 at = frame.local(actor.partPosition[p]);
            // Starting one tick on matches threatDamage, which tests tick 1 without moving.
            threat.position = {at.x + v.x, at.y + v.y, at.z + v.z};
            threat.velocity = v;
            threat.decay = 1.0f;
            // The ship's radius widens the box, so the ship can be taken as a point.
            threat.radius = type.partRadius[p] * kBodyRadiusShare + frame.shipRadius;
            threat.heightScale = 1.0f;
            threat.damage = bodyDamage(actor.type);
            // Bodies collide from their fifteenth tick on.
            threat.first = std::max(kBodyAge - actor.age, 1);
            threat.last = kHorizon;
            // kHorizon ticks of movement bound how far a body can come.
            add(threat, speed * kHorizon);
        }
    }
}

}  // namespace autopilot
