// The lock-on list built from the actors' parts, its bound and sort, and the projection of the parts to the screen.

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "tests/actors/ShipWorld.h"

namespace {

using engine::Vector3;

class TargetList : public actortest::ShipWorld {
protected:
    void SetUp() override
    {
        ShipWorld::SetUp();
        defineStill(1, 100);
        defineType(91, 1, 5.0f, 1);
    }

    // An actor with its parts placed at course z ahead of the camera's point, each `step` further, all on screen.
    int enemy(int type, float dz, float step = 10.0f)
    {
        const int slot = spawn(type, 1, {0.0f, 0.0f, actortest::kCameraZ + dz});
        actors::Actor& a = stage->actors[slot];
        for (int p = 0; p < stage->actorTypes[type].partCount; ++p) {
            a.partPosition[p] = {0.0f, 0.0f, actortest::kCameraZ + dz + step * static_cast<float>(p)};
            a.partOnScreen[p] = 1;
        }
        return slot;
    }

    std::vector<std::pair<int, int>> listed() const
    {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < stage->targetCount; ++i)
            out.emplace_back(stage->targetAt(i).actorIndex, stage->targetAt(i).part);
        return out;
    }
};

TEST_F(TargetList, OnlyLockableLivingOnScreenPartsOfEnemiesAreListedNearestFirst)
{
    constexpr int kArmoured = 13;
    defineType(kArmoured, 1, 5.0f, 10);
    stage->partTables[kArmoured].partRule[0] = static_cast<int>(actors::PartRule::Armoured);
    const int tank = enemy(kTank, 300.0f, -100.0f);  // parts at 300, 200, 100
    enemy(91, 50.0f);                                 // an item
    const int dead = enemy(kPlane, 60.0f);
    stage->actors[dead].partHitPoints[0] = 0;
    enemy(kArmoured, 70.0f);
    const int offScreen = enemy(kPlane, 80.0f);
    stage->actors[offScreen].partOnScreen[0] = 0;
    stage->freeActor(enemy(kPlane, 90.0f));
    const int plane = enemy(kPlane, 150.0f);

    stage->buildTargetList();
    EXPECT_EQ(listed(), (std::vector<std::pair<int, int>>{{tank, 2}, {plane, 0}, {tank, 1}, {tank, 0}}));
    EXPECT_EQ(stage->targetAt(0).serial, stage->actors[tank].serial);
    EXPECT_EQ(stage->targetAt(0).position.z, actortest::kCameraZ + 100.0f);
    EXPECT_EQ(stage->targetListValid, 1);
}

TEST_F(TargetList, TheBuildRefreshesTheShipsRecords)
{
    flying(1, 2);
    flying(0, 0);
    stage->ships[1].position = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(stage->playerTargets[1].actorIndex, 2);  // the ship type until the first build
    stage->buildTargetList();
    const actors::TargetEntry& record = stage->playerTargets[1];
    EXPECT_EQ(record.serial, 1);
    EXPECT_EQ(record.actorIndex, 0);  // first in the playing list
    EXPECT_EQ(record.part, 0);
    EXPECT_EQ(record.position.z, 3.0f);
    EXPECT_EQ(stage->playerTargets[0].actorIndex, 1);
    EXPECT_EQ(stage->targetCount, 0);
}

TEST_F(TargetList, TheListStopsAt2000KeepingTheLowestSlots)
{
    defineType(20, 16, 5.0f, 10);
    while (stage->actorFirstFree < actors::kActorCapacity)
        enemy(20, 100.0f + static_cast<float>(stage->actorFirstFree), 0.5f);
    stage->buildTargetList();
    ASSERT_EQ(stage->targetCount, actors::kTargetCapacity);
    for (int i = 0; i < stage->targetCount; ++i) {
        ASSERT_LT(stage->targetAt(i).actorIndex, 125) << i;
        if (i > 0) {
            ASSERT_LE(stage->targetAt(i - 1).position.z, stage->targetAt(i).position.z) << i;
        }
    }
}

