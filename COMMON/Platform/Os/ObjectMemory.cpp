#include "COMMON/Platform/Os/ObjectMemory.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace Os::ObjectMemory
{
namespace
{
constexpr size_t LINE = ALIGNMENT;
constexpr size_t BLOCK = size_t{2} << 20;

struct cFreeSlot
{
    cFreeSlot* m_Next;
};

class cSlots
{
public:
    void* Take(size_t size)
    {
        const size_t lines = LinesOf(size);
        const std::lock_guard lock(m_Lock);
        if (cFreeSlot* slot = m_Free[lines])
        {
            m_Free[lines] = slot->m_Next;
            return slot;
        }
        const size_t bytes = lines * LINE;
        if (static_cast<size_t>(m_End - m_Next) < bytes)
        {
            // The rest of the old block is too small for this slot; it stays unused rather than being cut up, since
            // most objects are of a few sizes that fill a block well.
            m_Next = NewBlock();
            m_End = m_Next + BLOCK;
        }
        return std::exchange(m_Next, m_Next + bytes);
    }

    void Give(void* object, size_t size) noexcept
    {
        const size_t lines = LinesOf(size);
        const std::lock_guard lock(m_Lock);
        m_Free[lines] = ::new (object) cFreeSlot{m_Free[lines]};
    }

private:
    static size_t LinesOf(size_t size) { return size == 0 ? 1 : (size + LINE - 1) / LINE; }

    /// A block on a boundary of its own size, which a large page needs.
    static std::byte* NewBlock()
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
        return reinterpret_cast<std::byte*>(aligned);
    }

    std::mutex m_Lock;
    std::array<cFreeSlot*, LARGEST_SLOT / LINE + 1> m_Free{};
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
