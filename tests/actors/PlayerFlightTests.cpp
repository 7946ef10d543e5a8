// The ships' flight: set-up, the appearance, the stick inside the flight box, the attitude the stick gives, the
// placement from the view position and the showcase hover.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/actors/ShipWorld.h"

namespace {

using actors::ShipState;
using actortest::kBoxX;
using actortest::kBoxZ;
using actortest::kDepthFactor;
using actortest::kDown;
using actortest::kLeft;
using actortest::kRight;
using actortest::kUp;

// Drives ships through ShipWorld's join, flying, press and tick helpers and checks their flight.
// It covers the appearing glide, the stick's velocities, the flight box's edges, the attitude the
// stick gives, placement in the world and the showcase hover. view(player, axis) reads the
// coordinate that the stick moves and the box limits; the stage turns it into a world position
// each tick. Most tests call SetUp again for each case so that every case starts from a fresh
// world.
class PlayerFlight : public actortest::ShipWorld {};

TEST_F(PlayerFlight, AShipAppearsGlidesInAndTakesTheStickOnItsThirtyFirstTick)
{
    for (int type = 0; type < actors::kShipCount; ++type) {
        for (int player = 0; player < 2; ++player) {
            SCOPED_TRACE(testing::Message() << "type " << type << " player " << player);
            SetUp();
            const actors::Actor& ship = join(player, type);
            EXPECT_EQ(ship.state, static_cast<int>(ShipState::Appearing));
            // Player 0 starts at x = -0.5 and player 1 at +0.5, both at z = 1.5.
            EXPECT_EQ(view(player, 0), player == 0 ? -0.5f : 0.5f);
            EXPECT_EQ(view(player, 2), 1.5f);
            for (int t = 1; t <= 30; ++t) {
                // rankTicks is set to 100 before every tick and must read 0 after it, so each
                // appearing tick resets it.
                stage->rankTicks = 100;
                tick();
                EXPECT_EQ(stage->rankTicks, 0) << t;
                // The count for request 52 becomes 1 from the second tick and stays there.
                EXPECT_EQ(requests(52), t >= 2 ? 1 : 0) << t;
                EXPECT_EQ(ship.state, static_cast<int>(ShipState::Appearing)) << t;
            }
            // z += (0.5 - z) x 0.05 thirty times from 1.5, in floats.
            EXPECT_EQ(view(player, 2), 0.71463871f);
            EXPECT_EQ(view(player, 0), player == 0 ? -0.5f : 0.5f);
            press(player, kLeft);
            // On the 31st tick, with the stick held, the state turns to flying and the ship moves
            // at once.
            tick();
            EXPECT_EQ(ship.state, static_cast<int>(ShipState::Flying));
            EXPECT_EQ(fields(player).movedFlag, 1);
            EXPECT_LT(view(player, 0), player == 0 ? -0.5f : 0.5f);
        }
    }
}

TEST_F(PlayerFlight, TheStickSetsTheVelocitiesAndTheViewMoves)
{
    struct Case {
        std::uint32_t word;
        float vx1, vz1;  // after one tick
        float vx2, vz2;  // after two
    };
    // Opposing directions resolve to left and up. A diagonal is halved in length on the first tick
    // (0.7071 each) but reads a full 1 on the second.
    const Case cases[] = {
        {kLeft, -1.0f, 0.0f, -1.0f, 0.0f},
        {kRight, 1.0f, 0.0f, 1.0f, 0.0f},
        {kUp, 0.0f, -1.0f, 0.0f, -1.0f},
        {kDown, 0.0f, 1.0f, 0.0f, 1.0f},
        {kLeft | kUp, -0.7071f, -0.7071f, -1.0f, -1.0f},
        {kRight | kDown, 0.7071f, 0.7071f, 1.0f, 1.0f},
        {kLeft | kRight, -1.0f, 0.0f, -1.0f, 0.0f},
        {kUp | kDown, 0.0f, -1.0f, 0.0f, -1.0f},
        {kLeft | kRight | kUp | kDown, -0.7071f, -0.7071f, -1.0f, -1.0f},
        {0, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        SetUp();
        flying(0, 0);
        press(0, c.word);
        tick();
        EXPECT_EQ(fields(0).velocityX, c.vx1);
        EXPECT_EQ(fields(0).velocityZ, c.vz1);
        EXPECT_EQ(fields(0).movedFlag, c.word != 0 ? 1 : 0);
        const float x = view(0, 0);
        const float z = view(0, 2);
        tick();
        EXPECT_EQ(fields(0).velocityX, c.vx2);
        EXPECT_EQ(fields(0).velocityZ, c.vz2);
        // One tick moves the view by 1.12 x velocity x the flight step for that axis.
        EXPECT_EQ(view(0, 0), x + 1.12f * c.vx2 * stage::kFlightStepXY);
        EXPECT_EQ(view(0, 2), z + 1.12f * c.vz2 * stage::kFlightStepZ);
        // Let go, it stops at once.
        press(0, 0);
        tick();
        EXPECT_EQ(fields(0).velocityX, 0.0f);
        EXPECT_EQ(fields(0).velocityZ, 0.0f);
        EXPECT_EQ(fields(0).movedFlag, 0);
    }
}

TEST_F(PlayerFlight, TheFlightBoxNarrowsTowardTheCameraAndFollowsTheAim)
{
    struct Case {
        std::uint32_t depth;  // up (far edge) or down (near edge)
        std::uint32_t side;
        float aim;
        float z;
        float x;
    };
    // The x limit is aimX ± (1 - kDepthFactor) at the near edge (z = 1) and aimX ± (1 +
    // kDepthFactor) at the far edge (z = -1). For example, aim 0.25 at the near edge gives 0.25 +
    // (1 - kDepthFactor).
    const Case cases[] = {
        {kDown, kRight, 0.0f, 1.0f, 1.0f - kDepthFactor},
        {kDown, kLeft, 0.0f, 1.0f, 0.0f - (1.0f - kDepthFactor)},
        {kUp, kRight, 0.0f, -1.0f, 1.0f + kDepthFactor},
        {kUp, kLeft, 0.0f, -1.0f, 0.0f - (1.0f + kDepthFactor)},
        {kDown, kRight, 0.25f, 1.0f, 0.25f + (1.0f - kDepthFactor)},
        {kDown, kLeft, 0.25f, 1.0f, 0.25f - (1.0f - kDepthFactor)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " aim " << c.aim);
        SetUp();
        flying(0, 2);
        stage->aimX = c.aim;
        press(0, c.depth);
        // Eighty ticks are enough to reach each edge; y never leaves 0.
        ticks(80);
        EXPECT_EQ(view(0, 2), c.z);
        press(0, c.side);
        ticks(80);
        EXPECT_EQ(view(0, 0), c.x);
        EXPECT_EQ(view(0, 2), c.z);
        EXPECT_EQ(view(0, 1), 0.0f);
    }
}

TEST_F(PlayerFlight, TheStickGivesTheAttitudeOnTheNextTick)
{
    struct Case {
        int type;
        std::uint32_t word;
        int roll;
        int pitch;
    };
    // The -318 for type 2's diagonal is 450 x the first tick's 0.7071 velocity, truncated.
    const Case cases[] = {
        {0, kLeft, -300, 0}, {0, kRight, 300, 0}, {0, kUp, 0, 0},  {1, kLeft, -120, 0},
        {1, kUp, 0, 120},    {1, kDown, 0, -120}, {2, kRight, 450, 0}, {2, kLeft | kUp, -318, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " word " << c.word);
        SetUp();
        const actors::Actor& ship = flying(0, c.type);
        // No lateral yaw: the stick alone sets the attitude (a ship off the middle also turns the stick's frame).
        stage->lateralYawFactor = 0.0f;
        press(0, c.word);
        tick();
        // The attitude comes before the movement: the first tick still shows the old velocities.
        EXPECT_EQ(ship.roll, 0);
        tick();
        EXPECT_EQ(ship.roll, c.roll);
        EXPECT_EQ(ship.pitch, c.pitch);
    }
}

TEST_F(PlayerFlight, TheViewPositionPlacesTheShipAndItsLateralYaw)
{
    actors::Actor& ship = join(0, 0);
    tick();
    // The first tick places the ship where the set-up put it: half a box to the side (+x), 1.5 boxes behind.
    EXPECT_EQ(ship.worldPosition.x, 0.5f * kBoxX);
    EXPECT_EQ(ship.worldPosition.z, actortest::kCameraZ - 1.5f * kBoxZ);
    EXPECT_EQ(ship.position.x, 0.5f * kBoxX);
    EXPECT_EQ(ship.position.z, actortest::kCameraZ - 1.5f * kBoxZ);
    EXPECT_EQ(ship.startPosition.x, -0.5f);
    EXPECT_EQ(stage->playerTargets[0].position.z, ship.position.z);
    // With the default lateral yaw factor, this position off the middle turns the ship by 100.
    EXPECT_FLOAT_EQ(ship.ship.viewYawOffset, 100.0f);
    EXPECT_EQ(ship.worldYaw, 100);

    // The type-1 ship keeps the course's heading, turning 6 degrees a tick on its own.
    SetUp();
    actors::Actor& turning = join(1, 1);
    stage->heading = 900.0f;
    stage->cameraYaw = 900.0f;
    tick();
    EXPECT_EQ(turning.worldYaw, 900);
    tick();
    // The first tick takes the heading of 900 as it is; each later tick adds 60, which is 6
    // degrees in tenths.
    EXPECT_EQ(turning.worldYaw, 960);
}

TEST_F(PlayerFlight, TheTurningShipTurnsSixDegreesATickAndOneWhileFalling)
{
    actors::Actor& ship = flying(0, 1);
    ticks(3);
    // Three ticks give an offset of 3 x 60 = 180, while worldYaw reads 120 at this point.
    EXPECT_EQ(ship.ship.yawOffset, 180);
    EXPECT_EQ(ship.worldYaw, 120);
    ship.state = static_cast<int>(ShipState::Destroyed);
    ship.ship.stateTimer = 0;
    const int yaw = ship.worldYaw;
    const int pitch = ship.pitch;
    const int roll = ship.roll;
    ticks(2);
    // While destroyed, yaw, pitch and roll each gain 10 per tick, so 20 over two ticks.
    EXPECT_EQ(ship.worldYaw, yaw + 20);
    EXPECT_EQ(ship.pitch, pitch + 20);
    EXPECT_EQ(ship.roll, roll + 20);
    // A full turn comes back to 0: the offset never grows without bound.
    ship.ship.yawOffset = 3540;
    tick();
    // 3540 + 60 reaches 3600, a full turn, which wraps to 0.
    EXPECT_EQ(ship.ship.yawOffset, 0);
}

TEST_F(PlayerFlight, ShowcaseShipsHoverOnTheSpotAndAreNeverHit)
{
    for (int type = 0; type < actors::kShipCount; ++type) {
        SCOPED_TRACE(type);
        SetUp();
        stage->playerStatuses[type].state = stage::kPlayerFlying;
        stage->initPlayer(type, type, 0);
        actors::Actor& ship = stage->ships[type];
        const float range = type == 0 ? 0.03f : 0.04f;
        int lowest = 0;
        int highest = 0;
        for (int t = 0; t < 400; ++t) {
            // Damage is set every tick, yet hit points must stay at 80.
            ship.partDamage[0] = 50;
            stage->updatePlayer(type);
            for (int axis = 0; axis < 3; ++axis)
                ASSERT_LE(std::fabs(view(type, axis)), range * 1.2f) << t;
            lowest = std::min(lowest, ship.roll);
            highest = std::max(highest, ship.roll);
        }
        EXPECT_EQ(ship.hitPoints, 80);
        EXPECT_EQ(ship.state, static_cast<int>(ShipState::Showcase));
        // Type 1 only bobs; the others drift on every axis; type 2 swings its roll.
        EXPECT_EQ(view(type, 0) == 0.0f, type == 1);
        EXPECT_NE(view(type, 1), 0.0f);
        // Only type 2's roll spans more than 300 over the 400 ticks.
        EXPECT_EQ(highest - lowest > 300, type == 2);
    }
}

TEST_F(PlayerFlight, TheShowcaseShipStandsAtItsTypesPresentationPoint)
{
    struct Case {
        int type;
        engine::Vector3 offset;
        int angle;
    };
    for (const Case c : {Case{0, {0, 0, 10}, -600}, Case{1, {0, 20, 180}, -1700}, Case{2, {0, 0, 30}, 1200}}) {
        SetUp();
        stage->initPlayer(2, c.type, 0);
        stage->updatePlayer(2);
        engine::Vector3 o = c.offset;
        // The type's offset, turned about the vertical by its angle, gives the ship's world
        // position relative to the camera.
        engine::rotateByAxis(o, engine::kAxisZX, c.angle);
        const actors::Actor& ship = stage->ships[2];
        EXPECT_FLOAT_EQ(ship.worldPosition.x, o.x) << c.type;
        EXPECT_FLOAT_EQ(ship.worldPosition.y, o.y) << c.type;
        EXPECT_FLOAT_EQ(ship.worldPosition.z, actortest::kCameraZ + o.z) << c.type;
    }
}

TEST_F(PlayerFlight, BeforeTheFirstCameraFrameTheShipHasNoLateralYaw)
{
    // A flight box width of 0 stands for no camera frame yet; the first tick then gives no lateral
    // yaw.
    stage->flightBoxX = 0.0f;
    const actors::Actor& ship = join(0, 2);
    tick();
    EXPECT_EQ(ship.ship.viewYawOffset, 0.0f);
    EXPECT_EQ(ship.worldYaw, 0);
}

TEST_F(PlayerFlight, ASetUpWithAShipTypeOutsideTheTablesDoesNothing)
{
    stage->ships[0].type = 0;
    // Type 3 and type -1 are outside the tables, and so is player 3; none of the calls changes
    // ship 0.
    stage->initPlayer(0, 3, 1);
    stage->initPlayer(0, -1, 1);
    stage->initPlayer(3, 0, 1);
    EXPECT_EQ(stage->ships[0].type, 0);
    stage->ships[1].type = 7;
    stage->playerStatuses[1].state = stage::kPlayerFlying;
    // With type 7, update and draw leave the ship's age at 0 and add no entries.
    stage->updatePlayer(1);
    stage->drawPlayer(1);
    EXPECT_EQ(stage->drawEntryCount, 0);
    EXPECT_EQ(stage->ships[1].age, 0);
}

}  // namespace
