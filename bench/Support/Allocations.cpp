#include "bench/Support/Allocations.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
thread_local size_t AllocationCount = 0;
}

[[gnu::noinline]] void* operator new(size_t size)
{
    ++AllocationCount;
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
