/*
 * Builds the play view from the camera state. The eye sits back from the reference point by an
 * offset that is pitched and then yawed, and it looks along that offset. The up vector is rolled
 * by the turn bank and then yawed. A bomb counter lengthens the offset, and a positive shake
 * strength nudges the eye.
 */
#include <cmath>

#include "actors/ActorMath.h"
#include "stage/Stage.h"

namespace stage {

namespace {

constexpr float kPlayPitchLimit = 850.0f;
// The bomb camera pulls back 30 units a tick for its first 15 ticks, then comes in again by 6 a tick.
constexpr int kBombPullTicks = 15;
constexpr float kBombPullPerTick = 30.0f;
constexpr int kBombReturnEnd = 75;
constexpr float kBombReturnPerTick = 6.0f;
constexpr float kShakeHeight = 5.0f;
constexpr double kShakeSpin = 1234567.0;  // turns the shake by a different angle for every strength

float heldPitch(float pitch)
{
    // The negated test also sends NaN to the lower limit, so the later truncation never sees it.
    if (!(pitch >= -kPlayPitchLimit))
        return -kPlayPitchLimit;
    return pitch > kPlayPitchLimit ? kPlayPitchLimit : pitch;
}

}  // namespace

PlayView Stage::playCamera() const
{
    const int yaw = actors::truncToInt(cameraYaw);
    engine::Vector3 upVector{0.0f, 1.0f, 0.0f};
    engine::rotateByAxis(upVector, engine::kAxisXY, actors::truncToInt(turnBank));
    engine::rotateByAxis(upVector, engine::kAxisZX, yaw);

    engine::Vector3 offset{0.0f, 0.0f, cameraDistance};
    const std::int32_t bomb = bombCameraCounter();
    if (bomb > 0) {
        // Worked: bomb 10 adds 300; bomb 14 adds 420; bomb 15 adds (75 - 15) * 6 = 360; bomb 75
        // adds 0 again.
        offset.z += bomb < kBombPullTicks ? kBombPullPerTick * static_cast<float>(bomb)
                                          : static_cast<float>(kBombReturnEnd - bomb) * kBombReturnPerTick;
    }
    const int pitch = actors::truncToInt(heldPitch(cameraPitch + climbPitch));
    engine::rotateByAxis(offset, engine::kAxisYZ, pitch);
    engine::rotateByAxis(offset, engine::kAxisZX, yaw);

    PlayView view;
    view.eye = {cameraReference.x - offset.x, cameraReference.y - offset.y, cameraReference.z - offset.z};
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    // A zero-length offset has no direction, so the view falls back to +z.
    view.direction = length > 0.0f ? engine::Vector3{offset.x / length, offset.y / length, offset.z / length}
                                   : engine::Vector3{0.0f, 0.0f, 1.0f};
    view.up = upVector;
    if (cameraShake > 0.0f) {
        engine::Vector3 shake{0.0f, kShakeHeight * cameraShake, 0.0f};
        engine::rotateByAxis(shake, engine::kAxisXY, actors::truncToInt(static_cast<double>(cameraShake) * kShakeSpin));
        // The shake takes the offset's own pitch and yaw, so its lift stays upright in the
        // camera's frame.
        engine::rotateByAxis(shake, engine::kAxisYZ, pitch);
        engine::rotateByAxis(shake, engine::kAxisZX, yaw);
        view.eye = {view.eye.x + shake.x, view.eye.y + shake.y, view.eye.z + shake.z};
    }
    return view;
}

}  // namespace stage
