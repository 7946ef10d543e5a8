#pragma once
// The guided shots' test world: the actors' straight course at height 20, a launch point 200 ahead of the camera,
// and the flights of the guidance tests, each with its launch and what happens to its target on the way. The ship
// of player 0 is only appearing, so no enemy shot hits it; shots are anchored unless a flight says otherwise.

#include "tests/actors/ActorWorld.h"

namespace actortest {

inline constexpr int kPlayerSide = static_cast<int>(actors::ShotSide::Player);
inline constexpr int kEnemySide = static_cast<int>(actors::ShotSide::Enemy);
inline constexpr float kLaunchZ = kCameraZ + 200.0f;  // every launch point's z
inline constexpr float kCourseY = 20.0f;
inline constexpr int kHitEffect = 40;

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
        actors::Actor* owner = side == kPlayerSide ? &stage->ships[0] : &stage->actors[0];
        stage->createShot(side, type, owner, target, at, 0, 0, flag);
        return slot;
    }

    int launch(Flight f)
    {
        const engine::Vector3 p0{0.0f, 0.0f, kLaunchZ};
        switch (f) {
        case Flight::Missile: case Flight::MissileLost: {
            const actors::TargetEntry t = tankPart({0.0f, 50.0f, kLaunchZ + 1000.0f});
            return fire(kPlayerSide, 1, 10.0f, &t, p0);
        }
        case Flight::SpreadRight: case Flight::SpreadLost: {
            const actors::TargetEntry t = tankPart({100.0f, kCourseY, kLaunchZ + 500.0f});
            return fire(kPlayerSide, 6, 10.0f, &t, p0);
        }
        case Flight::SpreadLeft: {
            const actors::TargetEntry t = tankPart({-100.0f, kCourseY, kLaunchZ + 500.0f});
            return fire(kPlayerSide, 6, 10.0f, &t, p0);
        }
        case Flight::SpreadInLine: {
            const actors::TargetEntry t = tankPart({0.5f, kCourseY, kLaunchZ + 500.0f});
            return fire(kPlayerSide, 6, 10.0f, &t, p0);
        }
        case Flight::SeekerBehind: {
            const actors::TargetEntry t = tankPart({100.0f, 0.0f, kLaunchZ - 100.0f});
            return fire(kPlayerSide, 7, 10.0f, &t, p0);
        }
        case Flight::SeekerAhead: {
            const actors::TargetEntry t = tankPart({100.0f, -50.0f, kLaunchZ + 10.0f + 173.2f});
            return fire(kPlayerSide, 7, 10.0f, &t, p0);
        }
        case Flight::Bomb: {
            const actors::TargetEntry t = tankPart({0.0f, 300.0f, kLaunchZ + 500.0f});
            return fire(kPlayerSide, 9, 10.0f, &t, p0);
        }
        case Flight::Lobbed: case Flight::LobbedLost: {
            const actors::TargetEntry t = ship({40.0f, 0.0f, kLaunchZ + 300.0f});
            return fire(kEnemySide, 18, 1.0f, &t, p0);
        }
        case Flight::LobbedChasing: {
            const actors::TargetEntry t = ship({0.0f, 0.0f, kLaunchZ + 300.0f});
            const int slot = fire(kEnemySide, 19, 1.0f, &t, p0, 0);
            stage->ships[0].worldPosition = {40.0f, 0.0f, kLaunchZ + 300.0f};
            stage->scroll = {0.0f, 0.0f, 2.0f};
            return slot;
        }
        case Flight::Flame: case Flight::FlameLost: {
            const actors::TargetEntry t = ship({0.0f, 20.0f, kLaunchZ - 300.0f});
            return fire(kEnemySide, 21, 10.0f, &t, p0);
        }
        case Flight::Homing: {
            const actors::TargetEntry t = tankPart({30.0f, 200.0f, kLaunchZ + 400.0f});
            return fire(kPlayerSide, 26, 1.0f, &t, p0);
        }
        case Flight::Rapid: case Flight::Stream: {
            actors::Actor& owner = stage->ships[0];
            owner.worldPosition = {5.0f, 6.0f, kLaunchZ};
            owner.ship.viewYawOffset = 900.7f;
            const actors::TargetEntry own = stage->playerTargets[0];
            return fire(kPlayerSide, f == Flight::Rapid ? 27 : 63, 20.0f, &own, owner.worldPosition);
        }
        case Flight::Barrier: {
            const actors::TargetEntry own = stage->playerTargets[0];
            return fire(kPlayerSide, 73, 10.0f, &own, p0);
        }
        case Flight::EnemyDrift:
            return fire(kEnemySide, 20, 10.0f, nullptr, {0.0f, 100.0f, kLaunchZ});
        case Flight::PlayerStraight:
            return fire(kPlayerSide, 20, 10.0f, nullptr, {0.0f, 100.0f, kLaunchZ});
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
            stage->ships[0].worldPosition = {-5.0f, 6.0f, kLaunchZ + 50.0f};
    }

    int tank_ = -1;
};

}  // namespace actortest
