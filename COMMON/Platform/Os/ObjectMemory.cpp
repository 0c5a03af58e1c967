#include "COMMON/Platform/Os/ObjectMemory.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace Os::ObjectMemory
{
namespace
{
constexpr size_t LINE = ALIGNMENT;

/// The first line of every block: how many of its slots are in use.
struct cBlockHead
{
    size_t m_Taken = 0;
    /// Whether it waits, off the free lists, to be carved afresh.
    bool m_Emptied = false;
};

struct cFreeSlot
{
    cFreeSlot* m_Next;
};

/// Slots are carved from the current block in the order in which they are asked for, so that the objects that a
/// level makes together, a ship with its pods and nodes, lie together. A freed slot serves the next object of its
/// size. A block other than the current one whose every slot has come back is carved afresh, from its start, once its
/// slots have been taken off the free lists: otherwise the next level would be laid out over the holes of the last
/// one, scattered by size.
class cSlots
{
public:
    void* Take(size_t size)
    {
        const size_t lines = LinesOf(size);
        const std::lock_guard lock(m_Lock);
        while (cFreeSlot* slot = m_Free[lines])
        {
            cBlockHead& head = HeadOf(slot);
            if (head.m_Taken == 0 && &head != m_Current)
            {
                // An empty block: carve it afresh rather than give out one of its holes.
                TakeEmptyBlocksOffFreeLists();
                continue;
            }
            m_Free[lines] = slot->m_Next;
            ++head.m_Taken;
            return slot;
        }
        const size_t bytes = lines * LINE;
        if (static_cast<size_t>(m_End - m_Next) < bytes)
            // The rest of the old block is too small for this slot; it stays unused rather than being cut up, since
            // most objects are of a few sizes that fill a block well.
            StartBlock(m_Empty.empty() ? NewBlock() : PopEmptyBlock());
        ++m_Current->m_Taken;
        return std::exchange(m_Next, m_Next + bytes);
    }

    void Give(void* object, size_t size) noexcept
    {
        const size_t lines = LinesOf(size);
        const std::lock_guard lock(m_Lock);
        --HeadOf(object).m_Taken;
        m_Free[lines] = ::new (object) cFreeSlot{m_Free[lines]};
    }

private:
    static size_t LinesOf(size_t size) { return size == 0 ? 1 : (size + LINE - 1) / LINE; }

    static cBlockHead& HeadOf(void* slot)
    {
        return *reinterpret_cast<cBlockHead*>(reinterpret_cast<uintptr_t>(slot) & ~(BLOCK - 1));
    }

    /// Drops from every free list the slots of the blocks that have no slot in use, keeps those blocks for carving
    /// afresh, and carves the current one afresh if it is among them. Only a block other than the current one sets it
    /// off, and such a block comes here once each time it empties after it was carved or filled, so the walk over every
    /// free slot is rare.
    void TakeEmptyBlocksOffFreeLists()
    {
        m_Empty.reserve(m_Blocks); // So that the walk cannot fail half done.
        const bool currentEmpty = m_Current->m_Taken == 0;
        for (cFreeSlot*& list : m_Free)
            for (cFreeSlot** link = &list; *link;)
            {
                cBlockHead& head = HeadOf(*link);
                if (head.m_Taken != 0)
                {
                    link = &(*link)->m_Next;
                    continue;
                }
                if (!head.m_Emptied && &head != m_Current)
                    m_Empty.push_back(&head);
                head.m_Emptied = true;
                *link = (*link)->m_Next;
            }
        if (currentEmpty)
            StartBlock(reinterpret_cast<std::byte*>(m_Current));
    }

    std::byte* PopEmptyBlock() noexcept
    {
        cBlockHead* head = m_Empty.back();
        m_Empty.pop_back();
        return reinterpret_cast<std::byte*>(head);
    }

    void StartBlock(std::byte* block)
    {
        m_Current = ::new (block) cBlockHead;
        m_Next = block + LINE;
        m_End = block + BLOCK;
    }

    /// A block on a boundary of its own size, which a large page needs, and by which a slot finds its block's head.
    std::byte* NewBlock()
    {
        void* mapped = mmap(nullptr, 2 * BLOCK, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + BLOCK - 1) & ~(BLOCK - 1);
        if (aligned > start)
            munmap(mapped, aligned - start);
        if (const uintptr_t after = aligned + BLOCK; after < start + 2 * BLOCK)
            munmap(reinterpret_cast<void*>(after), start + 2 * BLOCK - after);
        madvise(reinterpret_cast<void*>(aligned), BLOCK, MADV_HUGEPAGE); // Only a hint: the block serves either way.
        ++m_Blocks;
        return reinterpret_cast<std::byte*>(aligned);
    }

    std::mutex m_Lock;
    std::array<cFreeSlot*, LARGEST_SLOT / LINE + 1> m_Free{};
    /// Blocks with no slot in use and none on a free list, to carve before any new one.
    std::vector<cBlockHead*> m_Empty;
    size_t m_Blocks = 0;
    cBlockHead* m_Current = nullptr;
    std::byte* m_Next = nullptr;
    std::byte* m_End = nullptr;
};

cSlots& Slots()
{
    // Never destroyed: objects that static destructors end still come back here.
    static cSlots& slots = *new cSlots;
    return slots;
}
} // namespace

void* Allocate(size_t size)
{
    if (ON_ORDINARY_HEAP || size > LARGEST_SLOT)
        return ::operator new(size, std::align_val_t{LINE});
    return Slots().Take(size);
}

void Free(void* object, size_t size) noexcept
{
    if (!object)
        return;
    if (ON_ORDINARY_HEAP || size > LARGEST_SLOT)
        ::operator delete(object, std::align_val_t{LINE});
    else
        Slots().Give(object, size);
}
} // namespace Os::ObjectMemory
