// The steering of the guided shot types by value: where each flight stands after a number of shot ticks (the
// position computed for the next tick, the yaw and the velocity), from launch through the turn limits and the arcs
// to the strike or the end. Update u runs at age u - 1. The course is straight at height 20, no shot is anchored to
// the scroll unless a row says so, and the ship of player 0 is only appearing, so no enemy shot hits it.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/actors/ActorWorld.h"

namespace {

using actortest::ActorWorld;
using actortest::kCameraZ;

constexpr int kPlayer = static_cast<int>(actors::ShotSide::Player);
constexpr int kEnemy = static_cast<int>(actors::ShotSide::Enemy);
constexpr float kZ = kCameraZ + 200.0f;  // every launch point's z
constexpr float kCourseY = 20.0f;
constexpr int kHitEffect = 40;

// The flights of the table, each with its launch and what happens to its target on the way.
enum class Flight {
    Missile,         // type 1, climbing to a part at height 50 from an owner at height 10
    MissileLost,     // the part's slot holds another actor after 2 ticks
    SpreadRight,     // type 6, target to the right
    SpreadLeft,      // target to the left
    SpreadInLine,    // target within the radius across
    SpreadLost,      // target lost after 5 ticks
    SeekerBehind,    // type 7, target behind on the right: bearing 1400
    SeekerAhead,     // target ahead on the right: bearing 300
    Bomb,            // type 9 with a target
    Lobbed,          // type 18 at a still ship
    LobbedChasing,   // type 19 at a ship that moved away after launch, drifting with the scroll
    LobbedLost,      // type 18 whose ship changes after 3 ticks
    Flame,           // type 21 at a ship at height 20
    FlameLost,       // the ship changes after 1 tick
    Homing,          // type 26 at part 1 of a tank
    Rapid,           // type 27 ahead of its ship, which moves after 2 ticks
    Stream,          // type 63 the same
    Barrier,         // type 73
    EnemyDrift,      // an untargeted enemy shot at height 100
    PlayerStraight,  // an untargeted player shot at height 100
};

class ShotGuidance : public ActorWorld {
protected:
    void SetUp() override
    {
        ActorWorld::SetUp();
        defineUsualActors();
        defineStill(1, 500);
        stage->effectTypes[kHitEffect] = {0, 5, 0};
        stage->coursePosition.y = kCourseY;
        stage->ships[0].state = static_cast<int>(actors::ShipState::Appearing);
        stage->ships[0].position.y = 10.0f;
    }

    // Shot type `type` at every rank: the speed, a life of 100, radius 1, power 30, damage 10, hit effect 40.
    void defineShot(int type, float speed)
    {
        for (int r = 0; r < actors::kRankCount; ++r)
            stage->shotTypes[type * 5 + r] = {speed, 100, 1, 30, 10, 0, 0, kHitEffect};
    }

    // A tank whose part 1 stands at `at`; its other parts lie far away at the origin.
    actors::TargetEntry tankPart(const engine::Vector3& at)
    {
        const int slot = spawn(kTank, 1, {0.0f, 0.0f, kCameraZ});
        tank_ = slot;
        stage->actors[slot].partPosition[1] = at;
        return {stage->actors[slot].serial, slot, 1, at};
    }

    // Player 0's ship, moved to `at`, as the target of an enemy shot.
    actors::TargetEntry ship(const engine::Vector3& at)
    {
        stage->ships[0].worldPosition = at;
        return {0, 0, 0, at};
    }

    int fire(int side, int type, float speed, const actors::TargetEntry* target, const engine::Vector3& at,
             int flag = 1)
    {
        defineShot(type, speed);
        const int slot = stage->shotFirstFree;
        actors::Actor* owner = side == kPlayer ? &stage->ships[0] : &stage->actors[0];
        stage->createShot(side, type, owner, target, at, 0, 0, flag);
        return slot;
    }

