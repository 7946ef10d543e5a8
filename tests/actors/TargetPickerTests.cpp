// The lock-on pickers' choices over hand-made lists, and the list built once a tick by the first picker.

#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/actors/ShipWorld.h"

namespace {

using engine::Vector3;

class TargetPickers : public actortest::ShipWorld {
protected:
    void SetUp() override
    {
        ShipWorld::SetUp();
        ship().position = {0.0f, 0.0f, actortest::kCameraZ};
    }
    actors::Actor& ship() { return stage->ships[0]; }

    // The list as given, entry i at the ship's position plus the offset, serial 100 + i; built for this tick.
    void list(std::initializer_list<Vector3> offsets)
    {
        int i = 0;
        for (const Vector3& d : offsets) {
            actors::TargetEntry& e = stage->targets[i];
            e = {100 + i, i, 0, {d.x, d.y, actortest::kCameraZ + d.z}};
            stage->targetKeys[i] = {&e, e.position.z};
            ++i;
        }
        stage->targetCount = i;
        stage->targetListValid = 1;
    }
    // The picked entry's index in the list, -1 for null and -2 for the no-target record.
    int indexOf(const actors::TargetEntry* e) const
    {
        if (e == nullptr)
            return -1;
        if (e == &stage->noTarget)
            return -2;
        return e->serial - 100;
    }
};

TEST_F(TargetPickers, TheConeTakesTheBestScoreBelow150InItsAsymmetricCone)
{
    struct Case {
        std::initializer_list<Vector3> entries;
        int mirror;
        int picked;
    };
    const Case cases[] = {
        {{{100, 0, 70}}, 0, 0},                  // 55 degrees toward +x: 70 + 100 x 0.5774 = 127.74
        {{{-100, 0, 70}}, 0, -1},                // beyond 30 degrees toward -x
        {{{-100, 0, 70}}, 1, 0},                 // mirrored
        {{{30, 0, -40}, {0, 0, 5}, {0, 0, 5.1f}}, 0, 2},  // behind and at 5 or nearer: skipped
        {{{0, 0, 600.1f}, {0, 0, 100}}, 0, -1},  // the scan ends at 600.0256
        {{{0, 180, 100}}, 0, -1},                // 61 degrees up
        {{{0, -170, 100}}, 0, 0},                // 59.5 degrees down
        {{{0, 0, 150}}, 0, -1},                  // a score of exactly 150
        {{{0, 0, 149.9f}}, 0, 0},
        {{{0, 0, 100}, {0, 0, 100}}, 0, 0},      // of equal scores, the earlier
        {{{100, 0, 60}, {0, 0, 100}}, 0, 1},     // 117.74 against 100
        {{}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        list(c.entries);
        EXPECT_EQ(indexOf(stage->pickTargetInCone(ship(), c.mirror)), c.picked);
    }
}

TEST_F(TargetPickers, TheLaneTakesTheFirstTargetAheadWithinItsBounds)
{
    struct Case {
        std::initializer_list<Vector3> entries;
        int picked;
    };
    const Case cases[] = {
        {{{0, 0, -10}, {0, 0, 0}}, 1},        // at the ship's own z
        {{{49.9f, 0, 100}}, 0},
        {{{50, 0, 100}, {-10, 149, 200}}, 1},
        {{{0, 150, 100}}, -2},
        {{{0, 0, 2500}, {0, 0, 100}}, -2},    // beyond the shot limit first: no target, whatever follows
        {{{0, 0, 1999}}, 0},
        {{}, -2},
    };
    stage->shotLimitZ = actortest::kCameraZ + 2000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        list(c.entries);
        EXPECT_EQ(indexOf(stage->pickTargetAhead(ship())), c.picked);
    }
}

TEST_F(TargetPickers, TheRandomAndIndexPickersCountTheTargetsStrictlyAhead)
{
    list({{0, 0, -20}, {0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    EXPECT_EQ(indexOf(stage->pickTargetByIndex(ship(), 0)), 2);
    EXPECT_EQ(indexOf(stage->pickTargetByIndex(ship(), 4)), 3);
    EXPECT_EQ(indexOf(stage->pickTargetByIndex(ship(), 5)), 4);
    scriptRandom({7});
    EXPECT_EQ(indexOf(stage->pickRandomTargetAhead(ship())), 2 + 7 % 3);
    EXPECT_EQ(drawsSinceScript(), 1u);

    // Seven ahead: one of the five nearest.
    list({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 0, 6}, {0, 0, 7}});
    scriptRandom({9});
    EXPECT_EQ(indexOf(stage->pickRandomTargetAhead(ship())), 4);

    // Nothing ahead: the no-target record, and no draw.
    list({{0, 0, -20}, {0, 0, 0}});
    scriptRandom({9});
    EXPECT_EQ(indexOf(stage->pickRandomTargetAhead(ship())), -2);
    EXPECT_EQ(indexOf(stage->pickTargetByIndex(ship(), 3)), -2);
    EXPECT_EQ(indexOf(stage->pickTargetAhead(ship())), 1);
    EXPECT_EQ(drawsSinceScript(), 0u);
}

TEST_F(TargetPickers, TheFirstPickerOfATickBuildsTheListAndTheRestUseIt)
{
    defineStill(1, 100);
    auto enemyAt = [this](float dz) {
        const Vector3 at{0.0f, 0.0f, actortest::kCameraZ + dz};
        const int slot = spawn(kPlane, 1, at);
        stage->actors[slot].partPosition[0] = at;
        stage->actors[slot].partOnScreen[0] = 1;
        return slot;
    };
    enemyAt(100.0f);
    stage->targetListValid = 0;
    EXPECT_EQ(stage->pickTargetAhead(ship())->actorIndex, 0);
    EXPECT_EQ(stage->targetListValid, 1);
    enemyAt(50.0f);
    EXPECT_EQ(stage->pickTargetAhead(ship())->actorIndex, 0);
    // The players' update begins a new tick: the next pick sees the new enemy.
    stage->updatePlayers();
    EXPECT_EQ(stage->targetListValid, 0);
    EXPECT_EQ(stage->pickTargetAhead(ship())->actorIndex, 1);
    // A cleared list is empty until the next build.
    stage->clearTargets();
    EXPECT_EQ(stage->targetListValid, 1);
    EXPECT_EQ(stage->pickTargetAhead(ship()), &stage->noTarget);
}

TEST_F(TargetPickers, TheNullVectorIsNull)
{
    EXPECT_EQ(stage::nullVector(), nullptr);
}

}  // namespace
