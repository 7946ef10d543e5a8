/*
 * Builds the course camera from the stage's yaw, pitch, bank, distance and reference point. The up
 * vector is banked, then turned by the yaw. An offset of the camera distance along z is pitched
 * and yawed, then subtracted from the reference to give the eye, and its normalized copy is the
 * view direction. The play camera and the demo camera differ only in when the bomb pull-back joins
 * the offset and in whether the shake moves the eye.
 */
#include "screens/PlayCamera.h"

#include <algorithm>

#include "actors/ActorMath.h"
#include "screens/ScreenConstants.h"

namespace screens {

float bombPullBack(std::int32_t counter)
{
    // A counter of 0 or below adds nothing. After the drop, the pull-back falls by 6 a frame and
    // reaches 0 at counter 75.
    if (counter <= 0)
        return 0.0f;
    // From 420 at the 14th frame it drops to 360 at the 15th and closes in from there.
    return counter < kBombPullBackEnd ? 30.0f * static_cast<float>(counter) : static_cast<float>((75 - counter) * 6);
}

namespace {

enum class PullBack { BeforeTurning, AfterTurning };

Camera courseCamera(const stage::Stage& stage, PullBack pullBack, bool shaken)
{
    Camera camera;
    const int yaw = actors::truncToInt(stage.getCameraYaw());
    camera.up.set(0.0f, 1.0f, 0.0f);
    engine::rotateByAxis(camera.up, engine::kAxisXY, actors::truncToInt(stage.getTurnBank()));
    engine::rotateByAxis(camera.up, engine::kAxisZX, yaw);

    engine::Vector3 offset;
    offset.set(0.0f, 0.0f, stage.getCameraDistance());
    // Added before the turns, the pull-back lengthens the distance along the view, so it follows
    // the pitch and the yaw.
    if (pullBack == PullBack::BeforeTurning)
        offset.z += bombPullBack(stage.bombCameraCounter());
    const float pitchSum = stage.getCameraPitch() + stage.getClimbPitch();
    // Pitch and climb are summed, then clamped before truncation, so the offset never turns past
    // the clamp.
    const int pitch = actors::truncToInt(std::clamp(pitchSum, -kPitchClamp, kPitchClamp));
    engine::rotateByAxis(offset, engine::kAxisYZ, pitch);
    engine::rotateByAxis(offset, engine::kAxisZX, yaw);
    if (pullBack == PullBack::AfterTurning)
        offset.z += bombPullBack(stage.bombCameraCounter());

    const engine::Vector3& reference = stage.cameraReference;
    // The eye is the reference minus the offset, so the camera sits behind the reference point and
    // looks along the offset toward it.
    camera.eye.set(reference.x - offset.x, reference.y - offset.y, reference.z - offset.z);
    camera.direction = offset;
    engine::normalize3D(camera.direction);

    const float shake = stage.getCameraShake();
    if (shaken && shake > 0.0f) {
        engine::Vector3 wobble;
        // The shake vector is kShakeHeight x shake tall. It is spun in the screen plane by shake x
        // kShakeSpin, then turned with the camera's own pitch and yaw, so it moves the eye across
        // the view while the direction stays as it was.
        wobble.set(0.0f, kShakeHeight * shake, 0.0f);
        engine::rotateByAxis(wobble, engine::kAxisXY, actors::truncToInt(static_cast<double>(shake) * kShakeSpin));
        engine::rotateByAxis(wobble, engine::kAxisYZ, pitch);
        engine::rotateByAxis(wobble, engine::kAxisZX, yaw);
        camera.eye.set(camera.eye.x + wobble.x, camera.eye.y + wobble.y, camera.eye.z + wobble.z);
    }
    return camera;
}

}  // namespace

Camera playCamera(const stage::Stage& stage) { return courseCamera(stage, PullBack::BeforeTurning, true); }

// The demo's pull-back goes along the world's z whatever the heading, and nothing shakes.
Camera demoCourseCamera(const stage::Stage& stage) { return courseCamera(stage, PullBack::AfterTurning, false); }

}  // namespace screens