    int launch(Flight f)
    {
        const engine::Vector3 p0{0.0f, 0.0f, kZ};
        switch (f) {
        case Flight::Missile: case Flight::MissileLost: {
            const actors::TargetEntry t = tankPart({0.0f, 50.0f, kZ + 1000.0f});
            return fire(kPlayer, 1, 10.0f, &t, p0);
        }
        case Flight::SpreadRight: case Flight::SpreadLost: {
            const actors::TargetEntry t = tankPart({100.0f, kCourseY, kZ + 500.0f});
            return fire(kPlayer, 6, 10.0f, &t, p0);
        }
        case Flight::SpreadLeft: {
            const actors::TargetEntry t = tankPart({-100.0f, kCourseY, kZ + 500.0f});
            return fire(kPlayer, 6, 10.0f, &t, p0);
        }
        case Flight::SpreadInLine: {
            const actors::TargetEntry t = tankPart({0.5f, kCourseY, kZ + 500.0f});
            return fire(kPlayer, 6, 10.0f, &t, p0);
        }
        case Flight::SeekerBehind: {
            const actors::TargetEntry t = tankPart({100.0f, 0.0f, kZ - 100.0f});
            return fire(kPlayer, 7, 10.0f, &t, p0);
        }
        case Flight::SeekerAhead: {
            const actors::TargetEntry t = tankPart({100.0f, -50.0f, kZ + 10.0f + 173.2f});
            return fire(kPlayer, 7, 10.0f, &t, p0);
        }
        case Flight::Bomb: {
            const actors::TargetEntry t = tankPart({0.0f, 300.0f, kZ + 500.0f});
            return fire(kPlayer, 9, 10.0f, &t, p0);
        }
        case Flight::Lobbed: case Flight::LobbedLost: {
            const actors::TargetEntry t = ship({40.0f, 0.0f, kZ + 300.0f});
            return fire(kEnemy, 18, 1.0f, &t, p0);
        }
        case Flight::LobbedChasing: {
            const actors::TargetEntry t = ship({0.0f, 0.0f, kZ + 300.0f});
            const int slot = fire(kEnemy, 19, 1.0f, &t, p0, 0);
            stage->ships[0].worldPosition = {40.0f, 0.0f, kZ + 300.0f};
            stage->scroll = {0.0f, 0.0f, 2.0f};
            return slot;
        }
        case Flight::Flame: case Flight::FlameLost: {
            const actors::TargetEntry t = ship({0.0f, 20.0f, kZ - 300.0f});
            return fire(kEnemy, 21, 10.0f, &t, p0);
        }
        case Flight::Homing: {
            const actors::TargetEntry t = tankPart({30.0f, 200.0f, kZ + 400.0f});
            return fire(kPlayer, 26, 1.0f, &t, p0);
        }
        case Flight::Rapid: case Flight::Stream: {
            actors::Actor& owner = stage->ships[0];
            owner.worldPosition = {5.0f, 6.0f, kZ};
            owner.ship.viewYawOffset = 900.7f;
            const actors::TargetEntry own = stage->playerTargets[0];
            return fire(kPlayer, f == Flight::Rapid ? 27 : 63, 20.0f, &own, owner.worldPosition);
        }
        case Flight::Barrier: {
            const actors::TargetEntry own = stage->playerTargets[0];
            return fire(kPlayer, 73, 10.0f, &own, p0);
        }
        case Flight::EnemyDrift:
            return fire(kEnemy, 20, 10.0f, nullptr, {0.0f, 100.0f, kZ});
        case Flight::PlayerStraight:
            return fire(kPlayer, 20, 10.0f, nullptr, {0.0f, 100.0f, kZ});
        }
        return -1;
    }

    // What happens to the target after update `done`.
    void between(Flight f, int done)
    {
        if ((f == Flight::MissileLost && done == 2) || (f == Flight::SpreadLost && done == 5))
            stage->actors[tank_].serial += 1000;
        if ((f == Flight::LobbedLost && done == 3) || (f == Flight::FlameLost && done == 1))
            stage->ships[0].serial = 7;
        if ((f == Flight::Rapid || f == Flight::Stream) && done == 2)
            stage->ships[0].worldPosition = {-5.0f, 6.0f, kZ + 50.0f};
    }

