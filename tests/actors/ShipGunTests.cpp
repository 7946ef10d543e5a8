// The ships' guns by aircraft and power level: what a held fire button makes tick by tick, the charged shots, the
// laser ship's missiles, the mode ship's three modes and the option ship's trail and options.

#include <gtest/gtest.h>

#include <vector>

#include "tests/actors/ShipWorld.h"

namespace {

using actortest::kBomb;
using actortest::kFire;
using actortest::kRight;

class ShipGuns : public actortest::ShipWorld {
protected:
    void SetUp() override
    {
        ShipWorld::SetUp();
        defineStill(1, 5000);
    }

    // An enemy with one lockable part on the screen at course (x, 0, z) ahead of the camera's point.
    int target(float x, float dz)
    {
        const engine::Vector3 at{x, 0.0f, actortest::kCameraZ + dz};
        const int slot = spawn(kPlane, 1, at);
        stage->actors[slot].partPosition[0] = at;
        stage->actors[slot].partOnScreen[0] = 1;
        return slot;
    }

    // What one tick made, counted after it.
    struct Made {
        int shots[100]{};
        int anchoredShots = 0;
        int effects[40]{};
    };
    Made tickAndCount()
    {
        clearPools();
        tick();
        Made made;
        for (int i = 0; i < stage->shotHighWater; ++i) {
            const actors::Shot& shot = stage->shots[i];
            if (shot.alive == 1 && shot.type >= 0 && shot.type < 100) {
                ++made.shots[shot.type];
                made.anchoredShots += shot.anchored;
            }
        }
        for (int i = 0; i < stage->effectHighWater; ++i) {
            const actors::Effect& effect = stage->effects[i];
            if (effect.alive == 1 && effect.type >= 0 && effect.type < 40)
                ++made.effects[effect.type];
        }
        return made;
    }

