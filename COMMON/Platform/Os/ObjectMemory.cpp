#include "COMMON/Platform/Os/ObjectMemory.h"
#include "COMMON/Platform/Os/ObjectSlots.h"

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

/// A block whose slots in use fill less than this many lines lends none of its free slots: its holes would scatter the
/// next level over the last one's few survivors.
constexpr size_t SPARSE_LINES = BLOCK / LINE / 16;

/// The first line of every block.
struct cBlockHead
{
    enum class eState : uint8_t
    {
        LENDING,  ///< Its freed slots serve the next objects of their sizes.
        DRAINING, ///< Its freed slots are dropped, until the last comes back.
        EMPTIED,  ///< It waits, with no slot in use and none on a free list, to be carved afresh.
    };

    size_t m_TakenLines = 0; ///< Of the slots in use.
    eState m_State = eState::LENDING;
};

struct cFreeSlot
{
    cFreeSlot* m_Next;
};

/// Slots are carved from the current block in the order in which they are asked for, so that the objects that a
/// level makes together, a ship with its pods and nodes, lie together. A freed slot serves the next object of its
/// size. A block other than the current one that has become sparse, as the blocks of a level that has ended are, leaves
/// the free lists and drains, and is carved afresh from its start once its last slot has come back: otherwise the next
/// level would be laid out over the holes of the last one, scattered by size.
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
            if (&head != m_Current && head.m_TakenLines < SPARSE_LINES)
            {
                DrainSparseBlocks();
                continue;
            }
            m_Free[lines] = slot->m_Next;
            head.m_TakenLines += lines;
            return slot;
        }
        const size_t bytes = lines * LINE;
        if (static_cast<size_t>(m_End - m_Next) < bytes)
            // The rest of the old block is too small for this slot; it stays unused rather than being cut up, since
            // most objects are of a few sizes that fill a block well.
            StartBlock(m_Emptied.empty() ? NewBlock() : PopEmptiedBlock());
        m_Current->m_TakenLines += lines;
        return std::exchange(m_Next, m_Next + bytes);
    }

    void Give(void* object, size_t size) noexcept
    {
        const size_t lines = LinesOf(size);
        const std::lock_guard lock(m_Lock);
        cBlockHead& head = HeadOf(object);
        head.m_TakenLines -= lines;
        if (head.m_State == cBlockHead::eState::LENDING)
            m_Free[lines] = ::new (object) cFreeSlot{m_Free[lines]};
        else if (head.m_TakenLines == 0)
            Empty(head);
    }

private:
    static size_t LinesOf(size_t size) { return size == 0 ? 1 : (size + LINE - 1) / LINE; }

    static cBlockHead& HeadOf(void* slot)
    {
        return *reinterpret_cast<cBlockHead*>(reinterpret_cast<uintptr_t>(slot) & ~(BLOCK - 1));
    }

    /// Takes the free slots of every sparse block other than the current one off the free lists, and lets those blocks
    /// drain; the current one starts again from its first slot if none of its slots is in use. A block comes here
    /// once each time it becomes sparse after it was carved, so the walk over every free slot is rare.
    void DrainSparseBlocks() noexcept
    {
        const bool restartCurrent = m_Current->m_TakenLines == 0;
        for (cFreeSlot*& list : m_Free)
            for (cFreeSlot** link = &list; *link;)
            {
                cBlockHead& head = HeadOf(*link);
                const bool sparse = &head == m_Current ? restartCurrent : head.m_TakenLines < SPARSE_LINES;
                if (!sparse)
                {
                    link = &(*link)->m_Next;
                    continue;
                }
                *link = (*link)->m_Next;
                if (&head == m_Current || head.m_State != cBlockHead::eState::LENDING)
                    continue;
                if (head.m_TakenLines == 0)
                    Empty(head);
                else
                    head.m_State = cBlockHead::eState::DRAINING;
            }
        if (restartCurrent)
            StartBlock(reinterpret_cast<std::byte*>(m_Current));
    }

    void Empty(cBlockHead& head) noexcept
    {
        head.m_State = cBlockHead::eState::EMPTIED;
        m_Emptied.push_back(&head); // Never grows: it has room for every block.
    }

    std::byte* PopEmptiedBlock() noexcept
    {
        cBlockHead* head = m_Emptied.back();
        m_Emptied.pop_back();
        return reinterpret_cast<std::byte*>(head);
    }

    void StartBlock(std::byte* block) noexcept
    {
        m_Current = ::new (block) cBlockHead;
        m_Next = block + LINE;
        m_End = block + BLOCK;
    }

    /// A block on a boundary of its own size, which a large page needs, and by which a slot finds its block's head.
    std::byte* NewBlock()
    {
        m_Emptied.reserve(m_Blocks + 1);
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
    /// Blocks to carve before any new one.
    std::vector<cBlockHead*> m_Emptied;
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

void* TakeSlot(size_t size)
{
    return Slots().Take(size);
}

void GiveSlot(void* object, size_t size) noexcept
{
    Slots().Give(object, size);
}

void* Allocate(size_t size)
{
    if (ON_ORDINARY_HEAP || size > LARGEST_SLOT)
        return ::operator new(size, std::align_val_t{LINE});
    return TakeSlot(size);
}

void Free(void* object, size_t size) noexcept
{
    if (!object)
        return;
    if (ON_ORDINARY_HEAP || size > LARGEST_SLOT)
        ::operator delete(object, std::align_val_t{LINE});
    else
        GiveSlot(object, size);
}
} // namespace Os::ObjectMemory
