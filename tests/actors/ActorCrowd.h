#pragma once
// A busy world for the shot-culling comparison and the world-tick benchmark: the straight course of the actor
// tests, ten actor types of one to eight parts, weaving patterns that follow, turn their turrets and fire, shot and
// effect rows, and full pools of actors, shots and effects ahead of two flying ships. Everything is drawn from a
// seeded generator, so two worlds built with one seed are the same. The trigonometry tables must be loaded.

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "engine/Trigonom.h"
#include "stage/Stage.h"

namespace actortest {

inline constexpr int kCrowdCameraStep = 10000;
inline constexpr float kCrowdCameraZ = 2.0f * kCrowdCameraStep;
inline constexpr int kCrowdFirstType = 10;
inline constexpr int kCrowdTypes = 10;
inline constexpr int kCrowdPatterns = 20;
inline constexpr int kCrowdPatternPoints = 400;
inline constexpr int kCrowdFirstPlayerShot = 50;

// Path point k at (0, 0, 2k) with yaw 0: course and world coordinates are the same. The camera stands at step
// 10000, and the limits and flight values are those of the course camera.
inline void layStraightCourse(stage::Stage& s)
{
    for (int k = 0; k < stage::kPathRingSteps; ++k) {
        s.path[k] = {0.0f, 0.0f, 2.0f * static_cast<float>(k)};
        s.pathYaw[k] = 0.0f;
    }
    s.currentStep = kCrowdCameraStep;
    s.coursePosition = {0.0f, 0.0f, kCrowdCameraZ};
    s.heading = 0.0f;
    s.cameraYaw = 0.0f;
    s.cameraDistance = 150.0f;
    s.activeLimitZ = kCrowdCameraZ + 2000.0f;
    s.shotLimitZ = kCrowdCameraZ + 2000.0f;
    s.hitRadiusScale = 1.5f;
    s.hitMatrix.setDefault();
}

// The ships of players 0 and 1 flying 30 units either side of the camera's course point, undamaged.
inline void placeTwoShips(stage::Stage& s)
{
    for (int player = 0; player < 2; ++player) {
        actors::Actor& ship = s.ships[player];
        ship.serial = player;
        ship.alive = 1;
        ship.type = player;
        ship.state = static_cast<int>(actors::ShipState::Flying);
        ship.partDamage[0] = -1;
        ship.position = {player == 0 ? -30.0f : 30.0f, 0.0f, s.coursePosition.z};
        ship.worldPosition = ship.position;
        s.playerTargets[player] = {player, player, 0, ship.position};
    }
}

// Players 0 and 1 start playing with their ships of types 0 and 1.
inline void flyTwoShips(stage::Stage& s)
{
    for (int player = 0; player < 2; ++player) {
        s.playerStatuses[player].start(player, 3, 0, 3);
        s.playingPlayers[player] = player;
    }
    s.playingShipCount = 2;
    placeTwoShips(s);
}

// The two ships set up for play at the top power level, the laser ship (player 0) and the option ship (player 1)
// with the spread missiles, kept in their blinking start so that they fly on through any fire.
inline void armShips(stage::Stage& s)
{
    const int types[2] = {0, 2};
    for (int player = 0; player < 2; ++player) {
        s.playerStatuses[player].shipType = types[player];
        s.playerStatuses[player].powerLevel = 6;
        s.initPlayer(player, types[player], 1);
        actors::Actor& ship = s.ships[player];
        ship.state = static_cast<int>(actors::ShipState::Flying);
        ship.ship.viewPosition[0] = player == 0 ? -0.3f : 0.3f;
        ship.ship.viewPosition[2] = 0.0f;
    }
    s.playerStatuses[1].subWeaponKind = 6;
    s.playerStatuses[1].subWeaponLevel = 3;
    s.flightBoxX = 74.558449f;
    s.flightBoxY = 74.558449f;
    s.flightBoxZ = 60.0f;
    s.flightStepX = 0.033333335f;
    s.flightStepZ = 0.03666667f;
    s.flightDepthFactor = 0.42955482f;
    s.lateralYawFactor = 200.0f;
    s.fovTanX = 0.5522848f;
    s.fovTanY = 0.41421357f;
}

// Fire as a player holds it pressed with a new press every eighth tick, the ships kept blinking (hits discarded);
// then the parts seen from behind the ships, as the last drawn frame would have left them for the lock-on list.
inline void holdFire(stage::Stage& s, int tick)
{
    for (int player = 0; player < 2; ++player) {
        stage::PlayerInput& fire = s.playerStatuses[player].inputs[stage::kInputFire];
        fire.pressed = 1;
        fire.held = tick % 8;
        s.ships[player].ship.stateTimer = 0;
    }
    s.projectActorParts({0.0f, 60.0f, s.coursePosition.z - 150.0f}, {0.0f, -0.3f, 1.0f}, {0.0f, 1.0f, 0.0f}, 512,
                        384);
}

class Crowd {
public:
    explicit Crowd(std::uint32_t seed) : rng_(seed) {}

    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng_); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    // Types, part tables, patterns, shot rows and effect types; two players flying at the camera.
    void defineData(stage::Stage& s)
    {
        layStraightCourse(s);
        for (int t = kCrowdFirstType; t < kCrowdFirstType + kCrowdTypes; ++t) {
            actors::ActorType& type = s.actorTypes[t];
            actors::ActorPartTable& table = s.partTables[t];
            const int parts = pick(1, 8);
            type.partCount = parts;
            table.partCount = parts;
            type.explosionSize = uniform(5.0f, 30.0f);
            for (int p = 0; p < parts; ++p) {
                type.partShape[p] = 1;
                type.partOffset[p] = {uniform(-40.0f, 40.0f), uniform(-20.0f, 20.0f), uniform(-40.0f, 40.0f)};
                type.partRadius[p] = uniform(8.0f, 40.0f);
                table.partMaxHitPoints[p] = pick(200, 800);
                table.partRule[p] = pick(0, 9) == 0 ? 0 : 1;
                table.partScore[p] = 100;
                table.partMotion[p] = pick(0, 3) == 0 ? 1 : pick(0, 9);
                table.partBreakEffect[p] = pick(1, 35);
            }
            table.deathKind = pick(1, 6);
            table.deathEffect = pick(1, 35);
        }
        int point = 0;
        int state = 0;
        for (int n = 1; n <= kCrowdPatterns; ++n) {
            actors::Pattern& pattern = s.patterns[n];
            pattern.anchored = 1;
            pattern.childType = kCrowdFirstType;
            pattern.pointStart = point;
            pattern.valueAStart = point;
            pattern.valueBStart = point;
            pattern.stateStart = state;
            pattern.pointCount = kCrowdPatternPoints;
            const float sway = uniform(10.0f, 80.0f);
            const float speed = uniform(-4.0f, 1.0f);
            for (int k = 0; k < kCrowdPatternPoints; ++k) {
                const float f = static_cast<float>(k);
                s.patternPoints[point] = {sway * std::sin(f * 0.05f), 0.3f * sway * std::cos(f * 0.07f), speed * f};
                s.patternValuesA[point] = 100.0f * std::sin(f * 0.05f);
                s.patternValuesB[point] = 0.0f;
                ++point;
            }
            for (int k = 0; k < pattern.stateCount(); ++k) {
                actors::PatternPointState& st = s.pointStates[state++];
                st = {};
                st.motionWord = static_cast<std::uint16_t>(pick(0, 2) * 1000 + pick(0, 2) * 100 + pick(0, 9) * 10);
                if (k % 3 == 1) {
                    static constexpr int kPrograms[] = {1, 5, 10, 11, 16, 21, 26, 31, 33, 36, 37};
                    st.command = static_cast<std::uint16_t>(actors::PatternCommand::Fire);
                    st.paramA = static_cast<std::int16_t>(kPrograms[pick(0, 10)]);
                    st.paramB = st.paramA;
                    st.paramC = st.paramA;
                } else if (k % 3 == 2) {
                    st.command = static_cast<std::uint16_t>(actors::PatternCommand::MotionByX);
                    st.paramA = 20;
                    st.paramB = 1020;
                    st.paramC = 20;
                    st.paramD = 1020;
                }
            }
        }
        for (int type = 0; type < actors::kShotTypeCount; ++type) {
            const bool player = type >= kCrowdFirstPlayerShot;
            for (int r = 0; r < actors::kRankCount; ++r) {
                actors::ShotType& row = s.shotTypes[type * actors::kRankCount + r];
                row.speed = player ? 20.0f + static_cast<float>(type % 10) * 12.0f : 6.0f + static_cast<float>(type % 7);
                row.life = player ? 40 : 80;
                row.radius = player ? 4 + type % 6 : 3;
                row.power = player ? 30 : 1;
                row.damage = player ? 3 : 1;
                row.spawnEffect = 0;
                row.terrainEffect = 13;
                row.hitEffect = 16;
            }
        }
        for (int e = 1; e <= actors::kLastEffectType; ++e)
            s.effectTypes[e] = {0, 20, 0};
        s.shipRadii[0] = 5.0f;
        s.shipRadii[1] = 5.0f;
        flyTwoShips(s);
    }

