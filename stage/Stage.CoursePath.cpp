// The course path: the set-up that lays steps 0..20000 from the command list, the course commands, the conversions
// between course and world coordinates and the height of the valley profile.

#include <algorithm>
#include <cstdint>

#include "engine/Trigonom.h"
#include "engine/Vector.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// Course z as a finite value inside the range whose step fits an int; NaN counts as the near end.
float heldCourseZ(float z)
{
    if (!(z >= -kCourseZLimit))
        return -kCourseZLimit;
    if (!(z <= kCourseZLimit))
        return kCourseZLimit;
    return z;
}

constexpr int kTurnByCode[] = {0, 1, -1, 2, -2};
constexpr int kSpeedByCode[] = {2, 4, 8, 14, 20};
constexpr int kPercentByCode[] = {0, 25, 50, 75, 100};

// The valley profile's reach behind and ahead of the start of the current 1000-step block, and its row spacing.
constexpr float kValleyBehind = 20000.0f;
constexpr float kValleyAhead = 18000.0f;
constexpr float kValleyRowLength = 2000.0f;

// The height key's slope from one record to the next. Two records on one step, or a list whose steps go back,
// would divide by zero or give a slope that makes no sense: the height holds instead, and no NaN or infinity ever
// reaches the path, which eases each point from the one before and would carry it on for good.
float slopeBetween(const CourseCommand& from, const CourseCommand& to)
{
    const std::int64_t steps = static_cast<std::int64_t>(to.step) - from.step;
    if (steps <= 0)
        return 0.0f;
    return (to.height - from.height) / static_cast<float>(steps);
}

}  // namespace

void Stage::initCourse(int mode)
{
    beginCoursePath(mode);
    for (int s = 1; s <= kCourseSetUpSteps; ++s)
        layStartPathStep(s);
    finishCourseStart();
}

void Stage::beginCoursePath(int mode)
{
    frameCounter = 0;
    gameMode = mode;
    commandIndex = 0;
    yawSum = 0;
    turn = 0;
    speed = 0;
    targetSpeed = 0;
    heightPercent = kStartHeightPercent;
    objectPercent = 0;
    cloudPercent = 0;
    fogLevel = 0;
    event = 0;
    cameraMode = 0;

    const CourseCommand first = commandRecord(0);
    path[0] = {0.0f, first.height, 0.0f};
    pathYaw[0] = 0.0f;
    pathSpeed[0] = 0;
    pathHeight[0] = 0;
    pathObject[0] = 0;
    pathCloud[0] = 0;
    pathFog[0] = 0;
    pathEvent[0] = 0;
    pathCamera[0] = 0;
    executeCourseCommand(first.code);
    heightSlope = 0.0f;
}

// The set-up takes a command when its list reaches the step being laid; the running course (advanceCourseStep) takes
// it one step later. The set-up turns and ramps the speed by steps, the running course by ticks.
void Stage::layStartPathStep(int step)
{
    applyDueCommand(step);
    if (step % kTurnEverySteps == 0)
        yawSum += turn;
    if (targetSpeed != speed && step % kSpeedRampEverySteps == 0)
        speed += speed < targetSpeed ? 1 : -1;
    layPathPoint(step);
}

