#include "bench/Support/Allocations.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
thread_local size_t AllocationCount = 0;
std::atomic<size_t> AllThreadsAllocationCount = 0;
} // namespace

[[gnu::noinline]] void* operator new(size_t size)
{
    ++AllocationCount;
    AllThreadsAllocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(std::max<size_t>(size, 1)))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

double CountAllocations(const std::function<void()>& work)
{
    const size_t before = AllocationCount;
    work();
    return static_cast<double>(AllocationCount - before);
}

double CountAllocationsOfAllThreads(const std::function<void()>& work)
{
    const size_t before = AllThreadsAllocationCount.load();
    work();
    return static_cast<double>(AllThreadsAllocationCount.load() - before);
}
