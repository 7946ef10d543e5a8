// The play camera: the eye behind the camera reference, the bomb camera's pull, the pitch limit, the bank of the up
// vector and the shake.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "screens/PlayCamera.h"
#include "tests/stage/CourseFixture.h"

namespace {

using engine::Vector3;

// Puts the camera reference at (10, 100, 1000), 150 units away at a pitch of 200 tenths of a
// degree, with player 0 flying and no bomb pull. Each test changes one of these before it calls
// playCamera.
class PlayCamera : public stagetests::CourseTest {
protected:
    void SetUp() override
    {
        CourseTest::SetUp();
        stage->cameraReference = {10.0f, 100.0f, 1000.0f};
        stage->cameraDistance = 150.0f;
        stage->cameraPitch = 200.0f;
        stage->playerStatuses[0].state = stage::kPlayerFlying;
        stage->bombCameraCounters[0] = -1;
    }

    float distance(const screens::Camera& view) const
    {
        const Vector3& r = stage->cameraReference;
        // Straight-line distance from the eye to the reference, so a bomb pull shows up as a
        // longer distance.
        return std::hypot(view.eye.x - r.x, view.eye.y - r.y, view.eye.z - r.z);
    }

    // Stage angles are in tenths of a degree, so 1800 tenths make pi radians and 200 tenths make
    // 20 degrees.
    static double radians(double tenths) { return tenths / 1800.0 * std::numbers::pi; }
};

TEST_F(PlayCamera, TheEyeStandsBehindAndAboveTheReferenceLookingAtIt)
{
    const screens::Camera view = screens::playCamera(*stage);
    // At 20 degrees the eye rises 150·sin20 ≈ 51.3 and stands back 150·cos20 ≈ 141.0 along -z,
    // giving about (10, 151.3, 859.0).
    const double s = std::sin(radians(200)), c = std::cos(radians(200));
    EXPECT_NEAR(view.eye.x, 10.0, 1e-3);
    EXPECT_NEAR(view.eye.y, 100.0 + 150.0 * s, 1e-2);
    EXPECT_NEAR(view.eye.z, 1000.0 - 150.0 * c, 1e-2);
    EXPECT_NEAR(view.direction.x, 0.0, 1e-6);
    EXPECT_NEAR(view.direction.y, -s, 1e-4);
    EXPECT_NEAR(view.direction.z, c, 1e-4);
    EXPECT_NEAR(view.up.y, 1.0, 1e-6);
}

TEST_F(PlayCamera, TheYawTurnsTheEyeAndTheBankTiltsTheUpVector)
{
    // A yaw of 900 tenths is a quarter turn.
    stage->cameraYaw = 900.0f;
    stage->turnBank = 300.0f;
    const screens::Camera view = screens::playCamera(*stage);
    // After the quarter turn, the level part of the direction (cos 20°) lies on x, and the eye
    // stands about 141 units toward -x.
    EXPECT_NEAR(view.direction.x, std::cos(radians(200)), 1e-4);
    EXPECT_NEAR(view.direction.z, 0.0, 1e-4);
    EXPECT_LT(view.eye.x, 10.0f - 100.0f);
    // The bank turns up toward -x, then the yaw carries that to +z.
    EXPECT_NEAR(view.up.y, std::cos(radians(300)), 1e-4);
    EXPECT_NEAR(view.up.z, std::sin(radians(300)), 1e-4);
}

TEST_F(PlayCamera, TheBombCameraPullsBackAndComesInAgain)
{
    struct Case {
        int counter;
        float distance;
    };
    // In this table the distance grows 30 a frame to 570 at counter 14, drops to 510 at 15, then
    // falls 6 a frame back to 150 at 75. Counters -1 and 0 give no pull.
    const Case cases[] = {{-1, 150.0f}, {0, 150.0f}, {1, 180.0f}, {14, 570.0f}, {15, 510.0f}, {40, 360.0f}, {75, 150.0f}};
    for (const Case& c : cases) {
        stage->bombCameraCounters[0] = c.counter;
        EXPECT_NEAR(distance(screens::playCamera(*stage)), c.distance, 0.05) << c.counter;
    }
    // Only a flying player's bomb moves the camera.
    stage->bombCameraCounters[0] = 10;
    // For a flying player, counter 10 would give 150 + 10·30 = 450.
    stage->playerStatuses[0].state = stage::kPlayerContinue;
    EXPECT_NEAR(distance(screens::playCamera(*stage)), 150.0f, 0.05);
}

TEST_F(PlayCamera, ThePitchWithTheClimbIsHeldWithinEightyFiveDegrees)
{
    // Here 700 + 300 = 1000 tenths and -900 - 300 = -1200 tenths. Both end at ±850, and
    // direction.y is minus the sine of the pitch.
    stage->cameraPitch = 700.0f;
    stage->climbPitch = 300.0f;
    EXPECT_NEAR(screens::playCamera(*stage).direction.y, -std::sin(radians(850)), 1e-4);
    stage->cameraPitch = -900.0f;
    stage->climbPitch = -300.0f;
    EXPECT_NEAR(screens::playCamera(*stage).direction.y, std::sin(radians(850)), 1e-4);
    // A pitch that is not a number leaves the camera level rather than lost.
    stage->cameraPitch = std::numeric_limits<float>::quiet_NaN();
    const screens::Camera view = screens::playCamera(*stage);
    EXPECT_TRUE(std::isfinite(view.eye.y));
    EXPECT_NEAR(view.direction.y, 0.0, 1e-4);
}

TEST_F(PlayCamera, TheShakeMovesTheEyeByFiveTimesItsStrength)
{
    const screens::Camera still = screens::playCamera(*stage);
    // A shake of 0.5 moves the eye by 2.5 units without turning the view.
    stage->cameraShake = 0.5f;
    const screens::Camera shaken = screens::playCamera(*stage);
    EXPECT_NEAR(std::hypot(shaken.eye.x - still.eye.x, shaken.eye.y - still.eye.y, shaken.eye.z - still.eye.z), 2.5,
                1e-3);
    EXPECT_FLOAT_EQ(shaken.direction.z, still.direction.z);
}

}  // namespace
