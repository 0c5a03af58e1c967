#include "bench/Support/Figure.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"

#include <chrono>
#include <random>
#include <zlib.h>

using namespace Sample;

namespace
{
constexpr int FEW = 1'000;
constexpr int MANY = 100'000;
constexpr int BATCH = 500;
constexpr int RUNS = 15;

/// Live products, in an order that has nothing to do with their identifiers or addresses.
std::vector<tProductPtr<cBuoy>> LaunchShuffled(int count)
{
    cProductHolder::Destroy();
    RegisterClasses();

    std::vector<tProductPtr<cBuoy>> products;
    for (int i = 0; i < count; ++i)
        products.push_back(Launch<cBuoy>());
    std::ranges::shuffle(products, std::mt19937());
    return products;
}

double SecondsToSearch(int population)
{
    const auto products = LaunchShuffled(population);
    std::vector<int> ids;
    for (int i = 0; i < MANY; ++i)
        ids.push_back(products[i % population]->GetID());

    const cProductHolder& holder = cProductHolder::Get();
    const auto search = [&] {
        for (const int id : ids)
            benchmark::DoNotOptimize(holder.Search(id));
    };
    return BestSeconds(search, RUNS);
}

/// Stands for the rest of a frame. Without it the small population would stay in the processor's nearest cache, and
/// the figure would compare that with main memory.
void EvictCaches()
{
    std::vector<char> ballast(64 << 20, 1);
    benchmark::DoNotOptimize(ballast.data());
    benchmark::ClobberMemory();
}

/// Removes a different batch of products in each run, and files them again off the clock.
double SecondsToRemove(int population)
{
    const auto products = LaunchShuffled(population);
    cProductHolder& holder = cProductHolder::Get();

    auto best = std::chrono::duration<double>::max();
    for (int run = 0; run < RUNS; ++run)
    {
        const auto victims = std::span(products).subspan(run * BATCH % population, BATCH);
        EvictCaches();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& product : victims)
            holder.Remove(*product);
        best = std::min<std::chrono::duration<double>>(best, std::chrono::steady_clock::now() - start);

        for (const auto& product : victims)
            product->SetID(product->GetID());
    }
    return best.count();
}
} // namespace

FIGURE(SearchScales, "Finding a product among 100,000 and among 1,000: time ratio", AtMost(3))
{
    return SecondsToSearch(MANY) / SecondsToSearch(FEW);
}

FIGURE(RemoveScales, "Removing a product among 100,000 and among 1,000, caches cold: time ratio", AtMost(3))
{
    return SecondsToRemove(MANY) / SecondsToRemove(FEW);
}

FIGURE(WritingBeatsCompressing, "Writing 10,000 member blocks, and compressing them: time ratio", AtMost(1))
{
    RegisterClasses();
    const cMemberNames names;
    std::mt19937 random;
    std::uniform_real_distribution<float> coordinate(-5000, 5000);

    std::vector<tProductPtr<cTug>> tugs;
    for (int i = 0; i < 10'000; ++i)
    {
        cTug& tug = *tugs.emplace_back(Launch<cTug>());
        tug.Fill();
        tug.m_Position = {coordinate(random), coordinate(random), coordinate(random)};
        tug.m_Towed = {tugs[i / 2].get()};
    }

    std::vector<std::byte> blocks;
    const auto write = [&] {
        cByteWriter writer;
        for (const auto& tug : tugs)
            tug->SaveMembers(writer);
        blocks = writer.TakeBytes();
    };
    write();

    std::vector<Bytef> packed(compressBound(blocks.size()));
    return TimeRatio(write, [&] {
        uLongf size = packed.size();
        compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(blocks.data()), blocks.size(),
                  Z_BEST_COMPRESSION);
    });
}