    // Fills the free actor slots with spawns spread over the 2000 units ahead of the camera.
    void fillActors(stage::Stage& s)
    {
        while (s.actorFirstFree < actors::kActorCapacity) {
            const engine::Vector3 at{uniform(-300.0f, 300.0f), uniform(-150.0f, 150.0f),
                                     kCrowdCameraZ + uniform(0.0f, 2000.0f)};
            s.spawnActor({kCrowdFirstType + pick(0, kCrowdTypes - 1), 0, at, pick(-300, 300), pick(1, kCrowdPatterns)});
        }
    }

    // Gives every live actor a random place and its parts around it, as a tick would have left them: the shots'
    // test world, where the actors stand still.
    void placeActors(stage::Stage& s)
    {
        for (int i = 0; i < s.actorHighWater; ++i) {
            actors::Actor& a = s.actors[i];
            const actors::ActorType& type = s.actorTypes[a.type];
            a.worldPosition = a.startPosition;
            for (int p = 0; p < type.partCount; ++p) {
                const engine::Vector3& o = type.partOffset[p];
                a.partPosition[p] = {a.worldPosition.x + o.x, a.worldPosition.y + o.y, a.worldPosition.z + o.z};
                if (pick(0, 7) == 0)
                    a.partHitPoints[p] = 0;
            }
            if (pick(0, 19) == 0)
                a.hitPoints = 0;
        }
    }

