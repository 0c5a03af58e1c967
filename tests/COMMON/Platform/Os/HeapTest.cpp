#include "COMMON/Platform/Os/Heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace
{
constexpr size_t MEGABYTE = size_t{1} << 20;

/// A block that the compiler cannot leave out.
void* Fill(size_t size, int value)
{
    static void* volatile block;
    block = std::malloc(size);
    return std::memset(block, value, size);
}
} // namespace

TEST(Heap, LargeBlocksGoBackAtOnceAndTheEndOfTheHeapIsKept)
{
    // Under the sanitizers malloc is theirs: glibc's bounds and its mallinfo2 figures do not apply, so only the
    // plain builds, which CI runs too, can check them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator takes no glibc bounds";
#endif
    Os::SetUpHeap();

    // Left alone, the allocator would take the next megabyte from the heap after this one is freed.
    std::free(Fill(MEGABYTE, 1));
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* large = Fill(MEGABYTE, 2);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + MEGABYTE);
    std::free(large);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);

    // A frame's worth of small blocks at the end of the heap, which left alone would be given back when freed.
    std::vector<void*> small;
    for (size_t taken = 0; taken < 4 * MEGABYTE; taken += 64 << 10)
        small.push_back(Fill(64 << 10, 3));
    for (auto block = small.rbegin(); block != small.rend(); ++block)
        std::free(*block);
    EXPECT_GE(mallinfo2().keepcost, 2 * MEGABYTE);
}