void Stage::finishCourseStart()
{
    clearSceneryRandom();
    initScenery();

    viewKind = kCourseView;
    bannerTrigger = 1;
    currentStep = kCourseStartStep;
    ringBack = kCourseStartStep - kCourseAhead;
    ringFront = kCourseStartStep + kCourseAhead;
    rowPhase = 0;
    flyScramble = 0;

    coursePosition = path[kCourseStartStep];
    heading = pathYaw[kCourseStartStep];
    cameraYaw = heading;
    cameraPitch = kStartCameraPitch;
    cameraDistance = kCourseCameraDistance;
    lateralYawFactor = kCourseLateralYawFactor;

    // The loader keeps the counts within their lists; held here as well, since the lists are walked by them.
    placementCount = std::clamp(course.placementCount, 0, kPlacementCapacity);
    std::copy(course.placements, course.placements + placementCount, placements);
    spawnCount = std::clamp(course.spawnCount, 0, kSpawnCapacity);
    std::copy(course.spawns, course.spawns + spawnCount, spawns);
    placementFirst = 0;
    placementLast = 0;
    extendPlacementWindow();

    // The ring starts with the clouds of rows 0..20 in that order, which is the order the updates drop them in.
    cloudStart = 0;
    cloudCount = 0;
    if (scenerySelector != 3) {
        for (int row = 0; row < kGroundRows; ++row)
            for (int c = -kGroundReach; c <= kGroundReach; ++c) {
                const int i = groundIndex(row, c);
                if ((cellFlags[i] & kCloudCellBit) == 0 || cloudCount >= kCloudCount)
                    continue;
                clouds[cloudCount].position.x = groundGrid[i].x;
                clouds[cloudCount].position.z = groundGrid[i].z;
                ++cloudCount;
            }
    }

    courseFogDensity = fogDensityOfLevel(pathFog[kCourseStartStep]);
    climbPitchTarget = 0.0f;
    climbPitch = 0.0f;
    turnBankTarget = 0.0f;
    turnBank = 0.0f;
    updateCameraFrame();
    zoom = static_cast<float>(kDefaultZoom);
    zoomRate = 0;
    scroll = {0.0f, 0.0f, 0.0f};
    headingTurn = 0.0f;

    boss = nullptr;
    bossMode = 0;
    stageEnd = 0;
    eventTimer = 0;
    stepsThisTick = pathSpeed[kCourseStartStep];
    courseHalt = 0;
    stepModifier = 0;
    courseTicks = 0;

    hitFlash = 0;
    screenFlash = 0.0f;
    cameraShake = 0.0f;
    playerFactor = 0;
    rank = 0;
    bossDestroyed = 0;
    bossQuarterDone = 0;
}

int Stage::commandsInUse() const
{
    return commands == nullptr ? 0 : std::clamp(commandCount, 0, kCourseCommandCapacity);
}

CourseCommand Stage::commandRecord(int i) const
{
    if (i == -1)
        return course.leadCommand();
    if (i < 0 || i >= commandsInUse())
        return {0, 0, 0.0f};
    return commands[i];
}

// One command at most per step. The last record stays in force: a list without a record that is never reached
// stops at its end instead of running on into whatever lies behind it.
void Stage::applyDueCommand(int dueStep)
{
    if (commandIndex + 1 >= commandsInUse())
        return;
    if (commandRecord(commandIndex).step > dueStep)
        return;
    ++commandIndex;
    const CourseCommand taken = commandRecord(commandIndex);
    executeCourseCommand(taken.code);
    heightSlope = slopeBetween(commandRecord(commandIndex - 1), taken);
}

void Stage::layPathPoint(int step)
{
    const int j = pathIndex(step);
    const int q = pathIndex(step - 1);
    engine::Vector3 offset{0.0f, 0.0f, kPathStepLength};
    engine::rotateByAxis(offset, engine::kAxisZX, static_cast<int>(pathYaw[q]));
    // The height follows the straight line from the record before the current one, easing 2 % a step.
    const CourseCommand key = commandRecord(commandIndex - 1);
    const float target = static_cast<float>(static_cast<std::int64_t>(step) - key.step) * heightSlope + key.height;
    const engine::Vector3 previous = path[q];
    path[j] = {previous.x + offset.x, previous.y + (target - previous.y) * kPathHeightEase, previous.z + offset.z};
    pathYaw[j] = engine::interpolateAngleF(pathYaw[q], static_cast<float>(yawSum), kPathYawEase);
    pathSpeed[j] = speed;
    pathHeight[j] = heightPercent;
    pathObject[j] = objectPercent;
    pathCloud[j] = cloudPercent;
    pathFog[j] = fogLevel;
    pathEvent[j] = event;
    pathCamera[j] = cameraMode;
}

void Stage::extendPlacementWindow()
{
    const int count = std::min(placementCount, kPlacementCapacity);
    while (placementLast < count && placements[placementLast].step < ringFront) {
        SceneryPlacement& p = placements[placementLast];
        const engine::Vector3 world = courseToWorld(p.position);
        p.position.x = world.x;
        p.position.z = world.z;
        p.yaw += static_cast<int>(pathYaw[pathIndex(p.step)]);
        ++placementLast;
    }
}

