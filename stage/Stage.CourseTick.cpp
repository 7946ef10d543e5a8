// The course tick, first in every world tick: the dynamic rank, the course advanced by the scenery update, the view
// kind, the course camera and the flight box, the playing players' aim and the no-target point.

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/Trigonom.h"
#include "engine/Truncation.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// A pitch, climb or bank eased into 0..3600 is brought back to -1800..1800.
float wrapped(float angle)
{
    return angle > 1800.0f ? angle - 3600.0f : angle;
}

float eased(float angle, float target)
{
    return engine::interpolateAngleF(angle, target, kCameraEase);
}

// NaN counts as the lower limit, so that a broken value can never index a table.
float held(float value, float limit)
{
    if (!(value >= -limit))
        return -limit;
    return value > limit ? limit : value;
}

constexpr double kTenthsPerRadian = 1800.0 / std::numbers::pi;
constexpr float kBossElevationLift = 180.0f;
constexpr float kBossElevationLiftAbove = -200.0f;

}  // namespace

// From the players who flew in the previous tick. The rank stays within the shot table's 0..4 whatever the ticks
// since the last appearance, which a long attract run could otherwise drive past any bound.
void Stage::updateRank()
{
    const int count = std::clamp(playingShipCount, 0, 2);
    auto powerOf = [this](int i) {
        const int player = std::clamp(playingPlayers[i], 0, kPlayerSlots - 1);
        return playerStatuses[player].powerLevel;
    };
    if (count == 1) {
        const bool strong = powerOf(0) > 2;
        playerFactor = strong ? 1 : 0;
        rank = rankBase + (strong ? 1 : 0);
    } else if (count == 2) {
        const bool strong = powerOf(0) + powerOf(1) > 3;
        playerFactor = strong ? 3 : 2;
        rank = rankBase + (strong ? 2 : 1);
    } else {
        playerFactor = 0;
        rank = 0;
    }
    rank += std::max(rankTicks, 0) / kRankTicksPerStep;
    rank = std::min(rank, kHighestRank);
    if (stageIndex == 0)
        rank = std::min(rank, kFirstStageHighestRank);
    rank = std::clamp(rank, 0, kHighestRank);
}

