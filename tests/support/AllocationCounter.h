#pragma once
// Replaces the global operator new and delete of the test program that includes this header (one file of the
// program, and only programs that count): every allocation made while `countingAllocations` is set adds one to
// `allocationCount`. The GL driver's code generator allocates with the nothrow form; it comes from malloc too, since
// delete frees.

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
inline std::atomic<bool> countingAllocations{false};
inline std::atomic<long> allocationCount{0};
inline std::atomic<long> releaseCount{0};  // deletes while counting, for the blocks still live
}  // namespace testsupport

void* operator new(std::size_t size)
{
    if (testsupport::countingAllocations.load(std::memory_order_relaxed))
        testsupport::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (testsupport::countingAllocations.load(std::memory_order_relaxed))
        testsupport::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

// The replacement pair allocates with malloc and frees with free; GCC cannot see that once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    if (p != nullptr && testsupport::countingAllocations.load(std::memory_order_relaxed))
        testsupport::releaseCount.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    if (p != nullptr && testsupport::countingAllocations.load(std::memory_order_relaxed))
        testsupport::releaseCount.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
#pragma GCC diagnostic pop
