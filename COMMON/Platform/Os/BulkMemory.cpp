#include "COMMON/Platform/Os/BulkMemory.h"

#include <sys/mman.h>

namespace Os
{
namespace
{
constexpr size_t LARGE_PAGE_SIZE = 2 << 20;

/// Smaller blocks do better on the heap, which hands out the same pages again.
constexpr size_t SMALLEST_BULK = 16 * LARGE_PAGE_SIZE;

class cBulkMemory final : public std::pmr::memory_resource
{
    static size_t Align(size_t size, size_t alignment) { return size >= SMALLEST_BULK ? LARGE_PAGE_SIZE : alignment; }

    void* do_allocate(size_t size, size_t alignment) override
    {
        void* block = std::pmr::new_delete_resource()->allocate(size, Align(size, alignment));
        if (size >= SMALLEST_BULK)
            madvise(block, size, MADV_HUGEPAGE); // Only a hint: the block serves either way.
        return block;
    }

    void do_deallocate(void* block, size_t size, size_t alignment) override
    {
        std::pmr::new_delete_resource()->deallocate(block, size, Align(size, alignment));
    }

    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};
} // namespace

std::pmr::memory_resource* GetBulkMemory()
{
    // Never destroyed: exit handlers still give blocks back.
    static cBulkMemory& memory = *new cBulkMemory;
    return &memory;
}
} // namespace Os
