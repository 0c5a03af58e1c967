#include "COMMON/Platform/Os/ObjectMemory.h"
#include "COMMON/Platform/Os/ObjectSlots.h"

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

TEST(ObjectMemory, ObjectsMadeAfterABlockEmptiedOrThinnedOutLieTogetherInTheOrderMade)
{
    // The slots themselves, which the sanitizers' builds leave to the ordinary heap for the game's objects.
    // Sizes that no other test here asks for, so that their free lists start empty.
    constexpr size_t ONE = 7 * ObjectMemory::ALIGNMENT;
    constexpr size_t OTHER = 11 * ObjectMemory::ALIGNMENT;
    // The block that other tests left objects in is filled up first, so that the objects below have blocks of their
    // own.
    std::vector<void*> filler;
    do
        filler.push_back(ObjectMemory::TakeSlot(ONE));
    while (reinterpret_cast<uintptr_t>(filler.back()) % ObjectMemory::BLOCK >= ONE);
    ObjectMemory::GiveSlot(filler.back(), ONE);
    filler.pop_back();

    // Three blocks' worth, as a level leaves them: all given back but a few in the first, last first, so that the
    // first slot made is the first to be handed out again.
    std::vector<void*> old(3 * ObjectMemory::BLOCK / ONE);
    for (void*& object : old)
        object = ObjectMemory::TakeSlot(ONE);
    const std::vector<void*> survivors = {old[5], old[700]};
    for (auto object = old.rbegin(); object != old.rend(); ++object)
        if (std::ranges::find(survivors, *object) == survivors.end())
            ObjectMemory::GiveSlot(*object, ONE);

    // Objects of two sizes made in turn, as a ship's pods and nodes are, follow each other rather than fill the holes
    // of the ones of their size.
    const auto madeInTurn = [&] {
        std::vector<std::pair<std::byte*, size_t>> made;
        for (int i = 0; i < 100; ++i)
        {
            const size_t size = i % 2 == 0 ? ONE : OTHER;
            made.emplace_back(static_cast<std::byte*>(ObjectMemory::TakeSlot(size)), size);
        }
        for (size_t i = 1; i < made.size(); ++i)
            EXPECT_EQ(made[i].first, made[i - 1].first + made[i - 1].second) << i;
        return made;
    };
    const auto first = madeInTurn();
    for (const auto& [object, size] : first)
        EXPECT_NE(reinterpret_cast<uintptr_t>(object) / ObjectMemory::BLOCK,
                  reinterpret_cast<uintptr_t>(survivors[0]) / ObjectMemory::BLOCK);
    // Once the survivors go too, their block serves again, from its first slot.
    for (void* object : survivors)
        ObjectMemory::GiveSlot(object, ONE);
    for (const auto& [object, size] : first)
        ObjectMemory::GiveSlot(object, size);
    std::vector<void*> again(old.size());
    for (void*& object : again)
        object = ObjectMemory::TakeSlot(ONE);
    EXPECT_NE(std::ranges::find(again, old[0]), again.end());
    for (void* object : again)
        ObjectMemory::GiveSlot(object, ONE);
    for (void* object : filler)
        ObjectMemory::GiveSlot(object, ONE);
}
