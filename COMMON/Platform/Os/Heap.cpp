#include "COMMON/Platform/Os/Heap.h"

#include <algorithm>
#include <climits>
#include <malloc.h>

namespace Os
{
namespace
{
int Bound(size_t bytes)
{
    return static_cast<int>(std::min<size_t>(bytes, INT_MAX));
}
} // namespace

void SetUpHeap(const cHeapSettings& settings)
{
    // Setting a bound also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, Bound(settings.m_SmallestApart));
    mallopt(M_TRIM_THRESHOLD, Bound(settings.m_KeptAtEnd));
}

void GiveBackFreeHeap()
{
    malloc_trim(0);
}
} // namespace Os
