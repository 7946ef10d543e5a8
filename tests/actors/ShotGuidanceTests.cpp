// The steering of the guided shot types by value: where each flight stands after a number of shot ticks (the
// position computed for the next tick, the yaw and the velocity), from launch through the turn limits and the arcs
// to the strike or the end. Update u runs at age u - 1.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/actors/ShotGuidanceWorld.h"

namespace {

using actortest::Flight;
using actortest::kCourseY;
using actortest::kLaunchZ;
using actortest::ShotGuidance;

struct State {
    engine::Vector3 next;
    int yaw;
    engine::Vector3 velocity;
};

// The lobbed arc step by step, in double: from `p` toward the still point `aim` over `flight` ticks, at its top
// at age `apex`, with (age - apex)^2 / `square` the fall from it, moving (0, 0, 1) a tick, for `updates` ticks (ages
// 0 .. updates - 1). At the landing the velocity becomes the movement from the point shown in the tick before.
State arc(const engine::Vector3& p, const engine::Vector3& aim, int flight, int apex, double square, int updates)
{
    double x = p.x, y = p.y, z = p.z;
    double shownX = x, shownY = y, shownZ = z;  // the point shown in this tick: the one computed in the last
    double vx = 0.0, vy = 0.0, vz = 1.0;
    for (int age = 0; age < updates; ++age) {
        const double oldX = shownX, oldY = shownY, oldZ = shownZ;
        shownX = x;
        shownY = y;
        shownZ = z;
        x += vx;
        y += vy;
        z += vz;
        const double f = static_cast<double>(age) / flight;
        x += (aim.x - x) * f;
        z += (aim.z - z) * f;
        y = kCourseY + (1.0 - (age - apex) * (age - apex) / square) * 60.0;
        if (age == flight) {
            vx = x - oldX;
            vy = y - oldY;
            vz = z - oldZ;
        }
    }
    return {{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, (updates - 1) * 100,
            {static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vz)}};
}

// The seeker behind: its first look turns it 900 (of 1400) and aims at (15, 6, 0); the velocity eases 5 % a tick
// toward it; the look at age 5, from the point reached, finds the bearing 1500, within 900 of 900, and aims at
// (0, -6, 15) turned by 1500.
State seekerAfterSix()
{
    double v[3] = {0.0, 0.0, 10.0};
    const double first[3] = {15.0, 6.0, 0.0};
    double p[3] = {0.0, 0.0, kLaunchZ};
    for (int u = 1; u <= 5; ++u)
        for (int k = 0; k < 3; ++k) {
            p[k] += v[k];
            v[k] += (first[k] - v[k]) * 0.05;
        }
    const double pi = 3.14159265358979;
    const double second[3] = {15.0 * std::sin(150.0 * pi / 180.0), -6.0, 15.0 * std::cos(150.0 * pi / 180.0)};
    for (int k = 0; k < 3; ++k) {
        p[k] += v[k];
        v[k] += (second[k] - v[k]) * 0.05;
    }
    return {{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])}, 1500,
            {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])}};
}

struct Row {
    const char* name;
    Flight flight;
    int updates;
    bool alive;
    State want;
};

const engine::Vector3 kAhead10{0.0f, 0.0f, 10.0f};

