// The course commands and the conversions between course and world coordinates.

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

}  // namespace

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

}  // namespace stage
