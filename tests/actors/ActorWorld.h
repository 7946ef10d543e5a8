#pragma once
// The actors' test world: a Stage on the heap on a straight course, where course and world coordinates are the
// same (path point k at (0, 0, 2k), yaw 0; the camera's step 10000), an open terrain matrix, one flying ship of
// player 0, the game's own tables with a random table whose next draws a test can script, and the sound requests
// counted afresh.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

#include "engine/Trigonom.h"
#include "platform/SoundVoiceAllocator.h"
#include "stage/Stage.h"
#include "tests/actors/ActorCrowd.h"
#include "tests/engine/TrigonomFixture.h"

namespace actortest {

inline constexpr int kCameraStep = kCrowdCameraStep;
inline constexpr float kCameraZ = kCrowdCameraZ;
inline constexpr std::uint32_t kScriptStart = 1000;

// One pattern point: offset from the origin, yaw value, pitch or roll value.
struct Point {
    engine::Vector3 offset;
    float a = 0.0f;
    float b = 0.0f;
};

class ActorWorld : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        enginetest::loadGeneratedTables();
        saved() = std::make_unique<std::uint32_t[]>(engine::kRandomTableSize);
        for (int i = 0; i < engine::kRandomTableSize; ++i)
            saved()[i] = engine::Trigonom::tables().random[i];
    }
    static void TearDownTestSuite()
    {
        engine::Trigonom::tables().reset();
        saved().reset();
    }

    void SetUp() override
    {
        for (int i = 0; i < engine::kRandomTableSize; ++i)
            engine::Trigonom::tables().random[i] = saved()[i];
        engine::setRandomPosition(0);
        platform::resetSoundVoiceState();
        nextPoint_ = 0;
        nextState_ = 0;
        // A fresh world in the same memory: the cases of one test reuse it without a new 10 MB allocation.
        if (stage) {
            stage->~Stage();
            new (stage.get()) stage::Stage();
        } else {
            stage = std::make_unique<stage::Stage>();
        }
        stage::Stage& s = *stage;
        s.initialize();
        layStraightCourse(s);
        s.clearActors();
        s.initShots();
        s.initEffects();
        // Player 0 flies a ship of type 0 at the camera's step.
        s.playerStatuses[0].start(0, 3, 0, 3);
        s.playingPlayers[0] = 0;
        s.playingShipCount = 1;
        s.shipRadii[0] = 5.0f;
        placeShip(0, {0.0f, 0.0f, kCameraZ});
    }

    void placeShip(int player, const engine::Vector3& at)
    {
        actors::Actor& ship = stage->ships[player];
        ship.serial = player;
        ship.alive = 1;
        ship.type = stage->playerStatuses[player].shipType;
        ship.state = static_cast<int>(actors::ShipState::Flying);
        ship.position = at;
        ship.worldPosition = at;
        ship.partDamage[0] = -1;
        stage->playerTargets[player] = {player, 0, 0, at};
    }

    // The next draws of randomGlobal(n) give value % n for these values, in order.
    static void scriptRandom(std::initializer_list<std::uint32_t> values)
    {
        std::uint32_t at = kScriptStart;
        for (std::uint32_t v : values)
            engine::Trigonom::tables().random[at++ & engine::kRandomPositionMask] = v;
        engine::setRandomPosition(kScriptStart);
    }
    static std::uint32_t drawsSinceScript() { return engine::randomPosition() - kScriptStart; }

    static int requests(int sound) { return platform::soundVoiceState().requests[sound]; }

    // Effect types 1..39 living 5 ticks, a one-part type (10) and a three-part type (12), each part with 20 hit
    // points, radius 10.
    static constexpr int kPlane = 10;
    static constexpr int kTank = 12;
    void defineUsualActors()
    {
        for (int t = 1; t < 40; ++t)
            stage->effectTypes[t] = {0, 5, 0};
        defineType(kPlane, 1, 10.0f, 20);
        defineType(kTank, 3, 10.0f, 20);
    }

    // An actor type with `parts` parts of the given radius at offsets (0, 0, 10p), every part normal with `hitPoints`.
    void defineType(int type, int parts, float radius, int hitPoints)
    {
        actors::ActorType& t = stage->actorTypes[type];
        actors::ActorPartTable& table = stage->partTables[type];
        t.partCount = parts;
        table.partCount = parts;
        t.explosionSize = 10.0f;
        for (int p = 0; p < parts; ++p) {
            t.partShape[p] = 1;
            t.partOffset[p] = {0.0f, 0.0f, 10.0f * static_cast<float>(p)};
            t.partRadius[p] = radius;
            t.partSizePercent[p] = 100;
            table.partMaxHitPoints[p] = hitPoints;
            table.partRule[p] = static_cast<int>(actors::PartRule::Normal);
        }
        table.deathKind = static_cast<int>(actors::DeathKind::Vanish);
    }

    // Lays a pattern into the pools after the ones laid before, with one state per ten points.
    void definePattern(int index, const std::vector<Point>& points, int anchored = 1,
                       std::vector<actors::PatternPointState> states = {})
    {
        actors::Pattern& pattern = stage->patterns[index];
        pattern.anchored = anchored;
        pattern.pointStart = nextPoint_;
        pattern.valueAStart = nextPoint_;
        pattern.valueBStart = nextPoint_;
        pattern.stateStart = nextState_;
        pattern.pointCount = static_cast<int>(points.size());
        for (const Point& p : points) {
            stage->patternPoints[nextPoint_] = p.offset;
            stage->patternValuesA[nextPoint_] = p.a;
            stage->patternValuesB[nextPoint_] = p.b;
            ++nextPoint_;
        }
        states.resize(static_cast<std::size_t>(pattern.stateCount()));
        for (const actors::PatternPointState& st : states)
            stage->pointStates[nextState_++] = st;
    }

    // A pattern that holds still at its origin for `count` points.
    void defineStill(int index, int count, int anchored = 1, std::vector<actors::PatternPointState> states = {})
    {
        definePattern(index, std::vector<Point>(static_cast<std::size_t>(count)), anchored, std::move(states));
    }

    // Spawns an actor and returns its slot.
    int spawn(int type, int pattern, const engine::Vector3& at, int yaw = 0)
    {
        const int slot = stage->actorFirstFree;
        stage->spawnActor({type, 0, at, yaw, pattern});
        return slot;
    }

    static actors::PatternPointState command(actors::PatternCommand code, int a = 0, int b = 0, int c = 0, int d = 0,
                                             int word = 0)
    {
        actors::PatternPointState st{};
        st.motionWord = static_cast<std::uint16_t>(word);
        st.command = static_cast<std::uint16_t>(code);
        st.paramA = static_cast<std::int16_t>(a);
        st.paramB = static_cast<std::int16_t>(b);
        st.paramC = static_cast<std::int16_t>(c);
        st.paramD = static_cast<std::int16_t>(d);
        return st;
    }

    // A live shot of `type` in slot k that has run `age` ticks of its `life`, at `at` (also its aim point), every
    // other field zero.
    actors::Shot& putShot(int k, int type, int age, int life, const engine::Vector3& at)
    {
        actors::Shot& shot = stage->shots[k];
        shot = {};
        shot.alive = 1;
        shot.type = type;
        shot.age = age;
        shot.life = life;
        shot.position = at;
        shot.aimPoint = at;
        if (stage->shotHighWater <= k)
            stage->shotHighWater = k + 1;
        return shot;
    }

    int liveEffects(int type) const
    {
        int n = 0;
        for (int i = 0; i < stage->effectHighWater; ++i)
            n += stage->effects[i].alive == 1 && stage->effects[i].type == type;
        return n;
    }
    const actors::Effect* findEffect(int type) const
    {
        for (int i = 0; i < stage->effectHighWater; ++i)
            if (stage->effects[i].alive == 1 && stage->effects[i].type == type)
                return &stage->effects[i];
        return nullptr;
    }
    int liveShots(int type = -1) const
    {
        int n = 0;
        for (int i = 0; i < stage->shotHighWater; ++i)
            n += stage->shots[i].alive == 1 && (type < 0 || stage->shots[i].type == type);
        return n;
    }

    // The live shots of a type in slot order.
    std::vector<const actors::Shot*> shotsOf(int type) const
    {
        std::vector<const actors::Shot*> found;
        for (int i = 0; i < stage->shotHighWater; ++i)
            if (stage->shots[i].alive == 1 && stage->shots[i].type == type)
                found.push_back(&stage->shots[i]);
        return found;
    }

    std::unique_ptr<stage::Stage> stage;

private:
    static std::unique_ptr<std::uint32_t[]>& saved()
    {
        static std::unique_ptr<std::uint32_t[]> table;
        return table;
    }
    int nextPoint_ = 0;
    int nextState_ = 0;
};

}  // namespace actortest