    int tank_ = -1;
};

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
    double p[3] = {0.0, 0.0, kZ};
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
    const engine::Vector3 lobbedAim{40.0f, 0.0f, kZ + 300.0f};
    const engine::Vector3 homingAim{30.0f, 200.0f, kZ + 400.0f};
    const Row rows[] = {
        // Type 1 climbs by (50 - 10) x age / 100 a tick: 0.2 u (u - 1) after u ticks.
        {"missile launch", Flight::Missile, 1, true, {{0.0f, 0.0f, kZ + 10.0f}, 0, kAhead10}},
        {"missile climbing", Flight::Missile, 5, true, {{0.0f, 4.0f, kZ + 50.0f}, 0, kAhead10}},
        {"missile lost", Flight::MissileLost, 3, false, {}},
        // Type 6 sinks a unit a tick for five ticks, then steers.
        {"spread sinking", Flight::SpreadRight, 5, true, {{0.0f, -5.0f, kZ + 50.0f}, 0, kAhead10}},
        {"spread first look", Flight::SpreadRight, 6, true, {{0.0f, -3.75f, kZ + 60.0f}, 0, {0.05f, 0.0f, 11.0f}}},
        {"spread easing", Flight::SpreadRight, 7, true, {{0.05f, -2.5625f, kZ + 71.0f}, 0, {0.0975f, 0.0f, 11.95f}}},
        {"spread to the left", Flight::SpreadLeft, 6, true, {{0.0f, -3.75f, kZ + 60.0f}, 0, {-0.05f, 0.0f, 11.0f}}},
        {"spread in line", Flight::SpreadInLine, 6, true, {{0.0f, -3.75f, kZ + 60.0f}, 0, {0.0f, 0.0f, 11.0f}}},
        {"spread lost", Flight::SpreadLost, 6, true, {{0.0f, -5.0f, kZ + 60.0f}, 0, kAhead10}},
        // Type 7 turns at most 900 at a look.
        {"seeker turn limit", Flight::SeekerBehind, 1, true, {{0.0f, 0.0f, kZ + 10.0f}, 900, {0.75f, 0.3f, 9.5f}}},
        {"seeker easing", Flight::SeekerBehind, 2, true,
         {{0.75f, 0.3f, kZ + 19.5f}, 900, {1.4625f, 0.585f, 9.025f}}},
        {"seeker second look", Flight::SeekerBehind, 6, true, seekerAfterSix()},
        {"seeker within the limit", Flight::SeekerAhead, 1, true,
         {{0.0f, 0.0f, kZ + 10.0f}, 300,
          {static_cast<float>(15.0 * sin30 * 0.05), -0.3f, static_cast<float>(10.0 + (15.0 * cos30 - 10.0) * 0.05)}}},
        {"bomb", Flight::Bomb, 3, true, {{0.0f, 0.0f, kZ + 30.0f}, 0, kAhead10}},
        // Type 18: the arc 60 over the course at age 20, on the aim point at age 40, freed at age 41.
        {"lobbed launch", Flight::Lobbed, 1, true, arc({0.0f, 0.0f, kZ}, lobbedAim, 40, 20, 400.0, 1)},
        {"lobbed top", Flight::Lobbed, 21, true, arc({0.0f, 0.0f, kZ}, lobbedAim, 40, 20, 400.0, 21)},
        {"lobbed landing", Flight::Lobbed, 41, true, arc({0.0f, 0.0f, kZ}, lobbedAim, 40, 20, 400.0, 41)},
        {"lobbed expired", Flight::Lobbed, 42, false, {}},
        {"lobbed lost", Flight::LobbedLost, 4, false, {}},
        // Type 19 unanchored, scroll (0, 0, 2): the aim point moves 7.5 % of the way to the ship's new place
        // (40, 0, z + 300) and with the scroll: (3, 0, z + 302), then (5.775, 0, z + 303.85).
        {"lobbed chasing launch", Flight::LobbedChasing, 1, true, {{0.0f, kCourseY, kZ + 3.0f}, 0, {0.0f, 0.0f, 1.0f}}},
        {"lobbed chasing", Flight::LobbedChasing, 2, true,
         {{5.775f / 40.0f, kCourseY + 5.85f, kZ + 6.0f + 297.85f / 40.0f}, 100, {0.0f, 0.0f, 1.0f}}},
        // Type 21 slows across and climbs to 0.9 of the height it lacks.
        {"flame launch", Flight::Flame, 1, true, {{0.0f, 0.0f, kZ + 10.0f}, 0, {0.0f, 18.0f, 9.5f}}},
        {"flame climbing", Flight::Flame, 3, true, {{0.0f, 19.8f, kZ + 28.525f}, 0, {0.0f, 0.18f, 8.57375f}}},
        {"flame lost keeps its climb", Flight::FlameLost, 2, true, {{0.0f, 18.0f, kZ + 19.5f}, 0, {0.0f, 18.0f, 9.025f}}},
        // Type 26: the arc 60 over the course at age 12, on the part at age 25, striking at age 26.
        {"homing launch", Flight::Homing, 1, true, arc({0.0f, 0.0f, kZ}, homingAim, 25, 12, 156.25, 1)},
        {"homing top", Flight::Homing, 13, true, arc({0.0f, 0.0f, kZ}, homingAim, 25, 12, 156.25, 13)},
        {"homing landing", Flight::Homing, 26, true, arc({0.0f, 0.0f, kZ}, homingAim, 25, 12, 156.25, 26)},
        {"homing struck", Flight::Homing, 27, false, {}},
        // Types 27 and 63 stand age x 20 ahead of their ship along its view yaw 900.
        {"rapid launch", Flight::Rapid, 1, true, {{5.0f, 6.0f, kZ}, 900, {0.0f, 0.0f, 20.0f}}},
        {"rapid reach", Flight::Rapid, 2, true, {{25.0f, 6.0f, kZ}, 900, {0.0f, 0.0f, 20.0f}}},
        {"rapid follows its ship", Flight::Rapid, 3, true, {{35.0f, 6.0f, kZ + 50.0f}, 900, {0.0f, 0.0f, 20.0f}}},
        {"stream follows its ship", Flight::Stream, 3, true, {{35.0f, 6.0f, kZ + 50.0f}, 900, {0.0f, 0.0f, 20.0f}}},
        // Type 73 slows to 0.05 + 3 x 0.05 of its speed at age 10.
        {"barrier before", Flight::Barrier, 10, true, {{0.0f, 0.0f, kZ + 100.0f}, 0, kAhead10}},
        {"barrier slowed", Flight::Barrier, 11, true, {{0.0f, 0.0f, kZ + 110.0f}, 0, {0.0f, 0.0f, 2.0f}}},
        {"barrier slow", Flight::Barrier, 12, true, {{0.0f, 0.0f, kZ + 112.0f}, 0, {0.0f, 0.0f, 2.0f}}},
        // Untargeted: an enemy shot sinks 5 % of its height over the course a tick, a player shot flies straight.
        {"enemy drift", Flight::EnemyDrift, 1, true, {{0.0f, 96.0f, kZ + 10.0f}, 0, kAhead10}},
        {"enemy drift on", Flight::EnemyDrift, 3, true, {{0.0f, 88.59f, kZ + 30.0f}, 0, kAhead10}},
        {"player straight", Flight::PlayerStraight, 3, true, {{0.0f, 100.0f, kZ + 30.0f}, 0, kAhead10}},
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

TEST_F(ShotGuidance, TheSpreadMissileSoundsAtItsFifthTickAndSmokesFromItsSixth)
{
    launch(Flight::SpreadRight);
    for (int u = 1; u <= 4; ++u)
        stage->updateShots();
    EXPECT_EQ(requests(actors::kSpreadMissileSound), 0);
    stage->updateShots();
    EXPECT_EQ(requests(actors::kSpreadMissileSound), 1);
    EXPECT_EQ(liveEffects(actors::kTrailEffect), 0);
    stage->updateShots();
    EXPECT_EQ(requests(actors::kSpreadMissileSound), 1);
    ASSERT_EQ(liveEffects(actors::kTrailEffect), 1);
    // At the point shown in that tick, scale 7.5, carried with the whole scroll.
    const actors::Effect* smoke = findEffect(actors::kTrailEffect);
    EXPECT_EQ(smoke->position.y, -5.0f);
    EXPECT_EQ(smoke->position.z, kZ + 50.0f);
    EXPECT_EQ(smoke->scale, 7.5f);
    EXPECT_EQ(smoke->param, 0);
}

TEST_F(ShotGuidance, SeekersAndTargetedBombsSmokeEveryTick)
{
    struct Case {
        Flight flight;
        float scale;
    };
    for (const Case c : {Case{Flight::SeekerBehind, 7.5f}, Case{Flight::Bomb, 20.0f}}) {
        SetUp();
        launch(c.flight);
        for (int u = 1; u <= 3; ++u) {
            stage->updateShots();
            EXPECT_EQ(liveEffects(actors::kTrailEffect), u);
        }
        EXPECT_EQ(findEffect(actors::kTrailEffect)->scale, c.scale);
    }
    // A bomb without a target is not guided.
    SetUp();
    fire(kPlayer, 9, 10.0f, nullptr, {0.0f, 0.0f, kZ});
    stage->updateShots();
    EXPECT_EQ(liveEffects(actors::kTrailEffect), 0);
}

TEST_F(ShotGuidance, TheHomingShotStrikesItsPartOnItsTwentySeventhTick)
{
    stage->partTables[kTank].partScore[1] = 500;  // of 20 hit points
    stage->playerStatuses[0].pendingPoints = 0;
    const int slot = launch(Flight::Homing);
    const actors::Actor& tank = stage->actors[0];
    for (int u = 1; u <= 26; ++u)
        stage->updateShots();
    ASSERT_EQ(stage->shots[slot].alive, 1);
    const engine::Vector3 landing = stage->shots[slot].nextPosition;
    EXPECT_EQ(tank.partDamage[1], -1);
    stage->updateShots();
    EXPECT_EQ(stage->shots[slot].alive, 0);
    EXPECT_EQ(tank.partDamage[1], -1 + 30);                            // its power
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 500 * 30 / 20);  // trunc(500 x 30 / 20) = 750
    const actors::Effect* hit = findEffect(kHitEffect);
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->position.x, landing.x);
    EXPECT_FLOAT_EQ(hit->position.y, landing.y);
    EXPECT_FLOAT_EQ(hit->position.z, landing.z);
}

