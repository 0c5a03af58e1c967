#pragma once

#include <cstddef>

/// The head of a tracked block of equal elements, which follow it. Blocks form a chain, newest first,
/// that is only ever freed whole.
class alignas(std::max_align_t) CNodeBlock
{
public:
    /// Puts a new block, whose elements are not initialised, at the head of a chain.
    static CNodeBlock* Create(CNodeBlock*& head, unsigned elementCount, unsigned elementSize);

    void* Data() { return this + 1; }

    /// Frees this block and all older ones.
    void FreeChain();

private:
    explicit CNodeBlock(CNodeBlock* next) : m_Next(next) {}

    CNodeBlock* m_Next;
};
