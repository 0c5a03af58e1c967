#pragma once

#include <cstddef>

namespace Os
{
/// How the heap serves a program that takes and frees several megabytes in every frame. Left alone, the
/// allocator follows the largest block freed so far with both bounds: large blocks then come from the heap, where
/// the holes that they leave among small blocks make the heap a little larger after every frame that needs more
/// than those before it.
struct cHeapSettings
{
    /// Blocks of this size and more get pages of their own, which go back to the system as soon as they are freed.
    size_t m_SmallestApart = size_t{128} << 10;

    /// Free memory at the end of the heap is kept up to this amount, so that the next frame need not fetch it again.
    size_t m_KeptAtEnd = size_t{8} << 20;
};

/// Fixes both bounds from now on.
void SetUpHeap(const cHeapSettings& settings = {});

/// Gives the system back every whole page that the heap holds free, inside it as well as at its end: for after a
/// piece of work that took far more than what follows it will use.
void GiveBackFreeHeap();
} // namespace Os