TEST_F(ShotGuidance, EveryGuidedTypeFliesItsPath)
{
    const double sin30 = 0.5;
    const double cos30 = 0.8660254037844386;
    const engine::Vector3 lobbedAim{40.0f, 0.0f, kLaunchZ + 300.0f};
    const engine::Vector3 homingAim{30.0f, 200.0f, kLaunchZ + 400.0f};
    const Row rows[] = {
        // Type 1 climbs by (50 - 10) x age / 100 a tick: 0.2 u (u - 1) after u ticks.
        {"missile launch", Flight::Missile, 1, true, {{0.0f, 0.0f, kLaunchZ + 10.0f}, 0, kAhead10}},
        {"missile climbing", Flight::Missile, 5, true, {{0.0f, 4.0f, kLaunchZ + 50.0f}, 0, kAhead10}},
        {"missile lost", Flight::MissileLost, 3, false, {}},
        // Type 6 sinks a unit a tick for five ticks, then steers.
        {"spread sinking", Flight::SpreadRight, 5, true, {{0.0f, -5.0f, kLaunchZ + 50.0f}, 0, kAhead10}},
        {"spread first look", Flight::SpreadRight, 6, true, {{0.0f, -3.75f, kLaunchZ + 60.0f}, 0, {0.05f, 0.0f, 11.0f}}},
        {"spread easing", Flight::SpreadRight, 7, true, {{0.05f, -2.5625f, kLaunchZ + 71.0f}, 0, {0.0975f, 0.0f, 11.95f}}},
        {"spread to the left", Flight::SpreadLeft, 6, true, {{0.0f, -3.75f, kLaunchZ + 60.0f}, 0, {-0.05f, 0.0f, 11.0f}}},
        {"spread in line", Flight::SpreadInLine, 6, true, {{0.0f, -3.75f, kLaunchZ + 60.0f}, 0, {0.0f, 0.0f, 11.0f}}},
        {"spread lost", Flight::SpreadLost, 6, true, {{0.0f, -5.0f, kLaunchZ + 60.0f}, 0, kAhead10}},
        // Type 7 turns at most 900 at a look.
        {"seeker turn limit", Flight::SeekerBehind, 1, true, {{0.0f, 0.0f, kLaunchZ + 10.0f}, 900, {0.75f, 0.3f, 9.5f}}},
        {"seeker easing", Flight::SeekerBehind, 2, true,
         {{0.75f, 0.3f, kLaunchZ + 19.5f}, 900, {1.4625f, 0.585f, 9.025f}}},
        {"seeker second look", Flight::SeekerBehind, 6, true, seekerAfterSix()},
        {"seeker within the limit", Flight::SeekerAhead, 1, true,
         {{0.0f, 0.0f, kLaunchZ + 10.0f}, 300,
          {static_cast<float>(15.0 * sin30 * 0.05), -0.3f, static_cast<float>(10.0 + (15.0 * cos30 - 10.0) * 0.05)}}},
        {"bomb", Flight::Bomb, 3, true, {{0.0f, 0.0f, kLaunchZ + 30.0f}, 0, kAhead10}},
        // Type 18: the arc 60 over the course at age 20, on the aim point at age 40, freed at age 41.
        {"lobbed launch", Flight::Lobbed, 1, true, arc({0.0f, 0.0f, kLaunchZ}, lobbedAim, 40, 20, 400.0, 1)},
        {"lobbed top", Flight::Lobbed, 21, true, arc({0.0f, 0.0f, kLaunchZ}, lobbedAim, 40, 20, 400.0, 21)},
        {"lobbed landing", Flight::Lobbed, 41, true, arc({0.0f, 0.0f, kLaunchZ}, lobbedAim, 40, 20, 400.0, 41)},
        {"lobbed expired", Flight::Lobbed, 42, false, {}},
        {"lobbed lost", Flight::LobbedLost, 4, false, {}},
        // Type 19 unanchored, scroll (0, 0, 2): the aim point moves 7.5 % of the way to the ship's new place
        // (40, 0, z + 300) and with the scroll: (3, 0, z + 302), then (5.775, 0, z + 303.85).
        {"lobbed chasing launch", Flight::LobbedChasing, 1, true, {{0.0f, kCourseY, kLaunchZ + 3.0f}, 0, {0.0f, 0.0f, 1.0f}}},
        {"lobbed chasing", Flight::LobbedChasing, 2, true,
         {{5.775f / 40.0f, kCourseY + 5.85f, kLaunchZ + 6.0f + 297.85f / 40.0f}, 100, {0.0f, 0.0f, 1.0f}}},
        // Type 21 slows across and climbs to 0.9 of the height it lacks.
        {"flame launch", Flight::Flame, 1, true, {{0.0f, 0.0f, kLaunchZ + 10.0f}, 0, {0.0f, 18.0f, 9.5f}}},
        {"flame climbing", Flight::Flame, 3, true, {{0.0f, 19.8f, kLaunchZ + 28.525f}, 0, {0.0f, 0.18f, 8.57375f}}},
        {"flame lost keeps its climb", Flight::FlameLost, 2, true, {{0.0f, 18.0f, kLaunchZ + 19.5f}, 0, {0.0f, 18.0f, 9.025f}}},
        // Type 26: the arc 60 over the course at age 12, on the part at age 25, striking at age 26.
        {"homing launch", Flight::Homing, 1, true, arc({0.0f, 0.0f, kLaunchZ}, homingAim, 25, 12, 156.25, 1)},
        {"homing top", Flight::Homing, 13, true, arc({0.0f, 0.0f, kLaunchZ}, homingAim, 25, 12, 156.25, 13)},
        {"homing landing", Flight::Homing, 26, true, arc({0.0f, 0.0f, kLaunchZ}, homingAim, 25, 12, 156.25, 26)},
        {"homing struck", Flight::Homing, 27, false, {}},
        // Types 27 and 63 stand age x 20 ahead of their ship along its view yaw 900.
        {"rapid launch", Flight::Rapid, 1, true, {{5.0f, 6.0f, kLaunchZ}, 900, {0.0f, 0.0f, 20.0f}}},
        {"rapid reach", Flight::Rapid, 2, true, {{25.0f, 6.0f, kLaunchZ}, 900, {0.0f, 0.0f, 20.0f}}},
        {"rapid follows its ship", Flight::Rapid, 3, true, {{35.0f, 6.0f, kLaunchZ + 50.0f}, 900, {0.0f, 0.0f, 20.0f}}},
        {"stream follows its ship", Flight::Stream, 3, true, {{35.0f, 6.0f, kLaunchZ + 50.0f}, 900, {0.0f, 0.0f, 20.0f}}},
        // Type 73 slows to 0.05 + 3 x 0.05 of its speed at age 10.
        {"barrier before", Flight::Barrier, 10, true, {{0.0f, 0.0f, kLaunchZ + 100.0f}, 0, kAhead10}},
        {"barrier slowed", Flight::Barrier, 11, true, {{0.0f, 0.0f, kLaunchZ + 110.0f}, 0, {0.0f, 0.0f, 2.0f}}},
        {"barrier slow", Flight::Barrier, 12, true, {{0.0f, 0.0f, kLaunchZ + 112.0f}, 0, {0.0f, 0.0f, 2.0f}}},
        // Untargeted: an enemy shot sinks 5 % of its height over the course a tick, a player shot flies straight.
        {"enemy drift", Flight::EnemyDrift, 1, true, {{0.0f, 96.0f, kLaunchZ + 10.0f}, 0, kAhead10}},
        {"enemy drift on", Flight::EnemyDrift, 3, true, {{0.0f, 88.59f, kLaunchZ + 30.0f}, 0, kAhead10}},
        {"player straight", Flight::PlayerStraight, 3, true, {{0.0f, 100.0f, kLaunchZ + 30.0f}, 0, kAhead10}},
    };
    for (const Row& row : rows) {
        SetUp();
        const int slot = launch(row.flight);
        for (int u = 1; u <= row.updates; ++u) {
            stage->updateShots();
            between(row.flight, u);
        }
        SCOPED_TRACE(row.name);
        const actors::Shot& shot = stage->shots[slot];
        ASSERT_EQ(shot.alive == 1, row.alive);
        if (!row.alive)
            continue;
        EXPECT_EQ(shot.age, row.updates);
        EXPECT_NEAR(shot.nextPosition.x, row.want.next.x, 1e-3f);
        EXPECT_NEAR(shot.nextPosition.y, row.want.next.y, 1e-3f);
        EXPECT_NEAR(shot.nextPosition.z, row.want.next.z, 1e-2f);
        EXPECT_EQ(shot.nextYaw, row.want.yaw);
        EXPECT_NEAR(shot.velocity.x, row.want.velocity.x, 1e-3f);
        EXPECT_NEAR(shot.velocity.y, row.want.velocity.y, 1e-3f);
        EXPECT_NEAR(shot.velocity.z, row.want.velocity.z, 1e-2f);
    }
}

}  // namespace
