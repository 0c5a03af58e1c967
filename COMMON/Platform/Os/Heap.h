#pragma once

#include <cstddef>

namespace Os
{
/// From now on, every block of at least `smallest` bytes gets pages of its own, which go back to the system as
/// soon as it is freed. Left alone, the allocator raises that bound to the largest block freed so far: a program
/// that keeps taking and freeing large blocks then gets them from the heap, where the holes that they leave among
/// small blocks make the heap a little larger after every frame that needs more than those before it.
void ReturnLargeBlocksWhenFreed(size_t smallest = size_t{128} << 10);
} // namespace Os