void Stage::updateCourse()
{
    if (courseTicks % kRankEveryTicks == 0)
        updateRank();
    hitFlash = 0;
    screenFlash = 0.0f;
    cameraShake = 0.0f;
    if (targetSpeed != speed && frameCounter % kSpeedRampEverySteps == 0)
        speed += speed < targetSpeed ? 1 : -1;
    if (eventTimer > 0) {
        courseHalt = 1;
        --eventTimer;
        if (eventTimer == 0)
            courseHalt = 0;
    }
    const engine::Vector3 previousPosition = coursePosition;
    const float previousHeading = heading;

    updateScenery();

    // A boss takes the view once, when it is 16 ticks old; leaving the boss view shows no banner.
    const int s = pathIndex(currentStep);
    if (boss != nullptr) {
        if (bossMode == 0 && boss->age > kBossViewAge) {
            bossMode = 1;
            viewKind = kBossView;
            bannerTrigger = 1;
        }
    } else if (viewKind == kBossView) {
        viewKind = pathCamera[s];
    } else if (viewKind != pathCamera[s]) {
        viewKind = pathCamera[s];
        bannerTrigger = 1;
    }

    // The heading delta is a plain difference: across the yaw's wrap it is near 3600 off, which the angle eases
    // of the bank and the camera yaw ignore.
    heightDelta = path[s].y - coursePosition.y;
    coursePosition = path[s];
    headingDelta = pathYaw[s] - heading;
    cameraYaw += headingDelta;
    heading = pathYaw[s];
    updateCameraFrame();
    scroll = {coursePosition.x - previousPosition.x, coursePosition.y - previousPosition.y,
              coursePosition.z - previousPosition.z};
    headingTurn = engine::angleDiffF(previousHeading, heading);

    aimX = 0.0f;
    aimY = 0.0f;
    playingShipCount = 0;
    for (int p = 0; p < 2; ++p) {
        if (playerStatuses[p].state != kPlayerFlying)
            continue;
        const float bx = ships[p].startPosition.x;
        const float bz = ships[p].startPosition.z;
        aimX += bx / std::max(1.5f - bz * flightDepthFactor, kLeastAimDivisor);
        aimY += bz * flightDepthFactor;
        playingPlayers[playingShipCount++] = p;
    }
    if (playingShipCount > 0) {
        aimX = aimX / static_cast<float>(playingShipCount) * 0.5f;
        aimY = aimY / static_cast<float>(playingShipCount);
    }

    engine::Vector3 aside{-aimX * flightBoxX, 0.0f, 0.0f};
    engine::rotateByAxis(aside, engine::kAxisZX, engine::truncToInt(cameraYaw));
    cameraReference = {coursePosition.x + aside.x, coursePosition.y, coursePosition.z + aside.z};

    const float stepZ = static_cast<float>(2LL * currentStep);
    const int view = viewKind == kBossView && boss == nullptr ? kCourseView : viewKind;
    if (view == kSideView) {
        activeLimitZ = stepZ + flightBoxZ * 3.0f;
        shotLimitZ = stepZ + flightBoxZ * 4.5f;
        hitRadiusScale = kHitRadiusScale;
        cameraDistance += (kSideCameraDistance - cameraDistance) * kCameraEase;
        cameraYaw = eased(cameraYaw, static_cast<float>(sideViewYaw) + heading);
        cameraPitch = wrapped(eased(cameraPitch, aimY * 100.0f + 350.0f));
        lateralYawFactor = 0.0f;
    } else {
        activeLimitZ = stepZ + kActiveReach;
        shotLimitZ = stepZ + kActiveReach;
        hitRadiusScale = kHitRadiusScale;
        cameraDistance += (kCourseCameraDistance - cameraDistance) * kCameraEase;
        if (view == kBossView) {
            // The part the boss's pattern watches; a part number outside the part arrays watches the whole boss.
            const int part = boss->focusPart >= 0 && boss->focusPart < actors::kPartCount ? boss->focusPart : 0;
            const engine::Vector3& target = boss->partPosition[part];
            const float dx = target.x - coursePosition.x;
            const float dz = target.z - coursePosition.z;
            const float bossYaw = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dz)) * kTenthsPerRadian);
            cameraYaw = eased(cameraYaw, boss->age < kBossFacingAge ? bossYaw : heading - aimX * 600.0f);
            const double across = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz);
            float elevation = static_cast<float>(std::atan2(static_cast<double>(coursePosition.y - target.y), across) * kTenthsPerRadian);
            if (elevation > kBossElevationLiftAbove)
                elevation += kBossElevationLift;
            cameraPitch = wrapped(eased(cameraPitch, elevation));
            lateralYawFactor = kBossLateralYawFactor;
        } else {
            cameraYaw = eased(cameraYaw, heading - aimX * 600.0f);
            cameraPitch = wrapped(eased(cameraPitch, aimY * 250.0f + 200.0f));
            lateralYawFactor = kCourseLateralYawFactor;
        }
    }

    noTarget.position = {0.0f, coursePosition.y, stepZ + kActiveReach};
    actors[actors::kSentinelActor].partPosition[0] = courseToWorld(noTarget.position);

    frameCounter = (frameCounter + 1) % kFrameCounterPeriod;
    if (courseTicks < INT_MAX)
        ++courseTicks;
    if (rankTicks < INT_MAX)
        ++rankTicks;
}

void Stage::updateCameraFrame()
{
    climbPitchTarget = -heightDelta * 10.0f;
    climbPitch = held(wrapped(eased(climbPitch, climbPitchTarget)), kCameraAngleLimit);
    turnBankTarget = headingDelta * 50.0f;
    turnBank = held(wrapped(eased(turnBank, turnBankTarget)), kCameraAngleLimit);
    cameraPitch = held(cameraPitch, kCameraPitchLimit);

    flightBoxX = cameraDistance * fovTanX;
    flightBoxZ = cameraDistance * pitchTable[std::abs(static_cast<int>(cameraPitch))];
    if (flightBoxZ > flightBoxX)
        flightBoxZ = flightBoxX;
    flightBoxX *= kFlightBoxShrink;
    flightBoxZ *= kFlightBoxShrink;
    flightBoxY = flightBoxX;
    flightStepX = kFlightStepXY;
    flightStepY = kFlightStepXY;
    flightStepZ = kFlightStepZ;
    flightDepthFactor = (kCameraPitchLimit - cameraPitch) * fovTanX / kCameraPitchLimit;
}

int Stage::runCourseTicks(int maxTicks)
{
    int ticks = 0;
    while (ticks < maxTicks && stageEnd == 0) {
        const int before = currentStep;
        updateCourse();
        ++ticks;
        if (currentStep == before)
            break;
    }
    return ticks;
}

}  // namespace stage
