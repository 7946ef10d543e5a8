// Freed memory stays in the heap for the next frame: a frame's worth of the rasteriser's 64 KB scene blocks, freed,
// leaves the heap as large as it was, and large blocks are taken from the heap too. (Under AddressSanitizer the sanitizer's own allocator stands in for the C
// library's, so there is nothing to check.)

#include "host/HeapPolicy.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(HeapPolicy, FreedBlocksStayInTheHeap)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's allocator replaces the heap";
    constexpr int kBlocks = 400;
    constexpr std::size_t kBlockBytes = 64 * 1024;
    host::keepFreedHeap();
    std::vector<void*> blocks(kBlocks);
    const std::size_t before = mallinfo2().arena;
    for (void*& block : blocks)
        block = std::malloc(kBlockBytes);
    const std::size_t grown = mallinfo2().arena;
    ASSERT_GE(grown, before + kBlocks * kBlockBytes / 2) << "the blocks came from the heap";
    for (void* block : blocks)
        std::free(block);
    EXPECT_GE(mallinfo2().arena, grown) << "nothing went back to the system";

    // A large block comes from the heap as well, not from a mapping of its own.
    const std::size_t mapped = mallinfo2().hblkhd;
    void* large = std::malloc(4 * 1024 * 1024);
    EXPECT_EQ(mallinfo2().hblkhd, mapped);
    std::free(large);
}

}  // namespace