TEST_F(ShotGuidance, TheHomingShotGoesWithADyingTargetAndStrikesNoSentinel)
{
    // Its actor's hit points spent: freed at once, whatever its age.
    const int dying = launch(Flight::Homing);
    for (int u = 1; u <= 5; ++u)
        stage->updateShots();
    stage->actors[0].hitPoints = 0;
    stage->updateShots();
    EXPECT_EQ(stage->shots[dying].alive, 0);
    EXPECT_EQ(stage->actors[0].partDamage[1], -1);

    // Aimed at the no-target point, it flies its arc to that point and is freed without a strike.
    SetUp();
    stage->playerStatuses[0].pendingPoints = 0;
    stage->actors[actors::kSentinelActor].partPosition[0] = {30.0f, 200.0f, kZ + 400.0f};
    const int aimless = fire(kPlayer, 26, 1.0f, &stage->noTarget, {0.0f, 0.0f, kZ});
    for (int u = 1; u <= 26; ++u)
        stage->updateShots();
    ASSERT_EQ(stage->shots[aimless].alive, 1);
    EXPECT_NEAR(stage->shots[aimless].nextPosition.x, 30.0f, 1e-3f);
    stage->updateShots();
    EXPECT_EQ(stage->shots[aimless].alive, 0);
    EXPECT_EQ(stage->playerStatuses[0].pendingPoints, 0);
    EXPECT_EQ(liveEffects(kHitEffect), 0);
}

}  // namespace
