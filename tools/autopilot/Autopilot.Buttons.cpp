#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/ActorData.h"
#include "stage/Stage.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/AutopilotFrame.h"

namespace autopilot {

namespace {

constexpr int kModeShip = 1;               // its bomb button changes the weapon mode: the pilot leaves it
constexpr int kChargedAfter = 47;          // frames held before a charge counts (more than 45, or 35)
constexpr int kChargeGiveUp = 120;
constexpr int kPartsWorthACharge = 3;
constexpr float kChargeDangerLimit = 5.0f;
constexpr float kLaserNear = 25.0f;        // the laser's segments, 100 apart
constexpr float kLaserFar = 1225.0f;
constexpr float kLaserHalfWidth = 10.0f;
constexpr float kLethalMargin = 8.0f;
constexpr float kHurtDanger = 20.0f;
constexpr int kHurtLife = 50;
constexpr float kCrowdReach = 300.0f;
constexpr int kCrowdShots = 20;
constexpr int kBombRest = 30;              // frames between two bombs the pilot sets off
constexpr int kBossBombsKept = 1;          // against a boss the pilot keeps one bomb for an emergency
constexpr float kBossBombNear = 100.0f;
constexpr float kBossBombFar = 1000.0f;
constexpr float kBossBombSide = 100.0f;

float tenthsToRadians(float tenths) { return tenths / 1800.0f * std::numbers::pi_v<float>; }

}  // namespace

// Live parts that the laser would cross from where the ship stands: within its reach ahead and its width of the line
// it is fired along.
int Autopilot::partsInLine(const stage::Stage& world, const Frame& frame, const engine::Vector3& ship) const
{
    const float yaw = frame.boxX > 0.0f ? static_cast<float>(static_cast<int>(ship.x / frame.boxX * frame.yawFactor)) : 0.0f;
    const float slope = std::tan(tenthsToRadians(yaw));
    int count = 0;
    forEachTargetPart(world, frame, [&](int, int, const engine::Vector3& at, float radius) {
        const float dz = at.z - ship.z;
        if (dz < kLaserNear || dz > kLaserFar)
            return;
        const float r = radius * 0.5f + kLaserHalfWidth;
        if (std::fabs(at.x - ship.x - dz * slope) < r && std::fabs(at.y - ship.y) < r * 1.5f)
            ++count;
    });
    return count;
}

std::uint32_t Autopilot::buttons(const stage::Stage& world, const Frame& frame, const actors::Actor& ship, int player,
                                 float danger)
{
    const stage::PlayerStatus& status = world.playerStatuses[player];
    const engine::Vector3 here = frame.local(ship.worldPosition);
    std::uint32_t word = 0;

    // Fire: tapped, a shot on every press, unless a charge is worth holding for.
    if (chargeFrames_ > 0) {
        ++chargeFrames_;
        if ((ship.ship.chargeFlag == 1 && chargeFrames_ > kChargedAfter) || chargeFrames_ > kChargeGiveUp)
            chargeFrames_ = 0;
        else
            word |= kBitFire;
    } else if (ship.ship.chargeFlag == 1) {
        tapFrame_ = 0;  // the charged shot is being released
    } else if (danger < kChargeDangerLimit && partsInLine(world, frame, here) >= kPartsWorthACharge) {
        chargeFrames_ = 1;
        word |= kBitFire;
    } else {
        if (tapFrame_ < kTapFrames / 2)
            word |= kBitFire;
        tapFrame_ = (tapFrame_ + 1) % kTapFrames;
    }
    decision_.charging = chargeFrames_ > 0;

    // Bomb: when a hit cannot be dodged, when hurt and under fire, when the screen is full of shots, and on the boss.
    if (bombWait_ > 0)
        --bombWait_;
    if (ship.type == kModeShip || status.bombs <= 0 || ship.ship.bombTimer >= 0 || bombWait_ > 0 ||
        frame.ticksFlying < actors::kInvulnerableTicks)
        return word;
    bool bomb = danger >= static_cast<float>(ship.hitPoints) - kLethalMargin ||
                (danger >= kHurtDanger && ship.hitPoints < kHurtLife);
    if (!bomb) {
        int near = 0;
        for (int i = 0; i < threatCount_; ++i) {
            const engine::Vector3& q = threats_[i].position;
            const float dx = q.x - here.x;
            const float dz = q.z - here.z;
            near += dx * dx + dz * dz < kCrowdReach * kCrowdReach ? 1 : 0;
        }
        bomb = near >= kCrowdShots;
    }
    if (!bomb && world.bossMode == 1 && world.boss != nullptr && world.boss->hitPoints > 0 &&
        status.bombs > kBossBombsKept) {
        const int focus = std::clamp(world.boss->focusPart, 0, actors::kPartCount - 1);
        const engine::Vector3 at = frame.local(world.boss->partPosition[focus]);
        const float dz = at.z - here.z;
        bomb = dz > kBossBombNear && dz < kBossBombFar && std::fabs(at.x - here.x) < kBossBombSide;
    }
    if (bomb) {
        word |= kBitBomb;
        bombWait_ = kBombRest;
        decision_.bombed = true;
    }
    return word;
}

}  // namespace autopilot
