#include "actors/SlotPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/ActorConstants.h"

namespace {

struct Record {
    int alive;
    int tag;
};

constexpr int kSmall = 4;

enum class Op { Allocate, Free };

struct Step {
    Op op;
    int slot;      // the slot to free, or the slot the allocation must return (-1 dropped)
    int highWater;
    int firstFree;
};

// One script of allocations and frees, run on a pool of four with and without a sentinel record behind it.
const Step kScript[] = {
    {Op::Allocate, 0, 1, 1},   // empty pool: slot 0, mark 1, first free 1
    {Op::Allocate, 1, 2, 2},
    {Op::Allocate, 2, 3, 3},
    {Op::Allocate, 3, 4, 4},   // full: first free is the capacity
    {Op::Allocate, -1, 4, 4},  // dropped, nothing changes
    {Op::Free, 1, 4, 1},       // a middle slot only lowers first free
    {Op::Allocate, 1, 4, 4},
    {Op::Free, 2, 4, 2},
    {Op::Free, 1, 4, 1},
    {Op::Free, 3, 1, 1},       // the top slot: the mark drops past the free slots below
    {Op::Free, 3, 1, 1},       // already free: nothing
    {Op::Allocate, 1, 2, 2},
    {Op::Free, 0, 2, 0},
    {Op::Allocate, 0, 2, 2},
    {Op::Free, 1, 1, 1},
    {Op::Free, 0, 0, 0},       // empty again
};

template <std::size_t Size>
void runScript(Record (&records)[Size])
{
    int highWater = 0;
    int firstFree = 0;
    int tag = 100;
    for (const Step& step : kScript) {
        if (step.op == Op::Allocate) {
            const int slot = actors::allocateSlot<kSmall>(records, highWater, firstFree);
            EXPECT_EQ(slot, step.slot);
            if (slot >= 0)
                records[slot] = {1, ++tag};
        } else {
            actors::freeSlot<kSmall>(records, highWater, firstFree, step.slot);
        }
        EXPECT_EQ(highWater, step.highWater) << "after step " << (&step - kScript);
        EXPECT_EQ(firstFree, step.firstFree) << "after step " << (&step - kScript);
    }
}

TEST(SlotPool, FollowsTheDisciplineWithoutASentinel)
{
    Record records[kSmall] = {};
    runScript(records);
}

TEST(SlotPool, FollowsTheDisciplineWithASentinelThatStaysFree)
{
    Record records[kSmall + 1] = {};
    records[kSmall] = {0, 77};
    runScript(records);
    EXPECT_EQ(records[kSmall].alive, 0);
    EXPECT_EQ(records[kSmall].tag, 77);
}

TEST(SlotPool, StaleFlagsAboveTheMarkAreClearedAsTheMarkGrows)
{
    Record records[kSmall] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    int highWater = 0;  // a reset of the counters alone leaves the old flags
    int firstFree = 0;
    EXPECT_EQ(actors::allocateSlot<kSmall>(records, highWater, firstFree), 0);
    records[0].alive = 1;
    EXPECT_EQ(records[1].alive, 0);
    EXPECT_EQ(highWater, 1);
    EXPECT_EQ(firstFree, 1);
    EXPECT_EQ(actors::allocateSlot<kSmall>(records, highWater, firstFree), 1);
    records[1].alive = 1;
    EXPECT_EQ(records[2].alive, 0);
    EXPECT_EQ(records[3].alive, 1);
    EXPECT_EQ(firstFree, 2);
}

TEST(SlotPool, TakingTheLastShotRecordFillsThePoolWithoutTouchingPastIt)
{
    // Exactly as many records as the capacity, on the heap so that the sanitizer sees any access past the end.
    auto records = std::make_unique<Record[]>(actors::kShotCapacity);
    auto& shots = *reinterpret_cast<Record(*)[actors::kShotCapacity]>(records.get());
    for (int i = 0; i < actors::kShotCapacity - 1; ++i)
        shots[i].alive = 1;
    int highWater = actors::kShotCapacity - 1;
    int firstFree = actors::kShotCapacity - 1;

    EXPECT_EQ(actors::allocateSlot<actors::kShotCapacity>(shots, highWater, firstFree), 1999);
    shots[1999].alive = 1;
    EXPECT_EQ(highWater, 2000);
    EXPECT_EQ(firstFree, 2000);
    EXPECT_EQ(actors::allocateSlot<actors::kShotCapacity>(shots, highWater, firstFree), -1);

    for (int slot : {700, 1999, 0}) {
        EXPECT_TRUE(actors::freeSlot<actors::kShotCapacity>(shots, highWater, firstFree, slot));
        EXPECT_EQ(firstFree, slot);
        EXPECT_EQ(actors::allocateSlot<actors::kShotCapacity>(shots, highWater, firstFree), slot);
        shots[slot].alive = 1;
        EXPECT_EQ(firstFree, 2000);
    }
}

TEST(SlotPool, APassVisitsRecordsCreatedAboveTheCurrentIndexInTheSamePass)
{
    Record records[8] = {};
    int highWater = 0;
    int firstFree = 0;
    auto create = [&] {
        const int slot = actors::allocateSlot<8>(records, highWater, firstFree);
        records[slot].alive = 1;
        return slot;
    };
    create();  // 0
    create();  // 1
    create();  // 2
    actors::freeSlot<8>(records, highWater, firstFree, 0);

    std::vector<int> visited;
    std::vector<int> created;
    actors::forEachLive(records, highWater, [&](int i) {
        visited.push_back(i);
        if (i == 1)
            created.push_back(create());  // slot 0, below: next pass
        if (i == 2)
            created.push_back(create());  // slot 3, above the old mark: this pass
    });
    EXPECT_EQ(created, (std::vector<int>{0, 3}));
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

}  // namespace