    const actors::Shot* firstShot(int type) const { return shotsOf(type).at(0); }
};

TEST_F(ShipGuns, AHeldFireButtonFiresEachAircraftsBurstAtEveryPowerLevel)
{
    // Twenty ticks of a held button, no target anywhere: the laser ship fires seven of its level's shot; the mode
    // ship (rapid fire) one a tick for its level's burst; the option ship four volleys of itself and its options.
    for (int type = 0; type < actors::kShipCount; ++type) {
        for (int power = 0; power <= 6; ++power) {
            SCOPED_TRACE(testing::Message() << "type " << type << " power " << power);
            SetUp();
            flying(0, type, power);
            int counts[100]{};
            press(0, kFire);
            for (int t = 0; t < 20; ++t) {
                const Made made = tickAndCount();
                for (int k = 0; k < 100; ++k)
                    counts[k] += made.shots[k];
            }
            int total = 0;
            for (const int n : counts)
                total += n;
            switch (type) {
            case 0:
                EXPECT_EQ(counts[50 + power], 7);
                EXPECT_EQ(total, 7);
                break;
            case 1:
                EXPECT_EQ(counts[60 + power], 10 + power);
                EXPECT_EQ(total, 10 + power);
                break;
            default:
                EXPECT_EQ(counts[2], 4);
                EXPECT_EQ(counts[3], 4 * power);
                EXPECT_EQ(total, 4 + 4 * power);
                break;
            }
        }
    }
}

TEST_F(ShipGuns, APowerLevelOutsideTheTablesIsHeldToThem)
{
    struct Case {
        int type;
        int power;
        int shot;
    };
    for (const Case c : {Case{0, 9, 56}, Case{0, -3, 50}, Case{1, 40, 66}, Case{2, 9, 3}, Case{2, -1, 2}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " power " << c.power);
        SetUp();
        target(0.0f, 100.0f);
        flying(0, c.type, c.power);
        press(0, kFire);
        const Made made = tickAndCount();
        EXPECT_GT(made.shots[c.shot], 0);
        ticks(40);
        press(0, 0);
        ticks(70);
        // Points go on raising it from where it is, and the option ship's options stay within its six.
        stage->playerStatuses[0].pendingPoints = 200000;
        tick();
        EXPECT_EQ(stage->playerStatuses[0].powerLevel, c.power < 6 ? c.power + 1 : c.power);
    }
}

TEST_F(ShipGuns, TheLaserShipHeldAndLetGoFiresABurstChargesFiresItsLaserThenABurstByItself)
{
    for (const int power : {0, 6}) {
        SCOPED_TRACE(power);
        SetUp();
        const actors::Actor& ship = flying(0, 0, power);
        const int mainShot = 50 + power;
        std::vector<int> gunHeld;
        std::vector<int> sparkleHeld;
        std::vector<int> chargedHeld;
        press(0, kFire);
        for (int held = 0; held <= 60; ++held) {
            const Made made = tickAndCount();
            ASSERT_EQ(stage->playerStatuses[0].inputs[stage::kInputFire].held, held);
            if (made.shots[mainShot] == 1)
                gunHeld.push_back(held);
            if (made.effects[26] == 1)
                sparkleHeld.push_back(held);
            if (made.effects[27] == 1)
                chargedHeld.push_back(held);
            EXPECT_EQ(ship.ship.chargeFlag, held > 45 ? 1 : 0) << held;
        }
        EXPECT_EQ(gunHeld, (std::vector<int>{0, 3, 6, 9, 12, 15, 18}));
        EXPECT_EQ(sparkleHeld, (std::vector<int>{12, 16, 20, 24, 28, 32, 36, 40, 44}));
        EXPECT_EQ(chargedHeld, (std::vector<int>{48, 52, 56, 60}));

        press(0, 0);
        const int laserTicks = power == 0 ? 31 : 61;
        for (int t = 0; t < laserTicks; ++t) {
            const Made made = tickAndCount();
            ASSERT_EQ(made.shots[17], 13) << t;
            EXPECT_EQ(made.shots[mainShot], 0) << t;
            EXPECT_EQ(stage->playerStatuses[0].inputs[stage::kInputFire].held, -1) << t;
            if (t == 0) {
                // Thirteen segments 100 apart from 25 ahead of the ship.
                const actors::Shot* first = firstShot(17);
                EXPECT_FLOAT_EQ(first->position.z, ship.worldPosition.z + 25.0f);
                EXPECT_FLOAT_EQ(first->position.y, ship.worldPosition.y + 0.3f);
                EXPECT_FLOAT_EQ(stage->shots[12].position.z, ship.worldPosition.z + 25.0f + 1200.0f);
            }
        }
        EXPECT_EQ(requests(6), 1);
        // The release ends quietly, then the gun fires a burst of seven by itself.
        EXPECT_EQ(tickAndCount().shots[17], 0);
        EXPECT_EQ(ship.ship.chargeFlag, 0);
        std::vector<int> burst;
        for (int t = 0; t < 25; ++t) {
            if (tickAndCount().shots[mainShot] == 1)
                burst.push_back(t);
        }
        EXPECT_EQ(burst, (std::vector<int>{0, 3, 6, 9, 12, 15, 18}));
    }
}

TEST_F(ShipGuns, TheLaserShipsMissilesFireByThemselvesAtTargetsInTheCones)
{
    const int interval[] = {5, 4, 3, 2, 4, 3, 2};
    const int perVolley[] = {2, 2, 2, 2, 4, 4, 4};
    for (int power = 0; power <= 6; ++power) {
        SCOPED_TRACE(power);
        SetUp();
        target(0.0f, 100.0f);
        const actors::Actor& ship = flying(0, 0, power);
        for (int t = 0; t < 12; ++t) {
            const int age = ship.age;
            const Made made = tickAndCount();
            const int expected = age % interval[power] == 0 ? perVolley[power] : 0;
            ASSERT_EQ(made.shots[1], expected) << "age " << age;
            EXPECT_EQ(made.effects[3], expected) << age;
            if (expected > 0) {
                // Straight ahead on the straight course.
                EXPECT_EQ(firstShot(1)->yaw, 0);
                EXPECT_EQ(firstShot(1)->targetActor, 0);
            }
        }
    }
    // Nothing in a cone: no missile and no flash.
    SetUp();
    target(0.0f, 700.0f);
    flying(0, 0, 6);
    for (int t = 0; t < 6; ++t) {
        const Made made = tickAndCount();
        EXPECT_EQ(made.shots[1] + made.effects[3], 0);
    }
}

TEST_F(ShipGuns, TheModeShipCyclesItsModesWithTheBombButtonAndNeverSpendsABomb)
{
    actors::Actor& ship = flying(0, 1);
    for (const int mode : {1, 2, 0, 1}) {
        press(0, kBomb);
        tick();
        EXPECT_EQ(ship.fireProgram, mode);
        press(0, 0);
        tick();
    }
    EXPECT_EQ(stage->playerStatuses[0].bombs, 3);
}

TEST_F(ShipGuns, RapidFireStreamsABurstAndRestsBeforeTheNext)
{
    // A one-frame press starts a burst of 16 at power 6; a second one-frame press starts the next burst only when
    // more than 16 ticks have passed since the first began.
    struct Case {
        int pressTick;
        int secondBurst;  // -1: none
    };
    for (const Case c : {Case{15, -1}, Case{16, -1}, Case{17, 17}, Case{20, 20}}) {
        SCOPED_TRACE(c.pressTick);
        SetUp();
        flying(0, 1, 6);
        std::vector<int> fired;
        for (int t = 0; t < 40; ++t) {
            press(0, t == 0 || t == c.pressTick ? kFire : 0);
            const Made made = tickAndCount();
            if (made.shots[66] == 1)
                fired.push_back(t);
        }
        std::vector<int> expected;
        for (int t = 0; t < 16; ++t)
            expected.push_back(t);
        for (int t = c.secondBurst; c.secondBurst >= 0 && t < c.secondBurst + 16 && t < 40; ++t)
            expected.push_back(t);
        EXPECT_EQ(fired, expected);
        EXPECT_EQ(requests(20), static_cast<int>(expected.size()));
        EXPECT_EQ(stage->shots[0].targetSerial, 0);  // aimed at the ship's own record
    }

    // A press still held when the rest is over is taken while it has been down fewer than 3 frames.
    SetUp();
    flying(0, 1, 0);
    press(0, kFire);
    tickAndCount();
    press(0, 0);
    ticks(14);
    press(0, kFire);
    int start = -1;
    for (int t = 15; t < 20 && start < 0; ++t) {
        if (tickAndCount().shots[60] == 1)
            start = t;
    }
    EXPECT_EQ(start, 17);
}

TEST_F(ShipGuns, HomingShotsTakeTheTargetsAheadByTheShipsAge)
{
    for (const bool targets : {true, false}) {
        SCOPED_TRACE(targets);
        SetUp();
        if (targets) {
            target(0.0f, -50.0f);  // behind: not counted
            target(10.0f, 300.0f);
            target(20.0f, 100.0f);
            target(30.0f, 200.0f);
        }
        actors::Actor& ship = flying(0, 1);
        ship.fireProgram = 1;
        while (ship.age < 13)
            tick();
        press(0, kFire);
        const std::uint32_t before = engine::randomPosition();
        const Made made = tickAndCount();
        ASSERT_EQ(made.shots[26], 2);
        EXPECT_EQ(engine::randomPosition() - before, 2u);
        EXPECT_EQ(requests(15), 2);
        // Age 13: indexes 1 and 2 of the three ahead, nearest first (z 200, then 300).
        EXPECT_EQ(stage->shots[0].targetActor, targets ? 3 : actors::kSentinelActor);
        EXPECT_EQ(stage->shots[1].targetActor, targets ? 1 : actors::kSentinelActor);
        EXPECT_EQ(stage->shots[0].anchored, 0);
    }
}

TEST_F(ShipGuns, EachModesChargedReleaseFiresItsCount)
{
    struct Case {
        int mode;
        int shot;
        int count;
        int spacing;
    };
    for (const Case c : {Case{0, 27, 40, 1}, Case{1, 26, 13, 2}, Case{2, 70, 4, 2}}) {
        SCOPED_TRACE(c.mode);
        SetUp();
        actors::Actor& ship = flying(0, 1);
        ship.fireProgram = c.mode;
        press(0, kFire);
        ticks(40);
        ASSERT_EQ(ship.ship.chargeFlag, 1);
        press(0, 0);
        std::vector<int> fired;
        for (int t = 0; t < 100; ++t) {
            const Made made = tickAndCount();
            // The homing release's shots are the anchored ones.
            const int n = c.mode == 1 ? made.anchoredShots : made.shots[c.shot];
            if (n > 0)
                fired.push_back(t);
        }
        ASSERT_EQ(static_cast<int>(fired.size()), c.count);
        for (std::size_t k = 0; k < fired.size(); ++k)
            EXPECT_EQ(fired[k], static_cast<int>(k) * c.spacing);
        EXPECT_EQ(ship.ship.chargeFlag, 0);
    }
}

TEST_F(ShipGuns, OptionsFollowTheTrailAndStayWhereTheyWereWhileTheShipStandsStill)
{
    actors::Actor& ship = flying(0, 2, 3);
    press(0, kRight);
    ticks(20);
    for (int k = 1; k <= 3; ++k) {
        const int at = (stage->optionTrailIndex[0] - 4 * k + 25) % 25;
        EXPECT_EQ(stage->optionCourse[0][k].x, stage->optionTrail[0][at].x) << k;
        // The view's right is the course's -x: the options lag on the +x side.
        EXPECT_GT(stage->optionCourse[0][k].x, ship.position.x) << k;
    }
    press(0, 0);
    tick();  // the last move is still recorded
    engine::Vector3 before[4];
    for (int k = 1; k <= 3; ++k)
        before[k] = stage->optionCourse[0][k];
    stage->stepsThisTick = 8;
    stage->scroll = {0.0f, 1.0f, 16.0f};
    ticks(30);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(stage->optionCourse[0][k].x, before[k].x) << k;
        EXPECT_FLOAT_EQ(stage->optionCourse[0][k].y, before[k].y + 30.0f) << k;
        EXPECT_FLOAT_EQ(stage->optionCourse[0][k].z, before[k].z + 480.0f) << k;
        // Straight course: the world point is the course point.
        EXPECT_FLOAT_EQ(stage->optionWorld[0][k].z, stage->optionCourse[0][k].z) << k;
    }
}