    // Fills the free shot slots: player shots from the ships' side (with a barrier now and then) and enemy shots
    // coming back.
    void fillShots(stage::Stage& s)
    {
        while (s.shotFirstFree < actors::kShotCapacity) {
            const bool player = pick(0, 3) != 0;
            const engine::Vector3 at{uniform(-300.0f, 300.0f), uniform(-150.0f, 150.0f),
                                     kCrowdCameraZ + uniform(0.0f, 2000.0f)};
            if (player) {
                const int type = pick(0, 30) == 0 ? 70 + pick(0, 6) : kCrowdFirstPlayerShot + pick(0, 9);
                s.createShot(0, type, &s.ships[pick(0, 1)], nullptr, at, pick(-300, 300), pick(-100, 100), 0);
            } else {
                s.createShot(1, 11 + pick(0, 13), &s.actors[0], nullptr, at, 1800 + pick(-300, 300), 0, 1);
            }
        }
    }

    void fillEffects(stage::Stage& s)
    {
        while (s.effectFirstFree < actors::kEffectCapacity) {
            const engine::Vector3 at{uniform(-300.0f, 300.0f), uniform(-150.0f, 150.0f),
                                     kCrowdCameraZ + uniform(0.0f, 2000.0f)};
            s.createEffect(pick(1, actors::kLastEffectType), at, 0, 10.0f, pick(0, 1), nullptr);
        }
    }

    // A world on the heap with this crowd's data and the actor pool full, flown for `ticks` ticks of actors, shots
    // and effects; with `topUp` the shot and effect pools are filled again after every tick.
    std::unique_ptr<stage::Stage> flownWorld(int ticks, bool topUp)
    {
        auto world = std::make_unique<stage::Stage>();
        stage::Stage& s = *world;
        s.initialize();
        defineData(s);
        fillActors(s);
        for (int tick = 0; tick < ticks; ++tick) {
            s.updateActors();
            s.updateShots();
            s.updateEffects();
            if (topUp) {
                fillShots(s);
                fillEffects(s);
            }
        }
        return world;
    }

private:
    std::mt19937 rng_;
};

}  // namespace actortest
