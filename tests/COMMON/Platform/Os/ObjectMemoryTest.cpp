#include "COMMON/Platform/Os/ObjectMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using namespace Os;

namespace
{
bool IsAligned(const void* object)
{
    return reinterpret_cast<uintptr_t>(object) % ObjectMemory::ALIGNMENT == 0;
}
} // namespace

TEST(ObjectMemory, EverySizeGetsAnAlignedSlotOfItsOwnThatHoldsItsBytes)
{
    const std::vector<size_t> sizes = {
        0, 1, 24, 63, 64, 65, 200, 4096, ObjectMemory::LARGEST_SLOT, ObjectMemory::LARGEST_SLOT + 1, size_t{1} << 20};
    std::vector<std::pair<std::byte*, size_t>> objects;
    for (int round = 0; round < 3; ++round)
        for (size_t size : sizes)
        {
            auto* object = static_cast<std::byte*>(ObjectMemory::Allocate(size));
            ASSERT_TRUE(IsAligned(object)) << size;
            std::memset(object, static_cast<int>(objects.size()), size);
            objects.emplace_back(object, size);
        }
    std::ranges::sort(objects);
    for (size_t i = 0; i + 1 < objects.size(); ++i)
        EXPECT_LE(objects[i].first + std::max<size_t>(objects[i].second, 1), objects[i + 1].first) << "overlap";
    for (const auto& [object, size] : objects)
        ObjectMemory::Free(object, size);
    ObjectMemory::Free(nullptr, 64);
}

TEST(ObjectMemory, AFreedSlotServesTheNextObjectOfItsSizeOnly)
{
    void* first = ObjectMemory::Allocate(100);
    ObjectMemory::Free(first, 100);
    void* larger = ObjectMemory::Allocate(200);
    void* again = ObjectMemory::Allocate(120); // Two cache lines, as 100 takes.
    EXPECT_NE(larger, again);
    EXPECT_NE(larger, first);
    // The ordinary heap, which serves under a sanitizer, may keep a freed block back for a while to catch late uses.
    EXPECT_TRUE(ObjectMemory::ON_ORDINARY_HEAP || again == first);
    ObjectMemory::Free(again, 120);
    ObjectMemory::Free(larger, 200);
}

TEST(ObjectMemory, ThreadsTakeAndGiveBackSlotsAtOnceWithoutSharingOne)
{
    constexpr int THREADS = 4;
    constexpr int OBJECTS = 2000;
    std::vector<std::thread> threads;
    std::vector<int> damaged(THREADS);
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([t, &damaged] {
            std::vector<int*> mine;
            for (int round = 0; round < 5; ++round)
            {
                for (int i = 0; i < OBJECTS; ++i)
                {
                    auto* object = static_cast<int*>(ObjectMemory::Allocate(sizeof(int) * (1 + i % 40)));
                    std::fill_n(object, 1 + i % 40, t * OBJECTS + i);
                    mine.push_back(object);
                }
                for (size_t i = 0; i < mine.size(); ++i)
                {
                    const int expected = t * OBJECTS + static_cast<int>(i);
                    damaged[t] += std::count_if(mine[i], mine[i] + 1 + i % 40, [&](int v) { return v != expected; });
                    ObjectMemory::Free(mine[i], sizeof(int) * (1 + i % 40));
                }
                mine.clear();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged, std::vector<int>(THREADS, 0));
}