TEST_F(ShipGuns, TheOptionShipFiresFourVolleysAPressWithItsOptions)
{
    flying(0, 2, 3);
    press(0, kRight);
    ticks(20);
    press(0, kFire);
    std::vector<int> volleys;
    for (int t = 0; t < 25; ++t) {
        if (t == 1)
            press(0, 0);
        const Made made = tickAndCount();
        if (made.shots[2] > 0) {
            volleys.push_back(t);
            EXPECT_EQ(made.shots[2], 1);
            EXPECT_EQ(made.shots[3], 3);
            EXPECT_EQ(made.effects[5], 4);
            // Each option fires along its own lateral yaw.
            for (int k = 1; k <= 3; ++k) {
                const actors::Shot& shot = stage->shots[k];
                EXPECT_EQ(shot.yaw, actors::truncToInt(stage->optionCourse[0][k].x / actortest::kBoxX * 200.0f)) << k;
                EXPECT_EQ(shot.position.x, stage->optionWorld[0][k].x) << k;
            }
        }
    }
    EXPECT_EQ(volleys, (std::vector<int>{0, 5, 10, 15}));

    // Held and let go: sixteen volleys of charged shots over 46 ticks, ship and options alike.
    press(0, kFire);
    ticks(40);
    press(0, 0);
    int volleysMade = 0;
    int charged = 0;
    int last = -1;
    for (int t = 0; t < 60; ++t) {
        const Made made = tickAndCount();
        if (made.shots[4] > 0) {
            ++volleysMade;
            charged += made.shots[4];
            last = t;
        }
    }
    EXPECT_EQ(volleysMade, 16);
    EXPECT_EQ(charged, 64);
    EXPECT_EQ(last, 45);
}

}  // namespace
