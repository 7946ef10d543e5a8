// What the ships submit to the render lists: the ship's model and shadow, the option ship's options, escort and
// their shadows, by state, colour and list room.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/actors/ShipWorld.h"

namespace {

using actors::ShipState;

// Checks what the stage's player drawing puts in the object draw list and the shadow list: which
// object, colour mode, placing type, angles and position each entry carries, and the shadow that
// goes with it. SetUp gives actor types 0 to 3 different shadow rectangles and UV boxes, so a
// shadow's corners and UVs show which type cast it. draw empties both lists before drawPlayers, so
// indices count from this frame's first entry. The list-room test instead presets the counts and
// calls drawPlayer for one player.
class PlayerDrawing : public actortest::ShipWorld {
protected:
    void SetUp() override
    {
        ShipWorld::SetUp();
        for (int t = 0; t <= 3; ++t) {
            actors::ActorType& type = stage->actorTypes[t];
            // Half-width 8 plus the type, depth ±10. For type 3 the rectangle runs from -11 to 11,
            // and its u from 0.3 to 0.35.
            const float r = 8.0f + static_cast<float>(t);
            type.shadowRect[0] = -r;
            type.shadowRect[1] = -10.0f;
            type.shadowRect[2] = r;
            type.shadowRect[3] = 10.0f;
            type.shadowUV[0] = 0.1f * static_cast<float>(t);
            type.shadowUV[1] = 0.5f;
            type.shadowUV[2] = 0.1f * static_cast<float>(t) + 0.05f;
            type.shadowUV[3] = 0.6f;
        }
    }
    void draw()
    {
        stage->drawEntryCount = 0;
        stage->shadowCount = 0;
        stage->drawPlayers();
    }
    const stage::ObjectDrawEntry& entry(int i) const { return stage->drawEntries[i]; }
    const stage::Shadow& shadow(int i) const { return stage->shadows[i]; }
};

TEST_F(PlayerDrawing, TheShipsColourShowsHitsAndFlashes)
{
    struct Case {
        int damage;
        int flash;
        int mode;
    };
    // No damage (-1) and no flash gives mode 0, flash alone gives 2, and any damage of 0 or more
    // gives 1 whether or not the ship flashes.
    for (const Case c : {Case{-1, 0, 0}, Case{-1, 1, 2}, Case{0, 0, 1}, Case{5, 1, 1}, Case{0, 1, 1}}) {
        SetUp();
        actors::Actor& ship = flying(0, 0);
        ship.partDamage[0] = c.damage;
        ship.ship.flashFlag = c.flash;
        draw();
        ASSERT_EQ(stage->drawEntryCount, 1);
        EXPECT_EQ(entry(0).colorMode, c.mode) << c.damage << " " << c.flash;
    }
}

TEST_F(PlayerDrawing, TheShipsEntryPlacesItsModelByType)
{
    for (int type = 0; type < actors::kShipCount; ++type) {
        SetUp();
        actors::Actor& ship = flying(0, type);
        ship.worldPosition = {1.0f, 2.0f, 3.0f};
        // Yaw passes straight into angles[1]. Roll 120 with turnBank 20.7 is expected to give
        // angles[2] = 100, which is 120 minus 20.7 truncated to 20.
        ship.worldYaw = 450;
        ship.roll = 120;
        ship.pitch = -70;
        stage->turnBank = 20.7f;
        draw();
        const stage::ObjectDrawEntry& e = entry(0);
        EXPECT_EQ(e.object, &stage->objects[type]);
        EXPECT_EQ(e.alpha, 1.0f);
        EXPECT_EQ(e.scaled, 0);
        EXPECT_EQ(e.position.z, 3.0f);
        EXPECT_EQ(e.angles[1], 450);
        EXPECT_EQ(e.angles[2], 100);
        // Only type 1 places Y, Z, X and carries its pitch in angles[0]; the others place Z then Y
        // with angles[0] at 0.
        EXPECT_EQ(e.placingType, type == 1 ? engine::kPlaceYZX : engine::kPlaceZY);
        EXPECT_EQ(e.angles[0], type == 1 ? -70 : 0);
    }
}

TEST_F(PlayerDrawing, ADestroyedShipIsDrawnForThirtyOneFrames)
{
    // Timers 0 and 30 still draw and 31 does not, so a destroyed ship shows for 31 frames.
    for (const int timer : {0, 30, 31}) {
        SetUp();
        actors::Actor& ship = flying(0, 2, 3);
        ship.state = static_cast<int>(ShipState::Destroyed);
        ship.ship.stateTimer = timer;
        draw();
        // Drawn: the ship and the escort (no options while destroyed), each with its shadow.
        EXPECT_EQ(stage->drawEntryCount, timer <= 30 ? 2 : 0) << timer;
        EXPECT_EQ(stage->shadowCount, timer <= 30 ? 2 : 0) << timer;
    }
    // Only the players in play are drawn.
    SetUp();
    flying(0, 0);
    // A player in the continue state draws nothing even with a flying ship.
    stage->playerStatuses[0].state = stage::kPlayerContinue;
    draw();
    EXPECT_EQ(stage->drawEntryCount, 0);
}

TEST_F(PlayerDrawing, TheOptionShipDrawsItsOptionsAndEscortWithTheirShadows)
{
    actors::Actor& ship = flying(0, 2, 6);
    // Thirty ticks of right stick move the ship so the options spread out along their course.
    press(0, actortest::kRight);
    ticks(30);
    for (const int charge : {0, 1}) {
        ship.ship.chargeFlag = charge;
        draw();
        ASSERT_EQ(stage->drawEntryCount, 8);
        ASSERT_EQ(stage->shadowCount, 8);
        EXPECT_EQ(entry(0).object, &stage->objects[2]);
        for (int k = 1; k <= 6; ++k) {
            const stage::ObjectDrawEntry& option = entry(k);
            // The charge flag alone switches all six options from object 199 to object 516.
            EXPECT_EQ(option.object, &stage->objects[charge == 1 ? 516 : 199]) << k;
            EXPECT_EQ(option.placingType, engine::kPlaceZY);
            EXPECT_EQ(option.position.x, stage->optionWorld[0][k].x);
            EXPECT_EQ(option.angles[1], 0);
            // Roll steps 150 per tick, offset by k, wrapped at 3600. For example, age 40 and k = 1
            // give 41 x 150 = 6150, which wraps to 2550.
            EXPECT_EQ(option.angles[2], (ship.age + k) * 150 % 3600) << k;
            const stage::Shadow& s = shadow(k);
            // Option shadows follow optionCourse, not the drawn optionWorld position: a fixed
            // square of ±5 with fixed UVs.
            const engine::Vector3& p = stage->optionCourse[0][k];
            EXPECT_EQ(s.position.z, p.z);
            EXPECT_EQ(s.corners[0].x, p.x + 5.0f);
            EXPECT_EQ(s.corners[0].z, p.z + 5.0f);
            EXPECT_EQ(s.corners[2].x, p.x - 5.0f);
            EXPECT_EQ(s.corners[2].z, p.z - 5.0f);
            EXPECT_EQ(s.uv[0].x, 0.5625f);
            EXPECT_EQ(s.uv[2].y, 0.95703125f);
        }
        // The escort is always last and placed by Y alone.
        EXPECT_EQ(entry(7).object, &stage->objects[3]);
        EXPECT_EQ(entry(7).placingType, engine::kPlaceY);
    }

    // At power level 0: the ship and its escort.
    stage->playerStatuses[0].powerLevel = 0;
    draw();
    EXPECT_EQ(stage->drawEntryCount, 2);
    EXPECT_EQ(entry(1).object, &stage->objects[3]);
}

TEST_F(PlayerDrawing, AFullObjectListEndsTheShipsDrawing)
{
    // The option shadows follow all the option entries: a list that fills among the options gets none of them.
    struct Case {
        int entries;
        int added;
        int shadows;
    };
    // The capacity is 4000, shown by the fourth case adding nothing. At 3995 the five free slots
    // take the ship and four options; only the ship's shadow is added, because option shadows come
    // after all the option entries.
    for (const Case c : {Case{3990, 8, 8}, Case{3995, 5, 1}, Case{3999, 1, 1}, Case{4000, 0, 0}}) {
        SetUp();
        flying(0, 2, 6);
        stage->drawEntryCount = c.entries;
        stage->shadowCount = 0;
        stage->drawPlayer(0);
        EXPECT_EQ(stage->drawEntryCount - c.entries, c.added) << c.entries;
        EXPECT_EQ(stage->shadowCount, c.shadows) << c.entries;
    }
    // A full shadow list drops the shadows only.
    SetUp();
    flying(0, 2, 2);
    // The four entries are the ship, its two options and the escort.
    stage->shadowCount = stage::kRenderListCapacity;
    stage->drawPlayer(0);
    EXPECT_EQ(stage->drawEntryCount, 4);
    EXPECT_EQ(stage->shadowCount, stage::kRenderListCapacity);
}

TEST_F(PlayerDrawing, TheShipsShadowTurnsWithItsYawAndTheEscortsDoesNot)
{
    actors::Actor& ship = flying(0, 0);
    ship.position = {10.0f, 20.0f, 20100.0f};
    ship.ship.yawOffset = 800;
    // 3600 is a full turn, so 900 is a quarter; the .9 is dropped.
    ship.ship.viewYawOffset = 100.9f;  // 800 + 100 = a quarter turn
    draw();
    const stage::Shadow& s = shadow(0);
    // The shadow's position keeps the ship's height, but every corner is flattened to y = 0.
    EXPECT_EQ(s.position.y, 20.0f);
    // (x0, z0) = (-8, -10) and (x1, z0) = (8, -10) turned a quarter, then mirrored through the ship.
    engine::Vector3 a{-8.0f, 0.0f, -10.0f};
    engine::Vector3 b{8.0f, 0.0f, -10.0f};
    engine::rotateByAxis(a, engine::kAxisZX, 900);
    engine::rotateByAxis(b, engine::kAxisZX, 900);
    EXPECT_NEAR(std::fabs(a.x), 10.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(a.z), 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.corners[0].x, 10.0f + a.x);
    EXPECT_FLOAT_EQ(s.corners[0].z, 20100.0f + a.z);
    EXPECT_FLOAT_EQ(s.corners[1].x, 10.0f + b.x);
    // Corners 2 and 3 are corners 0 and 1 mirrored through the ship's position.
    EXPECT_FLOAT_EQ(s.corners[2].x, 10.0f - a.x);
    EXPECT_FLOAT_EQ(s.corners[3].z, 20100.0f - b.z);
    for (const engine::Vector3& c : s.corners)
        EXPECT_EQ(c.y, 0.0f);
    // Type 0's UV box runs u 0 to 0.05 and v 0.5 to 0.6.
    EXPECT_EQ(s.uv[0].x, 0.0f);
    EXPECT_EQ(s.uv[1].x, 0.05f);
    EXPECT_EQ(s.uv[2].y, 0.6f);
    EXPECT_EQ(s.alpha, 1.0f);
}

TEST_F(PlayerDrawing, TheEscortStands300BehindInPlayAnd100BehindRaisedOnTheShowcase)
{
    // The escort follows the course height, here 40.
    stage->coursePosition.y = 40.0f;
    flying(0, 2);
    draw();
    const actors::ShipFields& f = fields(0);
    EXPECT_EQ(f.rearPoint.x, 0.0f);
    EXPECT_EQ(f.rearPoint.y, 40.0f);
    // While flying, the escort's rear point is 300 behind the camera and not turned; its draw
    // entry and shadow both use it.
    EXPECT_EQ(f.rearPoint.z, actortest::kCameraZ - 300.0f);
    EXPECT_EQ(entry(1).position.z, f.rearPoint.z);
    EXPECT_EQ(entry(1).angles[1], 0);
    const stage::Shadow& s = shadow(1);
    EXPECT_EQ(s.position.z, actortest::kCameraZ - 300.0f);
    EXPECT_EQ(s.position.y, 40.0f);
    // The escort casts the shadow of actor type 3, not turned: (x0, z0) = (-11, -10), (x1, z0) = (11, -10).
    EXPECT_EQ(s.corners[0].x, -11.0f);
    EXPECT_EQ(s.corners[0].z, actortest::kCameraZ - 310.0f);
    EXPECT_EQ(s.corners[1].x, 11.0f);
    EXPECT_EQ(s.corners[2].z, actortest::kCameraZ - 290.0f);
    EXPECT_FLOAT_EQ(s.uv[0].x, 0.3f);

    SetUp();
    stage->coursePosition.y = 40.0f;
    // Player slot 2 with last argument 0 is the showcase set-up. The rear point is 100 behind,
    // tilted up 5 degrees: y is about 40 + 8.72 and z is about camera minus 99.62.
    stage->initPlayer(2, 2, 0);
    stage->drawPlayer(2);
    const float tilt = 5.0f * 3.14159265f / 180.0f;
    const engine::Vector3& rear = stage->ships[2].ship.rearPoint;
    EXPECT_NEAR(rear.y, 40.0f + 100.0f * std::sin(tilt), 1e-3f);
    EXPECT_NEAR(rear.z, actortest::kCameraZ - 100.0f * std::cos(tilt), 1e-3f);
    EXPECT_NEAR(shadow(1).position.y, rear.y, 1e-3f);
}

TEST_F(PlayerDrawing, AShowcaseShadowStandsUnderThePresentationPointWithoutTheHeading)
{
    // A heading of 450 is set but has no effect: the shadow sits at type 1's presentation offset,
    // (0, 0, 180) turned by -1700, at ground height.
    stage->heading = 450.0f;
    stage->initPlayer(1, 1, 0);
    stage->ships[1].position = {0.0f, 0.0f, 20000.0f};
    stage->drawPlayer(1);
    engine::Vector3 o{0.0f, 0.0f, 180.0f};
    engine::rotateByAxis(o, engine::kAxisZX, -1700);
    EXPECT_FLOAT_EQ(shadow(0).position.x, o.x);
    EXPECT_FLOAT_EQ(shadow(0).position.z, 20000.0f + o.z);
    EXPECT_EQ(shadow(0).position.y, 0.0f);
}

TEST_F(PlayerDrawing, NoRecordOfALongFlightHoldsANaN)
{
    flying(0, 2, 6);
    flying(1, 1, 3);
    // The two players cycle through these words at different rates (every 7 and every 5 ticks)
    // while the heading turns 3.7 per tick. Every entry position and shadow corner must stay
    // finite for all 300 ticks.
    const std::uint32_t words[] = {actortest::kLeft, actortest::kUp | actortest::kFire, actortest::kRight,
                                   actortest::kDown | actortest::kBomb, 0};
    for (int t = 0; t < 300; ++t) {
        press(0, words[t / 7 % 5]);
        press(1, words[t / 5 % 5]);
        stage->heading = static_cast<float>(t) * 3.7f;
        stage->cameraYaw = stage->heading;
        tick();
        draw();
        for (int i = 0; i < stage->drawEntryCount; ++i) {
            const engine::Vector3& p = entry(i).position;
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << t << " " << i;
        }
        for (int i = 0; i < stage->shadowCount; ++i) {
            for (const engine::Vector3& c : shadow(i).corners)
                ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.z)) << t << " " << i;
        }
    }
}

}  // namespace
