#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"

#include <gtest/gtest.h>

// The checks run in a program of their own, built without the sanitizers, since only glibc's allocator takes the
// bounds that the heap is given.
TEST(Heap, LargeBlocksGoBackAtOnceAndTheEndOfTheHeapIsKept)
{
    const Testing::cCommandResult result = Testing::RunCommand(Testing::BuildDirectory() / "tests/HeapProbe");
    EXPECT_EQ(result.m_Status, 0) << result.m_Output;
}