TEST_F(TargetList, TheSortOrdersAnyTwoThousandKeys)
{
    for (const int order : {1, -1, 0}) {
        for (int i = 0; i < actors::kTargetCapacity; ++i)
            stage->targetKeys[i] = {&stage->targets[i], static_cast<float>(order * i)};
        actors::TargetEntry::sortByDepth(stage->targetKeys, 0, actors::kTargetCapacity - 1);
        for (int i = 1; i < actors::kTargetCapacity; ++i)
            ASSERT_LE(stage->targetKeys[i - 1].key, stage->targetKeys[i].key) << order << " " << i;
    }
}

TEST_F(TargetList, PartsAreProjectedToTheScreenAsTheRendererSeesThem)
{
    struct Case {
        Vector3 world;
        int x, y;
        int onScreen;
    };
    const Case cases[] = {
        {{50, 0, 100}, 0, 192, 1},         // the left edge is on the screen
        {{-50, 0, 100}, 512, 192, 0},      // the right edge is not
        {{0, 50, 100}, 256, 0, 1},         // the top edge is
        {{0, -50, 100}, 256, 384, 0},      // the bottom edge is not
        {{0, 0, -10}, INT_MIN, INT_MIN, 0},  // behind the eye
        {{0, 0, 0}, INT_MIN, INT_MIN, 0},    // in the eye's plane
        {{10, 0, 1e-30f}, INT_MIN, 192, 0},  // just in front, beyond any screen
    };
    stage->fovTanX = 0.5f;
    stage->fovTanY = 0.5f;
    const int slot = enemy(kPlane, 0.0f);
    actors::Actor& a = stage->actors[slot];
    for (const Case& c : cases) {
        a.partPosition[0] = c.world;
        stage->projectActorParts({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 512, 384);
        EXPECT_EQ(a.partScreenPoint[0].x, c.x) << c.world.x << " " << c.world.y << " " << c.world.z;
        EXPECT_EQ(a.partScreenPoint[0].y, c.y) << c.world.x << " " << c.world.y << " " << c.world.z;
        EXPECT_EQ(a.partOnScreen[0], c.onScreen) << c.world.x << " " << c.world.y << " " << c.world.z;
        // The eye looks along +z with +y up, so its x runs the other way.
        EXPECT_EQ(a.partEyePosition[0].x, -c.world.x);
        EXPECT_EQ(a.partEyePosition[0].z, -c.world.z);
    }

    // The view of 512 x 384 at the usual field, by hand: eye space (-20, 10, -100).
    stage->fovTanX = 0.5522848f;
    stage->fovTanY = 0.41421357f;
    a.partPosition[0] = {20.0f, 10.0f, 100.0f};
    stage->projectActorParts({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 512, 384);
    EXPECT_EQ(a.partScreenPoint[0].x, 163);  // 256 - 0.2 x 256 / 0.5522848
    EXPECT_EQ(a.partScreenPoint[0].y, 145);  // 192 - 0.1 x 192 / 0.41421357
    EXPECT_EQ(a.partOnScreen[0], 1);

    // The eye's place enters the view: from (5, 30, 40) the same offset lands on the same point.
    a.partPosition[0] = {25.0f, 40.0f, 140.0f};
    stage->projectActorParts({5, 30, 40}, {0, 0, 1}, {0, 1, 0}, 512, 384);
    EXPECT_EQ(a.partScreenPoint[0].x, 163);
    EXPECT_EQ(a.partScreenPoint[0].y, 145);

    // Turned a quarter to the right (looking along -x), a part ahead at -x is in the middle.
    a.partPosition[0] = {-100.0f, 0.0f, 0.0f};
    stage->projectActorParts({0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 512, 384);
    EXPECT_EQ(a.partScreenPoint[0].x, 256);
    EXPECT_EQ(a.partScreenPoint[0].y, 192);
}

TEST_F(TargetList, ItemsAreProjectedButNeverListed)
{
    stage->fovTanX = 0.5f;
    stage->fovTanY = 0.5f;
    const int item = enemy(91, 0.0f);
    actors::Actor& a = stage->actors[item];
    a.partPosition[0] = {0.0f, 0.0f, 100.0f};
    a.partOnScreen[0] = 0;
    stage->projectActorParts({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 512, 384);
    EXPECT_EQ(a.partOnScreen[0], 1);
    stage->buildTargetList();
    EXPECT_EQ(stage->targetCount, 0);
}

}  // namespace
