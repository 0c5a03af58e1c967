#include "COMMON/Platform/Os/Heap.h"

#include <algorithm>
#include <climits>
#include <malloc.h>

namespace Os
{
void ReturnLargeBlocksWhenFreed(size_t smallest)
{
    // Setting the bound also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(std::min<size_t>(smallest, INT_MAX)));
}
} // namespace Os
