// A world tick of players, actors, shots and effects with full pools allocates nothing, nor do the ships' render
// records and the projection of the parts: every record lives in the Stage.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "tests/actors/ActorCrowd.h"
#include "tests/engine/TrigonomFixture.h"

namespace {

// Counts the allocations made while counting is on. Every allocation of this test program passes through here.
struct AllocationCounter {
    bool counting = false;
    int allocations = 0;
};

AllocationCounter& counter()
{
    static AllocationCounter instance;
    return instance;
}

}  // namespace

// Kept out of line: inlined into a caller, the compiler would pair the library's own new with our free.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (counter().counting)
        ++counter().allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

class TickAllocation : public enginetest::WithTables {};

TEST_F(TickAllocation, AWorldTickWithFullPoolsAllocatesNothing)
{
    auto s = std::make_unique<stage::Stage>();
    s->initialize();
    actortest::Crowd crowd(5);
    crowd.defineData(*s);
    actortest::armShips(*s);
    crowd.fillActors(*s);
    crowd.fillShots(*s);
    crowd.fillEffects(*s);
    counter().counting = true;
    for (int tick = 0; tick < 30; ++tick) {
        actortest::holdFire(*s, tick);
        s->updatePlayers();
        s->updateActors();
        s->updateShots();
        s->updateEffects();
        s->clearRenderLists();
        s->drawPlayers();
    }
    counter().counting = false;
    EXPECT_EQ(counter().allocations, 0);
    EXPECT_GT(s->shotHighWater, 1000);
    EXPECT_GT(s->targetCount, 0);
    EXPECT_GT(s->drawEntryCount, 6);
}

}  // namespace