void Stage::executeCourseCommand(int code)
{
    if (code >= 1 && code <= 5)
        turn = kTurnByCode[code - 1];
    else if (code >= 6 && code <= 10)
        targetSpeed = kSpeedByCode[code - 6];
    else if (code >= 11 && code <= 15)
        heightPercent = kPercentByCode[code - 11];
    else if (code >= 16 && code <= 20)
        objectPercent = kPercentByCode[code - 16];
    else if (code >= 21 && code <= 25)
        cloudPercent = kPercentByCode[code - 21];
    else if (code >= 26 && code <= 30)
        fogLevel = code - 26;
    else if (code >= 31 && code <= 35)
        event = code - 31;
    else if (code == 36)
        flyScramble = 0;
    else if (code == 37)
        flyScramble = 1;
    else if (code == 38)
        stageEnd = 1;
    else if (code == 39)
        cameraMode = 0;
    else if (code == 40)
        cameraMode = 1;
}

engine::Vector3 Stage::courseToWorld(const engine::Vector3& point) const
{
    const float z = heldCourseZ(point.z);
    const int k = static_cast<int>(z * 0.5f);
    const int i = pathIndex(k);
    engine::Vector3 offset{point.x, 0.0f, z - static_cast<float>(2 * k)};
    engine::rotateByAxis(offset, engine::kAxisZX, static_cast<int>(pathYaw[i]));
    return {path[i].x + offset.x, point.y, path[i].z + offset.z};
}

engine::Vector3 Stage::worldToCourse(const engine::Vector3& point) const
{
    engine::Vector3 offset{point.x - coursePosition.x, 0.0f, point.z - coursePosition.z};
    engine::rotateByAxis(offset, engine::kAxisZX, -static_cast<int>(heading));
    return {offset.x, point.y, offset.z + 2.0f * static_cast<float>(currentStep)};
}

void Stage::courseToWorldAndYaw(const engine::Vector3& point, engine::Vector3& world, int& yaw) const
{
    world = courseToWorld(point);
    yaw = static_cast<int>(pathYaw[pathIndex(static_cast<int>(heldCourseZ(point.z) * 0.5f))]);
}

// The profile's rows stand 2000 apart from 20000 behind the start of the current 1000-step block, its three points
// at x -2000, 0 and 2000; each square between them is split into two triangles along its diagonal.
float Stage::valleyHeightAt(const engine::Vector3& point) const
{
    float z = point.z - static_cast<float>(2LL * currentStep) + static_cast<float>(2 * (currentStep % kGroundRowSteps));
    if (!(z >= -kValleyBehind))
        z = -kValleyBehind;
    else if (z > kValleyAhead)
        z = kValleyAhead;
    const int row = static_cast<int>((z + kValleyBehind) / kValleyRowLength);
    const float dz = z + kValleyBehind - static_cast<float>(row) * kValleyRowLength;
    auto Y = [this](int r, int k) { return valleyProfile[r * 3 + k].y; };
    if (point.x < 0.0f) {
        const float dx = -point.x;
        if (dx > dz)
            return (Y(row, 0) - Y(row, 1)) * dx / kValleyRowLength + Y(row, 1) +
                   (Y(row + 1, 0) - Y(row, 0)) * dz / kValleyRowLength;
        return (Y(row + 1, 1) - Y(row, 1)) * dz / kValleyRowLength + Y(row, 1) +
               (Y(row + 1, 0) - Y(row + 1, 1)) * dx / kValleyRowLength;
    }
    const float dx = kValleyRowLength - point.x;
    if (dx > dz)
        return (Y(row, 1) - Y(row, 2)) * dx / kValleyRowLength + Y(row, 2) +
               (Y(row + 1, 1) - Y(row, 1)) * dz / kValleyRowLength;
    return (Y(row + 1, 2) - Y(row, 2)) * dz / kValleyRowLength + Y(row, 2) +
           (Y(row + 1, 1) - Y(row + 1, 2)) * dx / kValleyRowLength;
}

}  // namespace stage
