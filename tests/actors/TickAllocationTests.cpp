// A world tick of players, actors, shots and effects with full pools allocates nothing, nor does drawing them (the
// ships, actors, shots and effects) or projecting the parts: every record lives in the Stage.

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

// The whole family of plain and array forms, so that every allocation of this program, the graphics driver's too,
// is made and freed by the same pair. Kept out of line: inlined into a caller, the compiler would pair the library's
// own new with our free.
namespace {

void* counted(std::size_t size) noexcept
{
    if (counter().counting)
        ++counter().allocations;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (void* p = counted(size))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* operator new[](std::size_t size)
{
    if (void* p = counted(size))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return counted(size);
}

[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return counted(size);
}

[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete[](void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept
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

TEST_F(TickAllocation, DrawingFullPoolsAllocatesNothing)
{
    actortest::Crowd crowd(9);
    const auto s = crowd.flownWorld(20, true);
    s->updateShots();
    s->updateEffects();
    counter().counting = true;
    for (int frame = 0; frame < 3; ++frame) {
        s->clearRenderLists();
        s->drawActors();
        s->drawShots();
        s->drawEffects();
    }
    counter().counting = false;
    EXPECT_EQ(counter().allocations, 0);
    EXPECT_GT(s->drawEntryCount, 1000);
    EXPECT_GT(s->spriteCount, 100);
    EXPECT_GT(s->stripCount, 0);
    EXPECT_GT(s->shadowCount, 400);
}

}  // namespace
