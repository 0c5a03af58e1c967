#include "COMMON/Platform/Os/Heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
/// A block that the compiler cannot leave out.
void* Fill(size_t size, int value)
{
    static void* volatile block;
    block = std::malloc(size);
    return std::memset(block, value, size);
}
} // namespace

TEST(Heap, LargeBlocksKeepTheirOwnPagesAfterOneIsFreed)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer has an allocator of its own";
#endif
    constexpr size_t MEGABYTE = size_t{1} << 20;
    Os::ReturnLargeBlocksWhenFreed();

    // Left alone, the allocator would take the next megabyte from the heap after this one is freed.
    std::free(Fill(MEGABYTE, 1));

    const size_t mappedBefore = mallinfo2().hblkhd;
    void* second = Fill(MEGABYTE, 2);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + MEGABYTE);
    std::free(second);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
}
